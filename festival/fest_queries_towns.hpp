// fest-queries' town table, and one side of a query's walk over it: the sites 1, 2, 3, ... or
// -1, -2, -3, ..., each with its total, carried from site to site by the slope of the distances.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "console/wrap.hpp"
#include "festival/fest_queries_index.hpp"
#include "festival/fest_queries_view.hpp"

namespace fest_queries_detail {

// Sums over the towns are kept modulo 2^32, in unsigned arithmetic (Ring); every product,
// difference and sum of the totals wraps there.
constexpr Ring ring(std::int32_t value) { return static_cast<Ring>(value); }
constexpr Ring half_turn = Ring{1} << 31;

// The sign of a town's term as the site y steps to y + 1: its 32-bit distance abs32(p - y) grows
// while y - p, wrapped, is 0 or positive, and shrinks otherwise. So a town's term is piecewise linear
// in the site, with breaks only at its own position and at the opposite point of the 32-bit circle.
constexpr bool grows_from(std::int32_t site, std::int32_t position) { return wrap::sub32(site, position) >= 0; }

// A weight's part in a slope: plus or minus the weight.
constexpr Ring signed_weight(bool grows, Ring weight) { return grows ? weight : 0u - weight; }

inline HashSeed random_seed() {
  std::random_device device;
  auto draw = [&device] { return (std::uint64_t{device()} << 32) | device(); };
  return {draw() | 1, draw()};
}

// The towns and what the walk of every query starts from. An add finds its town in the index, or
// makes one there and lists it among the towns added since the last query; a query first brings the
// ordered view up to date with them, one by one where they are few beside the view, and by sorting
// them and merging the two where they are many.
//
// A town whose weights sum to 0 modulo 2^32 adds nothing to any total or slope: a first add of
// weight 0 makes no town, and a town whose weight comes back to 0 stays where it is, weightless,
// until more than half the towns listed weigh nothing; then the next query drops them all, from the
// index too. So the view that a walk reads holds at most twice as many towns as weigh something.
class Towns {
 public:
  // A rebuild once the towns added since the last query are a sixteenth of the view or more.
  static constexpr std::size_t rebuild_share = 16;

  explicit Towns(std::uint32_t chunk_size = OrderedTowns::default_chunk_size, HashSeed seed = random_seed())
      : index_(0, seed), ordered_(chunk_size) {}

  // Adds weight to the town at position.
  void add(std::int32_t position, std::int32_t weight) {
    // The sums take the added weight's terms whatever the town's fate: a town of weight 0 has
    // contributed 0 to each of them.
    total_at_0_ += ring(weight) * ring(wrap::abs32(position));
    step_up_from_0_ += signed_weight(grows_from(0, position), ring(weight));
    step_up_from_m1_ += signed_weight(grows_from(-1, position), ring(weight));

    const TownIndex::Slot slot = index_.find(position);
    if (slot != TownIndex::none) {
      Ring& town_weight = index_.weight(slot);
      if (town_weight == 0) --weightless_;
      town_weight += ring(weight);
      if (town_weight == 0) ++weightless_;
      return;
    }
    if (ring(weight) == 0) return;
    if (!index_.has_room()) move_to(TownIndex(2 * index_.towns(), index_.seed()));
    added_.push_back({position, index_.insert(position, ring(weight))});
  }

  // Brings the ordered view up to date with every add so far.
  void bring_up_to_date() {
    const bool crowded = 2 * weightless_ > ordered_.size() + added_.size();
    if (added_.empty() && !crowded) return;
    if (crowded || added_.size() * rebuild_share >= ordered_.size()) {
      rebuild();
      return;
    }
    for (const Town& town : added_) ordered_.insert(town);
    added_.clear();
  }

  // What follows holds as the last bring_up_to_date() left it.
  const OrderedTowns& ordered() const { return ordered_; }
  Ring weight(const Town& town) const { return index_.weight(town.slot); }

  Ring total_at_0() const { return total_at_0_; }            // the total at site 0
  Ring step_up_from_0() const { return step_up_from_0_; }    // total(1) - total(0)
  Ring step_up_from_m1() const { return step_up_from_m1_; }  // total(0) - total(-1)
  std::size_t weightless() const { return weightless_; }

 private:
  // Moves every town into index, which has room for them all; their slots change.
  void move_to(TownIndex&& index) {
    auto move = [&](Town& town) { town.slot = index.insert(town.position, index_.weight(town.slot)); };
    ordered_.change_each(move);
    for (Town& town : added_) move(town);
    index_ = std::move(index);
  }

  // The view made anew: the towns added since sorted and merged into it, the weightless dropped.
  void rebuild() {
    std::sort(added_.begin(), added_.end(), by_position);
    std::vector<Town> merged;
    if (ordered_.size() == 0) {
      merged = std::move(added_);
    } else {
      merged.reserve(ordered_.size() + added_.size());
      auto added = added_.cbegin();
      for (OrderedTowns::Place town = ordered_.begin(); town != ordered_.end(); ++town) {
        while (added != added_.cend() && added->position < town->position) merged.push_back(*added++);
        merged.push_back(*town);
      }
      merged.insert(merged.end(), added, added_.cend());
    }
    added_.clear();
    if (weightless_ > 0) {
      std::erase_if(merged, [this](const Town& town) { return weight(town) == 0; });
      TownIndex index(merged.size(), index_.seed());
      for (Town& town : merged) town.slot = index.insert(town.position, weight(town));
      index_ = std::move(index);
      weightless_ = 0;
    }
    ordered_.assign(std::move(merged));
  }

  TownIndex index_;
  OrderedTowns ordered_;
  std::vector<Town> added_;     // towns made since the last query, in the order of their first adds
  std::size_t weightless_ = 0;  // towns listed in the view or added_ whose weight is 0
  Ring total_at_0_ = 0, step_up_from_0_ = 0, step_up_from_m1_ = 0;
};

// One side of a query's walk: the sites 1, 2, 3, ... or -1, -2, -3, ..., with the total at the
// current site and the change to the next one. The change moves by twice a town's weight where the
// walk reaches the town (its distance starts to grow) and where it reaches the town's opposite
// point (its distance starts to shrink). The towns must be up to date (bring_up_to_date()), and
// stay unchanged while the side lasts.
class Side {
 public:
  Side(const Towns& towns, bool upwards) : towns_(&towns) {
    const OrderedTowns& ordered = towns.ordered();
    // Where the breaks begin: the first towns at or above 1, at or above 0, and above -2^31.
    const Place from_1 = ordered.first_at_or_above(1), from_0 = ordered.first_at_or_above(0);
    const Place above_bottom = ordered.first_at_or_above(INT32_MIN + 1);
    total_ = towns.total_at_0();
    if (upwards) {
      slope_ = towns.step_up_from_0();
      reached_ = Breaks(from_1, ordered.end(), false, [](Ring position) { return position; });
      opposite_ = Breaks(above_bottom, from_0, false, [](Ring position) { return position + half_turn; });
    } else {
      slope_ = 0u - towns.step_up_from_m1();
      reached_ = Breaks(from_0, ordered.begin(), true, [](Ring position) { return 0u - position; });
      opposite_ = Breaks(ordered.end(), from_1, true, [](Ring position) { return half_turn - position; });
    }
    next_break_ = std::min(reached_.distance, opposite_.distance);
  }

  Ring total() const { return total_; }
  Ring slope() const { return slope_; }
  // Steps that may be taken before the slope changes.
  std::uint64_t room() const { return next_break_ - distance_; }

  // Moves steps sites on, steps <= room(), and takes up the slope changes at the site reached.
  void advance(std::uint64_t steps) {
    total_ += slope_ * static_cast<Ring>(steps);
    distance_ += steps;
    if (distance_ == next_break_) cross();
  }

 private:
  using Place = OrderedTowns::Place;
  static constexpr std::uint64_t never = std::uint64_t{1} << 32;

  // Towns in the order the walk meets their breaks, ascending or descending from a start, with the
  // distance from site 0 of the coming break.
  struct Breaks {
    Breaks() = default;
    Breaks(Place from, Place stop, bool descending, Ring (*distance_of)(Ring))
        : next(from), stop(stop), descending(descending), distance_of(distance_of) {
      load();
    }
    void load() {
      if (next == stop) {
        distance = never;
        return;
      }
      coming = next;
      if (descending) --coming;
      distance = distance_of(ring(coming->position));
    }
    // The coming town; the one after it comes next.
    const Town& take() {
      const Town& town = *coming;
      next = coming;
      if (!descending) ++next;
      load();
      return town;
    }
    Place next{}, stop{}, coming{};  // descending: next is one past the coming town
    bool descending = false;
    Ring (*distance_of)(Ring) = nullptr;
    std::uint64_t distance = never;
  };

  void cross() {
    while (reached_.distance == distance_) slope_ += 2 * towns_->weight(reached_.take());
    while (opposite_.distance == distance_) slope_ -= 2 * towns_->weight(opposite_.take());
    next_break_ = std::min(reached_.distance, opposite_.distance);
  }

  const Towns* towns_;
  Ring total_ = 0, slope_ = 0;
  std::uint64_t distance_ = 0, next_break_ = never;
  Breaks reached_, opposite_;  // breaks at the towns, and at their opposite points
};

}  // namespace fest_queries_detail

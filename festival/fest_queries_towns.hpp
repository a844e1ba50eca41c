// fest-queries' town table, and one side of a query's walk over it: the sites 1, 2, 3, ... or
// -1, -2, -3, ..., each with its total, carried from site to site by the slope of the distances.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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

  // Adds weight to the town at position. The index takes the add a few adds later: its slot's memory
  // is fetched now, so that the fetches of several adds overlap instead of each waiting for its own
  // (an index of millions of towns is far larger than the caches).
  void add(std::int32_t position, std::int32_t weight) {
    if (weight == 0) return;  // changes no weight and no sum, and makes no town
    // The sums take the added weight's terms whatever the town's fate: a town of weight 0 has
    // contributed 0 to each of them.
    total_at_0_ += ring(weight) * ring(wrap::abs32(position));
    step_up_from_0_ += signed_weight(grows_from(0, position), ring(weight));
    step_up_from_m1_ += signed_weight(grows_from(-1, position), ring(weight));

    index_.prefetch(position);
    if (waiting_count_ < lookahead) {
      waiting_[(oldest_ + waiting_count_++) % lookahead] = {position, ring(weight)};
      return;
    }
    take(waiting_[oldest_]);
    waiting_[oldest_] = {position, ring(weight)};
    oldest_ = (oldest_ + 1) % lookahead;
  }

  // Brings the index and the ordered view up to date with every add so far.
  void bring_up_to_date() {
    for (; waiting_count_ > 0; --waiting_count_, oldest_ = (oldest_ + 1) % lookahead) take(waiting_[oldest_]);
    const bool crowded = 2 * weightless_ > ordered_.size() + added_.size();
    if (added_.empty() && !crowded) return;
    if (crowded || added_.size() * rebuild_share >= ordered_.size()) {
      rebuild();
    } else {
      for (const Town& town : added_) ordered_.insert(town);
      added_.clear();
    }
    from_1_ = ordered_.first_at_or_above(1);
    from_0_ = ordered_.first_at_or_above(0);
    above_bottom_ = ordered_.first_at_or_above(INT32_MIN + 1);
  }

  // What follows holds as the last bring_up_to_date() left it.
  const OrderedTowns& ordered() const { return ordered_; }
  // Where the walks' breaks begin: the first towns at or above 1, at or above 0, and above -2^31.
  OrderedTowns::Place from_1() const { return from_1_; }
  OrderedTowns::Place from_0() const { return from_0_; }
  OrderedTowns::Place above_bottom() const { return above_bottom_; }
  Ring weight(const Town& town) const { return index_.weight(town.slot); }
  void prefetch_weight(const Town& town) const { index_.prefetch_slot(town.slot); }

  Ring total_at_0() const { return total_at_0_; }            // the total at site 0
  Ring step_up_from_0() const { return step_up_from_0_; }    // total(1) - total(0)
  Ring step_up_from_m1() const { return step_up_from_m1_; }  // total(0) - total(-1)
  std::size_t weightless() const { return weightless_; }

 private:
  static constexpr std::size_t lookahead = 16;
  struct Add {
    std::int32_t position;
    Ring weight;
  };

  // The index takes an add, of a weight other than 0: to its town, or as a new town listed among
  // those added since the last query.
  void take(Add add) {
    const TownIndex::Slot slot = index_.find(add.position);
    if (slot != TownIndex::none) {
      Ring& town_weight = index_.weight(slot);
      if (town_weight == 0) --weightless_;
      town_weight += add.weight;
      if (town_weight == 0) ++weightless_;
      return;
    }
    if (!index_.has_room()) move_to(index_.twice_as_large());
    added_.push_back({add.position, index_.insert(add.position, add.weight)});
  }

  // Moves every town into index, which has room for them all; their slots change.
  void move_to(TownIndex&& index) {
    // The slots of the towns a few places on, in both tables, are fetched ahead of their turn.
    auto move = [&](Town* first, Town* last) {
      constexpr std::ptrdiff_t ahead = lookahead;
      for (Town* town = first; town != last; ++town) {
        if (last - town > ahead) {
          index_.prefetch_slot(town[ahead].slot);
          index.prefetch(town[ahead].position);
        }
        town->slot = index.insert(town->position, index_.weight(town->slot));
      }
    };
    ordered_.change_each_chunk(move);
    move(added_.data(), added_.data() + added_.size());
    index_ = std::move(index);
  }

  // The view made anew: the towns added since sorted and merged into it, the weightless dropped.
  void rebuild() {
    sort_by_position(added_);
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
  std::array<Add, lookahead> waiting_{};  // adds the index has not taken yet, from the oldest on
  std::size_t waiting_count_ = 0, oldest_ = 0;
  std::vector<Town> added_;     // towns made since the last query, in the order of their first adds
  std::size_t weightless_ = 0;  // towns listed in the view or added_ whose weight is 0
  OrderedTowns::Place from_1_ = ordered_.end(), from_0_ = ordered_.end(), above_bottom_ = ordered_.end();
  Ring total_at_0_ = 0, step_up_from_0_ = 0, step_up_from_m1_ = 0;
};

// One side of a query's walk: the sites 1, 2, 3, ... or -1, -2, -3, ..., with the total at the
// current site and the change to the next one. The change moves by twice a town's weight where the
// walk reaches the town (its distance starts to grow) and where it reaches the town's opposite
// point (its distance starts to shrink). The towns must be up to date (bring_up_to_date()), and
// stay unchanged while the side lasts.
class Side {
 public:
  // Upwards, the breaks lie at distances p and p + 2^31; downwards, at -p and 2^31 - p.
  Side(const Towns& towns, bool upwards)
      : total_(towns.total_at_0()),
        slope_(upwards ? towns.step_up_from_0() : 0u - towns.step_up_from_m1()),
        reached_(upwards ? Breaks(towns, towns.from_1(), towns.ordered().end(), false, 0)
                         : Breaks(towns, towns.from_0(), towns.ordered().begin(), true, 0)),
        opposite_(upwards ? Breaks(towns, towns.above_bottom(), towns.from_0(), false, half_turn)
                          : Breaks(towns, towns.ordered().end(), towns.from_1(), true, half_turn)),
        next_break_(std::min(reached_.distance, opposite_.distance)) {}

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
  // distance from site 0 of the coming break: the position, or its negation when descending, plus
  // offset, modulo 2^32.
  struct Breaks {
    // The weights of the towns this many places on are fetched ahead: a walk may pass thousands
    // of towns, and the weights lie in the index, in no order.
    static constexpr std::ptrdiff_t ahead = 8;

    Breaks() = default;
    Breaks(const Towns& towns, Place from, Place stop, bool descending, Ring offset)
        : towns(&towns), next(from), stop(stop), descending(descending), offset(offset) {
      load();
    }
    void load() {
      if (next == stop) {
        distance = never;
        return;
      }
      coming = next;
      if (descending) --coming;
      const Ring position = ring(coming->position);
      distance = (descending ? 0u - position : position) + offset;
      if (const Town* later = coming.in_chunk(descending ? -ahead : ahead)) towns->prefetch_weight(*later);
    }
    // The coming town's weight; the one after it comes next.
    Ring take() {
      const Ring weight = towns->weight(*coming);
      next = coming;
      if (!descending) ++next;
      load();
      return weight;
    }
    const Towns* towns = nullptr;
    Place next{}, stop{}, coming{};  // descending: next is one past the coming town
    bool descending = false;
    Ring offset = 0;
    std::uint64_t distance = never;
  };

  void cross() {
    while (reached_.distance == distance_) slope_ += 2 * reached_.take();
    while (opposite_.distance == distance_) slope_ -= 2 * opposite_.take();
    next_break_ = std::min(reached_.distance, opposite_.distance);
  }

  Ring total_, slope_;
  Breaks reached_, opposite_;  // breaks at the towns, and at their opposite points
  std::uint64_t distance_ = 0, next_break_;
};

}  // namespace fest_queries_detail

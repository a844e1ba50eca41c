// fest-queries' town table, and one side of a query's walk over it: the sites 1, 2, 3, ... or
// -1, -2, -3, ..., each with its total, carried from site to site by the slope of the distances.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>

#include "console/wrap.hpp"

namespace fest_queries_detail {

// Sums over the towns are kept modulo 2^32, in unsigned arithmetic; every product, difference and
// sum of the totals wraps there.
using Ring = std::uint32_t;
constexpr Ring ring(std::int32_t value) { return static_cast<Ring>(value); }
constexpr Ring half_turn = Ring{1} << 31;

// The sign of a town's term as the site y steps to y + 1: its 32-bit distance abs32(p - y) grows
// while y - p, wrapped, is 0 or positive, and shrinks otherwise. So a town's term is piecewise linear
// in the site, with breaks only at its own position and at the opposite point of the 32-bit circle.
constexpr bool grows_from(std::int32_t site, std::int32_t position) { return wrap::sub32(site, position) >= 0; }

// A weight's part in a slope: plus or minus the weight.
constexpr Ring signed_weight(bool grows, Ring weight) { return grows ? weight : 0u - weight; }

// The towns of nonzero weight, kept in position order, and what the walk of every query starts
// from. A town whose weights sum to 0 modulo 2^32 adds nothing to any total or slope, so it is not
// kept: the walk would only pass its breaks, which change nothing.
struct Towns {
  using ByPosition = std::map<std::int32_t, Ring>;
  Towns() = default;
  Towns(const Towns&) = delete;  // the iterators below point into this map
  Towns& operator=(const Towns&) = delete;

  ByPosition weight_at;  // position -> weight, never 0
  // The first towns at or above 1, at or above 0, and above -2^31, where the walks' breaks begin.
  ByPosition::const_iterator from_1 = weight_at.end(), from_0 = weight_at.end(), above_bottom = weight_at.end();
  Ring total_at_0 = 0;       // the total at site 0
  Ring step_up_from_0 = 0;   // total(1) - total(0)
  Ring step_up_from_m1 = 0;  // total(0) - total(-1)
};

// Adds weight to the town at position: a town is stored when an add gives it weight, and dropped
// when one brings its weight to 0.
inline void add_inhabitants(Towns& towns, std::int32_t position, std::int32_t weight) {
  // The sums take the added weight's terms whatever the town's fate: a town of weight 0 has
  // contributed 0 to each of them.
  towns.total_at_0 += ring(weight) * ring(wrap::abs32(position));
  towns.step_up_from_0 += signed_weight(grows_from(0, position), ring(weight));
  towns.step_up_from_m1 += signed_weight(grows_from(-1, position), ring(weight));

  auto& weight_at = towns.weight_at;
  const auto found = weight_at.lower_bound(position);
  if (found == weight_at.end() || found->first != position) {
    if (ring(weight) == 0) return;
    const Towns::ByPosition::const_iterator town = weight_at.emplace_hint(found, position, ring(weight));
    auto first_from = [&](Towns::ByPosition::const_iterator& first, std::int32_t bound) {
      if (position >= bound && (first == weight_at.end() || position < first->first)) first = town;
    };
    first_from(towns.from_1, 1);
    first_from(towns.from_0, 0);
    first_from(towns.above_bottom, INT32_MIN + 1);
    return;
  }
  found->second += ring(weight);
  if (found->second != 0) return;
  // The first town at or above a bound, once dropped, hands over to the next one, which is above
  // the bound too.
  for (Towns::ByPosition::const_iterator* first : {&towns.from_1, &towns.from_0, &towns.above_bottom}) {
    if (*first == found) *first = std::next(found);
  }
  weight_at.erase(found);
}

// One side of a query's walk: the sites 1, 2, 3, ... or -1, -2, -3, ..., with the total at the
// current site and the change to the next one. The change moves by twice a town's weight where the
// walk reaches the town (its distance starts to grow) and where it reaches the town's opposite
// point (its distance starts to shrink).
class Side {
 public:
  Side(const Towns& towns, bool upwards) {
    const auto& weight_at = towns.weight_at;
    total_ = towns.total_at_0;
    if (upwards) {
      slope_ = towns.step_up_from_0;
      reached_ = Breaks(towns.from_1, weight_at.end(), false, [](Ring position) { return position; });
      opposite_ = Breaks(towns.above_bottom, towns.from_0, false, [](Ring position) { return position + half_turn; });
    } else {
      slope_ = 0u - towns.step_up_from_m1;
      reached_ = Breaks(towns.from_0, weight_at.begin(), true, [](Ring position) { return 0u - position; });
      opposite_ = Breaks(weight_at.end(), towns.from_1, true, [](Ring position) { return half_turn - position; });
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
  using Town = Towns::ByPosition::const_iterator;
  static constexpr std::uint64_t never = std::uint64_t{1} << 32;

  // Towns in the order the walk meets their breaks, ascending or descending from a start, with the
  // distance from site 0 of the coming break.
  struct Breaks {
    Breaks() = default;
    Breaks(Town from, Town stop, bool descending, Ring (*distance_of)(Ring))
        : next(from), stop(stop), descending(descending), distance_of(distance_of) {
      load();
    }
    void load() {
      if (next == stop) {
        distance = never;
        return;
      }
      coming = descending ? std::prev(next) : next;
      distance = distance_of(ring(coming->first));
    }
    // The coming town's weight; the one after it comes next.
    Ring take() {
      const Ring weight = coming->second;
      next = descending ? coming : std::next(coming);
      load();
      return weight;
    }
    Town next{}, stop{}, coming{};  // descending: next is one past the coming town
    bool descending = false;
    Ring (*distance_of)(Ring) = nullptr;
    std::uint64_t distance = never;
  };

  void cross() {
    while (reached_.distance == distance_) slope_ += 2 * reached_.take();
    while (opposite_.distance == distance_) slope_ -= 2 * opposite_.take();
    next_break_ = std::min(reached_.distance, opposite_.distance);
  }

  Ring total_ = 0, slope_ = 0;
  std::uint64_t distance_ = 0, next_break_ = never;
  Breaks reached_, opposite_;  // breaks at the towns, and at their opposite points
};

}  // namespace fest_queries_detail

// fest-queries' answer to one query: the walk out from site 0 over both sides, skipping runs of
// alike steps where it can.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/wrap.hpp"
#include "festival/fest_queries_runs.hpp"
#include "festival/fest_queries_towns.hpp"

namespace fest_queries_detail {

struct Answer {
  std::int32_t site, difference;
};

// The best site for target with the towns as they stand, and its difference, found as a walk that
// tries site 0, then s and -s for s = 1, 2, 3, ... until the stop rule holds: a candidate replaces
// the best only with a strictly smaller difference (32-bit signed).
inline Answer answer_query(Towns& towns, std::int32_t target) {
  auto difference = [target](Ring total) { return wrap::abs32(wrap::sub32(wrap::to_signed32(total), target)); };
  towns.bring_up_to_date();
  Ring best_total = towns.total_at_0();
  std::int32_t best_site = 0;
  std::int32_t failures = 0;
  Side up(towns, true), down(towns, false);
  up.advance(1);
  down.advance(1);
  // The walk stays below 2^30 + 252 sites: every step but the last improves at least once or adds
  // to the at most 502 failures, and every improvement lowers a difference of at most 2^31 - 1 by 1
  // or more, two a step. So the step never wraps.
  std::int32_t step = 1;
  Outcome last = Outcome::both;
  bool alike = false;  // the last two steps turned out the same way
  for (;;) {
    if (alike && up.room() > 2 && down.room() > 2) {
      const Linear u{wrap::sub32(wrap::to_signed32(up.total()), target), wrap::to_signed32(up.slope())};
      const Linear v{wrap::sub32(wrap::to_signed32(down.total()), target), wrap::to_signed32(down.slope())};
      const auto room = static_cast<std::int64_t>(std::min({up.room(), down.room(), std::uint64_t{1} << 31}));
      const std::int64_t limit = unwrapped_steps(v, unwrapped_steps(u, room));
      const std::int64_t run = limit > 0 ? alike_steps(last, u, v, difference(best_total), failures, limit) : 0;
      if (run > 0) {
        const auto steps = static_cast<std::int32_t>(run);
        const Ring last_of_run = static_cast<Ring>(run - 1);
        // The best is the last improving candidate of the run's last step.
        if (second_improves(last)) {
          best_total = down.total() + down.slope() * last_of_run;
          best_site = -(step + steps - 1);
        } else if (first_improves(last)) {
          best_total = up.total() + up.slope() * last_of_run;
          best_site = step + steps - 1;
        }
        failures += static_cast<std::int32_t>(failures_per_step(last)) * steps;
        step += steps;
        up.advance(static_cast<std::uint64_t>(run));
        down.advance(static_cast<std::uint64_t>(run));
      }
    }
    const Ring up_total = up.total(), down_total = down.total();
    const bool first = difference(up_total) < difference(best_total);
    if (first) {
      best_total = up_total;
      best_site = step;
    } else {
      ++failures;
    }
    const bool second = difference(down_total) < difference(best_total);
    if (second) {
      best_total = down_total;
      best_site = -step;
    } else {
      ++failures;
    }
    if (difference(best_total) <= close_enough || failures > max_failures) break;
    const Outcome now = outcome_of(first, second);
    alike = now == last;
    last = now;
    ++step;
    up.advance(1);
    down.advance(1);
  }
  return {best_site, difference(best_total)};
}

}  // namespace fest_queries_detail

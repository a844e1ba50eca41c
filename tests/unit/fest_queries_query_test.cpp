// fest-queries' answer to a query against the walk written out plainly: every site's total summed
// over the towns, site 0, then s and -s for s = 1, 2, 3, ..., a candidate taking the best only with
// a strictly smaller difference, until the best is within 3 of the target or more than 500
// candidates have failed. Walks long enough that runs of alike steps are skipped, totals that wrap
// around 2^32, and towns near both ends of the positions, whose opposite points the walk meets.
#include "festival/fest_queries_query.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/wrap.hpp"
#include "festival/fest_queries_towns.hpp"

namespace {

using fest_queries_detail::Answer;
using fest_queries_detail::HashSeed;
using fest_queries_detail::Ring;
using fest_queries_detail::Towns;

// The towns' weights summed by position, modulo 2^32.
using Weights = std::map<std::int32_t, Ring>;

// The plain walk's answer, or nothing when it would take more than max_steps steps.
std::optional<Answer> plain_answer(const Weights& weights, std::int32_t target, std::int32_t max_steps) {
  auto total = [&weights](std::int32_t site) {
    Ring sum = 0;
    for (const auto& [position, weight] : weights)
      sum += weight * static_cast<Ring>(wrap::abs32(wrap::sub32(position, site)));
    return sum;
  };
  auto difference = [target](Ring sum) { return wrap::abs32(wrap::sub32(wrap::to_signed32(sum), target)); };
  Ring best = total(0);
  std::int32_t best_site = 0, failures = 0;
  for (std::int32_t step = 1; step <= max_steps; ++step) {
    for (const std::int32_t site : {step, -step}) {
      const Ring sum = total(site);
      if (difference(sum) < difference(best)) {
        best = sum;
        best_site = site;
      } else {
        ++failures;
      }
    }
    if (difference(best) <= 3 || failures > 500) return Answer{best_site, difference(best)};
  }
  return std::nullopt;
}

// Random adds and queries on one table, its view in short chunks or long ones: small weights with
// targets a few thousand away, or weights of any size with targets anywhere; positions near 0 or
// near either end of the range.
TEST(FestQueriesQuery, RandomTablesAgreeWithAPlainWalk) {
  std::mt19937 random(2929);
  auto below = [&](std::uint32_t bound) { return static_cast<std::int32_t>(random() % bound); };
  int compared = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    const bool small = below(2) == 0;
    Towns towns(below(2) == 0 ? 2 : 256, HashSeed{0x9E3779B97F4A7C15u, static_cast<std::uint64_t>(trial)});
    Weights weights;
    for (int command = 0; command < 12; ++command) {
      if (below(3) != 0) {
        const std::int32_t near = below(61) - 30;
        const std::int32_t position = below(4) != 0 ? near
                                      : near < 0    ? wrap::add32(INT32_MIN, -near)
                                                    : wrap::sub32(INT32_MAX, near);
        const std::int32_t weight = small ? below(11) - 5 : wrap::to_signed32(static_cast<std::uint32_t>(random()));
        towns.add(position, weight);
        weights[position] += static_cast<Ring>(weight);
        continue;
      }
      const std::int32_t target =
          small ? below(20001) - 10000 : wrap::to_signed32(static_cast<std::uint32_t>(random()));
      const std::optional<Answer> expected = plain_answer(weights, target, 100000);
      const Answer answer = fest_queries_detail::answer_query(towns, target);
      if (!expected) continue;
      ++compared;
      if (answer.site != expected->site || answer.difference != expected->difference) {
        std::string adds;
        for (const auto& [position, weight] : weights)
          adds += std::to_string(position) + ":" + std::to_string(wrap::to_signed32(weight)) + " ";
        FAIL() << "trial " << trial << ", weights " << adds << "target " << target << ": " << answer.site << " "
               << answer.difference << " instead of " << expected->site << " " << expected->difference;
      }
    }
  }
  EXPECT_GT(compared, 1000) << "too few walks short enough to compare";
}

}  // namespace

// fest-queries' skipping of alike steps against the same steps walked one by one: the number of
// steps that turn out as the last one did and leave the walk going on.
#include "festival/fest_queries_runs.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using fest_queries_detail::alike_steps;
using fest_queries_detail::Linear;
using fest_queries_detail::Outcome;
using fest_queries_detail::outcome_of;

// The walk's rules, step by step, with their own plain numbers: the first candidate's difference
// |u(j)|, then the second's |v(j)|, each replacing the best only when strictly smaller, one failure
// for each that does not; the walk stops after a step that leaves the best at 3 or less, or the
// failures above 500.
std::int64_t one_by_one(Outcome outcome, Linear u, Linear v, std::int64_t best, std::int64_t failures,
                        std::int64_t limit) {
  for (std::int64_t j = 0; j < limit; ++j) {
    const std::int64_t up = u.at(j) < 0 ? -u.at(j) : u.at(j), down = v.at(j) < 0 ? -v.at(j) : v.at(j);
    const bool first = up < best;
    if (first) best = up;
    else ++failures;
    const bool second = down < best;
    if (second) best = down;
    else ++failures;
    if (outcome_of(first, second) != outcome || best <= 3 || failures > 500) return j;
  }
  return limit;
}

// A row: its name, the outcome of the last two steps, the lines u and v, the best difference and
// the failures before the run, the limit, and the steps of the run.
struct Case {
  const char* name;
  Outcome outcome;
  Linear u, v;
  std::int64_t best, failures, limit, steps;
};

TEST(FestQueriesRuns, Cases) {
  // clang-format off
  const Case cases[] = {
      {"both improve until the best comes within 3",
       Outcome::both, {1000, -3}, {999, -3}, 1001, 0, 1000, 332},
      {"both: the run is cut at the limit", Outcome::both, {1000, -3}, {999, -3}, 1001, 0, 5, 5},
      {"both: the first step's first candidate does not improve",
       Outcome::both, {1001, -3}, {999, -3}, 1001, 0, 9, 0},
      {"both: the second candidate stops beating the first",
       Outcome::both, {1000, -10}, {995, -9}, 1001, 0, 1000, 5},
      {"only the first improves, until the failures pass 500",
       Outcome::first_only, {1000, -1}, {2000, 0}, 1001, 490, 1000, 10},
      {"only the first: its difference passes through 0",
       Outcome::first_only, {-30, 2}, {2000, 0}, 1001, 0, 1000, 14},
      {"only the first: the second candidate catches up",
       Outcome::first_only, {1000, -1}, {1100, -3}, 1001, 0, 1000, 51},
      {"only the second improves, until the best comes within 3",
       Outcome::second_only, {2000, 0}, {500, -1}, 501, 0, 1000, 497},
      {"only the second: the first candidate comes below the second's",
       Outcome::second_only, {700, -3}, {500, -1}, 501, 0, 1000, 100},
      {"neither: two failures a step", Outcome::neither, {100, 1}, {100, 2}, 50, 100, 1000, 200},
      {"neither: the first candidate comes down to the best",
       Outcome::neither, {100, -1}, {100, 2}, 50, 0, 1000, 51},
      {"neither: a failure count of 499 leaves no step",
       Outcome::neither, {100, 1}, {100, 2}, 50, 499, 1000, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(one_by_one(c.outcome, c.u, c.v, c.best, c.failures, c.limit), c.steps);
    EXPECT_EQ(alike_steps(c.outcome, c.u, c.v, c.best, c.failures, c.limit), c.steps);
  }
}

// A line with a slope of 8 or more can jump over the band -3..3 in which every run ends: from -5 to
// 5, say. A run then goes on across the jump, and the sign change of its absolute value must split
// the run's stretches exactly there, for lines that rise and for lines that fall.
TEST(FestQueriesRuns, DifferencesThatJumpOver0) {
  // clang-format off
  const Case cases[] = {
      {"neither: the first difference rises over 0", Outcome::neither, {-105, 10}, {100, 1}, 4, 0, 1000, 250},
      {"neither: the first difference falls over 0", Outcome::neither, {105, -10}, {100, 1}, 4, 0, 1000, 250},
      {"neither: the second difference rises over 0", Outcome::neither, {100, 1}, {-105, 10}, 4, 0, 1000, 250},
      {"neither: the second difference falls over 0", Outcome::neither, {100, 1}, {105, -10}, 4, 0, 1000, 250},
      {"only the first: -5 to 4 still improves", Outcome::first_only, {-14, 9}, {2000, 0}, 1001, 0, 1000, 3},
      {"only the first: 5 to -4 still improves", Outcome::first_only, {14, -9}, {2000, 0}, 1001, 0, 1000, 3},
      {"only the second: -5 to 4 still improves", Outcome::second_only, {2000, 0}, {-14, 9}, 1001, 0, 1000, 3},
      {"only the second: 5 to -4 still improves", Outcome::second_only, {2000, 0}, {14, -9}, 1001, 0, 1000, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(one_by_one(c.outcome, c.u, c.v, c.best, c.failures, c.limit), c.steps);
    EXPECT_EQ(alike_steps(c.outcome, c.u, c.v, c.best, c.failures, c.limit), c.steps);
  }
}

// Every pair of short lines with small slopes, on both sides of 0, for every outcome: the sign
// changes of u(j), u(j + 1), v(j) and v(j + 1) fall anywhere in the run.
TEST(FestQueriesRuns, SmallLinesAgreeWithTheWalk) {
  const Outcome outcomes[] = {Outcome::both, Outcome::first_only, Outcome::second_only, Outcome::neither};
  constexpr std::int64_t limit = 40;
  for (Outcome outcome : outcomes) {
    for (std::int64_t best : {4, 7}) {
      for (std::int64_t failures : {0, 497, 500}) {
        for (std::int64_t uc = -10; uc <= 10; ++uc) {
          for (std::int64_t ud = -3; ud <= 3; ++ud) {
            for (std::int64_t vc = -10; vc <= 10; ++vc) {
              for (std::int64_t vd = -3; vd <= 3; ++vd) {
                const Linear u{uc, ud}, v{vc, vd};
                const std::int64_t expected = one_by_one(outcome, u, v, best, failures, limit);
                if (alike_steps(outcome, u, v, best, failures, limit) != expected) {
                  FAIL() << "outcome " << static_cast<int>(outcome) << " u " << uc << "+" << ud << "j v " << vc << "+"
                         << vd << "j best " << best << " failures " << failures << ": expected " << expected;
                }
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace

// align-cost's alignment table by every path this machine runs: the case table's answers, and
// random strings long enough for every band width and its last rows, against the plain loop.
#include "strings/align_cost_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using align_cost_table::Costs;
using align_cost_table::Path;
using align_cost_table::String;

String text(const std::string& s) { return String(s.begin(), s.end()); }

struct Case {
  const char* name;
  std::vector<std::pair<char, int>> single;        // character records
  std::vector<std::pair<std::string, int>> pairs;  // pair records, the two characters
  std::string first, second;
  int expected;
};

Costs costs_of(const Case& c) {
  Costs costs;
  for (auto [character, cost] : c.single)
    costs.single[static_cast<std::uint8_t>(character)] = static_cast<std::uint8_t>(cost);
  for (const auto& [two, cost] : c.pairs) {
    const auto one = static_cast<std::uint8_t>(two[0]), other = static_cast<std::uint8_t>(two[1]);
    costs.pair[one][other] = costs.pair[other][one] = static_cast<std::uint8_t>(cost);
  }
  return costs;
}

std::string repeated(int times, const std::string& piece) {
  std::string s;
  for (int k = 0; k < times; ++k) s += piece;
  return s;
}

TEST(AlignCostTable, CasesByEveryPath) {
  const std::vector<Case> cases = {
      {"equal single characters", {}, {}, "A", "A", 0},
      {"swapped pair", {}, {}, "AB", "BA", 200},
      {"last character differs", {}, {}, "ABC", "ABD", 100},
      {"a second match in row 1 adds 100 - 30", {}, {{"AB", 30}}, "A", "BA", 70},
      {"a pair of one character with itself", {}, {{"AA", 9}}, "AA", "AA", 9},
      {"character cost inside the second string", {{'C', 5}}, {}, "AB", "ACB", 5},
      {"inner cells see column 1's cell [1][1]", {{'A', 5}, {'B', 50}}, {}, "AC", "BC", 5},
      {"several records of both kinds",
       {{'A', 20}, {'B', 250}, {'C', 1}},
       {{"AB", 5}, {"BC", 60}, {"CA", 200}},
       "ABCABCAB",
       "CCBAABCA",
       20},
      {"rows in bands and single rows after",
       {{'A', 20}, {'B', 250}, {'C', 1}},
       {{"AB", 5}, {"BC", 60}, {"CA", 200}},
       "ABCABCABBACCABACB",
       "CCBAABCAABBCACBACCBABCA",
       79},
      {"inner cells wrap and compare signed", {{'A', 255}, {'B', 255}}, {}, repeated(130, "A"), "BBB", -32286},
      {"long strings of both wrap and compare signed",
       {{'A', 255}, {'B', 254}},
       {{"AB", 255}},
       repeated(70, "AB"),
       repeated(50, "BBA"),
       -2948},
      {"strings longer than 100", {}, {}, repeated(75, "AB"), repeated(75, "BA"), 200},
  };
  for (Path path : align_cost_table::supported_paths()) {
    for (const Case& c : cases) {
      EXPECT_EQ(align_cost_table::last_cell(costs_of(c), text(c.first), text(c.second), path), c.expected)
          << c.name << ", path " << align_cost_table::name_of(path);
    }
  }
}

// Lengths around every band height (8, 16), the heights of two bands side by side (16, 32) and
// their sums, so that each path's pairs of bands, a band alone, the narrower bands after them and
// the plain rows all meet first and second strings of every shape; second strings around the
// bands' blocks of 16 steps, the reach of their loads (64 cells) and the two blocks the lower band
// of a pair runs behind the upper one (from 18 columns with AVX2, 27 with SSE2 and NEON, it starts
// beside it rather than after it); costs up to 255 so that sums wrap and pair costs above 127 are
// read as the unsigned bytes they are.
TEST(AlignCostTable, RandomStringsAgreeWithThePlainLoop) {
  std::mt19937 rng(7);
  const std::vector<std::size_t> lengths = {1,  2,  3,  7,  8,  9,  15, 16, 17, 18, 24,  25, 31,
                                            32, 33, 40, 47, 48, 49, 57, 63, 64, 65, 200, 301};
  for (std::size_t n1 : lengths) {
    for (std::size_t n2 : lengths) {
      Costs costs;
      for (int k = 0; k < 8; ++k) costs.single['A' + rng() % 6] = static_cast<std::uint8_t>(rng());
      for (int k = 0; k < 12; ++k) {
        const std::uint8_t one = static_cast<std::uint8_t>('A' + rng() % 6),
                           other = static_cast<std::uint8_t>('A' + rng() % 6);
        costs.pair[one][other] = costs.pair[other][one] = static_cast<std::uint8_t>(rng());
      }
      String first(n1), second(n2);
      for (auto& c : first) c = static_cast<std::uint8_t>('A' + rng() % 6);
      for (auto& c : second) c = static_cast<std::uint8_t>('A' + rng() % 6);
      const std::int16_t plain = align_cost_table::last_cell(costs, first, second, Path::plain);
      for (Path path : align_cost_table::supported_paths())
        EXPECT_EQ(align_cost_table::last_cell(costs, first, second, path), plain)
            << n1 << " by " << n2 << ", path " << align_cost_table::name_of(path);
    }
  }
}

TEST(AlignCostTable, TheFastestPathIsOneTheMachineRuns) {
  const std::vector<Path> paths = align_cost_table::supported_paths();
  EXPECT_EQ(paths.front(), Path::plain);
  EXPECT_EQ(align_cost_table::fastest_path(), paths.back());
}

// The bands every machine of the target has are among the paths, so that a build which left a
// band source out fails here rather than passing the tests above on the plain loop alone. NEON,
// where the target has it, is the fastest (AVX2 is found at run time and not promised).
TEST(AlignCostTable, TheTargetsBandsArePaths) {
  const std::vector<Path> paths = align_cost_table::supported_paths();
  const auto has = [&](Path path) { return std::find(paths.begin(), paths.end(), path) != paths.end(); };
#if defined(__SSE2__)
  EXPECT_TRUE(has(Path::sse2));
#endif
#if defined(__ARM_NEON)
  EXPECT_TRUE(has(Path::neon));
  EXPECT_EQ(align_cost_table::fastest_path(), Path::neon);
#endif
}

}  // namespace

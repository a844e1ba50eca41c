// fest-scan end to end, with no controlling terminal: standard input and output, nothing cleared.
// The empty line, then "site difference" per target; the run-time report before any answer.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/messages.hpp"
#include "tests/support/run_binary.hpp"

using testing_support::check_cases;
using testing_support::lone_line_feed_warning;

namespace {

// Appends s once per count, so a times of 0 or less gives an empty string; last_entries_count(1)
// and last_entries_answer(1) rely on that.
std::string repeat(std::string_view s, int times) {
  std::string r;
  for (int i = 0; i < times; ++i) r += s;
  return r;
}

// count towns and targets, all 0 except the last town (0, 1) and the last target 7: only that town
// makes any total, and only that target an answer of its own.
std::string last_entries_count(int count) {
  // The order is the one the program reads: both counts, the towns, then the targets. A count of 2
  // gives the lines "2 2", "0 0", "0 1", "0", "7". count must be at least 1, since the last town
  // and the last target are written whatever it is, and at most 32767, the largest signed 16-bit
  // value.
  return std::to_string(count) + " " + std::to_string(count) + "\r\n" + repeat("0 0\r\n", count - 1) + "0 1\r\n" +
         repeat("0\r\n", count - 1) + "7\r\n";
}
// With one town of weight 1 at 0, the total at a site is its distance from 0. Target 0 is met at
// site 0; target 7 is met at -7 and 7, and the lower wins. Were the last town lost, the totals
// would all be 0 and the answers would move to site -1000.
std::string last_entries_answer(int count) { return "\r\n" + repeat("0 0\r\n", count - 1) + "-7 0\r\n"; }

}  // namespace

// In the row of three towns, the total at a site s above 100 is 2(s - 3) + 5(s + 7) - 3(s - 100) =
// 4s + 329. Site 1000 gives 4329, which leaves 8016 to target 12345.
TEST(FestScan, Answers) {
  // clang-format off
  check_cases("fest-scan", {
      {"sites -5 and 5 tie: the lower wins", "1 1\r\n0 1\r\n5\r\n", "\r\n-5 0\r\n"},
      {"totals 4 and 6 tie around target 5: the lower site wins", "1 1\r\n0 2\r\n5\r\n", "\r\n-3 1\r\n"},
      {"three towns, five targets", "3 5\r\n3 2\r\n-7 5\r\n100 -3\r\n0\r\n500\r\n-500\r\n12345\r\n-20000\r\n",
       "\r\n-82 1\r\n-207 1\r\n-7 199\r\n1000 8016\r\n-7 19699\r\n"},
      {"town beyond the sites: nearest reachable is site 1000", "1 1\r\n5000 1\r\n0\r\n", "\r\n1000 4000\r\n"},
      {"negative weight makes negative totals", "1 2\r\n0 -1\r\n-5\r\n5\r\n", "\r\n-5 0\r\n0 5\r\n"},
      {"no targets: only the empty line", "1 0\r\n0 1\r\n", "\r\n"},
      {"no towns: every total 0, so site -1000", "0 2\r\n7\r\n-9\r\n", "\r\n-1000 7\r\n-1000 9\r\n"},
      {"negative counts read nothing", "-1 -1\r\n0 1\r\n5\r\n", "\r\n"},
      {"counts keep their low 16 bits", "65537 65537\r\n0 1\r\n5\r\n", "\r\n-5 0\r\n"},
      {"the same target twice answers alike", "1 3\r\n0 1\r\n5\r\n3\r\n5\r\n", "\r\n-5 0\r\n-3 0\r\n-5 0\r\n"},
      {"numbers of one step on several lines", "1\r\n1\r\n0\r\n1\r\n5\r\n", "\r\n-5 0\r\n"},
      {"rest of each line is discarded, junk included", "1 1 99\r\n0 1 7 x,y\r\n5 junk\r\n", "\r\n-5 0\r\n"},
      {"hexadecimal and signs", "$1 +$1\r\n-$0 $1\r\n+$5\r\n", "\r\n-5 0\r\n"},
      {"smallest 32-bit value is a target of 0", "1 1\r\n0 1\r\n-2147483648\r\n", "\r\n0 0\r\n"},
      {"missing numbers at the end read as 0", "2 2\r\n3 1\r\n", "\r\n3 0\r\n3 0\r\n"},
      {"line-feed-only line ends: one long line, the rest reads 0", "1 1\n0 1\n5\n", "\r\n-1000 0\r\n", 0,
       lone_line_feed_warning("fest-scan")},
  });
  // clang-format on
}

// Totals and differences both wrap to signed 16 bits, and -32768 is its own absolute value, so it
// ranks below 0. With weight 40, site -820 totals 32800, which wraps to -32736, 20 from target
// -32756; site -819 totals 32760, also 20 away across the wrap. With towns at both ends of the
// range, sites below 0 total 1 and the others -1.
TEST(FestScan, SixteenBitQuirks) {
  // clang-format off
  check_cases("fest-scan", {
      {"total cut to 16 bits: 1000 x 1000 is 16960", "1 1\r\n0 1000\r\n16960\r\n", "\r\n-1000 0\r\n"},
      {"position keeps its low 16 bits: 70000 is 4464", "1 1\r\n70000 1\r\n0\r\n", "\r\n1000 3464\r\n"},
      {"distance from the wrapped 16-bit difference: 32000 from -1000 is 32536", "1 1\r\n32000 1\r\n32536\r\n",
       "\r\n-1000 0\r\n"},
      {"difference -32768 beats an exact hit", "1 1\r\n0 64\r\n0\r\n", "\r\n-512 -32768\r\n"},
      {"target -32768 with no towns", "0 1\r\n-32768\r\n", "\r\n-1000 -32768\r\n"},
      {"nearest total across the 16-bit wrap", "1 3\r\n0 33\r\n32767\r\n-32767\r\n-32768\r\n",
       "\r\n-993 2\r\n-993 0\r\n0 -32768\r\n"},
      {"tie between totals either side of the wrap: the lower site wins", "1 2\r\n0 40\r\n-32756\r\n32740\r\n",
       "\r\n-820 20\r\n-819 20\r\n"},
      {"towns at both ends of the 16-bit range", "2 5\r\n32767 1\r\n-32768 -1\r\n0\r\n1\r\n-1\r\n32767\r\n-32768\r\n",
       "\r\n-1000 1\r\n-1000 0\r\n0 0\r\n0 -32768\r\n-1000 32767\r\n"},
  });
  // clang-format on
}

TEST(FestScan, RunTimeReport) {
  // clang-format off
  check_cases("fest-scan", {
      {"malformed town count", "x 1\r\n", "Runtime error 106 at 0001:0001.\r\n", 106},
      {"malformed target count", "1 2a\r\n", "Runtime error 106 at 0001:0002.\r\n", 106},
      {"comma in a position", "1 1\r\n3,4 1\r\n", "Runtime error 106 at 0002:0001.\r\n", 106},
      {"lone plus sign as a weight", "1 1\r\n0 +\r\n", "Runtime error 106 at 0002:0002.\r\n", 106},
      {"lone dollar sign as a target", "1 1\r\n0 1\r\n$\r\n", "Runtime error 106 at 0003:0001.\r\n", 106},
      {"target one above the largest 32-bit value", "0 1\r\n2147483648\r\n", "Runtime error 106 at 0003:0001.\r\n", 106},
      {"hexadecimal beyond 32 bits", "$100000000 1\r\n", "Runtime error 106 at 0001:0001.\r\n", 106},
      {"no answer is written before the last target is read", "1 2\r\n0 1\r\n5\r\n5x\r\n",
       "Runtime error 106 at 0003:0001.\r\n", 106},
  });
  // clang-format on
}

// In the last row the towns have weight 0 and the targets are 0, so all sites tie at difference 0
// and the lowest, -1000, answers each target.
TEST(FestScan, PastThe1000Entries) {
  // clang-format off
  check_cases("fest-scan", {
      {"1001 towns and 1001 targets: the last of each counts", last_entries_count(1001), last_entries_answer(1001)},
      {"32767 towns and 32767 targets", last_entries_count(32767), last_entries_answer(32767)},
      {"counts of 32767 and no entries: every number reads 0", "32767 32767\r\n", "\r\n" + repeat("-1000 0\r\n", 32767)},
  });
  // clang-format on
}

// fest-queries end to end: the walk's answers and stop rules, the command loop's reading quirks,
// commands cut short, and tables beyond 1000 entries.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_binary.hpp"

using testing_support::check_cases;

namespace {

std::string repeat(const std::string& s, int times) {
  std::string r;
  for (int i = 0; i < times; ++i) r += s;
  return r;
}

// Towns of weight 0 at positions 1 to count: they take part in every total without changing it.
std::string weightless_towns(int count) {
  std::string r;
  for (int i = 1; i <= count; ++i) r += "1 " + std::to_string(i) + " 0\n";
  return r;
}

// Adds of weight at the positions first, first + stride, ... up to last.
std::string adds(int first, int last, int stride, int weight) {
  std::string r;
  for (int p = first; p <= last; p += stride) r += "1 " + std::to_string(p) + " " + std::to_string(weight) + "\n";
  return r;
}

}  // namespace

TEST(FestQueries, Answers) {
  // clang-format off
  check_cases("fest-queries", {
      {"the walk stops at difference 3 though site 5 would give 0", "1 0 1\n2 5\n", "2 3\r\n"},
      {"the first step runs even when site 0 is already within 3", "1 0 1\n2 1\n", "1 0\r\n"},
      {"a tie goes to the site visited first: s before -s", "1 0 1\n2 4\n", "1 3\r\n"},
      {"found on the negative side while the positive moves away", "1 3 1\n2 10\n", "-4 3\r\n"},
      {"two towns, two targets", "1 -10 2\n1 4 1\n2 30\n2 0\n", "3 3\r\n-10 14\r\n"},
      {"no towns: every total is 0, and site 0 beats every other", "2 100\n2 2\n", "0 100\r\n0 2\r\n"},
      {"two adds at one position make one town", "1 5 2\n1 5 3\n2 0\n", "5 0\r\n"},
      {"a negative weight", "1 0 -1\n2 5\n", "0 5\r\n"},
      {"a weight fallen to 0 still leaves every total 0", "1 5 2\n1 5 -2\n2 0\n", "0 0\r\n"},
      {"each query sees the towns added before it", "1 0 1\n2 5\n1 0 1\n2 5\n", "2 3\r\n1 3\r\n"},
      {"the stop test after a whole step: -s improves after s reached 3", "1 0 2\n1 1 1\n2 8\n", "-2 1\r\n"},
      {"one failure a step: the walk stops after 501 steps", "1 0 1\n2 1000\n", "501 499\r\n"},
      {"failures are never reset by an improvement: 256 steps", "1 -10 2\n1 4 1\n2 0\n", "-10 14\r\n"},
      {"both sides improve at every step: 33,332 steps", "1 0 2\n1 1 1\n2 100000\n", "-33332 3\r\n"},
      {"walks of hundreds of millions of steps", "1 0 2\n1 1 1\n2 2000000000\n2 2147483647\n2 -2147483648\n",
       "-666666666 1\r\n-715827881 3\r\n-715827882 1\r\n"},
      {"no query writes nothing", "1 0 1\n1 5 7\n", ""},
      {"empty input writes nothing", "", ""},
  });
  // clang-format on
}

// A town whose weight comes back to 0 adds nothing to any total; given weight again, it counts with
// that weight. The walk's starting points (the first towns at or above 1, at or above 0, and above
// the bottom of the range) pass on to the next town when theirs goes.
TEST(FestQueries, WeightsBackToZero) {
  // clang-format off
  check_cases("fest-queries", {
      {"brought to 0, then given weight again", "1 5 2\n1 5 -2\n1 5 3\n2 0\n", "4 3\r\n"},
      {"weights summing to 2^32 leave weight 0", "1 5 2147483648\n1 5 2147483648\n2 0\n1 5 1\n2 0\n",
       "0 0\r\n2 3\r\n"},
      {"the first town above 0 gone: the walk meets the next", "1 3 1\n1 1 5\n1 1 -5\n2 10\n", "-4 3\r\n"},
      {"the town at 0 gone and back", "1 0 7\n1 0 -7\n1 3 1\n2 10\n1 0 1\n2 10\n", "-4 3\r\n-2 3\r\n"},
      {"the town just above the bottom of the range gone", "1 -2147483647 4\n1 -2147483647 -4\n1 3 1\n2 10\n",
       "-4 3\r\n"},
      {"a first add of weight 0 leaves no town", "1 4 0\n1 -4 0\n1 0 1\n2 5\n", "2 3\r\n"},
      {"brought to 0 between two queries, then given weight again", "1 5 2\n2 0\n1 5 -2\n2 0\n1 5 3\n2 0\n",
       "4 2\r\n0 0\r\n4 3\r\n"},
      {"towns of weight 0 come to outnumber the others; one given weight again counts",
       adds(1, 40, 1, 1) + "2 100\n" + adds(1, 30, 1, -1) + "2 100\n1 7 5\n2 100\n", "20 300\r\n25 5\r\n33 61\r\n"},
  });
  // clang-format on
}

TEST(FestQueries, Wrapping) {
  // clang-format off
  check_cases("fest-queries", {
      {"a town at the top of the range: its distance wraps", "1 2147483647 1\n2 1\n", "501 2147483145\r\n"},
      {"totals wrap at 32 bits", "1 0 1073741825\n2 5\n", "4 1\r\n"},
      {"a difference of -2147483648 is its own absolute value", "2 -2147483648\n", "0 -2147483648\r\n"},
      {"a difference of -2147483648 beats every other and stops the walk", "1 0 1\n2 -2147483647\n",
       "1 -2147483648\r\n"},
      {"a town at the bottom of the range is 2^31 from site 0", "1 -2147483648 1\n2 0\n", "0 -2147483648\r\n"},
      {"decimal digits beyond 32 bits wrap", "2 4294967301\n", "0 5\r\n"},
  });
  // clang-format on
}

TEST(FestQueries, Reading) {
  // clang-format off
  check_cases("fest-queries", {
      {"a command character glued to its number: 15 3 adds 3 at 5", "15 3 2 0", "4 3\r\n"},
      {"12 3 adds 3 at 2", "12 3 2 2", "1 1\r\n"},
      {"a command glued to a negative number", "1-10 2 1 4 1 2 30", "3 3\r\n"},
      {"hexadecimal and octal numbers", "1 0x5 0X3 2 010", "2 1\r\n"},
      {"a plus sign", "1 0 1 2 +5", "2 3\r\n"},
      {"any other character is a command of its own", "a1 5 2 z 2 0 ?", "4 2\r\n"},
      {"commands on one line or many, LF or CR LF", "1 0 1\r\n2\r\n5\r\n", "2 3\r\n"},
      {"a byte 26 ends the input", "1 0 1 2 5\x1a" "2 9\n", "2 3\r\n"},
  });
  // clang-format on
}

TEST(FestQueries, CommandsCutShort) {
  // clang-format off
  check_cases("fest-queries", {
      {"a malformed target is 0 and the query still runs", "1 5 3 2 x 2 9", "4 3\r\n"},
      {"0x without a hexadecimal digit is malformed", "1 5 3 2 0x 2 9", "4 3\r\n"},
      {"a lone minus sign is malformed", "1 5 3 2 - 2 9", "4 3\r\n"},
      {"after a malformed add nothing more is read", "1 0 1 2 5 1 7 x 2 9", "2 3\r\n"},
      {"a query cut short keeps the target before it", "1 0 1 2 5 2", "2 3\r\n2 3\r\n"},
      {"p is shared: a query cut short takes the last add's position", "1 7 1 2", "0 0\r\n"},
      {"a query cut short before any number has target 0", "2", "0 0\r\n"},
  });
  // clang-format on
}

// Towns added a few at a time among hundreds already ordered for the walks, a query after each: each
// goes in where it belongs, at the front, in the middle or below all the others.
TEST(FestQueries, FewTownsAmongMany) {
  // clang-format off
  check_cases("fest-queries", {
      {"600 towns, then three more", adds(2, 1200, 2, 1) + "2 5000\n1 3 1\n2 5000\n1 601 2\n2 5000\n1 -7 1\n2 5000\n",
       "501 180000\r\n501 180498\r\n501 180698\r\n501 181206\r\n"},
  });
  // clang-format on
}

TEST(FestQueries, PastCapacity) {
  // clang-format off
  check_cases("fest-queries", {
      {"a 1001st distinct position is a town like the others", weightless_towns(1000) + "1 5000 1\n2 4998\n",
       "1 1\r\n"},
      {"1001 queries give 1001 answers", repeat("2 2\n", 1001), repeat("0 2\r\n", 1001)},
  });
  // clang-format on
}

// Rows found by random command streams and by mutation runs, against the walk step by step: where a
// run of alike steps is skipped, the best it leaves is the last improving candidate of the run's
// last step, on either side; the step after a run still stops the walk only above 500 failures; a
// difference that is -2147483648 where a run would begin is no run; and the upward walk's breaks
// begin at the first town at or above 1 only.
TEST(FestQueries, AfterASkippedRun) {
  // clang-format off
  check_cases("fest-queries", {
      {"a run of no steps leaves the best as it stands", "1 -2 3\n1 -3 2\n2 -281\n", "-2 283\r\n"},
      {"the best total is the one at the run's last site", "1 9 -1\n1 15 4\n2 1920\n", "-501 366\r\n"},
      {"the best site is the run's last site", "1 -4 -5\n2 1447\n", "-4 1447\r\n"},
      {"a run on the positive side: its last site and total", "1 -100 10\n2 1505\n", "50 5\r\n"},
      {"500 failures after a run do not stop the walk", "1 250 1\n1 -250 1\n2 1000\n", "251 498\r\n"},
      {"-2147483648 on the negative side where a run would begin", "1 10 -1\n2 2147483635\n", "-3 -2147483648\r\n"},
      {"a town below 1 is not where the upward walk's breaks begin", "1 -19 1\n2 -228\n", "-19 228\r\n"},
      {"a run ends before a rising total passes 2147483647", "1 0 16777216\n2 -1000000000\n", "196 6632960\r\n"},
  });
  // clang-format on
}

// Rows from a mutation run of the town table and the walks' breaks, against the walk step by step:
// which towns the walk out from site 0 meets where, on either side and around the 32-bit circle.
TEST(FestQueries, WhereTheWalksTurn) {
  // clang-format off
  check_cases("fest-queries", {
      {"an add that leaves weight 1 keeps the town", "1 5 2\n1 5 -1\n2 -33\n", "5 33\r\n"},
      {"a town at 0 is already in the downward walk's first slope", "1 0 2\n1 -8 -2\n2 199\n", "-8 183\r\n"},
      {"two towns on one side: the walk turns at both", "1 16 5\n1 4 2\n2 -471\n", "16 495\r\n"},
      {"a town at -2147483647 turns the upward walk at site 1, by twice its weight",
       "1 -2147483647 -2\n1 16 -4\n2 -1051970500\n", "-501 1051969436\r\n"},
      {"a town at -2147483648 turns it at no site", "1 -2147483648 1\n1 8 2\n2 651086875\n", "8 1496396765\r\n"},
  });
  // clang-format on
}

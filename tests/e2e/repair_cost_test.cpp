// repair-cost end to end: removal with its half-run scans, the cell-by-cell comparison with its
// write-back, 16-bit totals with no line end, record lists past 100 and long text lines.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/messages.hpp"
#include "tests/support/run_binary.hpp"

using testing_support::check_cases;
using testing_support::lone_line_feed_warning;

using testing_support::repeated;

TEST(RepairCost, Answers) {
  // clang-format off
  check_cases("repair-cost", {
      {"equal texts", "0\r\n0\r\nABC\r\nABC\r\n", "0"},
      {"a listed character is removed", "1\r\n# 5\r\n0\r\nAB\r\nA#B\r\n", "0"},
      {"pair in its own order", "0\r\n1\r\nAB 7\r\nA\r\nB\r\n", "7"},
      {"pair in reversed order", "0\r\n1\r\nAB 7\r\nB\r\nA\r\n", "7"},
      {"a position no record names adds nothing", "0\r\n0\r\nA\r\nD\r\n", "0"},
      {"shorter second text", "0\r\n0\r\nABC\r\nAB\r\n", "0"},
      {"negative cost", "0\r\n1\r\nAB -7\r\nA\r\nB\r\n", "-7"},
      {"cost keeps its low 16 bits: 40000 is -25536", "0\r\n1\r\nAB 40000\r\nA\r\nB\r\n", "-25536"},
      {"total wraps at 16 bits", "0\r\n1\r\nAB 30000\r\nAA\r\nBB\r\n", "-5536"},
      {"hexadecimal cost", "0\r\n1\r\nAB $10\r\nA\r\nB\r\n", "16"},
      {"rest of count and record lines discarded", "0 x\r\n1 y\r\nAB 7 z\r\nA\r\nB\r\n", "7"},
      {"counts of 0 or less read no records, their lines skipped", "-3\r\n-1\r\nAB\r\nAB\r\n", "0"},
      {"empty texts are legal", "0\r\n1\r\nAB 7\r\n\r\n\r\n", "0"},
  });
  // clang-format on
}

TEST(RepairCost, Quirks) {
  // clang-format off
  check_cases("repair-cost", {
      {"one scan removes only the first of two", "1\r\n# 5\r\n1\r\nB# 4\r\nAB\r\nA##B\r\n", "4"},
      {"a run of three loses two", "1\r\n# 0\r\n1\r\nA# 1\r\nAAAA\r\nA###AA\r\n", "1"},
      {"a second record scans again", "2\r\n# 0\r\n# 0\r\n0\r\nAB\r\nA##B\r\n", "0"},
      {"run of four loses two, each left charged", "1\r\nA 1\r\n1\r\nBA 2\r\nBB\r\nAAAA\r\n", "4"},
      {"cell past the shortened length keeps its character", "1\r\nX 1\r\n1\r\nCX 6\r\nABC\r\nABX\r\n", "6"},
      {"deleting the last character keeps it in its cell", "1\r\nC 0\r\n1\r\nDC 4\r\nABD\r\nABC\r\n", "4"},
      {"scan looks at cells past the shortened length", "1\r\nA 0\r\n1\r\nAB 2\r\nAAAA\r\nBAAB\r\n", "6"},
      {"the character moved into place is skipped, not the next", "1\r\nB 0\r\n1\r\nCA 3\r\nAAC\r\nABC\r\n", "3"},
      {"cells of an empty second text hold 0", "0\r\n1\r\nA" + std::string(1, '\0') + " 7\r\nA\r\n\r\n", "7"},
      {"write-back: a later record matches only when both are x",
       "0\r\n3\r\nAB 1\r\nBC 10\r\nAA 100\r\nA\r\nB\r\n", "101"},
      {"write-back: the reversed pair after a match finds the changed cell", "0\r\n2\r\nBA 5\r\nAB 7\r\nA\r\nB\r\n", "5"},
      {"first match wins over a later reversed record", "0\r\n2\r\nAB 7\r\nBA 3\r\nA\r\nB\r\n", "7"},
      {"a later record of x with itself", "0\r\n2\r\nAB 7\r\nAA 2\r\nA\r\nB\r\n", "9"},
      {"a record of x with itself before the match", "0\r\n2\r\nAA 2\r\nAB 7\r\nA\r\nB\r\n", "7"},
      {"the number of a character record is parsed and unused", "1\r\n# 99\r\n0\r\nAB\r\nA#B\r\n", "0"},
      {"a blank as a record character", "1\r\n  5\r\n0\r\nAB\r\nA B\r\n", "0"},
      {"a line feed in a text and in a pair", "0\r\n1\r\nA\n 3\r\nA\nB\r\nAAB\r\n", "3"},
      {"line-feed-only line ends: one line", "0\n1\nAB 7\nA\nB\n", "0", 0,
       lone_line_feed_warning("repair-cost")},
      {"input ends inside the records", "2\r\nA 1\r\n", "0"},
      {"a byte 26 ends the second text", "0\r\n1\r\nC" + std::string(1, '\0') + " 7\r\nAC\r\nA\x1a" "CD\r\n", "7"},
  });
  // clang-format on
}

TEST(RepairCost, RunTimeReport) {
  // clang-format off
  check_cases("repair-cost", {
      {"a blank between the pair's characters makes the letter the cost", "0\r\n1\r\nA B 7\r\nA\r\nB\r\n",
       "Runtime error 106 at 0004:0003.\r\n", 106},
      {"the unused number is still parsed", "1\r\n# 5x\r\n0\r\nAB\r\nA#B\r\n", "Runtime error 106 at 0002:0002.\r\n",
       106},
      {"malformed character count", "$\r\n", "Runtime error 106 at 0001:0001.\r\n", 106},
      {"malformed pair count", "0\r\n1.5\r\n", "Runtime error 106 at 0003:0001.\r\n", 106},
  });
  // clang-format on
}

TEST(RepairCost, PastCapacity) {
  const std::string ten_megabytes(10 << 20, 'A');
  // clang-format off
  check_cases("repair-cost", {
      {"the 101st character record is used", "101\r\n" + repeated(100, "# 1\r\n") + "Z 1\r\n1\r\nAZ 5\r\nA\r\nZA\r\n", "0"},
      {"the 101st pair record is used", "0\r\n101\r\n" + repeated(100, "AB 1\r\n") + "AA 5\r\nA\r\nB\r\n", "6"},
      {"character count 32767 with one record", "32767\r\n# 1\r\n", "0"},
      {"pair count 32767 with one record", "0\r\n32767\r\nAB 1\r\n", "0"},
      {"text line over 255: the rest is skipped", "0\r\n0\r\nA\r\n" + std::string(256, 'A') + "B\r\nZZ\r\n", "0"},
      {"10 MB first-text line keeps 255", "0\r\n1\r\nA" + std::string(1, '\0') + " 1\r\n" + ten_megabytes + "\r\nB\r\n",
       "254"},
      {"10 MB second-text line with no line end", "0\r\n1\r\nAB 1\r\nB\r\n" + ten_megabytes, "1"},
  });
  // clang-format on
}

// After the first record naming a pair, every later record naming the first text's character twice
// is charged too: all of them, not only the next.
TEST(RepairCost, EveryLaterRecordOfACharacterWithItself) {
  // clang-format off
  check_cases("repair-cost", {
      {"two later records of A with itself", "0\r\n3\r\nAB 7\r\nAA 2\r\nAA 3\r\nA\r\nB\r\n", "12"},
  });
  // clang-format on
}

// A match in the last cell is removed too, so the text is shorter: the next record's deletion moves
// the cells only up to the new length, and cell 2 keeps B where # would have moved in. And the two
// highest bytes make a pair like any other.
TEST(RepairCost, TheLastCellAndTheHighestBytes) {
  // clang-format off
  check_cases("repair-cost", {
      {"the last character removed, then one before it", "2\r\n# 0\r\nA 0\r\n1\r\nB# 5\r\nBB\r\nAB#\r\n", "0"},
      {"a pair of bytes 254 and 255", "0\r\n1\r\n\xFE\xFF 7\r\n\xFF\r\n\xFE\r\n", "7"},
  });
  // clang-format on
}

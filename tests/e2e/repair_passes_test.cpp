// repair-passes end to end: five charged removal passes, pair charges by the first character
// alone, the fixed answer for one second text, record lists past 100 and long text lines.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_binary.hpp"

using testing_support::check_cases;

using testing_support::repeated;

TEST(RepairPasses, Answers) {
  // clang-format off
  check_cases("repair-passes", {
      {"equal texts", "0\r\n0\r\nABC\r\nABC\r\n", "0\r\n"},
      {"a removal is charged", "1\r\n# 5\r\n0\r\nAB\r\nA#B\r\n", "5\r\n"},
      {"pair charged by its first character", "0\r\n1\r\nAB 7\r\nA\r\nB\r\n", "7\r\n"},
      {"the second text's character is not looked at", "0\r\n1\r\nAB 7\r\nB\r\nA\r\n", "0\r\n"},
      {"every record of the first character is charged", "0\r\n2\r\nAB 7\r\nAC 2\r\nA\r\nD\r\n", "9\r\n"},
      {"negative removal cost", "1\r\nA -2\r\n0\r\nA\r\nAAA\r\n", "-8\r\n"},
      {"total wraps at 16 bits", "1\r\nA 32767\r\n0\r\nA\r\nAA\r\n", "32765\r\n"},
      {"hexadecimal cost", "0\r\n1\r\nAB $10\r\nA\r\nB\r\n", "16\r\n"},
      {"counts of 0 or less read no records, their lines skipped", "-3\r\n-1\r\nAB\r\nAB\r\n", "0\r\n"},
      {"empty texts are legal", "0\r\n1\r\nAB 7\r\n\r\n\r\n", "0\r\n"},
  });
  // clang-format on
}

TEST(RepairPasses, Quirks) {
  // clang-format off
  check_cases("repair-passes", {
      {"the second pass removes what the first left", "1\r\n# 5\r\n0\r\nAB\r\nA##B\r\n", "10\r\n"},
      {"a match past the shortened length is charged", "1\r\n# 1\r\n0\r\nA\r\n#A#\r\n", "3\r\n"},
      {"seven charges over three passes", "1\r\nA 3\r\n0\r\n\r\nAAAA\r\n", "21\r\n"},
      {"exactly five passes", "1\r\nA 1\r\n0\r\nA\r\n" + std::string(64, 'A') + "\r\n", "124\r\n"},
      {"removal charged, then the cell past the length differs", "1\r\nX 4\r\n1\r\nCQ 6\r\nABC\r\nABX\r\n", "10\r\n"},
      {"cells past the length charged in the comparison", "1\r\nA 0\r\n1\r\nAB 2\r\nAAAA\r\nBAAB\r\n", "8\r\n"},
      {"nothing changes in the comparison: a record of x with itself is charged too",
       "0\r\n2\r\nAA 2\r\nAB 7\r\nA\r\nB\r\n", "9\r\n"},
      {"the removal cost is the record's number", "1\r\n# 99\r\n0\r\nAB\r\nA#B\r\n", "99\r\n"},
      {"a blank as a record character", "1\r\n  5\r\n0\r\nAB\r\nA B\r\n", "5\r\n"},
      {"a line feed as a pair's first character", "0\r\n1\r\n\nA 3\r\nA\nB\r\nAAB\r\n", "3\r\n"},
      {"input ends inside the records", "2\r\nA 1\r\n", "0\r\n"},
      {"a byte 26 ends the second text", "0\r\n1\r\nCA 7\r\nAC\r\nA\x1a" "CD\r\n", "7\r\n"},
  });
  // clang-format on
}

TEST(RepairPasses, FixedAnswer) {
  // clang-format off
  check_cases("repair-passes", {
      {"second text B10GR4PHIE", "0\r\n0\r\nABCDEFGHIJ\r\nB10GR4PHIE\r\n", "350\r\n"},
      {"B10GR4PHIE only after the passes", "1\r\n# 5\r\n0\r\nABCDEFGHIJ\r\nB1#0GR4PHIE\r\n", "350\r\n"},
      {"B10GR4PHIE after removing a last character kept in its cell", "1\r\nZ 1\r\n0\r\nX\r\nB10GR4PHIEZ\r\n",
       "350\r\n"},
      {"the sum of charges is replaced", "0\r\n1\r\nA? 9\r\nABCDEFGHIJ\r\nB10GR4PHIE\r\n", "350\r\n"},
      {"the first text does not matter", "0\r\n0\r\n\r\nB10GR4PHIE\r\n", "350\r\n"},
      {"followed by a blank: length 11", "0\r\n0\r\nABCDEFGHIJ\r\nB10GR4PHIE \r\n", "0\r\n"},
      {"lower case", "0\r\n0\r\nABCDEFGHIJ\r\nb10gr4phie\r\n", "0\r\n"},
      {"B10GR4PHIE before the passes only", "1\r\nB 1\r\n0\r\nX\r\nB10GR4PHIE\r\n", "1\r\n"},
  });
  // clang-format on
}

TEST(RepairPasses, RunTimeReport) {
  // clang-format off
  check_cases("repair-passes", {
      {"a blank between the pair's characters makes the letter the cost", "0\r\n1\r\nA B 7\r\nA\r\nB\r\n",
       "Runtime error 106 at 0004:0003.\r\n", 106},
      {"malformed removal cost", "1\r\n# 5x\r\n0\r\nAB\r\nA#B\r\n", "Runtime error 106 at 0002:0002.\r\n", 106},
      {"malformed pair count", "0\r\n--1\r\n", "Runtime error 106 at 0003:0001.\r\n", 106},
  });
  // clang-format on
}

TEST(RepairPasses, PastCapacity) {
  const std::string ten_megabytes(10 << 20, 'A');
  // clang-format off
  check_cases("repair-passes", {
      {"the 101st character record is used", "101\r\n" + repeated(100, "# 1\r\n") + "Z 7\r\n0\r\nA\r\nZA\r\n", "7\r\n"},
      {"the 101st pair record is used", "0\r\n101\r\n" + repeated(100, "AB 1\r\n") + "AA 5\r\nA\r\nB\r\n", "105\r\n"},
      {"character count 32767 with one record", "32767\r\n# 1\r\n", "0\r\n"},
      {"pair count 32767 with one record", "0\r\n32767\r\nAB 1\r\n", "0\r\n"},
      {"10 MB first-text line keeps 255", "0\r\n1\r\nA" + std::string(1, '\0') + " 1\r\n" + ten_megabytes + "\r\nB\r\n",
       "255\r\n"},
      {"10 MB second-text line with no line end", "0\r\n1\r\nAB 1\r\nB\r\n" + ten_megabytes, "0\r\n"},
  });
  // clang-format on
}

// The fixed answer needs every character of B10GR4PHIE, the first and the last too.
TEST(RepairPasses, FixedAnswerOnlyForTheWholeText) {
  // clang-format off
  check_cases("repair-passes", {
      {"B10GR4PHIX: only the last character differs", "0\r\n0\r\nB10GR4PHIX\r\nB10GR4PHIX\r\n", "0\r\n"},
      {"X10GR4PHIE: only the first character differs", "0\r\n0\r\nX10GR4PHIE\r\nX10GR4PHIE\r\n", "0\r\n"},
  });
  // clang-format on
}

// The lowest and highest bytes as record characters: a record of NUL scans the text from its first
// cell (not from the cell before it, which holds 0 too), and byte 255 starts a pair like any other.
TEST(RepairPasses, BytesZeroAnd255) {
  const std::string nul(1, '\0');
  // clang-format off
  check_cases("repair-passes", {
      {"a NUL record charged once for one NUL", "1\r\n" + nul + " 5\r\n0\r\nAB\r\nA" + nul + "B\r\n", "5\r\n"},
      {"a pair starting with byte 255", "0\r\n1\r\n\xFF" "A 3\r\n\xFF\r\nB\r\n", "3\r\n"},
  });
  // clang-format on
}

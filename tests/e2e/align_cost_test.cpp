// align-cost end to end: the alignment's answers, its first row and column, 8-bit costs and 16-bit
// wrapping sums, strings of any bytes and length, and the run-time report.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/messages.hpp"
#include "tests/support/run_binary.hpp"

using testing_support::check_cases;
using testing_support::lone_line_feed_warning;

using testing_support::repeated;

// Each input gives a count of character costs and their records, a count of pair costs and their
// records, then the two strings. An unlisted cost is 100, or 0 for a character against itself. Row
// 1 and column 1 carry a running minimum m that starts at 100: a pair cost below m adds 100 - m
// and then becomes m, and a character without such a match adds its own cost. For A against BA
// with A B at 30, B adds 100 - 100 = 0 and sets m to 30, then A adds 100 - 30 = 70.
TEST(AlignCost, Answers) {
  // clang-format off
  check_cases("align-cost", {
      {"equal single characters", "0\r\n0\r\nA\r\nA\r\n", "0\r\n"},
      {"unlisted pair costs 100", "0\r\n0\r\nA\r\nB\r\n", "100\r\n"},
      {"swapped pair", "0\r\n0\r\nAB\r\nBA\r\n", "200\r\n"},
      {"last character differs", "0\r\n0\r\nABC\r\nABD\r\n", "100\r\n"},
      {"second string one longer", "0\r\n0\r\nA\r\nAB\r\n", "100\r\n"},
      {"first string one longer", "0\r\n0\r\nAB\r\nB\r\n", "100\r\n"},
      {"a listed pair's first match adds 100 - 100", "0\r\n1\r\nA B 30\r\nA\r\nB\r\n", "0\r\n"},
      {"a second match in row 1 adds 100 - 30", "0\r\n1\r\nA B 30\r\nA\r\nBA\r\n", "70\r\n"},
      {"a pair of one character with itself", "0\r\n1\r\nA A 9\r\nAA\r\nAA\r\n", "9\r\n"},
      {"character cost of an unmatched character", "1\r\nB 7\r\n0\r\nAB\r\nA\r\n", "7\r\n"},
      {"character cost inside the second string", "1\r\nC 5\r\n0\r\nAB\r\nACB\r\n", "5\r\n"},
      {"character cost in row 1", "1\r\nA 3\r\n0\r\nB\r\nAB\r\n", "3\r\n"},
      {"pairs are the same in both directions", "0\r\n1\r\nB A 30\r\nA\r\nB\r\n", "0\r\n"},
      {"a later record overwrites an earlier one", "2\r\nB 7\r\nB 9\r\n0\r\nAB\r\nA\r\n", "9\r\n"},
      {"several records of both kinds",
       "3\r\nA 20\r\nB 250\r\nC 1\r\n3\r\nA B 5\r\nB C 60\r\nC A 200\r\nABCABCAB\r\nCCBAABCA\r\n", "20\r\n"},
      {"longer strings: rows in bands of eight and single rows after",
       "3\r\nA 20\r\nB 250\r\nC 1\r\n3\r\nA B 5\r\nB C 60\r\nC A 200\r\nABCABCABBACCABACB\r\nCCBAABCAABBCACBACCBABCA\r\n",
       "79\r\n"},
  });
  // clang-format on
}

// These sums are expected as they stand, so a tidier recurrence fails here. Row 1 and column 1
// each work out cell [1][1]: with A 5 and B 50, row 1 takes BC from 50 to 50 + 100 = 150, while A
// against B gives column 1's 5. Costs keep 8 bits, 300 - 256 = 44, and sums 16: 129 * 255 = 32895
// becomes 32895 - 65536 = -32641. With 130 A's against BBB that wrapped cell wins the signed
// comparison, and 100 for a pair plus 255 for a B gives -32286.
TEST(AlignCost, Quirks) {
  // clang-format off
  check_cases("align-cost", {
      {"running minimum: 100 - m uses m before it drops", "0\r\n2\r\nA B 30\r\nA C 10\r\nA\r\nBC\r\n", "70\r\n"},
      {"cost -1 is 255 and compares unsigned: no new minimum", "0\r\n1\r\nA B -1\r\nA\r\nB\r\n", "100\r\n"},
      {"pair cost 300 is 44", "0\r\n1\r\nA B 300\r\nA\r\nBA\r\n", "56\r\n"},
      {"character cost 300 is 44", "1\r\nB 300\r\n0\r\nAB\r\nA\r\n", "44\r\n"},
      {"row 1 goes on from its own cell [1][1]", "2\r\nA 5\r\nB 50\r\n0\r\nA\r\nBC\r\n", "150\r\n"},
      {"cell [1][1] of one character each is column 1's", "2\r\nA 5\r\nB 50\r\n0\r\nA\r\nB\r\n", "5\r\n"},
      {"inner cells see column 1's cell [1][1]", "2\r\nA 5\r\nB 50\r\n0\r\nAC\r\nBC\r\n", "5\r\n"},
      {"column 1 wraps at 16 bits", "1\r\nA 255\r\n0\r\n" + repeated(129, "A") + "\r\nB\r\n", "-32641\r\n"},
      {"inner cells wrap and compare signed", "2\r\nA 255\r\nB 255\r\n0\r\n" + repeated(130, "A") + "\r\nBBB\r\n",
       "-32286\r\n"},
      {"long strings of both wrap and compare signed",
       "2\r\nA 255\r\nB 254\r\n1\r\nA B 255\r\n" + repeated(70, "AB") +
           "\r\n" + repeated(50, "BBA") + "\r\n",
       "-2948\r\n"},
      {"the separator may be a letter", "0\r\n1\r\nAXB 30\r\nA\r\nB\r\n", "0\r\n"},
      {"adjacent pair characters: the blank after them is the pair's second", "0\r\n1\r\nAB 30\r\nA\r\nB\r\n",
       "100\r\n"},
      {"blanks before a cost are skipped", "1\r\nB     7\r\n0\r\nAB\r\nA\r\n", "7\r\n"},
      {"hexadecimal cost", "1\r\nB $1F\r\n0\r\nAB\r\nA\r\n", "31\r\n"},
      {"rest of count and record lines discarded", "1 9 9\r\nB 7 x\r\n0 z\r\nAB\r\nA\r\n", "7\r\n"},
      {"counts of 0 or less read no records, their lines skipped", "-1\r\n-5\r\nAB\r\nB\r\n", "100\r\n"},
      {"line-feed-only line ends: one line, the strings are both the end of input", "0\n0\nA\nB\n", "0\r\n", 0,
       lone_line_feed_warning("align-cost")},
  });
  // clang-format on
}

// An empty string line doesn't give an empty string: CR, LF, A, B against AB leaves two characters
// unmatched at 100 each, hence 200. Past the end of the input a string is the one character 26, so
// two missing strings are equal and cost 0. The literal with byte 26 is split before CD because C
// and D are hexadecimal digits and would otherwise join the escape.
TEST(AlignCost, BeyondTheAlphabetAndLength) {
  // clang-format off
  check_cases("align-cost", {
      {"lower-case letters and a blank cost 100 like any character", "0\r\n0\r\na b\r\na c\r\n", "100\r\n"},
      {"a byte above 127 in records and strings", "1\r\n\xc8 7\r\n1\r\n\xc8 A 3\r\nA\xc8\r\nAA\r\n", "3\r\n"},
      {"strings longer than 100", "0\r\n0\r\n" + repeated(75, "AB") +
           "\r\n" + repeated(75, "BA") + "\r\n",
       "200\r\n"},
      {"empty first-string line: the string is CR, LF and the next line", "0\r\n0\r\n\r\nAB\r\nAB\r\n", "200\r\n"},
      {"empty second-string line: the string is CR, LF and the next line", "0\r\n0\r\nAB\r\n\r\nAB\r\n", "200\r\n"},
      {"input ends before the strings: each is the one character 26", "0\r\n0\r\n", "0\r\n"},
      {"input ends inside the records", "3\r\nA 5\r\n", "0\r\n"},
      {"no input at all", "", "0\r\n"},
      {"a byte 26 ends the input inside the first string; the second is the character 26",
       "0\r\n0\r\nAB\x1a" "CD\r\nAB\r\n", "200\r\n"},
  });
  // clang-format on
}

TEST(AlignCost, RunTimeReport) {
  // clang-format off
  check_cases("align-cost", {
      {"malformed character count", "x\r\n", "Runtime error 106 at 0001:0001.\r\n", 106},
      {"malformed character cost", "1\r\nB 7x\r\n0\r\nAB\r\nA\r\n", "Runtime error 106 at 0002:0002.\r\n", 106},
      {"malformed pair count", "0\r\n3,4\r\n", "Runtime error 106 at 0003:0001.\r\n", 106},
      {"lone plus as a pair cost", "0\r\n1\r\nA B +\r\nA\r\nB\r\n", "Runtime error 106 at 0004:0004.\r\n", 106},
  });
  // clang-format on
}

// The -200 is a wrapped sum: the first A matches and adds 100 - 100 = 0, the other 32766 add 100
// each, and 3276600 - 50 * 65536 = -200. The rows with a count of 32767 run out of input after one
// record, so both strings become the character 26 and the answer is 0.
TEST(AlignCost, PastCapacity) {
  // The largest signed 16-bit value is the last accepted length; the next string, one character
  // longer, must already be rejected.
  const std::string longest = repeated(32767, "A");
  const std::string too_long = repeated(32768, "A");
  // 10 << 20 is 10485760 characters. One row sends them with no line end after them, so the
  // rejection can't depend on meeting one.
  const std::string ten_megabytes = repeated(10 << 20, "Q");
  // A rejected string expects no output at all, exit code 1 and this exact message, which ends in
  // a bare line feed unlike the CR LF of the answers.
  const std::string first_too_long = "align-cost: the first string is longer than 32767 characters\n";
  const std::string second_too_long = "align-cost: the second string is longer than 32767 characters\n";
  // clang-format off
  check_cases("align-cost", {
      {"first string of 32767 characters", "0\r\n0\r\n" + longest + "\r\nA\r\n", "-200\r\n"},
      {"second string of 32767 characters", "0\r\n0\r\nA\r\n" + longest + "\r\n", "-200\r\n"},
      {"first string of 32768 characters rejected", "0\r\n0\r\n" + too_long + "\r\nA\r\n", "", 1, first_too_long},
      {"second string of 32768 characters rejected", "0\r\n0\r\nA\r\n" + too_long + "\r\n", "", 1, second_too_long},
      {"10 MB first-string line rejected", "0\r\n0\r\n" + ten_megabytes + "\r\nA\r\n", "", 1, first_too_long},
      {"10 MB second-string line, no line end, rejected", "0\r\n0\r\nA\r\n" + ten_megabytes, "", 1, second_too_long},
      {"character count 32767 with one record", "32767\r\nA 5\r\n", "0\r\n"},
      {"pair count 32767 with one record", "0\r\n32767\r\nA B 5\r\n", "0\r\n"},
      {"a count's low 16 bits: 65537 is 1", "65537\r\nB 7\r\n0\r\nAB\r\nA\r\n", "7\r\n"},
  });
  // clang-format on
}

// camps-direct end to end: kinds written without separators, and the run-time report.
#include <gtest/gtest.h>

#include "tests/support/messages.hpp"
#include "tests/support/run_binary.hpp"

using testing_support::check_cases;
using testing_support::lone_line_feed_warning;

// An answer is the kind from the last record that names the pair in either order, written with no
// separator; kind 3 or no record writes nothing. Values are cut to 8 bits before they are compared
// or written: 261 is 5, 514 is 2 and 257 is 1, so the question 5 514 finds the record 261 2 257.
// In the hexadecimal row -$10 is -16, kept as 240, and -2147483648 keeps 0, so the two answers
// read 2400.
TEST(CampsDirect, Answers) {
  // clang-format off
  check_cases("camps-direct", {
      {"no records: nothing written", "3\r\n0\r\n2\r\n1 2\r\n2 3\r\n", ""},
      {"pair found in reversed order", "5\r\n1\r\n2 5 1\r\n1\r\n5 2\r\n", "1"},
      {"the last record naming the pair wins", "5\r\n2\r\n2 5 0\r\n5 2 1\r\n1\r\n2 5\r\n", "1"},
      {"a record of kind 3 looks like no record", "5\r\n1\r\n2 5 3\r\n1\r\n2 5\r\n", ""},
      {"answers run together with no line end", "5\r\n2\r\n1 2 0\r\n2 3 1\r\n3\r\n1 2\r\n3 2\r\n2 3\r\n", "011"},
      {"multi-digit kinds run into their neighbours", "5\r\n2\r\n1 2 12\r\n2 3 7\r\n2\r\n1 2\r\n2 3\r\n", "127"},
      {"unnamed pair between found ones", "5\r\n1\r\n1 2 4\r\n3\r\n1 2\r\n1 3\r\n2 1\r\n", "44"},
      {"one agent twice is found only by such a record", "5\r\n2\r\n4 5 1\r\n4 4 2\r\n2\r\n4 4\r\n5 5\r\n", "2"},
      {"agents and kinds keep their low 8 bits", "5\r\n1\r\n261 2 257\r\n1\r\n5 514\r\n", "1"},
      {"counts keep their low 16 bits", "5\r\n65537\r\n2 5 6\r\n65537\r\n2 5\r\n", "6"},
      {"negative record count reads no records", "5\r\n-1\r\n1\r\n0 0\r\n", ""},
      {"hexadecimal, signs and the 32-bit edges", "5\r\n2\r\n$1 +2 -$10\r\n1 3 -2147483648\r\n2\r\n2 1\r\n3 1\r\n", "2400"},
      {"numbers of one record on several lines", "5\r\n1\r\n2\r\n5\r\n9\r\n1\r\n5 2\r\n", "9"},
      {"rest of a line is discarded", "5 9\r\n1 7\r\n2 5 1 8\r\n1 2\r\n2 5 6\r\n", "1"},
      {"missing questions ask about agent 0 twice", "5\r\n1\r\n0 0 4\r\n3\r\n0 0\r\n", "444"},
      {"line-feed-only line ends are no line ends: the whole file is one line", "5\n1\n2 5 1\n1\n2 5\n", "", 0,
       lone_line_feed_warning("camps-direct")},
  });
  // clang-format on
}

TEST(CampsDirect, RunTimeReport) {
  // clang-format off
  check_cases("camps-direct", {
      {"letter after digits", "5\r\n12a\r\n", "Runtime error 106 at 0002:0001.\r\n", 106},
      {"comma between numbers", "5\r\n1\r\n3,4 5 1\r\n", "Runtime error 106 at 0003:0001.\r\n", 106},
      {"lone plus sign", "5\r\n1\r\n1 + 1\r\n", "Runtime error 106 at 0003:0002.\r\n", 106},
      {"one above the largest 32-bit value", "5\r\n1\r\n1 2 2147483648\r\n", "Runtime error 106 at 0003:0003.\r\n", 106},
      {"33-digit token", "5\r\n1\r\n1 2 3\r\n1\r\n111111111111111111111111111111111 2\r\n",
       "Runtime error 106 at 0005:0001.\r\n", 106},
      {"lone dollar sign in the question count", "5\r\n0\r\n$\r\n", "Runtime error 106 at 0004:0001.\r\n", 106},
      {"malformed second agent of a question", "5\r\n0\r\n1\r\n1 x\r\n", "Runtime error 106 at 0005:0002.\r\n", 106},
      {"hexadecimal beyond 32 bits", "$100000000\r\n", "Runtime error 106 at 0001:0001.\r\n", 106},
  });
  // clang-format on
}

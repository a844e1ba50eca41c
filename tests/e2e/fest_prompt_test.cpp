// fest-prompt end to end: the nine texts to the byte, each value right after its label, no line end
// anywhere, and the values that follow a failed extraction.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_binary.hpp"

using testing_support::check_cases;

namespace {

// The whole dialogue with the four values it writes: inhabitants after settling, after leaving,
// the income and the difference.
std::string dialogue(int settled, int remaining, int income, int difference) {
  return "Broi na horata v grada: "
         "ako nqma zazselvane natisnete0"
         "momenten broi hora v grada" +
         std::to_string(settled) +
         "ako nqma izselvane molq natisnete 0"
         "momenten broi hora sled zaselvane" +
         std::to_string(remaining) +
         "jelana suma ot kmeta"
         "mqsto na praznika :"
         "prihodi ot praznika    ob6to=" +
         std::to_string(income) + "razlika ejdu jelanite i polu4enite pari:  " + std::to_string(difference);
}

}  // namespace

TEST(FestPrompt, Answers) {
  // clang-format off
  check_cases("fest-prompt", {
      {"worked example, byte for byte", "100 5 0 1000 3\n",
       "Broi na horata v grada: ako nqma zazselvane natisnete0momenten broi hora v grada105ako nqma izselvane "
       "molq natisnete 0momenten broi hora sled zaselvane105jelana suma ot kmetamqsto na praznika :prihodi ot "
       "praznika    ob6to=315razlika ejdu jelanite i polu4enite pari:  -685"},
      {"one number a line, CR LF line ends", "100\r\n5\r\n0\r\n1000\r\n3\r\n", dialogue(105, 105, 315, -685)},
      {"leavers are subtracted", "50 10 20 5 2", dialogue(60, 40, 80, 75)},
      {"negative place: negative income, not a distance", "10 0 0 5 -3", dialogue(10, 10, -30, -35)},
      {"octal, hexadecimal and signs", "010 0x1A +7 -010 0X2", dialogue(34, 27, 54, 62)},
      {"09 reads 0, then 9 as the next number", "09 0 0 1", dialogue(9, 9, 9, 9)},
      {"70000 keeps its low 16 bits", "70000 0 0 0 1", dialogue(4464, 4464, 4464, 4464)},
  });
  // clang-format on
}

TEST(FestPrompt, SixteenBitWraps) {
  // clang-format off
  check_cases("fest-prompt", {
      {"sum wraps: 30000 + 10000", "30000 10000 0 0 1", dialogue(-25536, -25536, -25536, -25536)},
      {"difference wraps: 30000 - -10000", "30000 0 -10000 0 1", dialogue(30000, -25536, -25536, -25536)},
      {"product wraps: 1000 x 100", "1000 0 0 0 100", dialogue(1000, 1000, -31072, -31072)},
      {"income minus wanted sum wraps", "1 0 0 -32768 1", dialogue(1, 1, 1, -32767)},
  });
  // clang-format on
}

TEST(FestPrompt, FailedExtractions) {
  // clang-format off
  check_cases("fest-prompt", {
      {"empty input: every value 0, all texts written", "", dialogue(0, 0, 0, 0)},
      {"letter: this and every later value stays 0", "100 x 5 5 5", dialogue(100, 100, 0, 0)},
      {"lone minus sign fails", "100 - 5 5 5 5", dialogue(100, 100, 0, 0)},
      {"12abc: 12, then the letters fail", "12abc 5", dialogue(12, 12, 0, 0)},
      {"input ends after two numbers", "100 5", dialogue(105, 105, 0, 0)},
      {"Ctrl-Z ends the input", "100 5\x1a 0 1000 3", dialogue(105, 105, 0, 0)},
  });
  // clang-format on
}

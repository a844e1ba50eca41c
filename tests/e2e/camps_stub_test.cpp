// camps-stub end to end: "1" and a line end whatever the input, which is read and not kept.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_binary.hpp"

using namespace std::literals;
using testing_support::check_cases;

namespace {

// m records (kind first) and q questions, numbered so that no two are alike.
std::string camps_input(int m, int q) {
  std::string in = std::to_string(m + 1) + ' ' + std::to_string(m) + '\n';
  for (int i = 0; i < m; ++i)
    in += std::to_string(i % 2) + ' ' + std::to_string(i) + ' ' + std::to_string(i + 1) + '\n';
  in += std::to_string(q) + '\n';
  for (int i = 0; i < q; ++i) in += std::to_string(i) + ' ' + std::to_string(i + 2) + '\n';
  return in;
}

}  // namespace

TEST(CampsStub, AlwaysOne) {
  // clang-format off
  check_cases("camps-stub", {
      {"a camps input, kind first", "4 3\n0 1 2\n1 2 3\n0 3 4\n2\n1 3\n2 4\n", "1\r\n"},
      {"no records", "4 0\n2\n1 3\n2 4\n", "1\r\n"},
      {"no questions", "4 1\n0 1 2\n0\n", "1\r\n"},
      {"negative counts read no entries", "4 -5\n-1\n", "1\r\n"},
      {"CR LF line ends", "4 1\r\n0 1 2\r\n1\r\n1 2\r\n", "1\r\n"},
      {"text after the last question", "4 0 1 1 2 rest of the input\nmore\n", "1\r\n"},
  });
  // clang-format on
}

TEST(CampsStub, UnreadableInput) {
  // clang-format off
  check_cases("camps-stub", {
      {"empty input", "", "1\r\n"},
      {"input ends before the last question", "4 2\n0 1 2\n1 2 3\n5\n1 2\n", "1\r\n"},
      {"a malformed number stops every later read", "4 2\n0 x 2\n1 2 3\n1\n1 2\n", "1\r\n"},
      {"a byte 26 ends the input", "4 1\n0 1\x1a 2\n", "1\r\n"},
      {"a NUL byte", "4\0 1\n"sv, "1\r\n"},
  });
  // clang-format on
}

TEST(CampsStub, PastCapacity) {
  const std::string many = camps_input(500, 500), most = camps_input(32767, 32767);
  // clang-format off
  check_cases("camps-stub", {
      {"more than 100 records and questions", many, "1\r\n"},
      {"32767 records and 32767 questions", most, "1\r\n"},
      {"counts of 32767 with no entries given", "4 32767\n", "1\r\n"},
  });
  // clang-format on
}

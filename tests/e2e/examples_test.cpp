// Every program of the build runs its example: examples/NAME.txt gives exactly examples/NAME.out
// with status 0, so the examples that the demo and the README show cannot drift from the programs.
// A program without an example fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <iterator>

#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using testing_support::visible;

std::optional<std::string> contents(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class Example : public testing::TestWithParam<std::string> {};

TEST_P(Example, WritesItsExpectedOutput) {
  const std::string base = std::string(EXAMPLES_DIR "/") + GetParam();
  auto input = contents(base + ".txt");
  auto expected = contents(base + ".out");
  ASSERT_TRUE(input && expected) << "every program needs " << base << ".txt and .out";
  auto r = testing_support::run_binary(testing_support::program_path(GetParam()), *input);
  ASSERT_FALSE(r.hung);
  ASSERT_EQ(r.signal, 0);
  EXPECT_EQ(visible(r.out), visible(*expected));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST_P(Example, EndsOnEmptyInputWithoutComplaint) {
  auto r = testing_support::run_binary(testing_support::program_path(GetParam()), "");
  ASSERT_FALSE(r.hung);
  ASSERT_EQ(r.signal, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, Example, testing::ValuesIn(testing_support::all_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

}  // namespace

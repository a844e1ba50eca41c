// Every program of the build runs its example: examples/NAME.txt gives exactly examples/NAME.out
// with status 0, so the examples that the demo and the README show cannot drift from the programs.
// A program without an example fails here.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/messages.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using testing_support::visible;

class Example : public testing::TestWithParam<std::string> {};

TEST_P(Example, WritesItsExpectedOutput) {
  auto input = testing_support::file_contents(testing_support::example_path(GetParam(), ".txt"));
  auto expected = testing_support::file_contents(testing_support::example_path(GetParam(), ".out"));
  ASSERT_TRUE(input && expected) << "every program needs "
                                 << testing_support::example_path(GetParam(), ".txt and .out");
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

// The program's options given together, in the usage's order and the other way round, are taken:
// on empty input it ends as without them.
TEST_P(Example, TakesItsOptionsTogetherInEitherOrder) {
  std::vector<std::string> options = testing_support::program_options(GetParam());
  ASSERT_FALSE(options.empty());
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(testing_support::joined(options));
    auto r = testing_support::run_binary(testing_support::program_path(GetParam()), "", {.args = options});
    ASSERT_FALSE(r.hung);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    std::reverse(options.begin(), options.end());
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, Example, testing::ValuesIn(testing_support::all_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

}  // namespace

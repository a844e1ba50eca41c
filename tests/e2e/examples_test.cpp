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

TEST_P(Example, AnswersHelpAndVersionAndRefusesOtherArguments) {
  const std::string& name = GetParam();
  const std::string path = testing_support::program_path(name);
  const std::string input = "1\r\n";  // must stay unread

  auto help = testing_support::run_binary(path, input, {.args = {"--help"}});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with(testing_support::usage(name) + "\n")) << help.out;
  EXPECT_NE(help.out.find("Exit status"), std::string::npos) << "the help tells the exit statuses";
  EXPECT_LE(std::count(help.out.begin(), help.out.end(), '\n'), 30) << "the help fits a screen:\n" << help.out;
  EXPECT_TRUE(help.out.ends_with("\nSee man " + name + ", or README.md section \"" + name +
                                 "\" (installed under share/doc/console-programs).\n"))
      << help.out;
  EXPECT_EQ(help.err, "");
  for (const std::string& option : testing_support::program_options(name))
    EXPECT_NE(help.out.find("`" + option + "`: "), std::string::npos) << "the help describes " << option;

  auto version = testing_support::run_binary(path, input, {.args = {"--version"}});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, name + " " PROJECT_VERSION "\n");

  // Each refusal names the argument or the combination refused, then gives the usage.
  using testing_support::option_given_twice;
  using testing_support::questions_stand_alone;
  using testing_support::unexpected_argument;
  using testing_support::unknown_option;
  struct Refused {
    std::vector<std::string> args;
    std::string reason;
  };
  std::vector<Refused> refused = {
      {{"input.txt"}, unexpected_argument("input.txt")},
      {{"-x"}, unknown_option("-x")},
      {{"--lf", "input.txt"}, unexpected_argument("input.txt")},
      {{"--help", "more"}, unexpected_argument("more")},
      {{"--version", "--help"}, questions_stand_alone({"--version", "--help"})},
      {{"--help", "--help"}, questions_stand_alone({"--help", "--help"})},
  };
  // Each of the program's options stands beside neither question and is given once, also among the
  // others; an option of the table that the program does not take is unknown to it.
  const std::vector<std::string> options = testing_support::program_options(name);
  for (const std::string& option : options) {
    refused.push_back({{option, "--help"}, questions_stand_alone({option, "--help"})});
    refused.push_back({{"--version", option}, questions_stand_alone({"--version", option})});
    refused.push_back({{option, option}, option_given_twice({option, option})});
    std::vector<std::string> again = {option};
    for (const std::string& other : options)
      if (other != option) again.push_back(other);
    again.push_back(option);
    if (again.size() > 2) refused.push_back({again, option_given_twice(again)});
  }
  for (const std::string& option : testing_support::mode_options()) {
    if (std::find(options.begin(), options.end(), option) != options.end()) continue;
    refused.push_back({{option}, unknown_option(option)});
    refused.push_back({{"--lf", option}, unknown_option(option)});
  }
  for (const Refused& r : refused) {
    auto run = testing_support::run_binary(path, input, {.args = r.args});
    EXPECT_EQ(run.status, 2) << r.reason;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, testing_support::refusal(name, r.reason));
  }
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

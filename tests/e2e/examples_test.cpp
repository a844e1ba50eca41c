// Every program of the build runs its example: examples/NAME.txt gives exactly examples/NAME.out
// with status 0, so the examples that the demo and the README show cannot drift from the programs.
// A program without an example fails here.
#include <gtest/gtest.h>

#include <algorithm>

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
  // Every program takes --lf; fest-scan alone also --batch.
  const std::string options = name == "fest-scan" ? " [--lf] [--batch]" : " [--lf]";
  const std::string usage = "Usage: " + name + options + " < FILE\n       " + name + " --help | --version\n";
  EXPECT_TRUE(help.out.starts_with(usage + "\n")) << help.out;
  EXPECT_NE(help.out.find("Exit status"), std::string::npos) << "the help tells the exit statuses";
  EXPECT_LE(std::count(help.out.begin(), help.out.end(), '\n'), 30) << "the help fits a screen:\n" << help.out;
  EXPECT_TRUE(help.out.ends_with("\nSee man " + name + ", or README.md section \"" + name +
                                 "\" (installed under share/doc/console-programs).\n"))
      << help.out;
  EXPECT_EQ(help.err, "");

  auto version = testing_support::run_binary(path, input, {.args = {"--version"}});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, name + " " PROJECT_VERSION "\n");

  // Each refusal names the argument or the combination refused, then gives the usage.
  struct Refused {
    std::vector<std::string> args;
    std::string message;
  };
  std::vector<Refused> refused = {
      {{"input.txt"}, "unexpected argument 'input.txt': the program reads standard input only"},
      {{"-x"}, "unknown option '-x'"},
      {{"--lf", "input.txt"}, "unexpected argument 'input.txt': the program reads standard input only"},
      {{"--help", "more"}, "unexpected argument 'more': the program reads standard input only"},
      {{"--version", "--help"}, "'--version --help' cannot be combined: --help and --version each stand alone"},
      {{"--help", "--help"}, "'--help --help' cannot be combined: --help and --version each stand alone"},
      {{"--lf", "--help"}, "'--lf --help' cannot be combined: --help and --version each stand alone"},
      {{"--version", "--lf"}, "'--version --lf' cannot be combined: --help and --version each stand alone"},
      {{"--lf", "--lf"}, "'--lf --lf' cannot be combined: each option is given once"},
  };
  if (name == "fest-scan") {
    refused.push_back(
        {{"--batch", "--help"}, "'--batch --help' cannot be combined: --help and --version each stand alone"});
    refused.push_back(
        {{"--batch", "--lf", "--batch"}, "'--batch --lf --batch' cannot be combined: each option is given once"});
  } else {
    refused.push_back({{"--batch"}, "unknown option '--batch'"});
    refused.push_back({{"--lf", "--batch"}, "unknown option '--batch'"});
  }
  for (const Refused& r : refused) {
    auto run = testing_support::run_binary(path, input, {.args = r.args});
    EXPECT_EQ(run.status, 2) << r.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, name + ": " + r.message + "\n" + usage);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, Example, testing::ValuesIn(testing_support::all_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

}  // namespace

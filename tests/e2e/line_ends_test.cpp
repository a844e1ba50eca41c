// Every line-style program of the build on its example with the carriage returns taken out, as a
// Unix text file has it: under --lf it writes exactly the example's expected output and nothing on
// standard error; without --lf it reads the file as it always has (each line feed an ordinary
// character) and says once on standard error what --lf is for. The example as it is, with CR LF
// line ends, gives no warning, with --lf or without.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "tests/support/messages.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using testing_support::visible;

// What each program writes for its example without carriage returns and without --lf: the lone
// line feeds are ordinary characters, so most of the file is one line. A line-style program
// added to the build needs its row here.
const std::map<std::string, std::string, std::less<>> read_as_one_line = {
    {"align-cost", "0\r\n"},
    {"camps-color", ""},
    {"camps-direct", ""},
    {"camps-walk", ""},
    {"fest-scan", "\r\n-1000 0\r\n-1000 0\r\n-1000 0\r\n-1000 0\r\n"},
    {"morse-text", "-.-. --.- .-.-. -.-. --.- .-.-. -.. . .-.-. .-.. --.. .---- .-.-. - . ... - .-.-.-  ...-.-"},
    {"repair-cost", "0"},
    {"repair-passes", "0\r\n"},
};

// A program's example input and its expected output, each with a failure that names its file where
// it cannot be read.
struct Example {
  std::optional<std::string> input, expected;
};
Example example_of(const std::string& name) {
  Example example;
  for (auto [part, suffix] : {std::pair{&example.input, ".txt"}, std::pair{&example.expected, ".out"}}) {
    const std::string path = testing_support::example_path(name, suffix);
    *part = testing_support::file_contents(path);
    if (!*part) ADD_FAILURE() << name << " has no readable example file " << path;
  }
  return example;
}

class LineEnds : public testing::TestWithParam<std::string> {};

TEST_P(LineEnds, LfOnlyExampleUnderLfGivesTheExpectedOutput) {
  const std::string& name = GetParam();
  const auto [crlf, expected] = example_of(name);
  ASSERT_TRUE(crlf && expected);
  std::string lf = *crlf;
  std::erase(lf, '\r');
  ASSERT_NE(lf, *crlf) << "a line-style example has CR LF line ends";
  const std::string path = testing_support::program_path(name);

  for (const std::vector<std::string>& args : {std::vector<std::string>{"--lf"}, std::vector<std::string>{}}) {
    SCOPED_TRACE(args.empty() ? "the CR LF example" : "the CR LF example under --lf");
    auto r = testing_support::run_binary(path, *crlf, {.args = args});
    EXPECT_EQ(visible(r.out), visible(*expected));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
  {
    SCOPED_TRACE("the LF-only example under --lf");
    auto r = testing_support::run_binary(path, lf, {.args = {"--lf"}});
    EXPECT_EQ(visible(r.out), visible(*expected));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
  {
    SCOPED_TRACE("the LF-only example without --lf");
    const auto today = read_as_one_line.find(name);
    ASSERT_NE(today, read_as_one_line.end()) << name << " needs its row in read_as_one_line";
    auto r = testing_support::run_binary(path, lf);
    EXPECT_EQ(visible(r.out), visible(today->second));
    EXPECT_EQ(r.err, testing_support::lone_line_feed_warning(name));
    EXPECT_EQ(r.status, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, LineEnds, testing::ValuesIn(testing_support::line_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

// The stream-style programs drop every carriage return already: --lf is accepted and changes
// nothing, and nothing is said about line feeds.
class LineEndsStreamStyle : public testing::TestWithParam<std::string> {};

TEST_P(LineEndsStreamStyle, LfChangesNothing) {
  const std::string& name = GetParam();
  const auto [input, expected] = example_of(name);
  ASSERT_TRUE(input && expected);
  auto r = testing_support::run_binary(testing_support::program_path(name), *input, {.args = {"--lf"}});
  EXPECT_EQ(visible(r.out), visible(*expected));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, LineEndsStreamStyle, testing::ValuesIn(testing_support::stream_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

}  // namespace

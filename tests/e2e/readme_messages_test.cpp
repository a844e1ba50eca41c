// README.md quotes what the programs write on standard error and their usage lines; each quotation
// must be those bytes (tests/support/messages.hpp), line end aside, however the README wraps it.
// NAME and REASON stand in the README for a program's name and the system's reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/messages.hpp"
#include "tests/support/programs.hpp"

namespace {

// The README with every run of blanks and line ends as one blank, as it reads.
std::string readme_as_read() {
  const std::string readme = testing_support::file_contents(README_PATH).value_or("");
  return std::regex_replace(readme, std::regex("\\s+"), " ");
}

// A message as the README quotes it: in backticks, without its line end.
std::string quoted(std::string message) {
  if (message.ends_with('\n')) message.pop_back();
  return "`" + message + "`";
}

// Its lines without their line ends and leading blanks.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& line : testing_support::program_list(text, '\n'))
    found.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
  return found;
}

TEST(ReadmeMessages, QuotesTheLfOnlyWarningAsWritten) {
  EXPECT_NE(readme_as_read().find(quoted(testing_support::lone_line_feed_warning("NAME"))), std::string::npos)
      << "README.md does not quote " << quoted(testing_support::lone_line_feed_warning("NAME"));
}

TEST(ReadmeMessages, QuotesTheStreamConsoleFailuresAsWritten) {
  // The write failure is quoted as the read failure with "write ... output" in its place.
  const std::string read = testing_support::cannot_read_input("NAME", "REASON");
  const std::string write = testing_support::cannot_write_output("NAME", "REASON");
  EXPECT_NE(readme_as_read().find(quoted(read) + " (or `write ... output`)"), std::string::npos)
      << "README.md does not quote " << quoted(read);
  EXPECT_EQ(std::regex_replace(read, std::regex("read standard input"), "write standard output"), write);
}

TEST(ReadmeMessages, QuotesTheLineConsolesFailedWriteAsWritten) {
  // Where the run-time report's code 101 is explained.
  const std::string readme = readme_as_read();
  const std::string message = quoted(testing_support::cannot_write_output("NAME", "REASON"));
  const std::size_t row = readme.find("| 101 |"), next_row = readme.find("| 106 |");
  ASSERT_LT(row, next_row) << "README.md explains no code 101 before code 106";
  EXPECT_NE(readme.substr(row, next_row - row).find(message), std::string::npos)
      << "README.md's row of code 101 does not quote " << message;
}

TEST(ReadmeMessages, QuotesTheUnreadStandardInputAsWritten) {
  const std::string message = quoted(testing_support::standard_input_unread("NAME"));
  EXPECT_NE(readme_as_read().find(message), std::string::npos) << "README.md does not quote " << message;
}

// The README's example of a refusal of a combination, "`PROGRAM: 'ARGS' ...`", then the usage it
// says follows ("`Usage: PROGRAM ...` and `PROGRAM --help | --version`").
TEST(ReadmeMessages, QuotesARefusalAndItsUsageAsWritten) {
  const std::string readme = readme_as_read();
  // Where the quoted arguments end: the reasons' words after them, up to the first colon.
  const std::string reason = testing_support::questions_stand_alone({});
  const std::string after_args = reason.substr(1, reason.find(':'));
  const std::size_t at = readme.find(after_args);
  ASSERT_NE(at, std::string::npos) << "README.md quotes no refusal of a combination";
  const std::size_t start = readme.rfind('`', at), end = readme.find('`', at);
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos);
  const std::string shown = readme.substr(start, end + 1 - start);
  const std::size_t name_end = shown.find(": '");
  ASSERT_NE(name_end, std::string::npos) << shown;
  const std::string program = shown.substr(1, name_end - 1);
  const std::vector<std::string> args =
      testing_support::program_list(shown.substr(name_end + 3, at - start - name_end - 3), ' ');
  // The refusal's first line is the reason under the program's name; the usage lines follow it.
  const std::vector<std::string> stand_alone =
      lines(testing_support::refusal(program, testing_support::questions_stand_alone(args)));
  const std::vector<std::string> twice =
      lines(testing_support::refusal(program, testing_support::option_given_twice(args)));
  EXPECT_TRUE(shown == quoted(stand_alone[0]) || shown == quoted(twice[0])) << shown;

  const std::vector<std::string> usage = lines(testing_support::usage(program));
  ASSERT_EQ(usage.size(), 2u);
  const std::string follows = "), the usage follows (" + quoted(usage[0]) + " and " + quoted(usage[1]) + ")";
  EXPECT_NE(readme.find(shown + follows), std::string::npos)
      << "README.md does not follow its refusal with the usage lines: " << follows;
}

}  // namespace

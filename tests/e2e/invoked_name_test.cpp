// The name in a program's messages on standard error is the name it was run by: the last part of
// argv[0] without a trailing ".exe", or its own name when that leaves nothing. Its usage lines and
// --version keep its own name. Every program of the build is run through a symbolic link of
// another name, and with argv[0] set outright (not under wine, which cannot set it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/messages.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using testing_support::comparable_failure;
using testing_support::program_path;
using testing_support::run_binary;

// A folder of its own holding "renamed", a symbolic link to the program.
class Renamed {
 public:
  explicit Renamed(const std::string& program) {
    std::string pattern = testing::TempDir() + "invoked-name-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << pattern;
    folder_ = pattern;
    link_ = folder_ + "/renamed";
    if (symlink(program_path(program).c_str(), link_.c_str()) != 0) ADD_FAILURE() << "symlink " << link_;
  }
  ~Renamed() {
    unlink(link_.c_str());
    rmdir(folder_.c_str());
  }
  const std::string& path() const { return link_; }

 private:
  std::string folder_, link_;
};

std::string example_of(const std::string& program) {
  return testing_support::file_contents(testing_support::example_path(program, ".txt")).value_or("");
}

class InvokedName : public testing::TestWithParam<std::string> {};

TEST_P(InvokedName, ThroughALinkTheRefusalGivesTheLinksNameAndTheUsageTheProgramsOwn) {
  const std::string& program = GetParam();
  Renamed renamed(program);
  auto refused = run_binary(renamed.path(), "", {.args = {"-x"}});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, testing_support::refusal_run_as("renamed", program, testing_support::unknown_option("-x")));

  auto version = run_binary(renamed.path(), "", {.args = {"--version"}});
  EXPECT_EQ(version.out, testing_support::version_text(program));
  auto help = run_binary(renamed.path(), "", {.args = {"--help"}});
  EXPECT_TRUE(help.out.starts_with(testing_support::usage(program) + "\n")) << help.out;
}

// argv[0] as the shell or another program may give it, and the name the messages then give.
TEST_P(InvokedName, TheLastPartOfArgv0WithoutExeOrTheProgramsOwnName) {
  if (!testing_support::argv0_settable())
    GTEST_SKIP() << "wine gives a Windows program the path it starts as its argv[0]: see the link's test";
  const std::string& program = GetParam();
  struct Row {
    const char* argv0;
    std::string name;
  };
  const std::vector<Row> rows = {
      {"", program},
      {"other-name", "other-name"},
      {"/usr/local/bin/other-name", "other-name"},
      {"./other-name.exe", "other-name"},
      {"other-name.exe.exe", "other-name.exe"},
      {"other-name.EXE", "other-name.EXE"},
      {"bin/", program},
      {".exe", program},
      {"a\\other-name", "a\\other-name"},  // a backslash separates nothing outside Windows
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("argv[0] \"") + row.argv0 + "\"");
    auto r = run_binary(program_path(program), "", {.args = {"--lf", "input.txt"}, .argv0 = row.argv0});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              testing_support::refusal_run_as(row.name, program, testing_support::unexpected_argument("input.txt")));
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, InvokedName, testing::ValuesIn(testing_support::all_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

// The LF-only warning names the program as it was run, and so does the word on a failed write.
class InvokedNameLineStyle : public testing::TestWithParam<std::string> {};

TEST_P(InvokedNameLineStyle, TheLfOnlyWarningGivesTheNameItWasRunBy) {
  const std::string& program = GetParam();
  std::string lf_only = example_of(program);
  std::erase(lf_only, '\r');
  Renamed renamed(program);
  EXPECT_EQ(run_binary(renamed.path(), lf_only).err, testing_support::lone_line_feed_warning("renamed"));
  if (testing_support::argv0_settable()) {  // not under wine
    EXPECT_EQ(run_binary(program_path(program), lf_only, {.argv0 = ""}).err,
              testing_support::lone_line_feed_warning(program));
  }
}

TEST_P(InvokedNameLineStyle, TheFailedWriteGivesTheNameItWasRunBy) {
  const std::string& program = GetParam();
  Renamed renamed(program);
  auto unwritten = run_binary(renamed.path(), example_of(program), {.stdout_file = "/dev/full"});
  EXPECT_EQ(unwritten.status, 101);
  EXPECT_EQ(comparable_failure(unwritten.err),
            comparable_failure(testing_support::cannot_write_output("renamed", "No space left on device")));
}

INSTANTIATE_TEST_SUITE_P(Programs, InvokedNameLineStyle, testing::ValuesIn(testing_support::line_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

// So do the stream console's reports of a failed read or write.
class InvokedNameStreamStyle : public testing::TestWithParam<std::string> {};

TEST_P(InvokedNameStreamStyle, TheFailureReportsGiveTheNameItWasRunBy) {
  const std::string& program = GetParam();
  Renamed renamed(program);
  auto unread = run_binary(renamed.path(), "", {.stdin_file = "/"});  // a directory
  EXPECT_EQ(unread.status, 1);
  EXPECT_EQ(comparable_failure(unread.err),
            comparable_failure(testing_support::cannot_read_input("renamed", "Is a directory")));
  auto unwritten = run_binary(renamed.path(), example_of(program), {.stdout_file = "/dev/full"});
  EXPECT_EQ(unwritten.status, 1);
  EXPECT_EQ(comparable_failure(unwritten.err),
            comparable_failure(testing_support::cannot_write_output("renamed", "No space left on device")));

  if (testing_support::argv0_settable()) {  // not under wine
    auto nameless = run_binary(program_path(program), "", {.stdin_file = "/", .argv0 = ""});
    EXPECT_EQ(nameless.err, testing_support::cannot_read_input(program, "Is a directory"));
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, InvokedNameStreamStyle, testing::ValuesIn(testing_support::stream_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

}  // namespace

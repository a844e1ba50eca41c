// Standard input and output that fail, for every program of the build: output on a full disk,
// output into a pipe whose reader has gone, input that cannot be read. None may end with status 0
// once its output was lost. The stream style says why on standard error and ends with status 1;
// the line style ends by the run-time report with code 101 (its report is lost with the rest, so
// standard error says why, as the stream style does) or 100 (a failed read, reported on standard
// output). Windows programs end so on a pipe without reader too, and give the C runtime's reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/messages.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using testing_support::comparable_failure;
using testing_support::program_path;
using testing_support::run_binary;

std::string example_of(const std::string& program) {
  return testing_support::file_contents(testing_support::example_path(program, ".txt")).value_or("");
}

// A failed write: the stream style's status 1, or the line style's report 101, which is lost with
// the rest of the output; either way the message that says why.
bool line_style(const std::string& name) {
  const std::vector<std::string> line = testing_support::line_programs();
  return std::find(line.begin(), line.end(), name) != line.end();
}

void expect_failed_write(const std::string& name, const testing_support::RunResult& r, const char* reason) {
  ASSERT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, line_style(name) ? 101 : 1);
  EXPECT_EQ(comparable_failure(r.err), comparable_failure(testing_support::cannot_write_output(name, reason)));
}

class FailedIo : public testing::TestWithParam<std::string> {};

TEST_P(FailedIo, OutputOnAFullDiskIsAFailure) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "the system has no /dev/full, a device that is always full";
  const std::string& name = GetParam();
  auto r = run_binary(program_path(name), example_of(name), {.stdout_file = "/dev/full"});
  expect_failed_write(name, r, "No space left on device");
}

// A Unix program ends by the pipe signal, as any Unix tool does. Windows and the web have no such
// signal: there the write fails, and the program ends as on any failed write.
TEST_P(FailedIo, OutputIntoAPipeWithoutReaderEndsByThePipeSignal) {
  const std::string& name = GetParam();
  auto r = run_binary(program_path(name), example_of(name), {.stdout_reader_gone = true});
  if (testing_support::programs_for_windows() || testing_support::programs_for_web()) {
    expect_failed_write(name, r, "Broken pipe");
    return;
  }
  EXPECT_EQ(r.signal, SIGPIPE);
  EXPECT_EQ(r.err, "");
}

TEST_P(FailedIo, InputThatCannotBeReadIsAFailure) {
  const std::string& name = GetParam();
  auto r = run_binary(program_path(name), "", {.stdin_file = "/"});  // a directory
  ASSERT_EQ(r.signal, 0);
  if (r.status == 1) {
    EXPECT_EQ(comparable_failure(r.err),
              comparable_failure(testing_support::cannot_read_input(name, "Is a directory")));
  } else {
    EXPECT_EQ(r.status, 100);
    EXPECT_TRUE(std::regex_search(r.out, std::regex("Runtime error 100 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$"))) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, FailedIo, testing::ValuesIn(testing_support::all_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

}  // namespace

// Messages on standard error that cannot be written: standard error a pipe whose reader has gone,
// not open at all, or on a full disk. The message is lost and nothing else is: standard output and
// the exit status are those of the same run with standard error as usual, and no signal ends the
// program. Each case is run with standard error as usual first, to show that it writes its
// message there. A broken standard output still ends a program by the pipe signal
// (failed_output_test.cpp); standard error's never does. Windows programs, which get no pipe
// signal, lose the message alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/messages.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using testing_support::comparable_failure;
using testing_support::program_path;
using testing_support::repeated;
using testing_support::run_binary;
using testing_support::RunOptions;
using testing_support::visible;

std::string example_of(const std::string& program) {
  return testing_support::file_contents(testing_support::example_path(program, ".txt")).value_or("");
}

// A run whose standard error takes a message, and what the run gives with standard error as usual.
struct MessageCase {
  const char* name;
  std::string program;
  std::string input;
  RunOptions options;  // arguments, and standard input or output where the case needs them
  std::string output;
  int status;
  std::string message;
};

// How standard error cannot be written.
struct Unwritable {
  const char* name;
  void (*apply)(RunOptions&);
};

const std::vector<Unwritable> unwritable = {
    {"reader gone", [](RunOptions& o) { o.stderr_reader_gone = true; }},
    {"not open", [](RunOptions& o) { o.stderr_closed = true; }},
    {"full disk", [](RunOptions& o) { o.stderr_file = "/dev/full"; }},
};

std::vector<MessageCase> message_cases() {
  const std::string full = "No space left on device";
  // clang-format off
  return {
      // Written while the input is read; the output follows it, at the end.
      {"the LF-only warning", "morse-text", "sos\nx\n", {},
       "... --- ...  -..-  ...-.-", 0, testing_support::lone_line_feed_warning("morse-text")},
      {"align-cost's string past its limit", "align-cost", "0\r\n0\r\n" + repeated(32768, "A") + "\r\nA\r\n", {},
       "", 1, "align-cost: the first string is longer than 32767 characters\n"},
      // The prompt written before the failed read still goes out.
      {"the stream console's failed read", "fest-prompt", "", {.stdin_file = "/"},
       "Broi na horata v grada: ", 1, testing_support::cannot_read_input("fest-prompt", "Is a directory")},
      // Neither output can be read: the run's end is all there is to see, and its status.
      {"the stream console's failed write", "fest-prompt", example_of("fest-prompt"), {.stdout_file = "/dev/full"},
       "", 1, testing_support::cannot_write_output("fest-prompt", full)},
      {"the line console's failed write", "camps-color", example_of("camps-color"), {.stdout_file = "/dev/full"},
       "", 101, testing_support::cannot_write_output("camps-color", full)},
      {"a refused argument", "morse-line", "", {.args = {"-x"}},
       "", 2, testing_support::refusal("morse-line", testing_support::unknown_option("-x"))},
      {"--help's failed write", "morse-line", "", {.args = {"--help"}, .stdout_file = "/dev/full"},
       "", 1, testing_support::cannot_write_output("morse-line", full)},
  };
  // clang-format on
}

TEST(UnwritableMessages, CostNeitherOutputNorStatus) {
  for (const MessageCase& c : message_cases()) {
    SCOPED_TRACE(std::string(c.program) + ": " + c.name);
    const std::string path = program_path(c.program);
    const auto usual = run_binary(path, c.input, c.options);
    ASSERT_EQ(usual.signal, 0);
    EXPECT_EQ(visible(usual.out), visible(c.output));
    EXPECT_EQ(usual.status, c.status);
    EXPECT_EQ(comparable_failure(usual.err), comparable_failure(c.message)) << "the message is written as usual";
    for (const Unwritable& way : unwritable) {
      SCOPED_TRACE(std::string("standard error: ") + way.name);
      RunOptions options = c.options;
      way.apply(options);
      const auto r = run_binary(path, c.input, options);
      ASSERT_FALSE(r.hung);
      EXPECT_EQ(r.signal, 0) << (r.signal != 0 ? strsignal(r.signal) : "");
      EXPECT_EQ(visible(r.out), visible(c.output));
      EXPECT_EQ(r.status, c.status);
    }
  }
}

}  // namespace

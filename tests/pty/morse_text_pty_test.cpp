// morse-text at a terminal: after the 255 characters it encodes, it reads on to the end of the line,
// and a terminal that goes away meanwhile ends it with the report of that read.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::Exit;
using pty::Session;
using testing_support::visible;

TEST(PtyMorseText, TerminalGoneWhileTheLineIsSkippedReportsTheSkip) {
  pty::HangUpIgnored run(PROGRAM_DIR "/morse-text");  // so that the terminal's end is a failed read
  Session s(run.script(), pty::Stdin::terminal, pty::Stdout::pipe);
  // Ctrl-D hands the 300 typed characters over without a line end: the text takes 255 of them, and
  // the skip of the rest of the line waits for more.
  const std::string typed(300, 'E');
  s.type(typed + "\x04");
  ASSERT_TRUE(s.read_until(typed)) << visible(s.screen());
  // Once the console has taken the terminal (its suspend key turned off), a moment for the read.
  ASSERT_TRUE(s.wait_for_settings([](const termios& t) { return t.c_cc[VSUSP] == _POSIX_VDISABLE; }));
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  s.wait_for_settings([&](const termios&) { return std::chrono::steady_clock::now() >= until; });
  s.hang_up();
  EXPECT_EQ(s.wait_exit(), Exit::with_status(100));
  EXPECT_EQ(visible(s.piped_output()), visible("Runtime error 100 at 0001:0002.\r\n"));
}

}  // namespace

// fest-queries at a terminal: commands are typed line by line and nothing is answered while they
// come; Ctrl-Z then Enter (or Ctrl-D) ends the commands and all the answers appear, in query order.
// Ctrl-C ends the program by its signal. The terminal is handed back as it was found.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Exit;
using pty::Session;
using testing_support::visible;

const std::string program = PROGRAM_DIR "/fest-queries";

// The program writes no prompt; it is ready for typing once it has turned the suspend key off.
bool suspend_key_off(const termios& t) { return t.c_cc[VSUSP] == _POSIX_VDISABLE; }

struct Ending {
  const char* name;
  std::string keys;
};

class PtyFestQueriesEnd : public testing::TestWithParam<Ending> {};

TEST_P(PtyFestQueriesEnd, AnswersAppearOnlyOnceTheCommandsEnd) {
  Session s(program);
  ASSERT_TRUE(s.wait_for_settings(suspend_key_off));
  s.type("1 0 1\r");
  ASSERT_TRUE(s.read_until("1 0 1")) << visible(s.screen());
  s.type("2 5\r");
  ASSERT_TRUE(s.read_until("2 5")) << visible(s.screen());
  s.type("1 0 1 2 5\r");
  ASSERT_TRUE(s.read_until("1 0 1 2 5")) << visible(s.screen());
  // The three lines above have each been taken in by now; every one ends with a query or an add, so
  // a program that answered at once would have written before the end comes.
  EXPECT_EQ(visible(s.screen()).find("2 3\\r\\n"), std::string::npos) << visible(s.screen());
  s.type(GetParam().keys);
  ASSERT_TRUE(s.read_until("2 3\r\n1 3\r\n")) << visible(s.screen());
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(s.rest(), "");
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(Keys, PtyFestQueriesEnd,
                         testing::Values(Ending{"CtrlZThenEnter", "\x1a\r"}, Ending{"CtrlD", "\x04"},
                                         // Nothing after the Ctrl-Z is delivered: the last query is never read.
                                         Ending{"CtrlZInsideALine",
                                                "\x1a"
                                                "2 9\r"}),
                         [](const auto& info) { return info.param.name; });

TEST(PtyFestQueries, CtrlCEndsByItsSignalWithoutAnswers) {
  Session s(program);
  ASSERT_TRUE(s.wait_for_settings(suspend_key_off));
  s.type("1 0 1\r2 5\r");
  ASSERT_TRUE(s.read_until("2 5")) << visible(s.screen());
  s.type("\x03");
  EXPECT_EQ(s.wait_exit(), Exit::by_signal(SIGINT));
  EXPECT_EQ(visible(s.screen()).find("2 3\\r\\n"), std::string::npos) << visible(s.screen());
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

}  // namespace

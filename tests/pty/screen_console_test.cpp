// The screen-bound line console: bound to the controlling terminal whatever standard input and
// output are, with its own line editor; and, with no controlling terminal, the ordinary line console
// on standard input and output.
#include <gtest/gtest.h>

#include <string>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Exit;
using pty::Session;
using pty::Stdin;
using pty::Stdout;
using testing_support::visible;

const std::string clear = "\x1b[H\x1b[2J";

// Answers the driver's number prompt and checks that it ends normally with the terminal put back.
void finish(Session& s) {
  s.type("7\r");
  ASSERT_TRUE(s.read_until("7\r\ngot 7\r\nbye")) << visible(s.screen());
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

TEST(PtyScreen, ClearsTheScreenBeforeAnythingElse) {
  Session s(SCREEN_DRIVER, Stdin::null_device);
  auto before = s.read_until("text? ");
  ASSERT_TRUE(before) << visible(s.screen());
  EXPECT_EQ(visible(*before), visible(clear));
  s.type("x\r");
  ASSERT_TRUE(s.read_until("[x] 13 10\r\nnumber? "));
  finish(s);
}

// ---- line editor ------------------------------------------------------------

struct Editing {
  const char* name;
  std::string keys;
  std::string echo;       // what the editor shows while the line is typed
  std::string delivered;  // the line the program reads
};

class PtyScreenEditor : public testing::TestWithParam<Editing> {};

TEST_P(PtyScreenEditor, EchoesAndDeliversTheLine) {
  const Editing& e = GetParam();
  Session s(SCREEN_DRIVER, Stdin::null_device);  // not the keyboard: the console must read the terminal
  ASSERT_TRUE(s.read_until("text? ")) << visible(s.screen());
  s.type(e.keys);
  auto echo = s.read_until("[");
  ASSERT_TRUE(echo) << visible(s.screen());
  EXPECT_EQ(visible(*echo), visible(e.echo));
  auto line = s.read_until("] 13 10\r\nnumber? ");  // the line arrives followed by CR LF
  ASSERT_TRUE(line) << visible(s.screen());
  EXPECT_EQ(visible(*line), visible(e.delivered));
  finish(s);
}

const std::string full(126, 'a');

INSTANTIATE_TEST_SUITE_P(Keys, PtyScreenEditor,
                         testing::Values(Editing{"PrintableEchoed", "Hi there!\r", "Hi there!\r\n", "Hi there!"},
                                         Editing{"DeleteErases",
                                                 "abx\x7f"
                                                 "c\r",
                                                 "abx\b \bc\r\n", "abc"},
                                         Editing{"BackspaceErases", "abx\bc\r", "abx\b \bc\r\n", "abc"},
                                         Editing{"EraseOnEmptyLineDoesNothing", "\x7f\ba\r", "a\r\n", "a"},
                                         Editing{"CtrlZAndCtrlDDoNotEndTheInput", "\x1a\x04ok\r", "ok\r\n", "ok"},
                                         Editing{"AtMost126Characters", full + "bcd\r", full + "\r\n", full},
                                         Editing{"IgnoredCharactersAreNotStored",
                                                 full + "b\x7f"
                                                        "c\r",
                                                 full + "\b \bc\r\n", full.substr(1) + "c"}),
                         [](const auto& info) { return info.param.name; });

// Arrow, function and Alt keys send escape sequences, which the editor drops whole: the introducer
// ([ or O) and, after [, every parameter byte up to the final one.
INSTANTIATE_TEST_SUITE_P(EscapeSequences, PtyScreenEditor,
                         testing::Values(Editing{"UpArrowIgnored", "a\x1b[Ab\r", "ab\r\n", "ab"},
                                         Editing{"F1Ignored", "a\x1bOPb\r", "ab\r\n", "ab"},
                                         Editing{"F5Ignored", "a\x1b[15~b\r", "ab\r\n", "ab"},
                                         Editing{"CtrlUpIgnored", "a\x1b[1;5Ab\r", "ab\r\n", "ab"},
                                         Editing{"QuestionMarkIsAParameterByte", "a\x1b[?Ab\r", "ab\r\n", "ab"},
                                         Editing{"AltKeyIgnored", "a\x1bxb\r", "ab\r\n", "ab"},
                                         // The edges of the final bytes, @ to ~: DEL is none.
                                         Editing{"AtSignIsAFinalByte", "a\x1b[@b\r", "ab\r\n", "ab"},
                                         Editing{"DeleteIsNoFinalByte", "a\x1b[\x7f~b\r", "ab\r\n", "ab"}),
                         [](const auto& info) { return info.param.name; });

// The printable keys kept are space to ~; the control keys below space are ignored up to the last.
INSTANTIATE_TEST_SUITE_P(KeyRange, PtyScreenEditor,
                         testing::Values(Editing{"SpaceAndTildeKept", " ~\r", " ~\r\n", " ~"},
                                         Editing{"ControlKey31Ignored", "a\x1fz\r", "az\r\n", "az"}),
                         [](const auto& info) { return info.param.name; });

// ---- binding ----------------------------------------------------------------

TEST(PtyScreen, IgnoresRedirectedStandardInputAndOutput) {
  Session s(SCREEN_DRIVER, Stdin::pipe, Stdout::pipe);
  s.feed("piped\r\n5\r\n");
  s.close_input();
  ASSERT_TRUE(s.read_until(clear + "text? ")) << visible(s.screen());
  s.type("typed\r");
  ASSERT_TRUE(s.read_until("typed\r\n[typed] 13 10\r\nnumber? ")) << visible(s.screen());
  finish(s);
  EXPECT_EQ(visible(s.piped_output()), "");
}

// ---- early ends -------------------------------------------------------------

struct Stop {
  const char* name;
  std::string keys;  // typed at the text prompt
  Exit exit;
  std::string report;  // the pattern the screen must end with; empty: no run-time report at all
};

class PtyScreenStop : public testing::TestWithParam<Stop> {};

TEST_P(PtyScreenStop, EndsWithItsStatusAndPutsTheTerminalBack) {
  const Stop& c = GetParam();
  Session s(SCREEN_DRIVER, Stdin::null_device);
  ASSERT_TRUE(s.read_until("text? "));
  s.type(c.keys);
  pty::expect_stop(s, c.exit, c.report);
}

INSTANTIATE_TEST_SUITE_P(Stops, PtyScreenStop,
                         testing::Values(Stop{"CtrlC", "ab\x03", Exit::with_status(255), ""},
                                         Stop{"MalformedNumber", "x\r12a\r", Exit::with_status(106),
                                              "number\\? 12a\r\nRuntime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$"}),
                         [](const auto& info) { return info.param.name; });

// A terminal that goes away ends the input: the number read after it is 0, as at the end of a file,
// and writing the answer to the terminal, which has gone too, ends the program with code 101. No
// byte of the line typed before comes again: read as the number, "12a" would end it with 106.
TEST(PtyScreen, TheInputEndsWhenTheTerminalGoesAway) {
  pty::HangUpIgnored run(SCREEN_DRIVER);
  Session s(run.script(), Stdin::null_device);
  ASSERT_TRUE(s.read_until("text? ")) << visible(s.screen());
  s.type("12a\r");
  ASSERT_TRUE(s.read_until("number? ")) << visible(s.screen());
  s.hang_up();
  EXPECT_EQ(s.wait_exit(), Exit::with_status(101));
}

// ---- no controlling terminal ---------------------------------------------------

struct Unbound {
  const char* name;
  std::string input;
  std::string output;
};

class PtyScreenWithoutTerminal : public testing::TestWithParam<Unbound> {};

TEST_P(PtyScreenWithoutTerminal, ReadsStandardInputAndClearsNothing) {
  testing_support::RunResult run = testing_support::run_binary(SCREEN_DRIVER, GetParam().input);
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(visible(run.out), visible(GetParam().output));
}

INSTANTIATE_TEST_SUITE_P(Inputs, PtyScreenWithoutTerminal,
                         testing::Values(Unbound{"Lines", "hello\r\n7\r\n",
                                                 "text? [hello] 13 10\r\nnumber? got 7\r\nbye"},
                                         Unbound{"EmptyInput", "", "text? [] 26\r\nnumber? got 0\r\nbye"},
                                         Unbound{"CtrlZEndsTheInput",
                                                 "ab\x1a"
                                                 "cd\r\n5\r\n",
                                                 "text? [ab] 26\r\nnumber? got 0\r\nbye"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// The line console at a terminal (not screen-bound): typed lines reach the program followed by
// carriage return and line feed, output is shown at once, Ctrl-Z and Enter end the input, and
// Ctrl-C or a malformed number end the program with its status and the terminal put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Exit;
using pty::Session;
using testing_support::visible;

struct Step {
  std::string keys;
  std::string shows;
};

std::string test_name(const char* name) {
  std::string s = name;
  std::erase(s, '-');
  return s;
}

// ---- typed lines --------------------------------------------------------------

struct Typing {
  const char* name;
  std::vector<Step> steps;
};

class PtyLineTyped : public testing::TestWithParam<Typing> {};

TEST_P(PtyLineTyped, EachLineArrivesWithCarriageReturnAndLineFeed) {
  Session s(LINE_DRIVER);
  ASSERT_TRUE(s.read_until("line? ")) << "nothing typed yet; screen: " << visible(s.screen());
  for (const Step& step : GetParam().steps) {
    s.type(step.keys);
    ASSERT_TRUE(s.read_until(step.shows)) << "after " << visible(step.keys) << ": " << visible(s.screen());
  }
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(s.rest(), "");
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PtyLineTyped,
    testing::Values(Typing{"LineThenCtrlZ", {{"abc\r", "[abc] 13 10\r\n"}, {"\x1a\r", "[] 26\r\nend"}}},
                    // The input ends where the Ctrl-Z stands; cd is never read.
                    Typing{"CtrlZInsideALine",
                           {{"ab\x1a"
                             "cd\r",
                             "[ab] 26\r\nend"}}},
                    Typing{"EmptyLineAndTab",
                           {{"\r", "[] 13 10\r\n"}, {"a\tb\r", "[a\tb] 13 10\r\n"}, {"\x1a\r", "[] 26\r\nend"}}}),
    [](const auto& info) { return info.param.name; });

// ---- programs typed at -------------------------------------------------------

struct Dialogue {
  const char* program;
  std::string keys;
  std::string last_echo;  // the terminal's echo of the last line typed
  std::string answer;     // all the program writes
};

class PtyLineProgram : public testing::TestWithParam<Dialogue> {};

TEST_P(PtyLineProgram, AnswersTypedInput) {
  const Dialogue& d = GetParam();
  Session s(std::string(PROGRAM_DIR "/") + d.program);
  s.type(d.keys);
  ASSERT_TRUE(s.read_until(d.last_echo)) << visible(s.screen());
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.rest()), visible(d.answer));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(Programs, PtyLineProgram,
                         testing::Values(Dialogue{"morse-text", "SOS\r", "SOS\n", "... --- ... ...-.-"},
                                         Dialogue{"camps-direct", "3\r2\r1 2 0\r2 3 1\r2\r2 1\r3 2\r", "3 2\n", "01"},
                                         // Each string or text is its typed line: the typed line end
                                         // arrives as carriage return and line feed.
                                         Dialogue{"align-cost", "1\rC 5\r1\rA B 30\rAB\rACB\r", "ACB\n", "5\r\n"},
                                         Dialogue{"repair-cost", "1\r# 5\r1\rAB 7\rAB\rB#B\r", "B#B\n", "7"},
                                         Dialogue{"repair-passes", "1\r# 5\r1\rAB 7\rAB\rB#B\r", "B#B\n", "12\r\n"}),
                         [](const auto& info) { return test_name(info.param.program); });

// ---- early ends -------------------------------------------------------------

struct Stop {
  const char* name;
  const char* program;  // a driver path or a program in the program directory
  std::string prompt;   // shown once the program is ready; empty when it writes none
  std::string keys;
  Exit exit;
  std::string report;  // the pattern the screen must end with; empty: no run-time report at all
};

class PtyLineStop : public testing::TestWithParam<Stop> {};

TEST_P(PtyLineStop, EndsWithItsStatusAndPutsTheTerminalBack) {
  const Stop& c = GetParam();
  std::string program = c.program[0] == '/' ? c.program : std::string(PROGRAM_DIR "/") + c.program;
  Session s(program);
  if (!c.prompt.empty()) {
    ASSERT_TRUE(s.read_until(c.prompt)) << visible(s.screen());
  }
  s.type(c.keys);
  pty::expect_stop(s, c.exit, c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, PtyLineStop,
    testing::Values(Stop{"CtrlCAtPrompt", LINE_DRIVER, "line? ", "\x03", Exit::with_status(255), ""},
                    Stop{"CtrlCInsideALine", LINE_DRIVER, "line? ", "ab\x03", Exit::with_status(255), ""},
                    Stop{"MalformedNumber", "camps-direct", "", "12a\r", Exit::with_status(106),
                         "^12a\nRuntime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$"}),
    [](const auto& info) { return info.param.name; });

}  // namespace

// The stream console at a terminal: prompts shown before the program waits, wait_key taking one key
// without echo or Enter, Ctrl-Z and Ctrl-D ending the input, Ctrl-C ending the program by its
// signal, and the terminal handed back as it was found. Without a keyboard nothing waits.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/pty/pty_session.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Exit;
using pty::reads_single_keys;
using pty::Session;
using pty::Stdin;
using pty::Stdout;
using testing_support::visible;

// Keys typed at the terminal and the output they must bring.
struct Step {
  std::string keys;
  std::string shows;
};

// ---- prompts ----------------------------------------------------------------

class PtyStreamPrompt : public testing::TestWithParam<Stdout> {};

TEST_P(PtyStreamPrompt, TextBeforeAnExtractionIsOutBeforeTheProgramWaits) {
  Session s(STREAM_DRIVER, Stdin::terminal, GetParam());
  auto shown = [&](std::string_view text) {
    return GetParam() == Stdout::terminal ? s.read_until(text) : s.read_stdout_until(text);
  };
  ASSERT_TRUE(shown("number? ")) << "nothing typed yet; screen: " << visible(s.screen());
  s.type("5\r");
  ASSERT_TRUE(shown("got 5\r\nnumber? ")) << visible(s.screen()) << " | " << visible(s.piped_output());
  s.type("\x04");
  ASSERT_TRUE(shown("end\r\n"));
  ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  s.type("k");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  if (GetParam() == Stdout::pipe) {
    EXPECT_EQ(s.piped_output(), "number? got 5\r\nnumber? end\r\nkey? key 107\r\ndone\r\n");
  }
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(Output, PtyStreamPrompt, testing::Values(Stdout::terminal, Stdout::pipe),
                         [](const auto& info) { return info.param == Stdout::terminal ? "ToTerminal" : "ToPipe"; });

// ---- wait_key ---------------------------------------------------------------

struct Key {
  const char* name;
  std::string key;
  int code;
};

class PtyStreamWaitKey : public testing::TestWithParam<Key> {};

TEST_P(PtyStreamWaitKey, TakesOneKeyWithoutEnterOrEcho) {
  Session s(STREAM_DRIVER);
  ASSERT_TRUE(s.read_until("number? "));
  // The x fails the second extraction and stays, with the line feed, in the extractions' buffer:
  // wait_key must not take it from there.
  s.type("5 x\r");
  ASSERT_TRUE(s.read_until("got 5\r\nnumber? fail\r\nkey? ")) << visible(s.screen());
  ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  s.type(GetParam().key);
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(s.rest(), "key " + std::to_string(GetParam().code) + "\r\ndone\r\n") << "nothing echoed";
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(Keys, PtyStreamWaitKey,
                         testing::Values(Key{"Letter", "q", 'q'}, Key{"Space", " ", ' '},
                                         Key{"CtrlZ", "\x1a", 26}),  // the suspend key is an ordinary key
                         [](const auto& info) { return info.param.name; });

// ---- end of input -----------------------------------------------------------

struct Ending {
  const char* name;
  std::vector<Step> steps;
};

class PtyStreamEndOfInput : public testing::TestWithParam<Ending> {};

TEST_P(PtyStreamEndOfInput, EndsTheInputAndTheProgramRunsOn) {
  Session s(STREAM_DRIVER);
  ASSERT_TRUE(s.read_until("number? "));
  for (const Step& step : GetParam().steps) {
    s.type(step.keys);
    ASSERT_TRUE(s.read_until(step.shows)) << "after " << visible(step.keys) << ": " << visible(s.screen());
  }
  ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  s.type("k");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(s.rest(), "key 107\r\ndone\r\n");
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(Keys, PtyStreamEndOfInput,
                         testing::Values(Ending{"CtrlZThenEnter",
                                                {{"5\r", "got 5\r\nnumber? "}, {"\x1a\r", "end\r\nkey? "}}},
                                         // Nothing after the Ctrl-Z is delivered: the 7 is never read.
                                         Ending{"CtrlZInsideALine",
                                                {{"6\x1a"
                                                  "7\r",
                                                  "got 6\r\nnumber? end\r\nkey? "}}},
                                         Ending{"CtrlD", {{"5\r", "got 5\r\nnumber? "}, {"\x04", "end\r\nkey? "}}}),
                         [](const auto& info) { return info.param.name; });

// ---- Ctrl-C -----------------------------------------------------------------

class PtyStreamInterrupt : public testing::TestWithParam<bool> {};

TEST_P(PtyStreamInterrupt, DiesBySigintWithTheTerminalPutBack) {
  const bool waiting_for_key = GetParam();
  Session s(STREAM_DRIVER);
  ASSERT_TRUE(s.read_until("number? "));
  if (waiting_for_key) {
    s.type("\x04");
    ASSERT_TRUE(s.read_until("end\r\nkey? "));
    ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  }
  s.type("\x03");
  EXPECT_EQ(s.wait_exit(), Exit::by_signal(SIGINT));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(When, PtyStreamInterrupt, testing::Bool(),
                         [](const auto& info) { return info.param ? "WaitingForKey" : "AtPrompt"; });

// ---- no keyboard --------------------------------------------------------------

// Standard input from a pipe or /dev/null, the terminal only as standard output: the program must
// finish without anything typed.
class PtyNoKeyboard : public testing::TestWithParam<Stdin> {};

TEST_P(PtyNoKeyboard, WaitKeyReturnsAtOnce) {
  Session s(STREAM_DRIVER, GetParam());
  std::string numbers;
  if (GetParam() == Stdin::pipe) {
    s.feed("5\n");
    s.close_input();
    numbers = "number\\? got 5\r\n";
  }
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_TRUE(std::regex_match(s.screen(), std::regex(numbers + "number\\? end\r\nkey\\? key [0-9]+\r\ndone\r\n")))
      << visible(s.screen());
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(Input, PtyNoKeyboard, testing::Values(Stdin::null_device, Stdin::pipe),
                         [](const auto& info) { return info.param == Stdin::pipe ? "FromPipe" : "FromDevNull"; });

// Every program of the build, started at a terminal with nothing on standard input, ends as it
// does with empty input through a pipe: none waits for the keyboard. The screen-bound program reads
// its terminal whatever standard input is, by design, and is tested on its own, so it is not one of
// these.
std::vector<std::string> programs_reading_standard_input() {
  std::vector<std::string> programs = testing_support::all_programs();
  std::erase(programs, "fest-scan");
  return programs;
}

class PtyProgramWithoutKeyboard : public testing::TestWithParam<std::string> {};

TEST_P(PtyProgramWithoutKeyboard, FinishesOnEmptyInput) {
  auto piped = testing_support::run_binary(testing_support::program_path(GetParam()), "");
  Session s(testing_support::program_path(GetParam()), Stdin::null_device);
  EXPECT_EQ(s.wait_exit(), Exit::with_status(piped.status));
  EXPECT_EQ(visible(s.screen()), visible(piped.out));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(Programs, PtyProgramWithoutKeyboard, testing::ValuesIn(programs_reading_standard_input()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

}  // namespace

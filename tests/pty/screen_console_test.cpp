// The screen-bound line console: bound to the controlling terminal whatever standard input and
// output are, with its own line editor; and, with no controlling terminal, the ordinary line console
// on standard input and output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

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
                                         // At 80 columns after "text? ", the 74th character fills the
                                         // row: a blank and a carriage return put the cursor on the next.
                                         Editing{"AtMost126Characters", full + "bcd\r",
                                                 full.substr(0, 74) + " \r" + full.substr(74) + "\r\n", full},
                                         Editing{"IgnoredCharactersAreNotStored",
                                                 full + "b\x7f"
                                                        "c\r",
                                                 full.substr(0, 74) + " \r" + full.substr(74) + "\b \bc\r\n",
                                                 full.substr(1) + "c"}),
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

// A terminal's screen as far as the editor moves on it: characters, carriage return, line feed,
// backspace, and the sequences of the cursor up, to a column, erase to the row's end, home and
// clear. A character written into the last column wraps either at once or, as on xterm and most
// terminals, only when the next character comes (a movement in between cancels that).
class ScreenModel {
 public:
  ScreenModel(std::size_t columns, bool wraps_late) : columns_(columns), wraps_late_(wraps_late) {}
  void show(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char b = bytes[i];
      if (b == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) ++end;
        const std::string parameter(bytes.substr(i + 2, end - i - 2));
        const std::size_t n = parameter.empty() ? 1 : std::stoul(parameter);
        pending_ = false;
        switch (end < bytes.size() ? bytes[end] : '\0') {
          case 'A': row_ -= std::min(row_, n); break;
          case 'G': column_ = std::min(n, columns_) - 1; break;
          case 'K': this->row(row_).resize(std::min(this->row(row_).size(), column_)); break;
          case 'H': row_ = column_ = 0; break;
          case 'J': rows_.clear(); break;
          default: ADD_FAILURE() << "a sequence the model does not know: " << visible(bytes.substr(i, end + 1 - i));
        }
        i = end;
      } else if (b == '\r') {
        column_ = 0, pending_ = false;
      } else if (b == '\n') {
        ++row_, pending_ = false;
      } else if (b == '\b') {
        if (column_ > 0) --column_;
        pending_ = false;
      } else {
        if (pending_) ++row_, column_ = 0, pending_ = false;
        std::string& line = row(row_);
        if (line.size() <= column_) line.resize(column_ + 1, ' ');
        line[column_] = b;
        if (column_ + 1 < columns_) ++column_;
        else if (wraps_late_) pending_ = true;
        else ++row_, column_ = 0;
      }
    }
  }
  // The rows as they show, blanks at their ends left out.
  std::vector<std::string> rows() const {
    std::vector<std::string> shown = rows_;
    for (std::string& line : shown) line.erase(line.find_last_not_of(' ') + 1);
    while (!shown.empty() && shown.back().empty()) shown.pop_back();
    return shown;
  }

 private:
  std::string& row(std::size_t r) {
    if (rows_.size() <= r) rows_.resize(r + 1);
    return rows_[r];
  }
  std::size_t columns_, row_ = 0, column_ = 0;
  bool wraps_late_, pending_ = false;
  std::vector<std::string> rows_;
};

// At a narrow terminal the line wraps, and Backspace erases across the rows: the screen shows the
// line as it is kept, on a terminal that wraps at once and on one that wraps at the next character.
TEST(PtyScreen, BackspaceAcrossWrappedRowsShowsTheLineAsKept) {
  struct Row {
    const char* name;
    std::string keys;
    std::vector<std::string> screen;  // the rows when the line has been typed, before Enter
    std::string delivered;
  };
  const Row rows[] = {
      // "text? " and 15 characters take three rows of 10; 12 erased leave "abc".
      {"erased back over two row ends",
       "abcdefghijklmno" + std::string(12, '\x7f') + "XY",
       {"text? abcX", "Y"},
       "abcXY"},
      {"erased from the row's first column", "abcde\x7f\x7f", {"text? abc"}, "abc"},
      {"filled to the row's end, then erased", "abcd\x7f", {"text? abc"}, "abc"},
      {"filled to the row's end, then more", "abcdefghijklmn\x7f", {"text? abcd", "efghijklm"}, "abcdefghijklm"},
      {"two rows filled, then erased to the first", "abcdefghijklmn" + std::string(11, '\x7f'), {"text? abc"}, "abc"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Session s(SCREEN_DRIVER, Stdin::null_device);
    s.resize(10);
    auto before = s.read_until("text? ");
    ASSERT_TRUE(before) << visible(s.screen());
    s.type(row.keys);
    s.type("\r");
    auto echo = s.read_until("\r\n[");
    ASSERT_TRUE(echo) << visible(s.screen());
    for (const bool wraps_late : {true, false}) {
      ScreenModel screen(10, wraps_late);
      screen.show(*before + "text? " + *echo);
      EXPECT_EQ(screen.rows(), row.screen) << (wraps_late ? "wrapping late: " : "wrapping at once: ") << visible(*echo);
    }
    auto line = s.read_until("] 13 10\r\nnumber? ");
    ASSERT_TRUE(line) << visible(s.screen());
    EXPECT_EQ(visible(*line), visible(row.delivered));
    finish(s);
  }
}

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

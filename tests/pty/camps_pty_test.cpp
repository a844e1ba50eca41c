// camps-sets and camps-stub at a terminal: camps-sets shows its "LOL" texts as the records are
// typed and its codes after the last question, then takes one key without echo or Enter, and a key
// that sends several bytes leaves none of them behind for the shell; camps-stub takes one more line.
// Neither waits when standard input is a pipe. When the terminal closes while either waits, with
// hang-up ignored, both end with status 1 and say that standard input could not be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/pty/pty_session.hpp"
#include "tests/support/messages.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Exit;
using pty::HangUpIgnored;
using pty::reads_single_keys;
using pty::Session;
using pty::Stdin;
using testing_support::visible;

const std::string camps_sets = PROGRAM_DIR "/camps-sets";
const std::string camps_stub = PROGRAM_DIR "/camps-stub";

// Takes in the terminal's output for a while, long enough for a program that does not wait to end.
void linger(Session& s) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  s.wait_for_settings([&](const termios&) { return std::chrono::steady_clock::now() >= until; });
}

// Keys typed and what the terminal must show after them: the echo, then what the program wrote.
struct Step {
  std::string keys;
  std::string shows;
};

void type_steps(Session& s, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    s.type(step.keys);
    ASSERT_TRUE(s.read_until(step.shows)) << "after " << visible(step.keys) << ": " << visible(s.screen());
  }
}

// ---- camps-sets -----------------------------------------------------------------

TEST(PtyCampsSets, ShowsLolAsRecordsAreTypedThenCodesThenWaitsForOneKey) {
  Session s(camps_sets);
  type_steps(s, {
                    {"6 5\r1 2 1\r2 3 0\r1 4 0\r", "1 4 0\nLOL"},
                    {"3 5 1\r4 6 0\r", "4 6 0\nLOL"},
                    {"6\r1 4\r1 3\r5 2\r6 3\r1 6\r", "1 6\n"},
                });
  EXPECT_EQ(s.rest(), "") << "no code before the last question";
  ASSERT_NO_FATAL_FAILURE(type_steps(s, {{"1 7\r", "1 7\n1\r\n0\r\n0\r\n0\r\n1\r\n2\r\n"}}));
  ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  linger(s);
  EXPECT_TRUE(reads_single_keys(s.settings())) << "the line end after the last number is not the key";
  s.type("k");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(s.rest(), "") << "the key is not echoed";
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

// Output to a pipe is written out before the key wait, not only when the program ends.
TEST(PtyCampsSets, CodesReachAPipeBeforeTheKeyWait) {
  Session s(camps_sets, Stdin::terminal, pty::Stdout::pipe);
  s.type("5 2\r1 2 0\r2 3 0\r2\r1 3\r1 4\r");
  ASSERT_TRUE(s.read_stdout_until("LOL1\r\n2\r\n")) << visible(s.piped_output());
  ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  s.type(" ");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.piped_output()), visible("LOL1\r\n2\r\n"));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

// The program, then a look at what the terminal still holds once it has ended: whatever a shell
// would read next, shown in hexadecimal as "left[...]".
class AfterTheProgram {
 public:
  explicit AfterTheProgram(const std::string& program) {
    char name[] = "/tmp/camps-pty-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp");
    close(fd);
    path_ = name;
    std::ofstream(path_) << "#!/bin/sh\n"
                            "saved=$(stty -g)\n"
                         << testing_support::shell_command(program)
                         << "\n"
                            "stty -icanon -echo min 0 time 3\n"
                            "printf 'left['; od -An -tx1 | tr -d ' \\n'; printf ']'\n"
                            "stty \"$saved\"\n";
    chmod(path_.c_str(), 0755);
  }
  ~AfterTheProgram() { unlink(path_.c_str()); }
  AfterTheProgram(const AfterTheProgram&) = delete;
  AfterTheProgram& operator=(const AfterTheProgram&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// camps-sets answers one question and waits for a key; the keys are typed, the shell after it
// reads left (in hexadecimal) of them, and the terminal is as it was before.
void expect_left_after_key(const std::string& keys, const std::string& left) {
  AfterTheProgram script(camps_sets);
  Session s(script.path());
  ASSERT_NO_FATAL_FAILURE(type_steps(s, {{"2 1 1 2 0\r1 1 2\r", "1 1 2\n1\r\n"}}));
  ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  s.type(keys);
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.rest()), visible("left[" + left + "]"));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

struct Key {
  const char* name;
  std::string bytes;
  int first;  // the byte wait_key gives
};

void PrintTo(const Key& k, std::ostream* os) { *os << k.name; }

class PtyKeyTakenWhole : public testing::TestWithParam<Key> {};

TEST_P(PtyKeyTakenWhole, CampsSetsLeavesNothingOfTheKey) { expect_left_after_key(GetParam().bytes, ""); }

// The console's own test program shows the byte that wait_key gave.
TEST_P(PtyKeyTakenWhole, WaitKeyGivesTheFirstByte) {
  AfterTheProgram script(STREAM_DRIVER);
  Session s(script.path());
  ASSERT_NO_FATAL_FAILURE(type_steps(s, {{"\x04", "key? "}}));
  ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  s.type(GetParam().bytes);
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.rest()), visible("key " + std::to_string(GetParam().first) + "\r\ndone\r\nleft[]"));
}

INSTANTIATE_TEST_SUITE_P(Keys, PtyKeyTakenWhole,
                         testing::Values(Key{"Letter", "q", 'q'}, Key{"ArrowUp", "\x1b[A", 27}, Key{"F1", "\x1bOP", 27},
                                         Key{"F5", "\x1b[15~", 27}, Key{"CtrlArrowRight", "\x1b[1;5C", 27},
                                         Key{"AltX", "\x1bx", 27}, Key{"LoneEscape", "\x1b", 27},
                                         Key{"Utf8", "\xc3\xa9", 0xc3}, Key{"Utf8ThreeBytes", "\xe2\x82\xac", 0xe2}),
                         [](const auto& info) { return info.param.name; });

// Two keys typed together are two keys: the second stays for whoever reads next.
TEST(PtyCampsSets, AKeyTypedAfterTheKeyIsLeftForTheShell) {
  AfterTheProgram script(camps_sets);
  Session s(script.path());
  ASSERT_NO_FATAL_FAILURE(type_steps(s, {{"2 1 1 2 0\r0\r", "2 0\n0\n"}}));
  ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  s.type("\x1b[Bx");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.rest()), visible("left[78]"));
}

// Where a key ends, and what stays for the shell after it. A plain key is one byte: the next key
// stays. A UTF-8 character is taken to the last of the continuation bytes (0x80 to 0xBF) its first
// byte promises, those at either end of the range too. A byte outside the range ends it early: that
// byte is taken with it, and whatever follows stays. After ESC [, the bytes 0x20 to 0x3F go on and
// any other ends the sequence; a sequence longer than any key sends ends after 32 of them.
struct KeyAndRest {
  const char* name;
  std::string bytes;
  std::string left;  // what the shell reads after the program, in hexadecimal
};

void PrintTo(const KeyAndRest& k, std::ostream* os) { *os << k.name; }

class PtyKeyEnd : public testing::TestWithParam<KeyAndRest> {};

TEST_P(PtyKeyEnd, CampsSetsTakesTheKeyToItsEnd) { expect_left_after_key(GetParam().bytes, GetParam().left); }

INSTANTIATE_TEST_SUITE_P(
    Keys, PtyKeyEnd,
    testing::Values(KeyAndRest{"LetterThenLetter", "qx", "78"}, KeyAndRest{"Utf8ThenLetter", "\xc3\xa9x", "78"},
                    KeyAndRest{"CsiWithSpaceAndQuestionMark", "\x1b[ ?A", ""},
                    KeyAndRest{"CsiEndingInAtSign", "\x1b[@x", "78"},
                    KeyAndRest{"CsiEndingInByte1F", "\x1b[\x1fx", "78"},
                    KeyAndRest{"CsiOf32ParameterBytesEndsThere", "\x1b[" + std::string(33, '0') + "xyz", "3078797a"},
                    KeyAndRest{"EllipsisWithContinuation80", "\xe2\x80\xa6", ""},
                    KeyAndRest{"ReplacementCharacterWithContinuationBF", "\xef\xbf\xbd", ""},
                    KeyAndRest{"AsciiAfterTheFirstByte", "\xe2xy", "79"},
                    KeyAndRest{"Byte7FAfterTheFirstByte", "\xe2\x7fy", "79"},
                    KeyAndRest{"ByteC0AfterTheFirstByte", "\xe2\xc0y", "79"}),
    [](const auto& info) { return info.param.name; });

TEST(PtyCampsSets, DoesNotWaitWhenInputIsAPipe) {
  Session s(camps_sets, Stdin::pipe);
  s.feed("5 2\n1 2 0\n2 3 0\n2\n1 3\n1 4\n");
  s.close_input();
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.screen()), visible("LOL1\r\n2\r\n"));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

// ---- both, when the terminal goes while they wait ----------------------------------

struct Waiting {
  const char* name;
  std::string program;
  std::string typed, shown;  // the input typed, and what the screen shows once the program waits
  bool single_key;           // it waits for one key, in single-key mode
};

void PrintTo(const Waiting& w, std::ostream* os) { *os << w.name; }

class PtyTerminalGoneWhileWaiting : public testing::TestWithParam<Waiting> {};

TEST_P(PtyTerminalGoneWhileWaiting, EndsWithStatus1AndSaysWhy) {
  const Waiting& w = GetParam();
  HangUpIgnored run(w.program);
  Session s(run.script());
  ASSERT_NO_FATAL_FAILURE(type_steps(s, {{w.typed, w.shown}}));
  if (w.single_key) {
    ASSERT_TRUE(s.wait_for_settings(reads_single_keys));
  }
  linger(s);
  s.hang_up();
  EXPECT_EQ(s.wait_exit(), Exit::with_status(1));
  const std::string name = w.program.substr(w.program.rfind('/') + 1);
  std::ifstream errors(run.errors());
  const std::string err((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  EXPECT_EQ(err, testing_support::cannot_read_input(name, "Input/output error"));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, PtyTerminalGoneWhileWaiting,
    testing::Values(Waiting{"CampsSetsWaitingForItsKey", camps_sets, "2 1 1 2 0\r1 1 2\r", "1 1 2\n1\r\n", true},
                    Waiting{"CampsStubWaitingForItsLine", camps_stub, "4 1\r0 1 2\r1\r1 2\r", "1 2\n1\r\n", false}),
    [](const auto& info) { return info.param.name; });

// ---- camps-stub -----------------------------------------------------------------

TEST(PtyCampsStub, AnswersThenWaitsForOneMoreLine) {
  Session s(camps_stub);
  ASSERT_NO_FATAL_FAILURE(type_steps(s, {{"4 1\r0 1 2\r1\r1 2\r", "1 2\n1\r\n"}}));
  linger(s);
  // Still running: the terminal echoes the line only while the program holds it.
  ASSERT_NO_FATAL_FAILURE(type_steps(s, {{"more\r", "more\n"}}));
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(s.rest(), "");
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

TEST(PtyCampsStub, DoesNotWaitWhenInputIsAPipe) {
  Session s(camps_stub, Stdin::pipe);
  s.feed("4 1\n0 1 2\n1\n1 2\n");
  s.close_input();
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.screen()), visible("1\r\n"));
}

}  // namespace

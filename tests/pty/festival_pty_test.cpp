// The festival programs at a terminal. fest-scan binds to the terminal: it clears the screen, its
// line editor echoes the typed lines, the answers follow the whole input, and it waits for one more
// line; a malformed number ends it with the report. Under --batch it reads standard input and writes
// standard output though a terminal is there, and its answers are out before it waits for the
// closing line. Bound, it says at its end when it left a file or pipe on standard input unread.
// fest-prompt shows each prompt before it waits for the number, and ends without waiting once the
// last value is out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <termios.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/pty/pty_session.hpp"
#include "tests/support/messages.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Exit;
using pty::Session;
using pty::Stdin;
using pty::Stdout;
using testing_support::visible;

const std::string fest_scan = PROGRAM_DIR "/fest-scan";
const std::string fest_prompt = PROGRAM_DIR "/fest-prompt";
const std::string clear = "\x1b[H\x1b[2J";

// ---- fest-scan ----------------------------------------------------------------

TEST(PtyFestScan, ClearsFirstAnswersAfterTheInputAndWaitsForOneMoreLine) {
  Session s(fest_scan, Stdin::null_device);  // not the keyboard: it reads the terminal itself
  auto before = s.read_until(clear);
  ASSERT_TRUE(before) << visible(s.screen());
  EXPECT_EQ(*before, "") << "the screen is cleared before anything else";
  for (std::string line : {"1 2", "0 1", "5", "3"}) {
    s.type(line + "\r");
    auto between = s.read_until(line + "\r\n");
    ASSERT_TRUE(between) << visible(s.screen());
    EXPECT_EQ(visible(*between), "") << "nothing but the echo while the input is read";
  }
  ASSERT_TRUE(s.read_until("\r\n-5 0\r\n-3 0\r\n")) << visible(s.screen());
  // Still reading: the editor echoes what is typed, and only Enter ends the program.
  s.type("ok");
  ASSERT_TRUE(s.read_until("ok")) << visible(s.screen());
  s.type("\r");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.screen()), visible(clear + "1 2\r\n0 1\r\n5\r\n3\r\n\r\n-5 0\r\n-3 0\r\nok\r\n"));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

TEST(PtyFestScan, IgnoresRedirectedStandardInputAndOutput) {
  Session s(fest_scan, Stdin::pipe, Stdout::pipe);
  s.feed("1 1\r\n0 1\r\n5\r\n\r\n");
  s.close_input();
  ASSERT_TRUE(s.read_until(clear)) << visible(s.screen());
  s.type("0 1\r7\r");
  ASSERT_TRUE(s.read_until("7\r\n\r\n-1000 7\r\n")) << visible(s.screen());
  s.type("\r");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.piped_output()), "");
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

// With standard input closed, the terminal fest-scan opens is descriptor 0: it binds to it all the
// same, reading keys through its own editor (which ignores Ctrl-Z, where the terminal's own line
// editing would end the input) and writing to it, not to standard output.
TEST(PtyFestScan, BindsToTheTerminalOpenedAsDescriptor0) {
  Session s(fest_scan, Stdin::closed, Stdout::pipe);
  ASSERT_TRUE(s.read_until(clear)) << visible(s.screen());
  s.type("\x1a\r1 1\r0 1\r5\r");
  ASSERT_TRUE(s.read_until("5\r\n\r\n-5 0\r\n")) << visible(s.screen());
  s.type("\r");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.screen()), visible(clear + "\r\n1 1\r\n0 1\r\n5\r\n\r\n-5 0\r\n\r\n"));
  EXPECT_EQ(visible(s.piped_output()), "");
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

struct Stop {
  const char* name;
  std::string keys;
  Exit exit;
  std::string report;  // the pattern the screen must end with; empty: no run-time report at all
};

class PtyFestScanStop : public testing::TestWithParam<Stop> {};

TEST_P(PtyFestScanStop, EndsWithItsStatusAndPutsTheTerminalBack) {
  const Stop& c = GetParam();
  Session s(fest_scan, Stdin::null_device);
  ASSERT_TRUE(s.read_until(clear)) << visible(s.screen());
  s.type(c.keys);
  pty::expect_stop(s, c.exit, c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, PtyFestScanStop,
    testing::Values(Stop{"MalformedCount", "1 x\r", Exit::with_status(106),
                         "^\x1b\\[H\x1b\\[2J1 x\r\nRuntime error 106 at 0001:0002\\.\r\n$"},
                    // The answers come only after the last target, so none stands before the report.
                    Stop{"MalformedLastTarget", "1 2\r0 1\r5\r5x\r", Exit::with_status(106),
                         "\r\n5\r\n5x\r\nRuntime error 106 at 0003:0001\\.\r\n$"},
                    Stop{"CtrlCWhileWaiting", "0 0\r\x03", Exit::with_status(255), ""}),
    [](const auto& info) { return info.param.name; });

// Under --batch (with --lf, in either order), whatever of standard input and output is redirected.
struct Batch {
  const char* name;
  std::vector<std::string> args;
  Stdin in;
  Stdout out;
  std::string input;  // the towns and targets, fed or typed; the closing line follows the answers
};

void PrintTo(const Batch& b, std::ostream* os) { *os << b.name; }

class PtyFestScanBatch : public testing::TestWithParam<Batch> {};

TEST_P(PtyFestScanBatch, AnswersAreOutBeforeItWaitsForTheClosingLine) {
  const Batch& b = GetParam();
  const std::string answers = "\r\n-5 0\r\n-3 0\r\n";
  Session s(fest_scan, b.in, b.out, b.args);
  if (b.in == Stdin::pipe) s.feed(b.input);
  else s.type(b.input);
  // The closing line is not sent yet: the answers must be there without it.
  if (b.out == Stdout::pipe) {
    ASSERT_TRUE(s.read_stdout_until(answers)) << visible(s.piped_output());
  } else {
    ASSERT_TRUE(s.read_until(answers)) << visible(s.screen());
  }
  if (b.in == Stdin::pipe) {
    s.feed("\r\n");
    s.close_input();
  } else {
    s.type("\r");
  }
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(s.screen().find(clear), std::string::npos) << "no screen to clear: " << visible(s.screen());
  if (b.out == Stdout::pipe) {
    EXPECT_EQ(visible(s.piped_output()), visible(answers));
  } else if (b.in == Stdin::pipe) {
    EXPECT_EQ(visible(s.screen()), visible(answers)) << "nothing but the answers on the screen";
  }
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(
    Redirections, PtyFestScanBatch,
    testing::Values(
        Batch{"BothRedirected", {"--batch"}, Stdin::pipe, Stdout::pipe, "1 2\r\n0 1\r\n5\r\n3\r\n"},
        Batch{"BothRedirectedLfFirst", {"--lf", "--batch"}, Stdin::pipe, Stdout::pipe, "1 2\n0 1\n5\n3\n"},
        Batch{"BothRedirectedLfLast", {"--batch", "--lf"}, Stdin::pipe, Stdout::pipe, "1 2\n0 1\n5\n3\n"},
        Batch{"InputAPipeOutputTheTerminal", {"--batch"}, Stdin::pipe, Stdout::terminal, "1 2\r\n0 1\r\n5\r\n3\r\n"},
        // Typed lines reach it as at any line-style program's terminal.
        Batch{"TypedOutputAPipe", {"--batch"}, Stdin::terminal, Stdout::pipe, "1 2\r0 1\r5\r3\r"},
        Batch{"TypedOutputAPipeUnderLf", {"--batch", "--lf"}, Stdin::terminal, Stdout::pipe, "1 2\r0 1\r5\r3\r"}),
    [](const auto& info) { return info.param.name; });

// Bound to the terminal, fest-scan leaves standard input as it is. A file or pipe there was meant to
// be read: once the terminal is put back, however the program ends, one line on standard error (the
// terminal, here) says that it was not, and how to have it read. The terminal, the null device or
// no standard input at all (the terminal is then opened as descriptor 0) is nothing to tell; nor is
// a file that --batch reads.
struct Unread {
  const char* name;
  Stdin in;
  std::vector<std::string> args;
  std::string keys;
  Exit exit;
  bool told;
};

void PrintTo(const Unread& u, std::ostream* os) { *os << u.name; }

class PtyFestScanUnreadInput : public testing::TestWithParam<Unread> {};

TEST_P(PtyFestScanUnreadInput, IsToldOnceTheTerminalIsPutBack) {
  const Unread& u = GetParam();
  Session s(fest_scan, u.in, Stdout::terminal, u.args);
  if (u.args.empty()) {
    ASSERT_TRUE(s.read_until(clear)) << visible(s.screen());
  }
  s.type(u.keys);
  EXPECT_EQ(s.wait_exit(), u.exit);
  const std::string told = testing_support::standard_input_unread("fest-scan");
  const std::string& screen = s.screen();
  if (u.told) {
    EXPECT_TRUE(screen.ends_with(told)) << visible(screen);
    EXPECT_EQ(screen.find(told), screen.size() - told.size()) << "told once: " << visible(screen);
  } else {
    EXPECT_EQ(screen.find("standard input was not read"), std::string::npos) << visible(screen);
  }
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(
    StandardInput, PtyFestScanUnreadInput,
    testing::Values(Unread{"AFileAtTheEnd", Stdin::file, {}, "0 0\r\r", Exit::with_status(0), true},
                    Unread{"APipeAtTheEnd", Stdin::pipe, {}, "0 0\r\r", Exit::with_status(0), true},
                    Unread{"AFileAfterTheReport", Stdin::file, {}, "x\r", Exit::with_status(106), true},
                    Unread{"AFileAfterCtrlC", Stdin::file, {}, "0 0\r\x03", Exit::with_status(255), true},
                    Unread{"TheTerminal", Stdin::terminal, {}, "0 0\r\r", Exit::with_status(0), false},
                    Unread{"TheNullDevice", Stdin::null_device, {}, "0 0\r\r", Exit::with_status(0), false},
                    Unread{"None", Stdin::closed, {}, "0 0\r\r", Exit::with_status(0), false},
                    // The file holds a whole input: its answers, then its closing line.
                    Unread{"AFileReadUnderBatch", Stdin::file, {"--batch"}, "", Exit::with_status(0), false}),
    [](const auto& info) { return info.param.name; });

// The byte count of the write that process pid waits in, once a signal it was sent has been
// taken: none while it is in no write, or while a signal is still pending for it (from /proc).
std::optional<unsigned long> waiting_write(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if ((line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) && std::stoull(line.substr(7), nullptr, 16) != 0)
      return std::nullopt;
  if (pty::process_state(pid) != 'S') return std::nullopt;
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string fd, buf, count;
  if (!(call >> number >> fd >> buf >> count) || number != SYS_write) return std::nullopt;
  return std::stoul(count, nullptr, 16);
}

// The terminal is put back and the closing line written, however standard error takes it. A
// reader that has gone fails the line and ends nothing: SIGTERM ends the program, as it would
// without the line.
TEST(PtyFestScanClosing, SigtermEndsItThoughStandardErrorHasNoReader) {
  Session s(fest_scan, Stdin::pipe, Stdout::terminal, {}, pty::Shell::none,
            pty::Setup{.err = pty::Stderr::reader_gone, .non_blocking = false, .argv0 = {}});
  s.feed("1\n");
  ASSERT_TRUE(s.read_until(clear)) << visible(s.screen());
  ASSERT_TRUE(s.wait_for_settings(pty::reads_single_keys));
  kill(s.pid(), SIGTERM);
  EXPECT_EQ(s.wait_exit(), Exit::by_signal(SIGTERM));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

// A stop and continue (SIGCONT, as a shell's bg or fg sends it) while the closing line waits for a
// full pipe leaves the terminal as it was put back for the end.
TEST(PtyFestScanClosing, AContinueWhileTheLineWaitsLeavesTheTerminalPutBack) {
  Session s(fest_scan, Stdin::pipe, Stdout::terminal, {}, pty::Shell::none,
            pty::Setup{.err = pty::Stderr::full_pipe, .non_blocking = false, .argv0 = {}});
  s.feed("1\n");
  ASSERT_TRUE(s.read_until(clear)) << visible(s.screen());
  s.type("0 0\r\r");
  const std::string found = describe(s.settings_at_start());
  ASSERT_TRUE(s.wait_for_settings([&](const termios& t) {
    return describe(t) == found && pty::process_state(s.pid()) == 'S';
  })) << "put back, and writing the line";
  const std::optional<unsigned long> line_size = waiting_write(s.pid());
  ASSERT_TRUE(line_size) << "no write seen: /proc/PID/syscall";
  kill(s.pid(), SIGCONT);
  ASSERT_TRUE(s.wait_for_settings([&](const termios&) { return waiting_write(s.pid()) == line_size; }))
      << "the continue taken, and the line waiting again";
  EXPECT_EQ(describe(s.settings()), found) << "while the line waits";
  const std::string err = s.drain_stderr();
  EXPECT_TRUE(err.ends_with(testing_support::standard_input_unread("fest-scan")))
      << visible(err.substr(err.size() - 200));
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(describe(s.settings()), found);
}

// Ended from outside while its closing line goes into a pipe with less room than the line, and
// interrupted in the middle of it (by SIGCONT): the rest of the line follows what went first. The
// line is longer than a pipe takes whole, for a name that long.
TEST(PtyFestScanClosing, ALineWrittenInPartsIsWrittenWhole) {
  if (testing_support::programs_emulated()) GTEST_SKIP() << "the runner gives the program its own name";
  std::string name;
  while (name.size() < 3000) name += "festval";  // no shifted copy of it looks the same
  Session s(fest_scan, Stdin::pipe, Stdout::terminal, {}, pty::Shell::none,
            pty::Setup{.err = pty::Stderr::full_pipe, .non_blocking = false, .argv0 = name});
  s.feed("1\n");
  ASSERT_TRUE(s.read_until(clear)) << visible(s.screen());
  ASSERT_TRUE(s.wait_for_settings(pty::reads_single_keys));
  const std::string first = s.drain_stderr(4096);  // room for a part of the line
  kill(s.pid(), SIGTERM);
  const std::string found = describe(s.settings_at_start());
  ASSERT_TRUE(s.wait_for_settings([&](const termios& t) {
    return describe(t) == found && pty::process_state(s.pid()) == 'S';
  })) << "put back, and writing the line";
  const std::string line = testing_support::standard_input_unread(name);
  ASSERT_EQ(waiting_write(s.pid()), line.size()) << "no write seen: /proc/PID/syscall";
  kill(s.pid(), SIGCONT);
  // The part that went is taken as written: the rest waits in a write of its own.
  ASSERT_TRUE(s.wait_for_settings([&](const termios&) { return waiting_write(s.pid()) == line.size() - first.size(); }))
      << "the continue taken, and the rest of the line waiting";
  const std::string rest = s.drain_stderr();
  ASSERT_GT(line.size(), 4096u);
  EXPECT_EQ(rest.size(), 65536 - first.size() + line.size());
  EXPECT_TRUE(rest.ends_with(line)) << "the line is whole";
  EXPECT_EQ(s.wait_exit(), Exit::by_signal(SIGTERM));
}

// Standard input a second terminal, which the program neither reads nor sets: it keeps its
// settings.
TEST(PtyFestScan, LeavesAnotherTerminalOnStandardInputAsItIs) {
  Session s(fest_scan, Stdin::other_terminal);
  ASSERT_TRUE(s.read_until(clear)) << visible(s.screen());
  s.type("0 0\r\r");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(describe(s.other_settings()), describe(s.other_settings_at_start()));
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

// ---- fest-prompt --------------------------------------------------------------

// Each number is typed only once the program shows what comes before it, so every prompt must be
// out before the program waits.
struct Step {
  std::string keys;
  std::string shows;  // what the program writes after the keys, up to its next wait
};

const std::vector<Step> dialogue = {
    {"", "Broi na horata v grada: "},
    {"100\r", "ako nqma zazselvane natisnete0"},
    {"5\r", "momenten broi hora v grada105ako nqma izselvane molq natisnete 0"},
    {"0\r", "momenten broi hora sled zaselvane105jelana suma ot kmeta"},
    {"1000\r", "mqsto na praznika :"},
    {"3\r", "prihodi ot praznika    ob6to=315razlika ejdu jelanite i polu4enite pari:  -685"},
};

class PtyFestPrompt : public testing::TestWithParam<Stdout> {};

TEST_P(PtyFestPrompt, EachPromptIsShownBeforeTheProgramWaits) {
  Session s(fest_prompt, Stdin::terminal, GetParam());
  std::string piped;
  for (const Step& step : dialogue) {
    s.type(step.keys);
    // The terminal echoes the typed number, Enter as a line feed; then the program's next texts.
    std::string echo = step.keys;
    std::replace(echo.begin(), echo.end(), '\r', '\n');
    auto shown = GetParam() == Stdout::terminal ? s.read_until(echo + step.shows) : s.read_stdout_until(step.shows);
    ASSERT_TRUE(shown) << "after " << visible(step.keys) << ": " << visible(s.screen()) << " | "
                       << visible(s.piped_output());
    EXPECT_EQ(visible(*shown), "");
    piped += step.shows;
  }
  // No wait at the end: it ends as soon as the last value is out.
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  if (GetParam() == Stdout::pipe) {
    EXPECT_EQ(visible(s.piped_output()), visible(piped)) << "no line end anywhere";
  }
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(Output, PtyFestPrompt, testing::Values(Stdout::terminal, Stdout::pipe),
                         [](const auto& info) { return info.param == Stdout::terminal ? "ToTerminal" : "ToPipe"; });

}  // namespace

// Programs stopped and continued by a shell with job control while they wait at the terminal in
// settings of their own: camps-sets for its key, fest-scan's bound console for a line, a line-style
// program for a typed line. A stop that can be caught (kill -TSTP) puts the terminal back in the
// settings it was found in before the program stops; one that cannot (kill -STOP) leaves it as it
// is, and the shell puts its own. Continued in the background, the program leaves the terminal
// alone (until its read stops it again); in the foreground (fg) it sets its own settings again and
// goes on as before the stop. At its end the terminal is as it was found.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Exit;
using pty::Session;
using pty::Stdin;
using testing_support::visible;

// Takes in the terminal's output for a while: long enough for a program to have acted on a signal.
void linger(Session& s) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  s.wait_for_settings([&](const termios&) { return std::chrono::steady_clock::now() >= until; });
}

struct Waiting {
  const char* name;
  std::string program;
  Stdin in;
  std::string typed, shown;                   // typed first, and what the screen shows once it waits
  std::function<bool(const termios&)> waits;  // the program's own settings, once it waits in them
  std::string finish;                         // typed after fg
  std::string shown_to_the_end;               // what the screen shows after it, to the program's end
};

void PrintTo(const Waiting& w, std::ostream* os) { *os << w.name; }

bool suspend_key_off(const termios& t) { return t.c_cc[VSUSP] == _POSIX_VDISABLE; }

// clang-format off
const Waiting waiting[] = {
    // The key is taken without echo and without Enter, as before the stop.
    {"CampsSetsKeyWait", PROGRAM_DIR "/camps-sets", Stdin::terminal, "2 1 1 2 0\r1 1 2\r", "1 1 2\n1\r\n",
     pty::reads_single_keys, "k", ""},
    // Each line is echoed once, by the console's own editor, and Ctrl-Z is ignored.
    {"FestScanBoundConsole", PROGRAM_DIR "/fest-scan", Stdin::null_device, "", "\x1b[H\x1b[2J",
     pty::reads_single_keys, "\x1a" "1 1\r0 1\r5\r\r", "1 1\r\n0 1\r\n5\r\n\r\n-5 0\r\n\r\n"},
    // Ctrl-Z is typed as a character, the end of the line's text, and does not stop the program.
    {"MorseTextTypedLine", PROGRAM_DIR "/morse-text", Stdin::terminal, "", "",
     [](const termios& t) { return suspend_key_off(t) && !pty::reads_single_keys(t); },
     "so\x1a\r", "so^Z\n... --- ...-.-"},
};
// clang-format on

struct Stop {
  const char* name;
  int sig;
};

class PtyJobControl : public testing::TestWithParam<std::tuple<Waiting, Stop>> {};

TEST_P(PtyJobControl, StopAndFgGiveTheProgramItsSettingsBack) {
  const auto& [w, stop] = GetParam();
  Session s(w.program, w.in, pty::Stdout::terminal, {}, pty::Shell::job_control);
  if (!w.typed.empty()) s.type(w.typed);
  ASSERT_TRUE(s.read_until(w.shown)) << visible(s.screen());
  ASSERT_TRUE(s.wait_for_settings(w.waits)) << describe(s.settings());
  linger(s);  // waiting in its read
  const termios own = s.settings();
  const std::string found = describe(s.settings_at_start());

  ASSERT_TRUE(s.stop_job(stop.sig));
  if (stop.sig == SIGTSTP) {
    EXPECT_EQ(describe(s.settings()), found) << "put back before the stop";
  } else {
    EXPECT_EQ(describe(s.settings()), describe(own)) << "a stop that cannot be caught leaves them";
  }
  s.shell_settings();

  ASSERT_TRUE(s.continue_in_background());
  linger(s);
  EXPECT_EQ(describe(s.settings()), found) << "the terminal is the shell's while the program is in the background";
  // Its read of the terminal stops it again, as it stops any job; setting the terminal from the
  // background would have stopped it first, by SIGTTOU.
  EXPECT_EQ(s.job_stopped_by(), SIGTTIN);

  ASSERT_TRUE(s.continue_in_foreground());
  EXPECT_TRUE(s.wait_for_settings([&](const termios& t) { return describe(t) == describe(own); }))
      << "after fg: " << describe(s.settings()) << "\nbefore the stop: " << describe(own);
  s.type(w.finish);
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.rest()), visible(w.shown_to_the_end));
  EXPECT_EQ(describe(s.settings()), found);
}

INSTANTIATE_TEST_SUITE_P(Programs, PtyJobControl,
                         testing::Combine(testing::ValuesIn(waiting),
                                          testing::Values(Stop{"Tstp", SIGTSTP}, Stop{"Stop", SIGSTOP})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace

// Programs ended from outside by a signal while they wait at the terminal in settings of their own
// (camps-sets' key wait, fest-scan's bound console, a typed line with the suspend key off): every
// signal whose own action ends a program ends them by that signal, with the terminal put back as
// it was found first.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <ostream>
#include <string>
#include <tuple>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Exit;
using pty::Session;
using pty::Stdin;
using testing_support::visible;

struct Waiting {
  const char* name;
  std::string program;
  Stdin in;
  std::string typed;  // typed first, to reach the wait
  bool (*waits)(const termios&);
};

void PrintTo(const Waiting& w, std::ostream* os) { *os << w.name; }

bool suspend_key_off(const termios& t) { return t.c_cc[VSUSP] == _POSIX_VDISABLE; }

const Waiting waiting[] = {
    {"CampsSetsKeyWait", PROGRAM_DIR "/camps-sets", Stdin::terminal, "2 1 1 2 0\r1 1 2\r", pty::reads_single_keys},
    {"FestScanBoundConsole", PROGRAM_DIR "/fest-scan", Stdin::null_device, "", pty::reads_single_keys},
    {"MorseTextTypedLine", PROGRAM_DIR "/morse-text", Stdin::terminal, "", suspend_key_off},
};

struct Ending {
  const char* name;
  int sig;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class PtySignalEnd : public testing::TestWithParam<std::tuple<Waiting, Ending>> {};

TEST_P(PtySignalEnd, EndsByTheSignalWithTheTerminalPutBack) {
  const auto& [w, e] = GetParam();
  if (e.sig == SIGRTMIN && testing_support::programs_emulated())
    GTEST_SKIP() << "qemu keeps the system's first real-time signal for itself and gives the program another";
  Session s(w.program, w.in);
  s.type(w.typed);
  ASSERT_TRUE(s.wait_for_settings(w.waits)) << describe(s.settings());
  ASSERT_TRUE(s.wait_for_settings([&](const termios&) { return pty::process_state(s.pid()) == 'S'; }))
      << "waiting at the terminal";
  kill(s.pid(), e.sig);
  EXPECT_EQ(s.wait_exit(), Exit::by_signal(e.sig)) << visible(s.screen());
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, PtySignalEnd,
    testing::Combine(testing::ValuesIn(waiting),
                     testing::Values(Ending{"Term", SIGTERM}, Ending{"Hup", SIGHUP}, Ending{"Usr1", SIGUSR1},
                                     Ending{"Alrm", SIGALRM}, Ending{"FirstRealTime", SIGRTMIN},
                                     Ending{"LastRealTime", SIGRTMAX})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

}  // namespace

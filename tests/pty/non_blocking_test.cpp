// Programs at a terminal that their starter left non-blocking (O_NONBLOCK on the open terminal,
// which standard input, output and error share): every read waits for its input and every write
// for the terminal to take it, as on a blocking terminal. camps-sets' key wait waits for its key,
// and for the rest of a key's bytes no longer than on a blocking terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Exit;
using pty::Session;
using pty::Stdin;
using pty::Stdout;
using testing_support::visible;

const pty::Setup non_blocking{.err = pty::Stderr::terminal, .non_blocking = true, .argv0 = {}};

// Waits until the program sleeps in a wait of its own (for input, or for the terminal to take its
// output), so that what the test does next finds it waiting.
testing::AssertionResult waits(Session& s) {
  if (s.wait_for_settings([&](const termios&) { return pty::process_state(s.pid()) == 'S'; }))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "state " << pty::process_state(s.pid());
}

struct Key {
  const char* name;
  std::string bytes;
};

void PrintTo(const Key& k, std::ostream* os) { *os << k.name; }

class PtyNonBlockingKeyWait : public testing::TestWithParam<Key> {};

TEST_P(PtyNonBlockingKeyWait, CampsSetsWaitsForTheKey) {
  Session s(PROGRAM_DIR "/camps-sets", Stdin::terminal, Stdout::terminal, {}, pty::Shell::none, non_blocking);
  s.type("2 1 1 2 0\r1 1 2\r");
  ASSERT_TRUE(s.read_until("1 1 2\n1\r\n")) << visible(s.screen());
  ASSERT_TRUE(s.wait_for_settings(pty::reads_single_keys));
  ASSERT_TRUE(waits(s));
  s.type(GetParam().bytes);
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.rest()), "") << "the key is not echoed";
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

// A lone Esc ends once nothing has followed it for a tenth of a second.
INSTANTIATE_TEST_SUITE_P(Keys, PtyNonBlockingKeyWait,
                         testing::Values(Key{"Letter", "k"}, Key{"ArrowUp", "\x1b[A"}, Key{"LoneEscape", "\x1b"},
                                         Key{"Utf8", "\xc3\xa9"}),
                         [](const auto& info) { return info.param.name; });

// A stream-style read of the terminal waits until the line is typed.
TEST(PtyNonBlocking, MorseLineWaitsForTheTypedLine) {
  Session s(PROGRAM_DIR "/morse-line", Stdin::terminal, Stdout::terminal, {}, pty::Shell::none, non_blocking);
  ASSERT_TRUE(s.wait_for_settings([](const termios& t) { return t.c_cc[VSUSP] == _POSIX_VDISABLE; }));
  ASSERT_TRUE(waits(s));
  s.type("SOS\r");
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.screen()), visible("SOS\n... --- ... ...-.-"));
}

// Output larger than the terminal takes at once: the program waits until the terminal has room,
// while nobody reads the terminal, and then writes the rest.
TEST(PtyNonBlocking, MorseLineWaitsForTheTerminalToTakeItsOutput) {
  Session s(PROGRAM_DIR "/morse-line", Stdin::pipe, Stdout::terminal, {}, pty::Shell::none, non_blocking);
  s.feed(std::string(50000, 'E') + "\n");
  s.close_input();
  // Not read meanwhile: the terminal fills, and the program waits for it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(s.unread_on_terminal() > 1024 && pty::process_state(s.pid()) == 'S') &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GT(s.unread_on_terminal(), 1024u) << "the terminal is full";
  ASSERT_EQ(pty::process_state(s.pid()), 'S') << "waiting for the terminal";
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(s.screen().size(), 100006u);
  EXPECT_TRUE(s.screen().ends_with(". . ...-.-")) << visible(s.screen().substr(s.screen().size() - 20));
}

}  // namespace

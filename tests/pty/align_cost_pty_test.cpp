// align-cost typed at a terminal: the strings' lines arrive ending in carriage return and line
// feed, so each string is its typed line, and the answer comes once the second one is typed.
#include <gtest/gtest.h>

#include <string>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::Exit;
using pty::Session;
using testing_support::visible;

TEST(AlignCostPty, AnswersTypedLines) {
  Session s(PROGRAM_DIR "/align-cost");
  s.type("1\r" "C 5\r" "1\r" "A B 30\r" "AB\r" "ACB\r");
  ASSERT_TRUE(s.read_until("ACB\n")) << visible(s.screen());
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.rest()), visible("5\r\n"));
  EXPECT_EQ(pty::describe(s.settings()), pty::describe(s.settings_at_start()));
}

}  // namespace

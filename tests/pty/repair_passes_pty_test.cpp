// repair-passes typed at a terminal: the texts are the typed lines, and the total and a line end
// are shown once the second one is typed.
#include <gtest/gtest.h>

#include <string>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::Exit;
using pty::Session;
using testing_support::visible;

TEST(RepairPassesPty, AnswersTypedLines) {
  Session s(PROGRAM_DIR "/repair-passes");
  s.type("1\r" "# 5\r" "1\r" "AB 7\r" "AB\r" "B#B\r");
  ASSERT_TRUE(s.read_until("B#B\n")) << visible(s.screen());
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(visible(s.rest()), visible("12\r\n"));
  EXPECT_EQ(pty::describe(s.settings()), pty::describe(s.settings_at_start()));
}

}  // namespace

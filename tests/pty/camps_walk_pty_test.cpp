// camps-walk at a terminal: each question's lines are shown as soon as its line is typed, before
// the next question is read.
#include <gtest/gtest.h>

#include <string>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::Exit;
using pty::Session;
using testing_support::visible;

TEST(PtyCampsWalk, AnswersEachQuestionBeforeTheNextIsTyped) {
  Session s(std::string(PROGRAM_DIR "/") + "camps-walk");
  s.type("3\r2\r0 1 1\r1 2 0\r2\r0 2\r");
  ASSERT_TRUE(s.read_until("0 2\n")) << visible(s.screen());
  ASSERT_TRUE(s.read_until("1\r")) << "the first answer, before the second question: " << visible(s.screen());
  s.type("2 2\r");
  ASSERT_TRUE(s.read_until("2 2\n")) << visible(s.screen());
  ASSERT_TRUE(s.read_until("0\r")) << visible(s.screen());
  EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  EXPECT_EQ(pty::describe(s.settings()), pty::describe(s.settings_at_start()));
}

}  // namespace

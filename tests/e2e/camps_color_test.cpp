// camps-color end to end: colours spread from the start agent, one answer line per question, the
// 8-bit counts and agents, and the run-time report before any answer.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/messages.hpp"
#include "tests/support/run_binary.hpp"

using testing_support::check_cases;
using testing_support::lone_line_feed_warning;

// Answers are 0 for equal colours, 1 for different ones and 2 when an agent has none. Agents are
// tried in ascending order, which settles the rows where an agent is its own enemy. With 0 and 1
// friends and 1 its own enemy, the start 1 first gives 0 its colour and then flips, so they
// differ; with 0 its own enemy, 0 flips before 1 takes its colour, so they agree.
TEST(CampsColor, Answers) {
  // clang-format off
  check_cases("camps-color", {
      {"no records: only agent 0 has a colour", "3\r\n0\r\n3\r\n0 0\r\n1 1\r\n0 1\r\n", "0\r\n2\r\n2\r\n"},
      {"enemies of an enemy share a colour", "3\r\n2\r\n0 1 1\r\n1 2 1\r\n2\r\n0 2\r\n0 1\r\n", "0\r\n1\r\n"},
      {"three mutual enemies: the last colouring wins, nothing reported",
       "3\r\n3\r\n0 1 1\r\n1 2 1\r\n0 2 1\r\n2\r\n0 1\r\n0 2\r\n", "0\r\n1\r\n"},
      {"the start is the first agent of the last record",
       "4\r\n2\r\n0 1 1\r\n2 3 0\r\n3\r\n2 3\r\n0 1\r\n0 2\r\n", "0\r\n2\r\n2\r\n"},
      {"an unconnected agent is uncoloured even with itself", "3\r\n1\r\n0 1 0\r\n1\r\n2 2\r\n", "2\r\n"},
      {"kind 5 counts as enemies", "3\r\n1\r\n1 0 5\r\n1\r\n0 1\r\n", "1\r\n"},
      {"a later record of kind 2 removes the relation", "3\r\n2\r\n1 0 5\r\n0 1 2\r\n1\r\n0 1\r\n", "2\r\n"},
      {"a later record overwrites an earlier one", "3\r\n2\r\n1 0 1\r\n0 1 0\r\n1\r\n0 1\r\n", "0\r\n"},
      {"an enemy relation with oneself flips one's colour after a friend took it",
       "3\r\n2\r\n0 1 0\r\n1 1 1\r\n1\r\n0 1\r\n", "1\r\n"},
      {"an enemy relation with oneself flips one's colour before a friend takes it",
       "3\r\n2\r\n0 1 0\r\n0 0 1\r\n2\r\n0 1\r\n1 1\r\n", "0\r\n0\r\n"},
      {"a start of n or more is a friend of every agent no record sets",
       "3\r\n1\r\n5 1 1\r\n3\r\n5 1\r\n5 0\r\n0 2\r\n", "1\r\n0\r\n0\r\n"},
      {"counts, agents and kinds keep their low 8 bits",
       "259\r\n257\r\n256 258 257\r\n257\r\n0 2\r\n", "1\r\n"},
      {"n of 256 is n of 0: no agent is tried", "256\r\n1\r\n0 1 1\r\n1\r\n0 1\r\n", "2\r\n"},
      {"numbers of one step on several lines, rest of a line discarded",
       "3 9\r\n1 7\r\n0\r\n1\r\n1 8\r\n1 x\r\n0\r\n1\r\n", "1\r\n"},
      {"missing numbers read as 0: a missing question asks about agent 0 twice",
       "3\r\n1\r\n1 2 1\r\n2\r\n1 2\r\n", "1\r\n2\r\n"},
      {"line-feed-only line ends: the whole file is one line", "3\n0\n1\n0 0\n", "", 0,
       lone_line_feed_warning("camps-color")},
  });
  // clang-format on
}

// The steps are n, m, the records, q and the questions, numbered 1 to 5, so a bad q is step 4 even
// when no record was read. The first row's good question 0 0 leaves no answer in the output,
// because answers are written only after the last question has been read.
TEST(CampsColor, RunTimeReport) {
  // clang-format off
  check_cases("camps-color", {
      {"malformed last question: no answer before the report", "3\r\n0\r\n2\r\n0 0\r\n1 a\r\n",
       "Runtime error 106 at 0005:0002.\r\n", 106},
      {"malformed n", "x\r\n", "Runtime error 106 at 0001:0001.\r\n", 106},
      {"malformed m", "3\r\n+\r\n", "Runtime error 106 at 0002:0001.\r\n", 106},
      {"malformed record agent", "3\r\n1\r\n1 $g 0\r\n", "Runtime error 106 at 0003:0002.\r\n", 106},
      {"malformed kind", "3\r\n1\r\n1 2 2147483648\r\n", "Runtime error 106 at 0003:0003.\r\n", 106},
      {"malformed q", "3\r\n0\r\n1.\r\n", "Runtime error 106 at 0004:0001.\r\n", 106},
  });
  // clang-format on
}

// Agents, n and the counts are 8-bit, so 255 is the highest value each can hold; these rows go up
// to that edge. The long inputs and answers are built once, in static constants.
TEST(CampsColor, PastTheTenAgentTables) {
  // 255 questions and 255 records, the most 8-bit counts give.
  static const std::string many_questions = [] {
    // Only 15 and 19 get a colour here, since the one record makes 15 the start and 19 its enemy.
    std::string text = "20\r\n1\r\n15 19 1\r\n255\r\n";
    // Even questions involve the uncoloured agent 0 and odd ones the two enemies, so a lost or
    // swapped answer shows.
    for (int question = 0; question < 255; ++question) text += question % 2 ? "15 19\r\n" : "0 15\r\n";
    return text;
  }();
  static const std::string many_answers = [] {
    std::string text;
    // The parity must stay in step with the questions above: odd ones answer 1, even ones 2.
    for (int question = 0; question < 255; ++question) text += question % 2 ? "1\r\n" : "2\r\n";
    return text;
  }();
  // An enemy path through agents 0 to 254, reached from a start (255) above n that is an enemy of
  // agent 0 and a friend of all the others, which it colours again after the path.
  static const std::string deepest = [] {
    // The second 255 is the record count: 254 from the loop and one appended after it. Change the
    // loop's bound and this number together.
    std::string text = "255\r\n255\r\n";
    for (int agent = 0; agent < 254; ++agent)
      text += std::to_string(agent) + " " + std::to_string(agent + 1) + " " + "1\r\n";
    // This record must stay last, because its first agent becomes the start. The question 254 253
    // proves the recolouring: neighbours on the path are enemies and would answer 1, but as
    // friends of the start both end in its colour and answer 0.
    return text + "255 0 1\r\n3\r\n255 0\r\n0 1\r\n254 253\r\n";
  }();
  // clang-format off
  check_cases("camps-color", {
      {"agents above 9 and n above 10", "20\r\n2\r\n15 19 1\r\n19 12 0\r\n3\r\n15 12\r\n12 19\r\n0 15\r\n",
       "1\r\n0\r\n2\r\n"},
      {"255 questions", many_questions, many_answers},
      {"agent 255 at index 256", "255\r\n1\r\n255 254 1\r\n2\r\n255 254\r\n255 0\r\n", "1\r\n0\r\n"},
      {"a path of 255 levels, then the start recolours the rest", deepest, "1\r\n1\r\n0\r\n"},
  });
  // clang-format on
}

// camps-walk end to end: one line per chain found, in depth-first order, each question answered as
// soon as it is read; the rules for agents outside 0 to n - 1; the stack check and the run-time
// report after the lines already written.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "tests/support/messages.hpp"
#include "tests/support/run_binary.hpp"

using testing_support::check_cases;
using testing_support::lone_line_feed_warning;

namespace {

// agent_count agents and a path of the given number of friend relations from agent 0, then the
// questions.
std::string path_input(int agent_count, int relations, const std::string& questions) {
  std::string text = std::to_string(agent_count) + "\r\n" + std::to_string(relations) + "\r\n";
  for (int agent = 0; agent < relations; ++agent)
    text += std::to_string(agent) + " " + std::to_string(agent + 1) + " 0\r\n";
  return text + questions;
}

// Records as typed, and how many.
struct Records {
  std::string text;
  int count = 0;
  void add(int first, int second, int kind) {
    text += std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(kind) + "\r\n";
    ++count;
  }
  // The input with the question count and the questions, as typed.
  std::string input(int agent_count, const std::string& questions) const {
    return std::to_string(agent_count) + "\r\n" + std::to_string(count) + "\r\n" + text + questions;
  }
  std::string input(int agent_count, int start, int target) const {
    return input(agent_count, "1\r\n" + std::to_string(start) + " " + std::to_string(target) + "\r\n");
  }
};

// Agent 0 a friend of agent 1, from which hangs a dead-end row of diamonds: from each entry agent
// a, the friends a + 1 and a + 3, and a + 2 an enemy of a and a friend of a + 3, the next entry.
// Gives the last diamond's exit.
int add_diamond_row(Records& records, int diamonds) {
  records.add(0, 1, 0);
  int entry = 1;
  for (int diamond = 0; diamond < diamonds; ++diamond, entry += 3) {
    records.add(entry, entry + 1, 0);
    records.add(entry + 1, entry + 3, 0);
    records.add(entry, entry + 2, 1);
    records.add(entry + 2, entry + 3, 0);
  }
  return entry;
}

// The row of diamonds; agent 0 is the enemy of the question's target, the highest agent, so the
// one chain is found after every chain into the row has failed. Out of reach, the target has no
// relation, and a path of 1400 friend relations on the agents above it hangs from agent 0 instead.
std::string diamond_row(int diamonds, bool target_out_of_reach) {
  Records records;
  const int target = add_diamond_row(records, diamonds) + 1;
  if (!target_out_of_reach) {
    records.add(0, target, 1);
    return records.input(target + 1, 0, target);
  }
  records.add(0, target + 1, 0);
  for (int agent = target + 1; agent < target + 1400; ++agent) records.add(agent, agent + 1, 0);
  return records.input(target + 1401, 0, target);
}

// The row of 14 diamonds, whose failing chains take the walk past its unchecked steps, so that it
// checks the step from agent 0 into what hangs beside the row: a path of the given number of
// relations on the agents above the row, ending in the given number of agents that have only their
// relation to the path's end. The target, the highest agent, has no relation.
std::string dead_end_then_path(int path_relations, int leaves) {
  Records records;
  const int path_start = add_diamond_row(records, 14) + 1;
  const int path_end = path_start + path_relations - 1;
  records.add(0, path_start, 0);
  for (int agent = path_start; agent < path_end; ++agent) records.add(agent, agent + 1, 0);
  for (int leaf = 1; leaf <= leaves; ++leaf) records.add(path_end, path_end + leaf, 0);
  const int target = path_end + leaves + 1;
  return records.input(target + 1, 0, target);
}

// The row of 8 diamonds, whose 8193 failing steps before the line take the walk past its unchecked
// steps, so that it turns steps in the row down; then a question from the row's last exit back to
// agent 0, which needs every relation of the row again. Its 256 chains pass each diamond by its
// friends' branch or by its enemy's, the last diamond's choice first and the friends' branch first.
std::string diamond_row_then_back() {
  Records records;
  const int exit = add_diamond_row(records, 8), target = exit + 1;
  records.add(0, target, 1);
  return records.input(target + 1, "2\r\n0 " + std::to_string(target) + "\r\n" + std::to_string(exit) + " 0\r\n");
}
std::string chains_back_through_the_row() {
  std::string lines = "1\r\n";  // the first question's one chain
  for (unsigned chain = 0; chain < 256; ++chain) lines += std::to_string(std::popcount(chain) % 2) + "\r\n";
  return lines;
}

// Agent 0 a friend of agent 1 of a clique of the given agents from 1 up (kinds by the parity of
// the agents' sum), which leads nowhere else, beside what the input adds; gives the clique's last
// agent.
int add_clique_behind_agent_0(Records& records, int agents) {
  records.add(0, 1, 0);
  for (int first = 1; first <= agents; ++first)
    for (int second = first + 1; second <= agents; ++second) records.add(first, second, (first + second) % 2);
  return agents;
}
// A path of the given number of friend relations from the agent, on agents from next up.
void add_path(Records& records, int from, int next, int relations) {
  for (int relation = 0; relation < relations; ++relation, from = next++) records.add(from, next, 0);
}
std::string question_asked(int start, int target, int times) {
  std::string text = std::to_string(times) + "\r\n";
  for (int time = 0; time < times; ++time) text += std::to_string(start) + " " + std::to_string(target) + "\r\n";
  return text;
}
std::string lines_of(const std::string& line, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += line;
  return lines;
}

// The clique of 50 agents behind agent 0, agent 0 the enemy of the target 51: every question walks
// its 4096 unchecked steps deep in the clique before the line.
std::string clique_dead_end(int questions) {
  Records records;
  add_clique_behind_agent_0(records, 50);
  records.add(0, 51, 1);
  return records.input(52, question_asked(0, 51, questions));
}
// The clique behind agent 52, which is agent 0's friend and the enemy of the target 51: the walk
// must come back to agent 52 for the line.
std::string clique_behind_the_targets_enemy(int questions) {
  Records records;
  records.add(0, 52, 0);
  records.add(52, 1, 0);
  for (int first = 1; first <= 50; ++first)
    for (int second = first + 1; second <= 50; ++second) records.add(first, second, (first + second) % 2);
  records.add(52, 51, 1);
  return records.input(53, question_asked(0, 51, questions));
}
// The clique behind agent 0 and a path of the given length from agent 0 on the agents from 52 up;
// the target, 51, has no relation, or is the path's end.
std::string clique_and_path(int path, int questions, bool target_at_the_end) {
  Records records;
  add_clique_behind_agent_0(records, 50);
  add_path(records, 0, 52, path);
  const int target = target_at_the_end ? 51 + path : 51;
  return records.input(52 + path, question_asked(0, target, questions));
}
// A clique of 5 agents behind agent 0 with a path from its agent 5: the longest chain, 0 and
// nine of the clique's relations to agent 5, then the path, fits the stack with 1311 relations.
std::string small_clique_then_path(int path) {
  Records records;
  add_clique_behind_agent_0(records, 5);
  add_path(records, 5, 7, path);
  return records.input(7 + path, 0, 6);
}

// Two cliques of friends, agents 1 to 7 and 9 to 15, hung on agent 0 by its relations to agents 1
// and 9; agent 0 a friend of the target 8 and of agent 16, which is the target's friend too.
std::string two_cliques_beside_the_target() {
  Records records;
  for (int clique : {1, 9}) {
    records.add(0, clique, 0);
    for (int first = clique; first < clique + 7; ++first)
      for (int second = first + 1; second < clique + 7; ++second) records.add(first, second, 0);
  }
  records.add(0, 8, 0);
  records.add(0, 16, 0);
  records.add(16, 8, 0);
  return records.input(17, 0, 8);
}

}  // namespace

TEST(CampsWalk, Answers) {
  // clang-format off
  check_cases("camps-walk", {
      {"through agent 1, then directly", "3\r\n3\r\n0 1 0\r\n1 2 1\r\n0 2 1\r\n1\r\n0 2\r\n", "1\r\n1\r\n"},
      {"a chain passes the start again, in depth-first order",
       "4\r\n4\r\n0 1 0\r\n1 3 0\r\n3 0 0\r\n0 2 1\r\n1\r\n0 2\r\n", "1\r\n1\r\n1\r\n"},
      {"start is its target: one line 0, though relations lead on",
       "3\r\n2\r\n0 1 1\r\n1 0 1\r\n2\r\n1 1\r\n2 2\r\n", "0\r\n0\r\n"},
      {"agents the relations don't connect write nothing", "4\r\n2\r\n0 1 1\r\n2 3 0\r\n2\r\n0 3\r\n1 0\r\n", "1\r\n"},
      {"contradicting records give both digits", "3\r\n3\r\n0 1 1\r\n1 2 1\r\n0 2 1\r\n1\r\n0 1\r\n", "1\r\n0\r\n"},
      {"kind 3 and 255 are friends, 257 enemies", "4\r\n3\r\n0 1 3\r\n1 2 255\r\n2 3 257\r\n1\r\n0 3\r\n", "1\r\n"},
      {"a later record overwrites, kind 2 and 258 remove",
       "4\r\n5\r\n0 1 1\r\n1 0 0\r\n1 2 0\r\n2 1 258\r\n0 2 1\r\n2\r\n0 1\r\n0 2\r\n", "0\r\n1\r\n"},
      {"a relation with oneself is followed once", "3\r\n2\r\n1 1 1\r\n1 2 0\r\n1\r\n1 2\r\n", "1\r\n0\r\n"},
      {"the target ends a chain: its relation with itself is never walked",
       "3\r\n2\r\n0 1 0\r\n1 1 1\r\n1\r\n0 1\r\n", "0\r\n"},
      {"relations are restored after each question",
       "3\r\n2\r\n0 1 1\r\n1 2 0\r\n3\r\n0 2\r\n2 0\r\n0 2\r\n", "1\r\n1\r\n1\r\n"},
      {"numbers of one step on several lines, rest of a line discarded",
       "3 9\r\n2 7\r\n0\r\n1\r\n1 8\r\n1 2 0\r\n1 x\r\n0\r\n2\r\n", "1\r\n"},
      {"missing numbers read as 0: the last question is 0 to 0", "3\r\n1\r\n0 1 1\r\n2\r\n0 1\r\n", "1\r\n0\r\n"},
      {"counts keep their low 16 bits", "65539\r\n65537\r\n0 2 1\r\n65537\r\n0 2\r\n", "1\r\n"},
      {"agents keep their low 16 bits", "3\r\n1\r\n65536 65538 1\r\n1\r\n0 2\r\n", "1\r\n"},
      {"line-feed-only line ends: the whole file is one line", "3\n1\n0 1 1\n1\n0 1\n", "", 0,
       lone_line_feed_warning("camps-walk")},
  });
  // clang-format on
}

TEST(CampsWalk, AgentsOutsideTheWalk) {
  // clang-format off
  check_cases("camps-walk", {
      {"a start of n or more is a friend of all n agents", "3\r\n0\r\n1\r\n5 1\r\n", "0\r\n"},
      {"its recorded entries still count", "3\r\n2\r\n5 1 1\r\n5 2 2\r\n2\r\n5 1\r\n5 2\r\n", "1\r\n"},
      {"a start outside tries the agents in ascending order, the target among them",
       "3\r\n1\r\n0 2 1\r\n1\r\n-1 2\r\n", "1\r\n0\r\n"},
      {"an agent without relations between related ones",
       "5\r\n2\r\n0 4 0\r\n4 3 1\r\n1\r\n-7 2\r\n", "0\r\n"},
      {"a start outside is never a next step", "3\r\n3\r\n7 0 0\r\n0 1 1\r\n1 7 1\r\n1\r\n0 7\r\n", ""},
      {"a target of n or more is reached only as the start", "3\r\n1\r\n0 5 0\r\n2\r\n0 5\r\n5 5\r\n", "0\r\n"},
      {"negative agents", "3\r\n1\r\n-2 -3 1\r\n2\r\n-2 -3\r\n-3 -3\r\n", "0\r\n"},
      {"n of 0 or less: no agent is a next step", "-1\r\n1\r\n0 1 0\r\n2\r\n0 1\r\n0 0\r\n", "0\r\n"},
      {"n above 105", "200\r\n3\r\n0 150 0\r\n150 199 1\r\n199 0 0\r\n1\r\n0 199\r\n", "1\r\n0\r\n"},
      {"n of 32767 and a start outside: one friend is the target", "32767\r\n0\r\n2\r\n-1 32766\r\n-1 -2\r\n", "0\r\n"},
  });
  // clang-format on
}

TEST(CampsWalk, RunTimeReport) {
  // The stack check charges 12 of the 16384 bytes per level of the walk, and 512 must stay free:
  // 1322 levels run, chains of 1321 relations.
  static const std::string longest = path_input(1400, 1321, "1\r\n0 1321\r\n");
  static const std::string too_long = path_input(1400, 1322, "2\r\n0 0\r\n0 1322\r\n");
  static const std::string thousand = path_input(1001, 1000, "1\r\n0 1000\r\n");
  static const std::string four_thousand = path_input(4001, 4000, "1\r\n4000 0\r\n");
  static const std::string outside_start = path_input(1400, 1321, "1\r\n-1 1321\r\n");
  static const std::string elsewhere_longest = path_input(1400, 1321, "1\r\n0 1399\r\n");
  static const std::string elsewhere_too_long = path_input(1400, 1322, "1\r\n0 1399\r\n");
  static const std::string elsewhere_outside = path_input(1400, 1320, "2\r\n-1 1400\r\n-1 1320\r\n");
  // The second question there: one chain from each of the 1321 agents of the path.
  static const std::string from_each_agent = [] {
    std::string lines;
    for (int agent = 0; agent < 1321; ++agent) lines += "0\r\n";
    return lines;
  }();
  static const std::string elsewhere_outside_too_long = path_input(1400, 1321, "1\r\n-1 1400\r\n");
  // A relation with oneself on the path counts among its group's relations.
  static const std::string elsewhere_with_oneself = [] {
    Records records;
    for (int agent = 0; agent < 1321; ++agent) records.add(agent, agent + 1, 0);
    records.add(5, 5, 1);
    return records.input(1400, 0, 1399);
  }();
  // clang-format off
  check_cases("camps-walk", {
      {"lines written stay in front of the report", "3\r\n1\r\n0 1 1\r\n2\r\n0 1\r\n1 x\r\n",
       "1\r\nRuntime error 106 at 0005:0002.\r\n", 106},
      {"malformed n", "3a\r\n", "Runtime error 106 at 0001:0001.\r\n", 106},
      {"malformed kind", "3\r\n1\r\n0 1 +\r\n", "Runtime error 106 at 0003:0003.\r\n", 106},
      {"malformed question count", "3\r\n0\r\n$\r\n", "Runtime error 106 at 0004:0001.\r\n", 106},
      {"malformed start", "3\r\n0\r\n1\r\n1,2\r\n", "Runtime error 106 at 0005:0001.\r\n", 106},
      {"a chain of 1000 relations runs", thousand, "0\r\n"},
      {"a chain of 1321 relations runs", longest, "0\r\n"},
      {"a chain of 1322 relations stops with 202", too_long, "0\r\nRuntime error 202 at 0006:0001.\r\n", 202},
      {"a chain of 4000 relations stops with 202", four_thousand, "Runtime error 202 at 0006:0001.\r\n", 202},
      {"a start outside 0 to n - 1 is a level of its own", outside_start, "Runtime error 202 at 0006:0001.\r\n", 202},
      {"a target elsewhere: a chain of 1321 relations writes nothing", elsewhere_longest, ""},
      {"a target elsewhere: a chain of 1322 relations still stops with 202", elsewhere_too_long,
       "Runtime error 202 at 0006:0001.\r\n", 202},
      {"a target elsewhere: 1321 relations and one with oneself stop with 202", elsewhere_with_oneself,
       "Runtime error 202 at 0006:0001.\r\n", 202},
      {"a target elsewhere, a start outside: 1320 relations write nothing; then the path's end", elsewhere_outside,
       from_each_agent},
      {"a target elsewhere, a start outside: 1321 relations stop with 202", elsewhere_outside_too_long,
       "Runtime error 202 at 0006:0001.\r\n", 202},
      {"a row of diamonds that leads nowhere, then the one chain", diamond_row(5, false), "1\r\n"},
      {"a row of diamonds, then a path too long for the stack, and the target out of reach",
       diamond_row(5, true), "Runtime error 202 at 0006:0001.\r\n", 202},
      // Once steps are checked, a step is skipped only while the chains it could lead to stay
      // within the stack: a path of 1321 relations from agent 0 reaches level 1322.
      {"checked: a dead end, then a path that fits the stack", dead_end_then_path(1321, 0), ""},
      {"checked: a dead end, then a path one relation too long", dead_end_then_path(1322, 0),
       "Runtime error 202 at 0006:0001.\r\n", 202},
      // Relations to agents with no other relation can only end a chain: one of them counts.
      {"checked: a path of 1320 relations and two last relations fits", dead_end_then_path(1320, 2), ""},
      {"checked: a path of 1321 relations and two last relations is too long", dead_end_then_path(1321, 2),
       "Runtime error 202 at 0006:0001.\r\n", 202},
      // A skipped step puts back the relation it took.
      {"checked: relations skipped in one question serve the next", diamond_row_then_back(),
       chains_back_through_the_row()},
  });
  // clang-format on
}

// Dead ends the walk enters unchecked, deep in a clique behind a bridge, with the target reached by
// another route, out of reach, or at the end of a long road.
TEST(CampsWalk, CliquesBehindABridge) {
  // clang-format off
  check_cases("camps-walk", {
      {"a clique behind agent 0, asked 100 times: the one chain each time", clique_dead_end(100),
       lines_of("1\r\n", 100)},
      {"a clique behind the target's enemy, whom the walk comes back to", clique_behind_the_targets_enemy(3),
       lines_of("1\r\n", 3)},
      {"a clique and a path that fits the stack, the target out of reach", clique_and_path(1300, 100, false), ""},
      {"a clique and a path too long for the stack", clique_and_path(1400, 1, false),
       "Runtime error 202 at 0006:0001.\r\n", 202},
      {"a clique and a road of 1300 relations to the target", clique_and_path(1300, 3, true), lines_of("0\r\n", 3)},
      {"a small clique, then a path: the longest chain fits", small_clique_then_path(1311), ""},
      {"a small clique, then a path one relation too long", small_clique_then_path(1312),
       "Runtime error 202 at 0006:0001.\r\n", 202},
      // Levels left because they cannot matter give the walk back to the level above them that is
      // known to matter, which goes on: here agent 0, whose last chain runs by agent 16.
      {"two cliques beside the target: the walk goes on above the levels it leaves", two_cliques_beside_the_target(),
       "0\r\n0\r\n"},
  });
  // clang-format on
}

// Groups with more relations than the stack allows levels, but no chain that long: every pair of
// 52 agents related (a chain leaves at least one relation at 50 of the 52 agents, each with 51),
// a grid (the same at the 96 agents of its sides), and a row of diamonds with a star of spokes
// behind it (a chain enters one spoke only). The target has no relation, so the walk writes
// nothing, and answers at once: a walk through the chains would take longer than any test.
namespace {

std::string every_pair_then_path(int agents, int path) {
  Records records;
  for (int a = 0; a < agents; ++a)
    for (int b = a + 1; b < agents; ++b) records.add(a, b, (a + b) % 2);
  for (int from = 0, step = 0; step < path; ++step, from = agents + step - 1) records.add(from, agents + step, 0);
  return records.input(agents + path + 1, 0, agents + path);
}
std::string grid(int rows, int columns) {
  Records records;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (c + 1 < columns) records.add(r * columns + c, r * columns + c + 1, 0);
      if (r + 1 < rows) records.add(r * columns + c, (r + 1) * columns + c, 0);
    }
  return records.input(rows * columns + 1, 0, rows * columns);
}
std::string diamonds_then_star(int diamonds, int spokes) {
  Records records;
  int a = 0, x = 1;
  for (int d = 0; d < diamonds; ++d, a = x + 2, x += 3) {
    records.add(a, x, 0);
    records.add(x, x + 2, 0);
    records.add(a, x + 1, 1);
    records.add(x + 1, x + 2, 0);
  }
  for (int spoke = 0; spoke < spokes; ++spoke, x += 2) {
    records.add(a, x, 0);
    records.add(x, x + 1, 0);
  }
  return records.input(x + 1, 0, x);
}

// The row of diamonds and the star behind agent 1, agent 0's friend; agent 0 the enemy of the
// target, the highest agent, tried after agent 1: the walk meets the dead end first, and its checks
// must leave it by the same bound, with the relation 0-1 taken.
std::string diamonds_then_star_behind_a_bridge(int diamonds, int spokes) {
  Records records;
  records.add(0, 1, 0);
  int a = 1, x = 2;
  for (int d = 0; d < diamonds; ++d, a = x + 2, x += 3) {
    records.add(a, x, 0);
    records.add(x, x + 2, 0);
    records.add(a, x + 1, 1);
    records.add(x + 1, x + 2, 0);
  }
  for (int spoke = 0; spoke < spokes; ++spoke, x += 2) {
    records.add(a, x, 0);
    records.add(x, x + 1, 0);
  }
  records.add(0, x, 1);
  return records.input(x + 1, 0, x);
}

}  // namespace

TEST(CampsWalk, GroupsWhoseChainsCannotPassTheStack) {
  // clang-format off
  check_cases("camps-walk", {
      {"52 agents each related: 1326 relations, no chain past 1301", every_pair_then_path(52, 0), ""},
      {"53 agents each related: a chain passes the stack", every_pair_then_path(53, 0),
       "Runtime error 202 at 0006:0001.\r\n", 202},
      {"52 agents each related and a path of 20 from the start: 1321 relations at most, which fit",
       every_pair_then_path(52, 20), ""},
      {"a grid of 26 by 27: 1351 relations, no chain past 1303", grid(26, 27), ""},
      {"20 diamonds and 1300 spokes of two: 2680 relations, no chain past 82", diamonds_then_star(20, 1300), ""},
      {"the same behind agent 0's friend, the target agent 0's enemy: the one chain", 
       diamonds_then_star_behind_a_bridge(20, 1300), "1\r\n"},
      {"30 diamonds and 3000 spokes behind agent 0's friend: the bound's allowance grows with the relations",
       diamonds_then_star_behind_a_bridge(30, 3000), "1\r\n"},
  });
  // clang-format on
}

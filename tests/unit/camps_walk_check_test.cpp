// camps-walk's checks against a plain search of the same relations: a step matters when the target
// can be reached over the relations its chain has not taken, or when its level plus R, and 1 more
// if L > 0, passes the depth limit (R the unused relations within reach, L those of them to an
// agent with no other relation); a question's walk matters when its group holds the target or
// enough relations. Then the walk itself: it checks its steps from its first question on.
#include "camps/camps_walk_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/io.hpp"

// The walk lives in the program's own file, as the fuzz target takes it; its main is left out.
#define CONSOLE_NO_MAIN
#include "camps/camps-walk.cpp"  // NOLINT(bugprone-suspicious-include)

namespace {

using camps_walk_detail::Record;
using camps_walk_detail::Relations;
using camps_walk_detail::StepCheck;
using camps_walk_detail::StepLists;
using camps_walk_detail::walk_can_matter;
using camps_walk_detail::walk_depth_limit;

constexpr std::size_t limit = walk_depth_limit;  // 1322

struct Typed {
  int first, second, kind;
};

std::vector<Record> records_of(const std::vector<Typed>& typed) {
  std::vector<Record> records;
  records.reserve(typed.size());
  for (const Typed& t : typed)
    records.push_back(
        {static_cast<std::int16_t>(t.first), static_cast<std::int16_t>(t.second), static_cast<std::uint8_t>(t.kind)});
  return records;
}

// The relations written out plainly: the last kind of each pair named, kept when it is not 2 and
// both agents are 0 to n - 1.
struct Plain {
  int agent_count;
  std::vector<std::pair<int, int>> relations;
  std::vector<int> degree;  // the relations of each agent, a relation with oneself once

  Plain(int n, const std::vector<Typed>& typed) : agent_count(n), degree(static_cast<std::size_t>(n), 0) {
    std::map<std::pair<int, int>, int> last;
    for (const Typed& t : typed) last[{std::min(t.first, t.second), std::max(t.first, t.second)}] = t.kind & 0xFF;
    for (const auto& [pair, kind] : last) {
      if (kind == 2 || pair.first < 0 || pair.second >= n) continue;
      relations.push_back(pair);
      ++degree[static_cast<std::size_t>(pair.first)];
      if (pair.first != pair.second) ++degree[static_cast<std::size_t>(pair.second)];
    }
  }
  bool in_range(int agent) const { return agent >= 0 && agent < agent_count; }
  int index_of(int a, int b) const {
    for (std::size_t r = 0; r < relations.size(); ++r)
      if (relations[r] == std::pair{std::min(a, b), std::max(a, b)}) return static_cast<int>(r);
    return -1;
  }

  // What a plain search from the agent over the relations not taken finds.
  struct Reach {
    bool target = false;
    std::size_t others = 0, to_lone_agents = 0;  // R and L
  };
  Reach search(int agent, int target, const std::vector<bool>& taken) const {
    std::vector<bool> reached(static_cast<std::size_t>(agent_count), false);
    reached[static_cast<std::size_t>(agent)] = true;
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t r = 0; r < relations.size(); ++r) {
        if (taken[r]) continue;
        const auto [a, b] = relations[r];
        const bool has_a = reached[static_cast<std::size_t>(a)], has_b = reached[static_cast<std::size_t>(b)];
        if (has_a == has_b) continue;
        reached[static_cast<std::size_t>(has_a ? b : a)] = true;
        grew = true;
      }
    }
    Reach reach;
    reach.target = in_range(target) && target != agent && reached[static_cast<std::size_t>(target)];
    for (std::size_t r = 0; r < relations.size(); ++r) {
      const auto [a, b] = relations[r];
      if (taken[r] || !reached[static_cast<std::size_t>(a)]) continue;
      const bool to_lone =
          a != b && (degree[static_cast<std::size_t>(a)] == 1 || degree[static_cast<std::size_t>(b)] == 1);
      ++(to_lone ? reach.to_lone_agents : reach.others);
    }
    return reach;
  }
  bool step_matters(int agent, int target, std::size_t depth, const std::vector<bool>& taken) const {
    const Reach reach = search(agent, target, taken);
    return reach.target || depth + reach.others + (reach.to_lone_agents > 0 ? 1 : 0) > limit;
  }
  bool walk_matters(int agent, int target, std::size_t depth) const {
    const Reach reach = search(agent, target, std::vector<bool>(relations.size(), false));
    return agent == target || reach.target || depth + reach.others + reach.to_lone_agents > limit;
  }
};

// The step check as the walk makes it: the relations of a chain taken out, the chain given as its
// agents from the question's start to the step's agent.
bool check_says(const Relations& relations, const std::vector<int>& chain, int target, std::size_t depth) {
  const StepLists& lists = relations.step_lists;
  std::vector<std::uint8_t> taken(lists.relation_count() + 1, 0);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    bool found = false;
    for (std::uint32_t s = lists.begin(chain[i - 1]); s != lists.end(chain[i - 1]); ++s)
      if (lists.steps()[s].agent == chain[i]) {
        EXPECT_FALSE(taken[lists.steps()[s].relation]) << "the chain uses a relation twice";
        taken[lists.steps()[s].relation] = 1;
        found = true;
      }
    EXPECT_TRUE(found) << "no relation from " << chain[i - 1] << " to " << chain[i];
  }
  StepCheck check(lists, taken.data());
  return check.matters(chain.back(), target, depth);
}

std::vector<bool> taken_by(const Plain& plain, const std::vector<int>& chain) {
  std::vector<bool> taken(plain.relations.size(), false);
  for (std::size_t i = 1; i < chain.size(); ++i)
    taken[static_cast<std::size_t>(plain.index_of(chain[i - 1], chain[i]))] = true;
  return taken;
}

struct StepCase {
  const char* name;
  int agent_count;
  std::vector<Typed> records;
  std::vector<int> chain;  // the question's start, ..., the agent the step enters
  int target;
  std::size_t depth;  // the level of the step's agent
  bool matters;
};

TEST(CampsWalkCheck, Steps) {
  // Agent 9, the target, stands apart unless the relations name it.
  // A path from agent 1: 1-2, 2-3, 3-4, 4-5, and agent 5 has no other relation.
  const std::vector<Typed> path = {{0, 1, 0}, {1, 2, 0}, {2, 3, 1}, {3, 4, 0}, {4, 5, 0}};
  // A ring 1-2-3-1 behind agent 0, and the target an enemy of agent 0.
  const std::vector<Typed> ring = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 1, 0}, {0, 9, 1}};
  // Agent 2 has three agents alone beside it.
  const std::vector<Typed> star = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {2, 4, 0}, {2, 5, 0}};
  const std::vector<Typed> self = {{0, 1, 0}, {1, 2, 0}, {2, 2, 1}};
  // Agent 2's relation to agent 8, outside 0 to n - 1, leads on to agent 3 only through it.
  const std::vector<Typed> outside = {{0, 1, 0}, {1, 2, 0}, {2, 8, 0}, {8, 3, 0}};
  // clang-format off
  const StepCase cases[] = {
      {"the target over an unused relation", 10, ring, {0, 1}, 2, 1, true},
      {"the target only over the chain's own relation is out of reach", 10, ring, {0, 1}, 9, 1, false},
      {"the target through the question's start again", 10, {{0, 1, 0}, {1, 2, 0}, {2, 0, 1}, {0, 9, 0}},
       {0, 1, 2}, 9, 1, true},
      {"a target outside 0 to n - 1 is never reached", 6, {{0, 1, 0}, {1, 7, 0}, {1, 2, 0}}, {0, 1}, 7, 1, false},
      // R = 3 and L = 1: the level may be 1318 at most.
      {"a path ending in an agent alone: level + R + 1 at the limit", 10, path, {0, 1}, 9, limit - 4, false},
      {"a path ending in an agent alone: one level deeper", 10, path, {0, 1}, 9, limit - 3, true},
      {"the chain's own relations count for nothing", 10, path, {0, 1, 2, 3}, 9, limit - 2, false},
      {"the chain's own relations: one level deeper", 10, path, {0, 1, 2, 3}, 9, limit - 1, true},
      // R = 3: each relation once, although the search meets it from both ends.
      {"a ring: level + R at the limit", 10, ring, {0, 1}, 9, limit - 3, false},
      {"a ring: one level deeper", 10, ring, {0, 1}, 9, limit - 2, true},
      {"several agents alone count as one", 10, star, {0, 1}, 9, limit - 2, false},
      {"several agents alone: one level deeper", 10, star, {0, 1}, 9, limit - 1, true},
      {"a relation with oneself is one relation", 10, self, {0, 1}, 9, limit - 2, false},
      {"a relation with oneself: one level deeper", 10, self, {0, 1}, 9, limit - 1, true},
      {"an agent whose other relation leads outside is alone", 4, outside, {0, 1}, 3, limit - 1, false},
      {"an agent whose other relation leads outside: one level deeper", 4, outside, {0, 1}, 3, limit, true},
      {"at the limit, nothing left is no step", 10, path, {0, 1, 2, 3, 4, 5}, 9, limit, false},
      {"at the limit, a relation left enters a level too deep", 10, ring, {0, 1}, 9, limit, true},
  };
  // clang-format on
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Plain plain(c.agent_count, c.records);
    const Relations relations(static_cast<std::int16_t>(c.agent_count), records_of(c.records));
    EXPECT_EQ(plain.step_matters(c.chain.back(), c.target, c.depth, taken_by(plain, c.chain)), c.matters);
    EXPECT_EQ(check_says(relations, c.chain, c.target, c.depth), c.matters);
  }
}

// A question's walk: its group's relations, a relation with oneself among them, against the
// levels left.
TEST(CampsWalkCheck, Questions) {
  // A path 0-1-2 with a relation 1-1, and the target 9 apart: 3 relations.
  const std::vector<Typed> path = {{0, 1, 0}, {1, 1, 1}, {1, 2, 0}};
  const Relations relations(10, records_of(path));
  EXPECT_FALSE(walk_can_matter(relations, 0, 9, limit - 3));
  EXPECT_TRUE(walk_can_matter(relations, 0, 9, limit - 2));
  EXPECT_TRUE(walk_can_matter(relations, 0, 2, 1));
  EXPECT_TRUE(walk_can_matter(relations, 9, 9, 1));
  EXPECT_FALSE(walk_can_matter(relations, 9, 0, limit));
}

// Chains long enough that the search stops before it has run out: more relations within reach than
// levels are left.
TEST(CampsWalkCheck, LongChains) {
  for (int relations_past : {1319, 1320, 1321, 1400}) {
    SCOPED_TRACE(relations_past);
    // A ring of relations_past relations on agents 1 to relations_past, entered from agent 0.
    std::vector<Typed> ring = {{0, 1, 0}};
    for (int agent = 1; agent < relations_past; ++agent) ring.push_back({agent, agent + 1, agent % 2});
    ring.push_back({relations_past, 1, 0});
    const int n = relations_past + 1;
    const Plain plain(n, ring);
    const Relations relations(static_cast<std::int16_t>(n), records_of(ring));
    for (std::size_t depth : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
      const bool expected = depth + static_cast<std::size_t>(relations_past) > limit;
      EXPECT_EQ(plain.step_matters(1, -1, depth, taken_by(plain, {0, 1})), expected);
      EXPECT_EQ(check_says(relations, {0, 1}, -1, depth), expected) << "depth " << depth;
    }
  }
}

// Small random relations, some to agents outside 0 to n - 1 and some removed or overwritten; a
// random chain the walk could hold (never through the target); the levels either side of the
// bound the plain search gives.
TEST(CampsWalkCheck, SmallRelationsAgreeWithAPlainSearch) {
  std::mt19937 random(20);
  auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  for (int trial = 0; trial < 20000; ++trial) {
    const int n = 1 + below(7);
    std::vector<Typed> typed;
    for (int record = below(11); record > 0; --record) typed.push_back({below(n + 2) - 1, below(n + 2) - 1, below(4)});
    const Plain plain(n, typed);
    const Relations relations(static_cast<std::int16_t>(n), records_of(typed));

    // Every question's walk from an agent with its group.
    for (int agent = 0; agent < n; ++agent) {
      const int target = below(n + 2) - 1;
      const Plain::Reach reach = plain.search(agent, -1, std::vector<bool>(plain.relations.size(), false));
      const std::size_t group = reach.others + reach.to_lone_agents;
      for (std::size_t depth : {limit - group, limit - group + 1}) {
        if (walk_can_matter(relations, agent, target, depth) != plain.walk_matters(agent, target, depth))
          FAIL() << "trial " << trial << ": the walk from " << agent << " to " << target << " at level " << depth;
      }
    }

    // A step: a chain of up to six relations from a random start, never into the target.
    const int target = below(n + 2) - 1;
    std::vector<int> chain = {below(n)};
    if (chain.front() == target) continue;
    std::vector<bool> taken(plain.relations.size(), false);
    for (int length = 1 + below(6); length > 0; --length) {
      std::vector<int> open;
      for (std::size_t r = 0; r < plain.relations.size(); ++r) {
        const auto [a, b] = plain.relations[r];
        if (taken[r] || (a != chain.back() && b != chain.back())) continue;
        if ((a == chain.back() ? b : a) != target) open.push_back(static_cast<int>(r));
      }
      if (open.empty()) break;
      const int r = open[static_cast<std::size_t>(below(static_cast<int>(open.size())))];
      taken[static_cast<std::size_t>(r)] = true;
      const auto [a, b] = plain.relations[static_cast<std::size_t>(r)];
      chain.push_back(a == chain.back() ? b : a);
    }
    if (chain.size() == 1) continue;  // a check always follows a step
    const Plain::Reach reach = plain.search(chain.back(), target, taken);
    const std::size_t bound = reach.others + (reach.to_lone_agents > 0 ? 1 : 0);
    for (std::size_t depth : {std::size_t{1}, limit - bound, limit - bound + 1, limit}) {
      if (depth < 1 || depth > limit) continue;
      if (check_says(relations, chain, target, depth) != plain.step_matters(chain.back(), target, depth, taken))
        FAIL() << "trial " << trial << ": the step into " << chain.back() << " to " << target << " at level " << depth;
    }
  }
}

// The walk on its own console, run from its first question on.
struct WalkRun {
  std::string out;
  std::uint64_t skipped_steps;
};
WalkRun run_walk(int n, const std::vector<Typed>& typed, int start, int target, std::uint32_t unchecked_steps) {
  console::MemorySource in("");
  console::MemorySink out;
  console::LineConsole con(in, out);
  const Relations relations(static_cast<std::int16_t>(n), records_of(typed));
  camps_walk_detail::Walker walker(con, relations, unchecked_steps);
  walker.answer(static_cast<std::int16_t>(start), static_cast<std::int16_t>(target));
  con.flush({0, 0});
  return {out.data, walker.skipped_steps()};
}

// Agent 0 a friend of agent 1, from which hangs a row of diamonds that leads nowhere (from each
// entry a, friends a + 1 and a + 3, a + 2 an enemy of a and a friend of a + 3, the next entry);
// agent 0 is the enemy of the target, the agent after the row, tried last.
std::vector<Typed> diamond_row(int diamonds) {
  std::vector<Typed> typed = {{0, 1, 0}};
  int entry = 1;
  for (int diamond = 0; diamond < diamonds; ++diamond, entry += 3) {
    typed.push_back({entry, entry + 1, 0});
    typed.push_back({entry + 1, entry + 3, 0});
    typed.push_back({entry, entry + 2, 1});
    typed.push_back({entry + 2, entry + 3, 0});
  }
  typed.push_back({0, entry + 1, 1});
  return typed;
}

TEST(CampsWalkCheck, TheFirstQuestionChecksItsSteps) {
  // With no unchecked steps the one step into the row is turned down, and nothing below it walked.
  const WalkRun at_once = run_walk(9, diamond_row(2), 0, 8, 0);
  EXPECT_EQ(at_once.out, "1\r\n");
  EXPECT_EQ(at_once.skipped_steps, 1u);
  // 8 diamonds take 8193 steps before the line, more than the 4096 unchecked ones.
  const WalkRun after_budget = run_walk(27, diamond_row(8), 0, 26, camps_walk_detail::unchecked_steps_after_line);
  EXPECT_EQ(after_budget.out, "1\r\n");
  EXPECT_GT(after_budget.skipped_steps, 0u);
  // Unchecked, the same line.
  const WalkRun unchecked = run_walk(27, diamond_row(8), 0, 26, 1 << 20);
  EXPECT_EQ(unchecked.out, "1\r\n");
  EXPECT_EQ(unchecked.skipped_steps, 0u);
}

}  // namespace

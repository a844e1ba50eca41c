// camps-walk's checks against a plain search of the same relations: a step matters when the target
// can be reached over the relations its chain has not taken, or when its level plus R, and 1 more
// if L > 0, passes the depth limit (R the unused relations within reach, L those of them to an
// agent with no other relation). The bound on the longest chain (over the bridges and the agents
// with an odd count of relations) is never below the longest chain a plain search of every chain
// finds, and is what the shapes' proofs give; with it, a question's walk matters when its group
// holds the target or a chain too long for the stack could, and a step that the count leaves open
// matters whenever a plain search finds that it does. A level's check carried on upwards, level by
// level, agrees with the plain search at each level; a first chain is the one a plain walk takes
// first, and a witness a chain to the target or the stack limit. Then the walk itself: it checks
// its steps from its first question on, leaves a dead end it entered unchecked by one search,
// follows a witness without checking each step, and keeps its checks within their share.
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

#include "camps/camps_walk_walker.hpp"
#include "console/exit.hpp"
#include "console/io.hpp"

namespace {

using camps_walk_detail::LongestChains;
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

  // What a plain search from the agent over the relations not taken finds. The agent itself, and
  // the agents of the levels below it that a check carried on upwards has passed (seeds), count
  // as agents with more than one relation.
  struct Reach {
    bool target = false;
    std::size_t others = 0, to_lone_agents = 0;  // R and L
  };
  Reach search(int agent, int target, const std::vector<bool>& taken, const std::vector<int>& seeds = {}) const {
    auto lone = [&](int a) {
      return degree[static_cast<std::size_t>(a)] == 1 && a != agent &&
             std::find(seeds.begin(), seeds.end(), a) == seeds.end();
    };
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
      const bool to_lone = a != b && (lone(a) || lone(b));
      ++(to_lone ? reach.to_lone_agents : reach.others);
    }
    return reach;
  }
  bool step_matters(int agent, int target, std::size_t depth, const std::vector<bool>& taken,
                    const std::vector<int>& seeds = {}) const {
    const Reach reach = search(agent, target, taken, seeds);
    return reach.target || depth + reach.others + (reach.to_lone_agents > 0 ? 1 : 0) > limit;
  }

  // The chain a plain walk from the agent at the given level takes first: from each agent the
  // relation not taken nor used before to the lowest agent. Whether it reaches the target or a
  // level at the limit with a relation left; the agents it steps to before that.
  bool first_chain(int agent, int target, std::size_t depth, std::vector<bool> taken, std::vector<int>& agents) const {
    agents.clear();
    for (;; ++depth) {
      int lowest = -1;
      std::size_t by = 0;
      for (std::size_t r = 0; r < relations.size(); ++r) {
        const auto [a, b] = relations[r];
        if (taken[r] || (a != agent && b != agent)) continue;
        const int other = a == agent ? b : a;
        if (lowest < 0 || other < lowest) lowest = other, by = r;
      }
      if (lowest < 0) return false;
      if (depth == limit || lowest == target) return true;
      taken[by] = true;
      agents.push_back(agent = lowest);
    }
  }
  // The most relations a chain from the agent holds, trying every chain: for a few relations.
  std::size_t longest_chain(int agent) const {
    std::vector<bool> used(relations.size(), false);
    return longest_from(agent, used);
  }
  std::size_t longest_from(int agent, std::vector<bool>& used) const {
    std::size_t longest = 0;
    for (std::size_t r = 0; r < relations.size(); ++r) {
      const auto [a, b] = relations[r];
      if (used[r] || (a != agent && b != agent)) continue;
      used[r] = true;
      longest = std::max(longest, 1 + longest_from(a == agent ? b : a, used));
      used[r] = false;
    }
    return longest;
  }
  // A question's walk matters when it holds the target or a chain longer than the levels left.
  bool walk_matters(int agent, int target, std::size_t depth) const {
    const Reach reach = search(agent, target, std::vector<bool>(relations.size(), false));
    return agent == target || reach.target || depth + longest_chain(agent) > limit;
  }
};

// The step check as the walk makes it: the relations of a chain taken out, the chain given as its
// agents from the question's start to the step's agent.
bool check_says(const Relations& relations, const std::vector<int>& chain, int target, std::size_t depth,
                bool with_bound = false) {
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
  StepCheck check(lists, taken.data(), with_bound);
  check.allow_longest_chains(~std::uint64_t{0});
  return check.matters(chain.back(), target, depth);
}

std::vector<bool> taken_by(const Plain& plain, const std::vector<int>& chain) {
  std::vector<bool> taken(plain.relations.size(), false);
  for (std::size_t i = 1; i < chain.size(); ++i)
    taken[static_cast<std::size_t>(plain.index_of(chain[i - 1], chain[i]))] = true;
  return taken;
}

// The relation between two agents of the chain, as the step lists number it.
std::uint32_t relation_between(const StepLists& lists, int from, int to) {
  for (std::uint32_t s = lists.begin(from); s != lists.end(from); ++s)
    if (lists.steps()[s].agent == to) return lists.steps()[s].relation;
  ADD_FAILURE() << "no relation from " << from << " to " << to;
  return lists.relation_count();
}

// The check of the level at the chain's last agent, at the given depth, carried on upwards while
// it finds that a level cannot matter, each level's relation put back as the walk leaves it: what
// it finds at each level, the deepest first.
std::vector<bool> check_carried_upwards(const Relations& relations, const std::vector<int>& chain, int target,
                                        std::size_t depth) {
  const StepLists& lists = relations.step_lists;
  std::vector<std::uint8_t> taken(lists.relation_count() + 1, 0);
  std::vector<std::uint32_t> came_by(chain.size(), lists.relation_count());
  for (std::size_t i = 1; i < chain.size(); ++i)
    taken[came_by[i] = relation_between(lists, chain[i - 1], chain[i])] = 1;
  StepCheck check(lists, taken.data());
  std::vector<bool> found = {check.matters(chain.back(), target, depth)};
  for (std::size_t level = chain.size() - 1; !found.back() && level > 0; --level) {
    taken[came_by[level]] = 0;
    found.push_back(check.matters_one_level_up(chain[level - 1], target, depth - (chain.size() - level)));
  }
  return found;
}
std::vector<bool> plain_upwards(const Plain& plain, const std::vector<int>& chain, int target, std::size_t depth) {
  std::vector<bool> taken = taken_by(plain, chain);
  std::vector<int> seeds;
  std::vector<bool> found = {plain.step_matters(chain.back(), target, depth, taken)};
  for (std::size_t level = chain.size() - 1; !found.back() && level > 0; --level) {
    seeds.push_back(chain[level]);
    taken[static_cast<std::size_t>(plain.index_of(chain[level - 1], chain[level]))] = false;
    found.push_back(plain.step_matters(chain[level - 1], target, depth - (chain.size() - level), taken, seeds));
  }
  return found;
}

// The first chain below the step into the chain's last agent, at the given depth, as the check
// follows it: whether it matters, and the agents of the steps it wrote down.
bool first_chain_says(const Relations& relations, const std::vector<int>& chain, int target, std::size_t depth,
                      std::vector<int>& agents) {
  const StepLists& lists = relations.step_lists;
  std::vector<std::uint8_t> taken(lists.relation_count() + 1, 0);
  for (std::size_t i = 1; i < chain.size(); ++i) taken[relation_between(lists, chain[i - 1], chain[i])] = 1;
  StepCheck check(lists, taken.data());
  constexpr std::uint32_t unwritten = ~std::uint32_t{0};
  std::vector<std::uint32_t> steps(limit, unwritten);
  const bool matters = check.first_chain_matters(chain.back(), target, depth, steps.data());
  agents.clear();
  for (std::size_t level = 0; matters && level + depth < limit && steps[level] != unwritten; ++level)
    agents.push_back(lists.steps()[steps[level]].agent);
  return matters;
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

// The witness of a step that matters, as the walk records it: the agents of its steps.
bool witness_says(const Relations& relations, const std::vector<int>& chain, int target, std::size_t depth,
                  std::vector<int>& agents) {
  const StepLists& lists = relations.step_lists;
  std::vector<std::uint8_t> taken(lists.relation_count() + 1, 0);
  for (std::size_t i = 1; i < chain.size(); ++i) taken[relation_between(lists, chain[i - 1], chain[i])] = 1;
  StepCheck check(lists, taken.data());
  agents.clear();
  if (!check.matters(chain.back(), target, depth)) return false;
  constexpr std::uint32_t unwritten = ~std::uint32_t{0};
  std::vector<std::uint32_t> steps(limit, unwritten);
  if (!check.witness(chain.back(), target, depth, steps.data())) return false;
  for (std::size_t level = 0; level + depth < limit && steps[level] != unwritten; ++level)
    agents.push_back(lists.steps()[steps[level]].agent);
  return true;
}

// Whether the agents are a chain from the agent over relations neither taken nor used twice, which
// meets the target only at its end.
bool is_a_chain(const Plain& plain, int agent, const std::vector<int>& agents, int target, std::vector<bool> taken) {
  for (std::size_t i = 0; i < agents.size(); ++i) {
    const int r = plain.index_of(agent, agents[i]);
    if (r < 0 || taken[static_cast<std::size_t>(r)] || (agents[i] == target && i + 1 != agents.size())) return false;
    taken[static_cast<std::size_t>(r)] = true;
    agent = agents[i];
  }
  return true;
}

struct UpwardCase {
  const char* name;
  int agent_count;
  std::vector<Typed> records;
  std::vector<int> chain;  // the question's start, ..., the agent of the deepest level
  int target;
  std::size_t depth;        // of the deepest level
  std::vector<bool> found;  // whether each level can matter, the deepest first, up to the first that can
};

// A level's check carried on upwards as the walk leaves the levels that cannot matter: the
// relations within reach grow by the relation put back and by what the level above reaches
// besides, and the levels left shrink by one each time.
TEST(CampsWalkCheck, LevelsCarriedUpwards) {
  // A clique of agents 1 to 4 behind agent 0, the target 9 an enemy of agent 0; the chain has gone
  // round 1, 2, 3 and back to 1, leaving 1-4, 2-4 and 3-4: R = 3, and one more on each level up.
  const std::vector<Typed> clique = {{0, 1, 0}, {1, 2, 0}, {1, 3, 1}, {1, 4, 0},
                                     {2, 3, 0}, {2, 4, 1}, {3, 4, 0}, {0, 9, 1}};
  // A ring 1-2-3-1 behind agent 0, and beside it from agent 0 a path 0-6-7-8 that ends in an agent
  // alone: at agent 0 the ring's 3 relations, 0-1, 0-6 and 6-7 make R = 6, and L > 0.
  const std::vector<Typed> ring_and_path = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 1, 0},
                                            {0, 6, 0}, {6, 7, 0}, {7, 8, 0}};
  // The ring behind agent 5, which the search reaches only once the walk is back at agent 5: the
  // target is an enemy of agent 5.
  const std::vector<Typed> ring_then_target = {{0, 5, 0}, {5, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 1, 1}, {5, 9, 1}};
  // A relation with oneself between two levels of agent 1, and agent 3 alone at the end: every
  // level has R + 1 = 4 - (its distance from agent 0).
  const std::vector<Typed> self = {{0, 1, 0}, {1, 1, 1}, {1, 2, 0}, {2, 3, 0}};
  // Agent 1 has only the relation the chain came by; agent 0 another path 0-2-3, 3 alone.
  const std::vector<Typed> alone = {{0, 1, 0}, {0, 2, 0}, {2, 3, 0}};
  const bool no = false, yes = true;
  // clang-format off
  const UpwardCase cases[] = {
      {"a clique: every level up to agent 0, which reaches the target", 10, clique, {0, 1, 2, 3, 1}, 9, 5,
       {no, no, no, no, yes}},
      {"a clique: the bound as it was at every level, at the limit", 10, clique, {0, 1, 2, 3, 1}, 9, limit - 3,
       {no, no, no, no, yes}},
      {"a clique: one level deeper", 10, clique, {0, 1, 2, 3, 1}, 9, limit - 2, {yes}},
      {"a path the level above reaches besides: level + R + 1 at the limit", 10, ring_and_path, {0, 1, 2, 3}, 9,
       limit - 4, {no, no, no, no}},
      {"a path the level above reaches besides: one level deeper", 10, ring_and_path, {0, 1, 2, 3}, 9, limit - 3,
       {no, no, no, yes}},
      {"the target beside an agent the search had not reached", 10, ring_then_target, {0, 5, 1, 2, 3}, 9, 5,
       {no, no, no, yes}},
      {"a relation with oneself put back counts as one", 10, self, {0, 1, 1, 2}, 9, limit - 1, {no, no, no, no}},
      {"a relation with oneself put back: one level deeper", 10, self, {0, 1, 1, 2}, 9, limit, {yes}},
      {"an agent alone at a level counts as reached", 10, alone, {0, 1}, 9, limit - 2, {no, no}},
      {"an agent alone at a level: one level deeper", 10, alone, {0, 1}, 9, limit - 1, {no, yes}},
  };
  // clang-format on
  for (const UpwardCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Plain plain(c.agent_count, c.records);
    const Relations relations(static_cast<std::int16_t>(c.agent_count), records_of(c.records));
    EXPECT_EQ(plain_upwards(plain, c.chain, c.target, c.depth), c.found);
    EXPECT_EQ(check_carried_upwards(relations, c.chain, c.target, c.depth), c.found);
  }
}

struct ChainCase {
  const char* name;
  int agent_count;
  std::vector<Typed> records;
  std::vector<int> chain;  // the question's start, ..., the agent the step enters
  int target;
  std::size_t depth;  // the level of the step's agent
  bool matters;
  std::vector<int> agents;  // the steps of the first chain below, when it matters
};

// The first chain below a step, as the walk will take it: the lowest agent first over a relation
// neither the walk's chain nor this one holds; it matters when it reaches the target or the limit.
TEST(CampsWalkCheck, FirstChains) {
  const std::vector<Typed> path = {{0, 1, 0}, {1, 2, 0}, {2, 3, 1}, {3, 4, 0}, {4, 5, 0}, {5, 6, 0}};
  // From agent 2 the lowest agent, 3, leads nowhere; the target 9 is the higher one.
  const std::vector<Typed> fork = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {2, 9, 1}};
  const std::vector<Typed> straight = {{0, 1, 0}, {1, 2, 0}, {2, 9, 1}};
  // Round the ring 1-2-3-1 and on from agent 1 to agent 4, which is the target's friend.
  const std::vector<Typed> ring = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 1, 0}, {1, 4, 0}, {4, 9, 0}};
  // Agent 1 has been round two or three triangles (1-2-3, 1-4-5, 1-6-7), whose relations come
  // first in its list: past two, the chain goes on round the third, past three on to 10 and 11.
  const std::vector<Typed> fan = {{1, 2, 0}, {2, 3, 0}, {3, 1, 0}, {1, 4, 0},  {4, 5, 0},  {5, 1, 0},
                                  {1, 6, 0}, {6, 7, 0}, {7, 1, 0}, {1, 10, 0}, {10, 11, 0}};
  // clang-format off
  const ChainCase cases[] = {
      {"a path down to a level at the limit with a relation left", 10, path, {0, 1}, 9, limit - 4, true,
       {2, 3, 4, 5}},
      {"a path one level short of the limit ends", 10, path, {0, 1}, 9, limit - 5, false, {}},
      {"the lowest agent first: a chain past the target that leads nowhere", 10, fork, {0, 1}, 9, 2, false, {}},
      {"a chain to the target", 10, straight, {0, 1}, 9, 2, true, {2}},
      {"round a ring, over no relation twice, and on to the target", 10, ring, {0, 1}, 9, 2, true, {2, 3, 1, 4}},
      {"past two triangles, four entries a level are enough", 12, fan, {1, 2, 3, 1, 4, 5, 1}, 9, limit - 1, true,
       {6}},
      {"past three triangles, more than four entries a level: no answer", 12, fan, {1, 2, 3, 1, 4, 5, 1, 6, 7, 1}, 9,
       limit - 1, false, {}},
  };
  // clang-format on
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Plain plain(c.agent_count, c.records);
    const Relations relations(static_cast<std::int16_t>(c.agent_count), records_of(c.records));
    std::vector<int> agents;
    EXPECT_EQ(first_chain_says(relations, c.chain, c.target, c.depth, agents), c.matters);
    EXPECT_EQ(agents, c.agents);
    // The plain walk's first chain: the same, but where the check gives up.
    if (c.matters) {
      EXPECT_TRUE(plain.first_chain(c.chain.back(), c.target, c.depth, taken_by(plain, c.chain), agents));
      EXPECT_EQ(agents, c.agents);
    }
  }
}

// A question's walk: its group's relations, a relation with oneself among them, against the
// levels left.
TEST(CampsWalkCheck, Questions) {
  // A path 0-1-2 with a relation 1-1, and the target 9 apart: 3 relations.
  const std::vector<Typed> path = {{0, 1, 0}, {1, 1, 1}, {1, 2, 0}};
  const Relations relations(10, records_of(path));
  LongestChains chains(relations.step_lists);
  EXPECT_FALSE(walk_can_matter(relations, chains, 0, 9, limit - 3));
  EXPECT_TRUE(walk_can_matter(relations, chains, 0, 9, limit - 2));
  EXPECT_TRUE(walk_can_matter(relations, chains, 0, 2, 1));
  EXPECT_TRUE(walk_can_matter(relations, chains, 9, 9, 1));
  EXPECT_FALSE(walk_can_matter(relations, chains, 9, 0, limit));
}

// Shapes for the bound on a chain's relations, from the given agent: the bound that LongestChains
// gives and, where a plain search can try every chain, the longest chain there is. Among them the
// three groups whose chains are too many to try and whose relations alone would let a chain pass
// the stack: every pair of 52 agents related, a grid, a row of diamonds ending in a star.
struct ChainShape {
  const char* name;
  int agent_count;
  std::vector<Typed> records;
  int from;
  std::size_t bound;
  bool plain = true;  // the plain search tries every chain
};

std::vector<Typed> every_pair(int first, int last) {
  std::vector<Typed> records;
  for (int a = first; a <= last; ++a)
    for (int b = a + 1; b <= last; ++b) records.push_back({a, b, (a + b) % 2});
  return records;
}
std::vector<Typed> grid(int rows, int columns) {
  std::vector<Typed> records;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (c + 1 < columns) records.push_back({r * columns + c, r * columns + c + 1, 0});
      if (r + 1 < rows) records.push_back({r * columns + c, (r + 1) * columns + c, 0});
    }
  return records;
}
// A row of diamonds from agent 0, then spokes of the given relations each from the row's end;
// gives the agents used through agent_count.
std::vector<Typed> diamonds_then_star(int diamonds, int spokes, int spoke_relations, int& agent_count) {
  std::vector<Typed> records;
  int a = 0, x = 1;
  for (int d = 0; d < diamonds; ++d, a = x + 2, x += 3)
    for (Typed t : std::vector<Typed>{{a, x, 0}, {x, x + 2, 0}, {a, x + 1, 1}, {x + 1, x + 2, 0}}) records.push_back(t);
  for (int spoke = 0; spoke < spokes; ++spoke) {
    for (int step = 0, from = a; step < spoke_relations; ++step, from = x++) records.push_back({from, x, 0});
  }
  agent_count = x;
  return records;
}

TEST(CampsWalkCheck, LongestChains) {
  int star_agents = 0, deep_star_agents = 0, small_star_agents = 0;
  const std::vector<Typed> star = diamonds_then_star(20, 1300, 2, star_agents);
  const std::vector<Typed> deep_star = diamonds_then_star(20, 1300, 3, deep_star_agents);
  const std::vector<Typed> small_star = diamonds_then_star(2, 3, 2, small_star_agents);
  // clang-format off
  const ChainShape shapes[] = {
      {"no relation", 3, {}, 1, 0},
      {"a path, from its end", 4, {{0, 1, 0}, {1, 2, 1}, {2, 3, 0}}, 0, 3},
      {"a path, from its middle: the longer side", 5, {{0, 1, 0}, {1, 2, 1}, {2, 3, 0}, {3, 4, 0}}, 1, 3},
      {"a relation with oneself counts, two ends at one agent", 3, {{0, 1, 0}, {1, 1, 1}, {1, 2, 0}}, 0, 3},
      {"a ring: every relation", 4, {{0, 1, 0}, {1, 2, 0}, {2, 3, 1}, {3, 0, 0}}, 2, 4},
      {"four agents each related: four odd agents leave one relation", 4, every_pair(0, 3), 0, 5},
      {"five agents each related: every relation", 5, every_pair(0, 4), 3, 10},
      {"two rings joined by a bridge: both and the bridge", 6,
       {{0, 1, 0}, {1, 2, 0}, {2, 0, 1}, {2, 3, 0}, {3, 4, 0}, {4, 5, 0}, {5, 3, 0}}, 0, 7},
      {"a star of three leaves: one spoke in, one out", 4, {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, 1, 2},
      {"a ring with two paths hanging, from the shorter: the ring, the longer one (a chain holds 6)", 8,
       {{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {0, 3, 0}, {3, 4, 0}, {1, 5, 0}, {5, 6, 0}, {6, 7, 0}}, 3, 1 + 3 + 3},
      {"a small row of diamonds and a star", small_star_agents, small_star, 0, 8 + 2},
      {"52 agents each related: 1326 relations, 52 odd agents leave 25", 52, every_pair(0, 51), 0, 1301, false},
      {"a 26 x 27 grid: 1351 relations, 98 odd agents on its sides leave 48", 26 * 27, grid(26, 27), 0, 1303, false},
      {"20 diamonds, then 1300 spokes of two relations: the diamonds and one spoke", star_agents, star, 0, 82,
       false},
      {"the same with spokes of three", deep_star_agents, deep_star, 0, 83, false},
  };
  // clang-format on
  for (const ChainShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const Relations relations(static_cast<std::int16_t>(shape.agent_count), records_of(shape.records));
    LongestChains chains(relations.step_lists);
    EXPECT_EQ(chains.most_from(shape.from), shape.bound);
    if (shape.plain) {
      EXPECT_GE(shape.bound, Plain(shape.agent_count, shape.records).longest_chain(shape.from));
    }
  }
  // The bound is reached where a chain holds both rings and the bridge: from the bridge's end.
  EXPECT_EQ(Plain(6, {{0, 1, 0}, {1, 2, 0}, {2, 0, 1}, {2, 3, 0}, {3, 4, 0}, {4, 5, 0}, {5, 3, 0}}).longest_chain(2),
            7u);
}

// The bound on small random relations, from every agent and in any order of the agents asked:
// never below the longest chain a plain search finds.
TEST(CampsWalkCheck, LongestChainsNeverBelowAPlainSearch) {
  std::mt19937 random(28);
  auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  std::size_t tight = 0, agents_asked = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = 1 + below(9);
    std::vector<Typed> typed;
    for (int record = below(13); record > 0; --record) typed.push_back({below(n + 2) - 1, below(n + 2) - 1, below(4)});
    const Plain plain(n, typed);
    const Relations relations(static_cast<std::int16_t>(n), records_of(typed));
    LongestChains chains(relations.step_lists);
    for (int k = 0; k < n; ++k) {
      const int agent = trial % 2 ? k : n - 1 - k;
      const std::size_t longest = plain.longest_chain(agent), bound = chains.most_from(agent);
      if (bound < longest || bound > plain.relations.size())
        FAIL() << "trial " << trial << ": from " << agent << " the bound " << bound << ", a chain of " << longest;
      tight += bound == longest;
      ++agents_asked;
    }
  }
  EXPECT_GT(tight * 10, agents_asked * 9);  // and seldom above it on shapes this small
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

    // Every question's walk from an agent with its group: it matters when a plain search finds
    // that it does, and only when its group's relations would let it.
    LongestChains chains(relations.step_lists);
    for (int agent = 0; agent < n; ++agent) {
      const int target = below(n + 2) - 1;
      const Plain::Reach reach = plain.search(agent, target, std::vector<bool>(plain.relations.size(), false));
      const std::size_t group = reach.others + reach.to_lone_agents, longest = plain.longest_chain(agent);
      for (std::size_t depth : {limit - group, limit - group + 1, limit - longest, limit - longest + 1}) {
        const bool matters = walk_can_matter(relations, chains, agent, target, depth);
        const bool may = agent == target || reach.target || depth + group > limit;
        if (matters != plain.walk_matters(agent, target, depth) && !(matters && may))
          FAIL() << "trial " << trial << ": the walk from " << agent << " to " << target << " at level " << depth;
        if (matters && !may) FAIL() << "trial " << trial << ": the walk from " << agent << " past its relations";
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

    // The chain's last agent as a level, its check carried on upwards, at levels either side of
    // the bound there and with the question's own level at 1.
    for (std::size_t depth : {chain.size(), limit - bound, limit - bound + 1, limit}) {
      if (depth < chain.size() || depth > limit) continue;
      if (check_carried_upwards(relations, chain, target, depth) != plain_upwards(plain, chain, target, depth))
        FAIL() << "trial " << trial << ": the levels up from " << chain.back() << " to " << target
               << ", the deepest at " << depth;
    }

    // A step whose search meets the target has the route it met it by as its witness: a chain to
    // the target, or to the last level the stack allows.
    for (std::size_t depth : {std::size_t{2}, limit - 2}) {
      std::vector<int> agents;
      const bool has_witness = witness_says(relations, chain, target, depth, agents);
      if (reach.target && !(has_witness && is_a_chain(plain, chain.back(), agents, target, taken) && !agents.empty() &&
                            (agents.back() == target || depth + agents.size() == limit)))
        FAIL() << "trial " << trial << ": the witness below " << chain.back() << " to " << target << " at level "
               << depth;
    }

    // The first chain below the step: at level 2, where nothing cuts it short, as the plain walk
    // takes it; near the limit, if the check finds that it matters, so does the plain walk.
    for (std::size_t depth : {std::size_t{2}, limit - 3, limit}) {
      std::vector<int> agents, plain_agents;
      const bool matters = first_chain_says(relations, chain, target, depth, agents);
      const bool plain_matters = plain.first_chain(chain.back(), target, depth, taken, plain_agents);
      if (!(matters ? plain_matters && agents == plain_agents : depth != 2 || !plain_matters))
        FAIL() << "trial " << trial << ": the first chain below " << chain.back() << " to " << target << " at level "
               << depth;
    }
  }
}

// The step check that tries LongestChains' bound where the relations within reach are too many for
// their count: on small random relations and chains, it finds that a step matters whenever a plain
// search of every chain below it finds the target or a chain past the stack, and only where the
// count alone would; and it settles some steps that the count does not.
TEST(CampsWalkCheck, StepsWithTheBoundNeverBelowAPlainSearch) {
  std::mt19937 random(29);
  auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  std::size_t settled_beyond_the_count = 0;
  for (int trial = 0; trial < 6000; ++trial) {
    const int n = 2 + below(7);
    std::vector<Typed> typed;
    for (int record = below(13); record > 0; --record) typed.push_back({below(n + 2) - 1, below(n + 2) - 1, below(4)});
    const Plain plain(n, typed);
    const Relations relations(static_cast<std::int16_t>(n), records_of(typed));
    const int target = below(n + 2) - 1;
    std::vector<int> chain = {below(n)};
    if (chain.front() == target) continue;
    std::vector<bool> taken(plain.relations.size(), false);
    for (int length = 1 + below(4); length > 0; --length) {
      std::vector<std::size_t> open;
      for (std::size_t r = 0; r < plain.relations.size(); ++r) {
        const auto [a, b] = plain.relations[r];
        if (!taken[r] && (a == chain.back() || b == chain.back()) && (a == chain.back() ? b : a) != target)
          open.push_back(r);
      }
      if (open.empty()) break;
      const std::size_t r = open[static_cast<std::size_t>(below(static_cast<int>(open.size())))];
      taken[r] = true;
      chain.push_back(plain.relations[r].first == chain.back() ? plain.relations[r].second : plain.relations[r].first);
    }
    if (chain.size() == 1) continue;
    const Plain::Reach reach = plain.search(chain.back(), target, taken);
    std::vector<bool> used = taken;
    const std::size_t longest = plain.longest_from(chain.back(), used);
    const std::size_t count_bound = reach.others + (reach.to_lone_agents > 0 ? 1 : 0);
    for (std::size_t depth :
         {std::size_t{1}, limit - longest, limit - longest + 1, limit - count_bound, limit - count_bound + 1, limit}) {
      if (depth < 1 || depth > limit) continue;
      const bool exact = reach.target || depth + longest > limit;
      const bool by_count = plain.step_matters(chain.back(), target, depth, taken);
      const bool with_bound = check_says(relations, chain, target, depth, true);
      if ((exact && !with_bound) || (with_bound && !by_count))
        FAIL() << "trial " << trial << ": the step into " << chain.back() << " to " << target << " at level " << depth;
      settled_beyond_the_count += by_count && !with_bound;
    }
  }
  EXPECT_GT(settled_beyond_the_count, 0u);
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

// The same question asked again and again, with the 4096 unchecked steps; what the checks cost.
struct CheckedRun {
  std::string out;
  int status = 0;
  std::uint64_t left_levels = 0, entries_checked = 0, check_allowance = 0;
};
CheckedRun run_questions(int n, const std::vector<Typed>& typed, int start, int target, int questions,
                         std::uint32_t unchecked_steps = camps_walk_detail::unchecked_steps_after_line) {
  console::MemorySource in("");
  console::MemorySink out;
  console::LineConsole con(in, out);
  const Relations relations(static_cast<std::int16_t>(n), records_of(typed));
  camps_walk_detail::Walker walker(con, relations, unchecked_steps);
  CheckedRun run;
  try {
    for (int question = 0; question < questions; ++question)
      walker.answer(static_cast<std::int16_t>(start), static_cast<std::int16_t>(target));
    con.flush({0, 0});
  } catch (const console::ProgramExit& exit) {
    run.status = exit.status;
  }
  run.out = out.data;
  run.left_levels = walker.left_levels();
  run.entries_checked = walker.entries_checked();
  run.check_allowance = walker.check_allowance();
  return run;
}

// Agent 0 a friend of agent 1 of a clique of the given agents from 1 up, which leads nowhere else.
std::vector<Typed> clique_behind_agent_0(int agents) {
  std::vector<Typed> typed = {{0, 1, 0}};
  for (int first = 1; first <= agents; ++first)
    for (int second = first + 1; second <= agents; ++second) typed.push_back({first, second, (first + second) % 2});
  return typed;
}
std::string lines_of(const std::string& line, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += line;
  return lines;
}

// The walk takes its unchecked steps deep in the clique; then the check of the level it stands at
// finds that it cannot matter, and carried on upwards, that neither can any level up to agent 1:
// one search of the clique for all of them, not one for each step the levels have left.
TEST(CampsWalkCheck, ACliqueBehindABridgeIsLeftByOneSearch) {
  constexpr int agents = 40, relation_ends = agents * (agents - 1), questions = 20;
  std::vector<Typed> typed = clique_behind_agent_0(agents);
  typed.push_back({0, agents + 1, 1});  // the target, tried after the clique
  const CheckedRun reachable = run_questions(agents + 2, typed, 0, agents + 1, questions);
  EXPECT_EQ(reachable.out, lines_of("1\r\n", questions));
  EXPECT_GT(reachable.left_levels, std::uint64_t{questions} * 100);
  EXPECT_LT(reachable.entries_checked, std::uint64_t{questions} * 2 * relation_ends);

  // Out of reach: a path of 1300 relations from agent 0 keeps the question's walk from being
  // skipped whole; it fits the stack, and the check of the step into it finds so.
  typed.pop_back();
  for (int agent = agents + 2; agent < agents + 2 + 1300; ++agent)
    typed.push_back({agent == agents + 2 ? 0 : agent - 1, agent, 0});
  const CheckedRun out_of_reach = run_questions(agents + 2 + 1300, typed, 0, agents + 1, questions);
  EXPECT_EQ(out_of_reach.out, "");
  EXPECT_EQ(out_of_reach.status, 0);
  EXPECT_LT(out_of_reach.entries_checked, std::uint64_t{questions} * 2 * (relation_ends + 2 * 1300));
}

// A path from agent 0 longer than the stack allows, after a row of diamonds that takes the walk
// past its unchecked steps: the check of the step into the path follows its first chain down to
// the limit, and the walk takes that chain without checking each step, which would look at up to
// 2 * 1322 ends each time. Or a road of 1300 relations to the target: the first chain reaches it.
TEST(CampsWalkCheck, AFirstChainIsTakenWithoutChecks) {
  std::vector<Typed> typed = diamond_row(14);
  typed.pop_back();  // the target has no relation
  const int row_end = 1 + 3 * 14, path_start = row_end + 2;
  for (int agent = path_start; agent < path_start + 1400; ++agent)
    typed.push_back({agent == path_start ? 0 : agent - 1, agent, 0});
  const CheckedRun past_the_stack = run_questions(path_start + 1400, typed, 0, row_end + 1, 1);
  EXPECT_EQ(past_the_stack.status, 202);
  EXPECT_EQ(past_the_stack.out, "Runtime error 202 at 0006:0001.\r\n");
  EXPECT_LT(past_the_stack.entries_checked, std::uint64_t{16} * 1322);  // with one try of the bound

  typed.resize(typed.size() - 100);  // 1300 relations, the last to the target
  const CheckedRun road = run_questions(path_start + 1300, typed, 0, path_start + 1299, 3);
  EXPECT_EQ(road.out, lines_of("0\r\n", 3));
  EXPECT_LT(road.entries_checked, std::uint64_t{3} * 10 * 1322);
}

// A path of 300 agents from agent 0, each with a leaf after it, then a clique of 12 and a path of
// 1000 relations from the path's last agent. The walk goes down the path unchecked and spends its
// unchecked steps in the clique; leaving it, it finds that the path's last agent can matter (the
// long path is more than its levels left) but that the long path's own step cannot (it fits), and
// so it need not check the 300 levels above again: each level above one that can matter can too,
// and their leaves cost a check each.
TEST(CampsWalkCheck, ALevelThatCanMatterSparesTheLevelsAboveIt) {
  constexpr int path = 300, clique = path + 1, long_path = clique + 12, leaves = 2000;
  std::vector<Typed> typed;
  typed.reserve(std::size_t{4} * path);
  for (int agent = 0; agent < path; ++agent) typed.push_back({agent, agent + 1, 0});
  for (int agent = 1; agent < path; ++agent) typed.push_back({agent, leaves + agent, 1});
  typed.push_back({path, clique, 0});
  for (int first = clique; first < long_path; ++first)
    for (int second = first + 1; second < long_path; ++second) typed.push_back({first, second, (first + second) % 2});
  typed.push_back({path, long_path, 0});
  for (int agent = long_path; agent < long_path + 999; ++agent) typed.push_back({agent, agent + 1, 0});
  const CheckedRun run = run_questions(leaves + path + 1, typed, 0, leaves + path, 1);  // the target has no relation
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_LT(run.entries_checked, std::uint64_t{20} * 1322);
}

// From the far end of a path of 1300 relations back to agent 0, the target's enemy, every step
// checked: the first check meets the target at the path's other end, and the route it met it by is
// the witness the walk follows, each step without a search of the path left.
TEST(CampsWalkCheck, TheRouteToTheTargetIsAWitness) {
  constexpr int path = 1300;
  std::vector<Typed> typed;
  typed.reserve(path + 1);
  for (int agent = 0; agent < path; ++agent) typed.push_back({agent, agent + 1, 0});
  typed.push_back({0, path + 1, 1});
  const CheckedRun run = run_questions(path + 2, typed, path, path + 1, 2, 0);
  EXPECT_EQ(run.out, lines_of("1\r\n", 2));
  EXPECT_LT(run.entries_checked, std::uint64_t{2} * 6 * path);  // the question's level and its first step

  // The same road from agent 2000 to the target 3301, each of its agents with a leaf of a lower
  // number, which the walk tries first: the first chain below each step ends at a leaf, but the
  // route is the witness still.
  std::vector<Typed> leafy;
  leafy.reserve(2 * path + 1);
  for (int agent = 2000; agent < 2000 + path; ++agent) {
    leafy.push_back({agent, agent + 1, 0});
    leafy.push_back({agent, agent - 1999, 0});
  }
  leafy.push_back({2000 + path, 2001 + path, 1});
  const CheckedRun leafy_run = run_questions(2002 + path, leafy, 2000, 2001 + path, 2, 0);
  EXPECT_EQ(leafy_run.out, lines_of("1\r\n", 2));
  EXPECT_LT(leafy_run.entries_checked, std::uint64_t{2} * 12 * path);
}

}  // namespace

// What the checks cost stays within the share of the walk they are allowed, one check more at most,
// on shapes where they skip much and where they skip little: cliques behind a bridge, rows of
// diamonds, paths too long for the stack beside them, each asked several times.
TEST(CampsWalkCheck, ChecksCostAShareOfTheWalk) {
  struct Shape {
    const char* name;
    int agent_count;
    std::vector<Typed> records;
    int target, questions, status;
  };
  std::vector<Typed> clique = clique_behind_agent_0(30);
  clique.push_back({0, 31, 1});
  std::vector<Typed> clique_and_path = clique_behind_agent_0(30);
  for (int agent = 32; agent < 32 + 1400; ++agent) clique_and_path.push_back({agent == 32 ? 0 : agent - 1, agent, 0});
  std::vector<Typed> diamonds = diamond_row(12);
  diamonds.push_back({0, 38, 1});
  // Where checks skip little and each meets more relations than levels are left: a ring of 1300
  // relations through agent 0 (agents 0 and 22 to 1320), with a path of 30 and a clique of 20
  // behind a bridge at its far side, agent 671, where the clique spends the unchecked steps. The
  // bound on the longest chain allows the whole ring, then the clique, so the question's walk is
  // not skipped; but a chain that takes the ring's far side comes back to 0 with nothing left, so
  // none holds more than 650 of the ring's relations and one branch.
  std::vector<Typed> ring = clique_behind_agent_0(20);
  ring.front() = {671, 1, 0};
  for (int agent = 22; agent <= 1320; ++agent) ring.push_back({agent == 22 ? 0 : agent - 1, agent, 0});
  ring.push_back({1320, 0, 0});
  for (int agent = 1321; agent <= 1350; ++agent) ring.push_back({agent == 1321 ? 671 : agent - 1, agent, 0});
  const Shape shapes[] = {
      {"a ring, and a path and a clique at its far side, the target out of reach", 1352, ring, 1351, 2, 0},
      {"a clique behind a bridge, the target beside it", 32, clique, 31, 30, 0},
      {"a clique and a path too long for the stack", 32 + 1400, clique_and_path, 31, 1, 202},
      {"a row of diamonds, the target beside it", 39, diamonds, 38, 30, 0},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    for (std::uint32_t unchecked : {0u, 100u, camps_walk_detail::unchecked_steps_after_line}) {
      const CheckedRun run =
          run_questions(shape.agent_count, shape.records, 0, shape.target, shape.questions, unchecked);
      EXPECT_EQ(run.status, shape.status);
      // The searches and the bound on the longest chain each within the allowance (the bound with
      // more at first), and one check more: a search of up to 2 * 1322 ends, and the bound's few passes over what it
      // reaches.
      const std::uint64_t one_check =
          2 * limit + 10 * shape.records.size() + static_cast<std::uint64_t>(shape.agent_count);
      EXPECT_LE(run.entries_checked, 2 * (run.check_allowance + one_check) +
                                         camps_walk_detail::check_share.bound_at_first +
                                         camps_walk_detail::check_share.bound_per_relation * shape.records.size());
    }
  }
}

// camps-walk's checks of whether a walk can matter, that is write a line or stop the program at the
// stack limit: once for a whole question's walk from its group of agents, and for a single step of
// the walk, with the relations its chain has taken out. A walk that cannot matter is skipped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "camps/camps_walk_relations.hpp"
#include "console/line_console.hpp"

namespace camps_walk_detail {

// The stack check charges 12 bytes per level of walk against a stack of 16384 bytes, and a level
// may be entered only while its 12 bytes and 512 more are left: (16384 - 512) / 12 = 1322 levels
// run, so chains of up to 1321 relations are found and the 1323rd level stops the program.
constexpr std::uint16_t walk_level_charge = 12;
constexpr std::size_t walk_depth_limit = (console::LineConsole::stack_size - 512) / walk_level_charge;

// Whether a walk from an agent 0 to n - 1 whose first level stands at the given depth, with none of
// the relations taken out, can write anything or stop the program: it stays among the agents
// connected to its own, so it writes only if the target is one of them, and it can pass the stack
// limit only if they have enough relations for so long a chain.
inline bool walk_can_matter(const Relations& relations, std::int32_t agent, std::int32_t target, std::size_t depth) {
  const Groups& groups = relations.groups;
  const std::uint32_t group = groups.group_of(agent);
  if (agent == target || (relations.step_lists.steps_to(target) && groups.group_of(target) == group)) return true;
  return groups.relations_in(group) + depth > walk_depth_limit;
}

// The check behind a step of the walk into an agent other than the target, made with the
// relations of the chain and of the step taken out. Why a step it turns down can be skipped: below
// it the walk follows only relations left within reach of that agent, each at most once, so
//   - it can write a line only if the target can be reached over them (a chain ends at the
//     target, so the search never goes on beyond it);
//   - it can enter no level deeper than the agent's own plus the longest chain over them. An agent
//     with only one relation ends every chain that enters it, so of the relations to such agents a
//     chain uses at most one, as its last. With R other relations within reach, and L relations
//     to agents with only one, no chain there is longer than R, plus 1 if L > 0.
// So when the target is out of reach and the agent's level plus that bound stays within
// walk_depth_limit, the walk below writes nothing and cannot stop the program; and it puts back
// every relation it takes, so skipping it changes nothing that follows.
//
// The search counts the ends of the R relations that it meets, one for each entry and two for a
// relation with oneself, and passes over the L without counting them. Each relation gives at most
// two ends, so the relations met are at least half the ends, and all of them, with both ends,
// once the search has run out. So it may stop, the step mattering, as soon as half the ends exceed
// the levels left; until then it has looked at no more than twice that many plus two entries of
// counted relations, two of each relation taken out (one per level), and the entries of relations
// to agents with only one: 2 * walk_depth_limit entries, plus one for each such agent, however
// many relations there are.
class StepCheck {
 public:
  // taken holds a mark for each relation of step_lists, nonzero while the chain holds it.
  StepCheck(const StepLists& step_lists, const std::uint8_t* taken)
      : step_lists_(step_lists),
        taken_(taken),
        reached_(static_cast<std::size_t>(std::max<std::int32_t>(step_lists.agent_count(), 0)), 0),
        pending_(reached_.size()) {}

  // Whether a walk entered at the agent, which is not the target, at the given level (at most
  // walk_depth_limit) can write a line or pass the stack limit. Kept out of line: it runs seldom,
  // and the walk's loop keeps its registers.
  [[gnu::noinline]] bool matters(std::int32_t agent, std::int32_t target, std::size_t depth) {
    const std::uint64_t most_ends = 2 * std::uint64_t{walk_depth_limit - depth};  // of a chain not too long
    const StepLists::Step* steps = step_lists_.steps();
    next_stamp();
    reached_[static_cast<std::size_t>(agent)] = stamp_;
    pending_[0] = agent;
    std::size_t pending_count = 1;
    std::uint64_t ends = 0;
    bool ends_a_chain = false;  // L > 0
    while (pending_count != 0) {
      const std::int32_t from = pending_[--pending_count];
      for (std::uint32_t s = step_lists_.begin(from); s != step_lists_.end(from); ++s) {
        const StepLists::Step& step = steps[s];
        if (taken_[step.relation]) continue;
        if (step.agent == target) return true;
        if (step.end - step.begin == 1 && step.agent != from) {  // its agent has this relation alone
          ends_a_chain = true;
          continue;
        }
        ends += step.agent == from ? 2 : 1;
        if (ends > most_ends) return true;
        std::uint32_t& reached = reached_[static_cast<std::size_t>(step.agent)];
        if (reached == stamp_) continue;
        reached = stamp_;
        pending_[pending_count++] = step.agent;
      }
    }
    return ends + (ends_a_chain ? 2 : 0) > most_ends;
  }

 private:
  void next_stamp() {
    if (++stamp_ == 0) {
      std::fill(reached_.begin(), reached_.end(), 0);
      stamp_ = 1;
    }
  }

  const StepLists& step_lists_;
  const std::uint8_t* taken_;
  std::vector<std::uint32_t> reached_;  // the stamp of the last search that reached each agent
  std::vector<std::int32_t> pending_;   // the agents reached whose relations are still to look at
  std::uint32_t stamp_ = 0;
};

}  // namespace camps_walk_detail

// camps-walk's checks of whether a walk can matter, that is write a line or stop the program at the
// stack limit: once for a whole question's walk from its group of agents, and for a level or a
// single step of the walk, with the relations its chain has taken out. A walk that cannot matter is
// skipped.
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

// The checks behind the walk at an agent other than the target, made with the relations of the
// chain taken out: a level's, with the relations its agent's chain holds, or a step's, with the
// step's relation taken out too. Why a walk they turn down can be skipped: from that agent the walk
// follows only relations left within reach of it, each at most once, so
//   - it can write a line only if the target can be reached over them (a chain ends at the
//     target, so the search never goes on beyond it);
//   - it can enter no level deeper than the agent's own plus the longest chain over them. An agent
//     with only one relation ends every chain that enters it, so of the relations to such agents a
//     chain uses at most one, as its last. With R other relations within reach, and L relations
//     to agents with only one, no chain there is longer than R, plus 1 if L > 0.
// So when the target is out of reach and the agent's level plus that bound stays within
// walk_depth_limit, the walk from there writes nothing and cannot stop the program; and it puts
// back every relation it takes, so skipping it changes nothing that follows.
//
// The search counts the ends of the R relations that it meets, one for each entry and two for a
// relation with oneself, and passes over the L without counting them; an agent it has reached, the
// one it starts from included, counts as one with more than one relation. Each relation gives at
// most two ends, so the relations met are at least half the ends, and all of them, with both ends,
// once the search has run out. So it may stop, the walk mattering, as soon as half the ends exceed
// the levels left; until then it has looked at no more than twice that many plus two entries of
// counted relations, two of each relation taken out (one per level), and the entries of relations
// to agents with only one: 2 * walk_depth_limit entries, plus one for each such agent, however
// many relations there are.
//
// A search that has run out and found that a level cannot matter can be carried on to the level
// above, once the walk has left the level and put back the relation that led to it: the relations
// within reach of the level above are those within reach of the one below, that relation, and
// those within reach of the level above without it. So the search goes on from the agents it has
// reached, and the levels that cannot matter, left one after another, cost one search together.
//
// A step that the search cannot turn down may come with a witness that it matters: a chain from its
// agent over relations not taken out that ends at the target, or that goes deeper than the stack
// allows, which the walk, trying every chain, takes unless it has stopped before. As the walk
// takes the witness's first step, the rest of it is a witness for the level it enters, so the walk
// takes the witness's steps without checks. The witness is the route by which the search met the
// target; or, when the search stopped for the relations it met, the walk's first chain below the
// step (from each agent the first relation in the walk's order that neither that chain nor the
// relations taken out hold) if that reaches the target or the stack limit.
class StepCheck {
 public:
  // taken holds a mark for each relation of step_lists, nonzero while the chain holds it.
  StepCheck(const StepLists& step_lists, const std::uint8_t* taken)
      : step_lists_(step_lists),
        taken_(taken),
        reached_(static_cast<std::size_t>(std::max<std::int32_t>(step_lists.agent_count(), 0)), 0),
        pending_(reached_.size()),
        came_from_(reached_.size()),
        came_by_(reached_.size()),
        chain_marks_(step_lists.relation_count() + std::size_t{1}, 0) {}

  // Whether a walk at the agent, which is not the target, at the given level (at most
  // walk_depth_limit) can write a line or pass the stack limit. Kept out of line, as the other
  // checks are: they run seldom, and the walk's loop keeps its registers.
  [[gnu::noinline]] bool matters(std::int32_t agent, std::int32_t target, std::size_t depth) {
    next_stamp(reached_, reached_stamp_);
    reached_[static_cast<std::size_t>(agent)] = reached_stamp_;
    pending_[0] = agent;
    pending_count_ = 1;
    ends_ = 0;
    ends_a_chain_ = false;
    return verdict(target, depth);
  }

  // After the last check found that a level cannot matter, and the walk has left it, putting back
  // the relation that led there: whether the level above, at the given agent and depth, can.
  // Without such a check just before, it makes a search of its own.
  [[gnu::noinline]] bool matters_one_level_up(std::int32_t agent, std::int32_t target, std::size_t depth) {
    if (!can_carry_on_) return matters(agent, target, depth);
    // Both ends of the relation put back were looked at, if at all, while it was taken out.
    std::uint32_t& reached = reached_[static_cast<std::size_t>(agent)];
    if (reached == reached_stamp_) {
      ends_ += 2;
    } else {
      // The end at the level below counts now; the other counts as the search looks at the agent.
      ends_ += 1;
      reached = reached_stamp_;
      pending_[0] = agent;
      pending_count_ = 1;
    }
    return verdict(target, depth);
  }

  // After matters() has found that a step into the agent, at the given level, matters: whether it
  // has a witness, whose step from each level down to the last before the target or the limit it
  // writes to witness_steps: the route by which the search met the target, or the first chain.
  [[gnu::noinline]] bool witness(std::int32_t agent, std::int32_t target, std::size_t depth,
                                 std::uint32_t* witness_steps) {
    if (!met_target_) return first_chain_matters(agent, target, depth, witness_steps);
    // The route back from the agent that met the target, then forwards, as far as the levels go.
    route_.clear();
    route_.push_back(met_by_);
    for (std::int32_t at = met_from_; at != agent; at = came_from_[static_cast<std::size_t>(at)])
      route_.push_back(came_by_[static_cast<std::size_t>(at)]);
    const std::size_t levels = std::min(route_.size(), walk_depth_limit - depth);
    std::copy_n(route_.rbegin(), levels, witness_steps);
    return true;
  }

  // For a step into the agent, which is not the target, at the given level, with the step's
  // relation taken out: whether the walk's first chain below it reaches the target or the stack
  // limit. If it does, the step the walk takes at each level of that chain, the agent's first, is
  // written to chain_steps, one for each level up to the last before the target or the limit.
  // It looks at no more than four entries for each level the chain could still go down.
  [[gnu::noinline]] bool first_chain_matters(std::int32_t agent, std::int32_t target, std::size_t depth,
                                             std::uint32_t* chain_steps) {
    can_carry_on_ = false;
    next_stamp(chain_marks_, chain_stamp_);
    const StepLists::Step* steps = step_lists_.steps();
    const std::uint64_t most_entries = 4 * std::uint64_t{walk_depth_limit - depth + 1};
    std::uint64_t entries = 0;
    for (std::int32_t at = agent;; ++depth) {
      std::uint32_t s = step_lists_.begin(at);
      const std::uint32_t end = step_lists_.end(at);
      for (; s != end; ++s) {
        ++looked_at_;
        if (++entries > most_entries) return false;  // too long to follow for the levels left
        if (!taken_[steps[s].relation] && chain_marks_[steps[s].relation] != chain_stamp_) break;
      }
      if (s == end) return false;                  // the chain ends without a line
      if (depth == walk_depth_limit) return true;  // the walk stops at this step
      if (steps[s].agent == target) return true;   // the walk writes a line
      *chain_steps++ = s;
      chain_marks_[steps[s].relation] = chain_stamp_;
      at = steps[s].agent;
    }
  }

  // The relation entries the checks have looked at so far: only how much was checked.
  std::uint64_t entries_looked_at() const { return looked_at_; }

 private:
  // Carries the search on from the agents pending and gives whether the level at the given depth
  // can matter; a search that ran out without finding so can be carried on to the level above.
  bool verdict(std::int32_t target, std::size_t depth) {
    const std::uint64_t most_ends = 2 * std::uint64_t{walk_depth_limit - depth};  // of a chain not too long
    can_carry_on_ = met_target_ = false;
    if (meets_target_or_more_than(target, most_ends)) return true;
    if (ends_ + (ends_a_chain_ ? 2 : 0) > most_ends) return true;
    can_carry_on_ = true;
    return false;
  }

  // Looks at the relations not taken out of the pending agents, and of every agent they lead to;
  // true as soon as it meets the target or more than most_ends ends.
  bool meets_target_or_more_than(std::int32_t target, std::uint64_t most_ends) {
    const StepLists::Step* steps = step_lists_.steps();
    while (pending_count_ != 0) {
      const std::int32_t from = pending_[--pending_count_];
      const std::uint32_t begin = step_lists_.begin(from), end = step_lists_.end(from);
      looked_at_ += end - begin;
      for (std::uint32_t s = begin; s != end; ++s) {
        const StepLists::Step& step = steps[s];
        if (taken_[step.relation]) continue;
        if (step.agent == target) {
          met_target_ = true;
          met_from_ = from;
          met_by_ = s;
          return true;
        }
        std::uint32_t& reached = reached_[static_cast<std::size_t>(step.agent)];
        if (reached != reached_stamp_) {
          if (step.end - step.begin == 1) {  // its agent has this relation alone
            ends_a_chain_ = true;
            continue;
          }
          reached = reached_stamp_;
          came_from_[static_cast<std::size_t>(step.agent)] = from;
          came_by_[static_cast<std::size_t>(step.agent)] = s;
          pending_[pending_count_++] = step.agent;
        }
        ends_ += step.agent == from ? 2 : 1;
        if (ends_ > most_ends) return true;
      }
    }
    return false;
  }

  static void next_stamp(std::vector<std::uint32_t>& marks, std::uint32_t& stamp) {
    if (++stamp == 0) {
      std::fill(marks.begin(), marks.end(), 0);
      stamp = 1;
    }
  }

  const StepLists& step_lists_;
  const std::uint8_t* taken_;
  std::vector<std::uint32_t> reached_;  // the stamp of the last search that reached each agent
  std::vector<std::int32_t> pending_;   // the agents reached whose relations are still to look at
  // The agent and the step by which the last search reached each agent, and the route to the target.
  std::vector<std::int32_t> came_from_;
  std::vector<std::uint32_t> came_by_, route_;
  std::vector<std::uint32_t> chain_marks_;  // the stamp of the last first chain that used each relation
  std::uint32_t reached_stamp_ = 0, chain_stamp_ = 0;
  std::size_t pending_count_ = 0;
  std::uint64_t ends_ = 0;     // of the R relations met
  bool ends_a_chain_ = false;  // L > 0
  bool can_carry_on_ = false;
  bool met_target_ = false;  // by the step met_by_ from the agent met_from_
  std::int32_t met_from_ = 0;
  std::uint32_t met_by_ = 0;
  std::uint64_t looked_at_ = 0;
};

}  // namespace camps_walk_detail

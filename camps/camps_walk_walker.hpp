// camps-walk's walk: every chain of relations from a question's first agent to its second that uses
// no relation twice, each chain's parity written as it is found, with the checks of
// camps_walk_check.hpp skipping what cannot matter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "camps/camps_walk_check.hpp"
#include "camps/camps_walk_relations.hpp"
#include "console/line_console.hpp"
#include "console/wrap.hpp"

namespace camps_walk_detail {

using console::Site;

constexpr Site enter_walk{6, 1}, write_parity{6, 2}, end_parity_line{6, 3};

// The steps the walk takes after each line it writes (and at first) before it checks its steps.
constexpr std::uint32_t unchecked_steps_after_line = 4096;
// What the checks may cost: the relation entries they look at stay within at_first, per_line for
// each line written, and one for every steps_per_entry steps the walk has taken.
// The bound on the longest chain that some checks try has the same share apart, without the lines'
// part, and bound_at_first more, with bound_per_relation for each relation the walk can follow.
struct CheckShare {
  std::uint64_t at_first, per_line, steps_per_entry, bound_at_first, bound_per_relation;
};
// The program's: a search looks at up to 2 * 1322 ends (and more where many agents have a single
// relation); 8 such searches at first, one more for each line, and an entry for every 6 steps. The
// bound makes a few passes over all that is within reach; at first it may look at 128 times 1322
// entries and 64 for each relation, enough to leave a dead end of thousands of relations that the
// walk has gone deep into.
constexpr CheckShare check_share{8 * walk_depth_limit, 2 * walk_depth_limit, 6, 128 * walk_depth_limit, 64};

// walk, with its levels on a stack of its own rather than the machine's: every level is one call
// of the recursive walk, entered with the same stack check, and the relations of the chain are
// marked as taken out while the chain holds them.
//
// What StepCheck turns down is skipped: a level, with the steps it has left, or a single step; the
// walk there would write nothing, stop nothing, and put back every relation it took. The checks
// cost more than a step, and where lines come often they hardly ever turn one down; so after each
// line the walk takes a number of steps unchecked, and checks what it does until it writes the
// next line, so long as the checks have cost no more than their share (CheckShare): a step that would take them past
// that is taken unchecked. So where checks find nothing to skip, they add at most a fixed share to the walk; where they
// skip dead ends, the steps walked into the next dead end before a check can be afforded there are at most in
// proportion to the last check's cost, and the check then leaves every level of it that cannot matter. Which steps are
// checked changes only how much is walked, never what is written.
//
// Once it checks, the walk knows before each step it takes that the level it stands at can matter.
// A level entered by a checked step is known to, and so is every level above one known to: all
// that is within reach of a level is within reach of those above it, with the chain between them
// besides. A level entered unchecked is checked before its next step, with the relations its chain
// holds, which are the same each time the walk comes back to it; one that cannot matter is left at
// once, with the steps it has left, and the check carried on to the level above, which is left too
// while it cannot matter either. Every step is checked, but one along a witness that a check has
// found: a chain that reaches the target or the stack limit.
class Walker {
 public:
  Walker(console::LineConsole& con, const Relations& relations, std::uint32_t unchecked_steps,
         const CheckShare& share = check_share)
      : con_(con),
        relations_(relations),
        step_lists_(relations.step_lists),
        // One more mark than relations: the question's own level came by none and clears that one.
        taken_(step_lists_.relation_count() + 1, 0),
        levels_(walk_depth_limit),
        witness_(walk_depth_limit),
        step_check_(step_lists_, taken_.data(), true),
        longest_chains_(step_lists_),
        countdown_after_line_(std::uint64_t{unchecked_steps} + 1),
        share_{share.at_first, share.per_line, share.steps_per_entry == 0 ? 1 : share.steps_per_entry,
               share.bound_at_first + share.bound_per_relation * step_lists_.relation_count(), 0} {
    after_line();
  }

  void answer(std::int16_t start, std::int16_t target) {
    target_ = target;
    if (step_lists_.steps_to(start)) {
      if (walk_can_matter(relations_, longest_chains_, start, target_, 1)) walk(start, 0, 1);
      else check_stack(1);
      return;
    }
    // A start that is never a next step is the question's own level, charged like any other.
    check_stack(1);
    if (start == target_) {
      arrive(0);
      after_line();
      return;
    }
    // Its entries to the agents 0 to n - 1 are friends unless a record says otherwise. From an
    // agent without relations only the target itself writes anything, so only the agents with
    // relations and the target need a walk; the others would enter and return at once. Of the
    // agents with relations, only those whose walk can matter are walked.
    bool target_done = !step_lists_.steps_to(target_);
    for (std::int32_t agent : step_lists_.agents_with_steps()) {
      if (!target_done && target_ <= agent) {
        target_done = true;
        if (target_ < agent) from_outside(start, target_);
      }
      if (walk_can_matter(relations_, longest_chains_, agent, target_, 2)) from_outside(start, agent);
    }
    if (!target_done) from_outside(start, target_);
  }

  // How much the checks have spared and cost so far, over all questions; only how much was walked.
  // The steps turned down, each level left counting the step it was about to take:
  std::uint64_t skipped_steps() const { return skipped_steps_; }
  // the levels left because they cannot matter:
  std::uint64_t left_levels() const { return left_levels_; }
  // the relation entries the checks looked at.
  std::uint64_t entries_checked() const { return step_check_.entries_looked_at(); }
  // The entries the checks' searches may have looked at by the last step or line counted, and
  // apart from them the bound on the longest chain: once past it, a step is taken unchecked, or the
  // bound left out, so each passes it by one check at most.
  std::uint64_t check_allowance() const {
    return share_.at_first + lines_written_ * share_.per_line + steps_taken_ / share_.steps_per_entry;
  }
  // The same for the bound on the longest chain: no more for the lines, bound_at_first at first.
  std::uint64_t bound_allowance() const { return share_.bound_at_first + steps_taken_ / share_.steps_per_entry; }

 private:
  // What the walk knows of a level: nothing yet (it was entered unchecked), that it can matter, or
  // that it has a witness that it does (see StepCheck), whose step from it is in witness_.
  enum class Known : std::uint8_t { nothing, matters, witness };

  struct Level {
    std::uint32_t next, end;  // the relations of this level's agent still to try
    std::uint32_t came_by;    // the relation that led here
    std::uint8_t parity;
    Known known;
  };

  // The stack check on entering the level at the given depth (the question's own is 1).
  void check_stack(std::size_t depth) {
    if (depth > walk_depth_limit) con_.io_stop(console::ErrorCode::stack_exhausted, enter_walk);
  }
  void arrive(std::uint8_t parity) {
    con_.write_number(parity, write_parity);
    con_.write_line_end(end_parity_line);
  }
  void after_line() { line_written(countdown_); }
  void line_written(std::uint64_t& countdown) {
    count_steps(countdown, countdown_after_line_);
    ++lines_written_;
  }
  // Sets the countdown anew, counting the steps it has counted down since it was last set.
  void count_steps(std::uint64_t& countdown, std::uint64_t anew) {
    steps_taken_ += countdown_set_to_ - countdown;
    countdown = countdown_set_to_ = anew;
  }
  // Whether the checks so far leave room for another, by the steps taken.
  // The searches and the bound on the longest chain each have that share, apart.
  bool checks_affordable() {
    const std::uint64_t allowance = check_allowance();
    step_check_.allow_longest_chains(bound_allowance());
    return step_check_.search_entries_looked_at() <= allowance;
  }

  void from_outside(std::int16_t start, std::int32_t agent) {
    // The entry between an agent that the walk never steps to and an agent 0 to n - 1.
    const std::uint8_t kind = relations_.last_kinds.kind_or_friends(start, static_cast<std::int16_t>(agent));
    if (kind != no_relation) walk(agent, kind == enemies ? 1 : 0, 2);
  }

  // walk for an agent 0 to n - 1 with the given parity, its first level at the given depth.
  void walk(std::int32_t agent, std::uint8_t parity, std::size_t depth) {
    check_stack(depth);
    if (agent == target_) {
      arrive(parity);
      after_line();
      return;
    }
    const StepLists::Step* steps = step_lists_.steps();
    std::uint8_t* taken = taken_.data();
    Level* const first = levels_.data();
    // A level above this one would be entered deeper than the stack allows.
    Level* const deepest = first + (walk_depth_limit - depth);
    Level* level = first;
    *level = {step_lists_.begin(agent), step_lists_.end(agent), step_lists_.relation_count(), parity, Known::nothing};
    first_agent_ = agent;
    first_depth_ = depth;
    // Kept in registers while the walk runs:
    std::uint64_t countdown = countdown_, countdown_set_to = countdown_set_to_, steps_taken = steps_taken_;
    std::uint64_t lines_written = lines_written_;
    const std::int32_t target = target_;
    for (;;) {
      std::uint32_t next = level->next;
      while (next != level->end && taken[steps[next].relation]) ++next;
      if (next == level->end) {
        taken[level->came_by] = 0;
        if (level == first) break;
        --level;
        continue;
      }
      level->next = next + 1;
      const StepLists::Step& step = steps[next];
      const std::uint8_t next_parity = level->parity ^ step.flip;
      if (level == deepest) check_stack(walk_depth_limit + 1);
      if (step.agent == target) {
        arrive(next_parity);
        steps_taken += countdown_set_to - countdown;  // as line_written() counts
        ++lines_written;
        countdown = countdown_set_to = countdown_after_line_;
        continue;
      }
      if (--countdown != 0) {
        taken[step.relation] = 1;
        *++level = {step.begin, step.end, step.relation, next_parity, Known::nothing};
        continue;
      }
      steps_taken += countdown_set_to;   // as count_steps() counts
      countdown = countdown_set_to = 1;  // so that every step is checked until the next line
      steps_taken_ = steps_taken;
      lines_written_ = lines_written;
      if (level->known != Known::witness && !checks_affordable()) {
        taken[step.relation] = 1;
        *++level = {step.begin, step.end, step.relation, next_parity, Known::nothing};
        continue;
      }
      level = checked_step(level, next);
      if (level == nullptr) break;
    }
    countdown_ = countdown;
    countdown_set_to_ = countdown_set_to;
    steps_taken_ = steps_taken;
    lines_written_ = lines_written;
  }

  // The walk's step from the level along steps()[next], checked: gives the level the walk goes on
  // with, the new one if the step was taken, or null once it has left its first level.
  [[gnu::noinline]] Level* checked_step(Level* level, std::uint32_t next) {
    Level* const first = levels_.data();
    const std::size_t index = static_cast<std::size_t>(level - first), depth = first_depth_ + index;
    if (level->known == Known::nothing) {
      if (!step_check_.matters(agent_of(level), target_, depth)) return leave(level);
      can_matter_from(level);
    }
    const StepLists::Step& step = step_lists_.steps()[next];
    taken_[step.relation] = 1;
    Known below = Known::matters;
    if (level->known == Known::witness && next == witness_[index]) {
      below = Known::witness;
    } else if (!step_check_.matters(step.agent, target_, depth + 1)) {
      taken_[step.relation] = 0;
      ++skipped_steps_;
      return level;
    } else if (step_check_.witness(step.agent, target_, depth + 1, &witness_[index + 1])) {
      below = Known::witness;
    }
    const std::uint8_t parity = level->parity ^ step.flip;
    *++level = {step.begin, step.end, step.relation, parity, below};
    return level;
  }

  // Leaves a level that cannot matter, with the step it was about to take and the rest, and the
  // levels above it while the check carried on finds that they cannot matter either: gives the
  // level the walk goes on with, or null once it has left its first level.
  Level* leave(Level* level) {
    Level* const first = levels_.data();
    ++skipped_steps_;
    for (;;) {
      taken_[level->came_by] = 0;
      ++left_levels_;
      if (level == first) return nullptr;
      --level;
      if (level->known != Known::nothing) return level;
      if (step_check_.settled_by_bound()) {
        // The levels above one that the bound on the longest chain settled may well be settled
        // by it too: it is tried on them, further up each time.
        Level* const highest = highest_unable_to_matter(level);
        if (highest != nullptr) {
          level = highest;
          continue;
        }
        if (step_check_.settled_by_bound()) {  // the bound finds that this level may matter
          can_matter_from(level);
          return level;
        }
      }
      const std::size_t depth = first_depth_ + static_cast<std::size_t>(level - first);
      if (step_check_.matters_one_level_up(agent_of(level), target_, depth)) {
        can_matter_from(level);
        return level;
      }
    }
  }

  // After the bound on the longest chain found the level below this one unable to matter, which
  // the walk has left: tries the bound on the highest level entered unchecked above it, then on
  // this level, and while it finds that a level cannot matter, on the one 1, 3, 7, ... levels
  // further up, below that highest one.
  // Gives the highest level it found unable to matter, with the relations that led to the levels
  // below it put back, as the walk leaves them (a level that cannot matter leaves every level below
  // it unable to matter too: a chain from one of them, with the walk's chain between, is a chain
  // from it); or null, with nothing changed, if it found none, settled_by_bound() then telling
  // whether the bound found this level able to matter rather than not being tried.
  Level* highest_unable_to_matter(Level* level) {
    Level* const first = levels_.data();
    // The highest level entered unchecked above it first: where the walk entered a dead end
    // unchecked, one try leaves all of it.
    Level* top = level;
    while (top != first && (top - 1)->known == Known::nothing) --top;
    if (top != level) {
      for (Level* l = level; l > top; --l) taken_[l->came_by] = 0;
      const std::size_t depth = first_depth_ + static_cast<std::size_t>(top - first);
      if (step_check_.bound_at(agent_of(top), target_, depth) == StepCheck::Bound::cannot_matter) {
        left_levels_ += static_cast<std::uint64_t>(level - top);
        return top;
      }
      for (Level* l = top + 1; l <= level; ++l) taken_[l->came_by] = 1;
    }
    Level* highest = nullptr;
    Level* put_back_from = level + 1;  // the levels from here down have their relations put back
    bool may_matter = false;
    for (std::size_t distance = 0, step = 1;; step *= 2) {
      Level* const candidate = level - distance;
      for (Level* l = put_back_from - 1; l > candidate; --l) taken_[l->came_by] = 0;
      const std::size_t depth = first_depth_ + static_cast<std::size_t>(candidate - first);
      const StepCheck::Bound bound = step_check_.bound_at(agent_of(candidate), target_, depth);
      if (bound != StepCheck::Bound::cannot_matter) {
        for (Level* l = candidate + 1; l < put_back_from; ++l) taken_[l->came_by] = 1;
        may_matter = bound == StepCheck::Bound::may_matter;
        break;
      }
      highest = candidate;
      put_back_from = candidate + 1;
      // The next candidate: as far as `step` levels further up, among those entered unchecked.
      std::size_t further = 0;
      while (further < step && candidate - further - 1 > top) ++further;
      if (further == 0) break;
      distance += further;
    }
    if (highest == nullptr) {
      step_check_.note_bound(may_matter);
      return nullptr;
    }
    left_levels_ += static_cast<std::uint64_t>(level - highest);
    return highest;
  }

  // A level that can matter, and so every level above it: all that is within reach of it is within
  // reach of them, and the chain between them besides. The levels known to matter are always the
  // first ones of the walk, the others entered unchecked since.
  void can_matter_from(Level* level) {
    for (; level->known == Known::nothing; --level) {
      level->known = Known::matters;
      if (level == levels_.data()) break;
    }
  }

  // The agent of a level: the walk's own for the first, else the one the level above stepped to.
  std::int32_t agent_of(const Level* level) const {
    if (level == levels_.data()) return first_agent_;
    return step_lists_.steps()[(level - 1)->next - 1].agent;
  }

  console::LineConsole& con_;
  const Relations& relations_;
  const StepLists& step_lists_;
  std::vector<std::uint8_t> taken_;
  std::vector<Level> levels_;
  // For each level with a witness, the witness's step from it.
  std::vector<std::uint32_t> witness_;
  StepCheck step_check_;
  LongestChains longest_chains_;
  std::int32_t target_ = 0;
  std::int32_t first_agent_ = 0;  // the agent and depth of the walk's first level
  std::size_t first_depth_ = 0;
  // Counted down by every step: the step that brings it to 0, and every later one until the next
  // line, are checked.
  std::uint64_t countdown_ = 0;
  std::uint64_t countdown_after_line_;
  CheckShare share_;
  std::uint64_t countdown_set_to_ = 0;  // when the countdown was last set
  std::uint64_t steps_taken_ = 0;       // before that
  std::uint64_t lines_written_ = 0;
  std::uint64_t skipped_steps_ = 0, left_levels_ = 0;
};

}  // namespace camps_walk_detail

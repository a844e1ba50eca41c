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

// The most relations a chain from an agent 0 to n - 1 can hold, over the relations of its group,
// none taken out: a bound that sees more than the group's count of relations, for a question whose
// target its group does not hold. A chain uses each relation at most once, so it is a trail over
// the group's relations, starting at the agent. Two facts bound a trail:
//   - the odd agents: in the relations a trail uses, at most its two ends have an odd number of
//     them (a relation with oneself adds two). So where a set of relations has 2k agents with an
//     odd number of them, the relations a trail over the set leaves unused have at least 2k - 2
//     such agents, each the end of at least one unused relation, and one relation ends at two
//     agents at most: a trail leaves at least k - 1 of them unused.
//   - the bridges: a relation whose removal parts the group is crossed at most once, as the trail
//     cannot come back over it, so once the trail crosses it away from its start it stays on the
//     far side, and a trail never enters more than one of the parts beyond the pieces it stands
//     in. Cut at every bridge, the group falls into pieces whose relations no bridge joins (each
//     either one agent or a set of agents each pair of which two relations without a common one
//     join); the pieces and the bridges between them form a tree.
// So a trail is a trail within the piece of its start, then perhaps a bridge and a trail from
// the piece beyond it, and so on down the tree, never back: it holds at most
//   most(P, coming from Q) = within(P) + the largest, over the bridges from P to pieces P' other
//                             than Q, of 1 + most(P', coming from P); or within(P) when there is none
// where within(P) is P's relations less (k - 1) when 2k > 2 of P's agents have an odd number of
// P's own relations (the bridges not counted), and the start's piece comes from none. The bound is
// the same from every agent of a piece; one pass over the group gives it from every piece (a
// depth-first search for the bridges, then the tree's longest routes down and up).
class LongestChains {
 public:
  explicit LongestChains(const StepLists& step_lists)
      : step_lists_(step_lists),
        agents_(static_cast<std::size_t>(std::max<std::int32_t>(step_lists.agent_count(), 0))),
        bound_(agents_, unknown),
        found_at_(agents_, 0),
        lowest_(agents_, 0),
        came_by_(agents_, 0),
        piece_(agents_, 0),
        odd_(agents_, 0),
        bridge_(step_lists.relation_count(), 0) {}

  // For an agent 0 to n - 1: at most how many relations a chain from it holds, none taken out;
  // kept for every agent of its group.
  std::uint32_t most_from(std::int32_t agent) {
    const std::size_t at = static_cast<std::size_t>(agent);
    if (bound_[at] == unknown) bound_group(agent, nullptr, -1);
    return bound_[at];
  }

  // The same over the relations that taken does not mark (nonzero while a chain holds one), from
  // an agent 0 to n - 1 other than the target: target_reached when the target can be reached
  // over them. Nothing is kept.
  std::uint32_t most_from_without(std::int32_t agent, const std::uint8_t* taken, std::int32_t target) {
    return bound_group(agent, taken, target);
  }
  static constexpr std::uint32_t target_reached = ~std::uint32_t{0};

  // The relation entries looked at so far by most_from_without: only how much was searched.
  std::uint64_t entries_looked_at() const { return looked_at_; }

 private:
  static constexpr std::uint32_t unknown = ~std::uint32_t{0};
  struct Frame {
    std::int32_t agent;
    std::uint32_t next;
  };
  struct PieceTotals {
    std::uint32_t relations = 0, odd_agents = 0;
    std::uint32_t parent = 0, by_bridge = 0;  // in the tree, rooted at the first piece
    std::uint32_t down = 0;                   // most(P, coming from its parent)
    std::uint32_t best = 0, second = 0;       // the two largest 1 + most(child) below it
    std::uint32_t best_child = 0;
    std::uint32_t up = 0;  // 1 + most(parent, coming from P), 0 for the root
  };

  std::size_t at(std::int32_t agent) const { return static_cast<std::size_t>(agent); }

  // Gives the bound from start over the relations taken does not mark (all when it is null), and
  // keeps it for every agent reached when taken is null; target_reached if the search meets the
  // target.
  std::uint32_t bound_group(std::int32_t start, const std::uint8_t* taken, std::int32_t target) {
    const StepLists::Step* steps = step_lists_.steps();
    const std::uint32_t none = step_lists_.relation_count();
    auto open = [taken](const StepLists::Step& step) { return taken == nullptr || !taken[step.relation]; };
    // The bridges: a relation to an agent found deeper whose part below reaches nothing found
    // before the agent, by any other relation.
    members_.clear();
    std::uint32_t clock = 0;
    auto find = [&](std::int32_t agent, std::uint32_t by) {
      found_at_[at(agent)] = lowest_[at(agent)] = ++clock;
      came_by_[at(agent)] = by;
      members_.push_back(agent);
      frames_.push_back({agent, step_lists_.begin(agent)});
    };
    find(start, none);
    while (!frames_.empty()) {
      const std::int32_t agent = frames_.back().agent;
      if (frames_.back().next != step_lists_.end(agent)) {
        const StepLists::Step& step = steps[frames_.back().next++];
        if (taken != nullptr) ++looked_at_;
        if (!open(step) || step.agent == agent || step.relation == came_by_[at(agent)]) continue;
        if (step.agent == target) {
          forget();
          return target_reached;
        }
        if (found_at_[at(step.agent)] == 0) find(step.agent, step.relation);
        else lowest_[at(agent)] = std::min(lowest_[at(agent)], found_at_[at(step.agent)]);
        continue;
      }
      frames_.pop_back();
      if (frames_.empty()) break;
      const std::int32_t above = frames_.back().agent;
      lowest_[at(above)] = std::min(lowest_[at(above)], lowest_[at(agent)]);
      if (lowest_[at(agent)] > found_at_[at(above)]) bridge_[came_by_[at(agent)]] = 1;
    }
    // The pieces, in the order their first agents were found, the start's first; each agent's
    // relations within its piece, counted at the lower end, and whether they are odd.
    pieces_.clear();
    for (std::int32_t first : members_) {
      if (found_at_[at(first)] == 0) continue;  // marked as placed below
      const auto piece = static_cast<std::uint32_t>(pieces_.size());
      pieces_.emplace_back();
      frames_.push_back({first, 0});
      found_at_[at(first)] = 0;
      while (!frames_.empty()) {
        const std::int32_t agent = frames_.back().agent;
        frames_.pop_back();
        piece_[at(agent)] = piece;
        odd_[at(agent)] = 0;
        for (std::uint32_t s = step_lists_.begin(agent); s != step_lists_.end(agent); ++s) {
          const StepLists::Step& step = steps[s];
          if (!open(step) || bridge_[step.relation]) continue;
          if (step.agent == agent) {
            ++pieces_[piece].relations;  // with oneself: one entry, two ends
            continue;
          }
          odd_[at(agent)] ^= 1;
          if (agent < step.agent) ++pieces_[piece].relations;
          if (found_at_[at(step.agent)] != 0) {
            found_at_[at(step.agent)] = 0;
            frames_.push_back({step.agent, 0});
          }
        }
        pieces_[piece].odd_agents += odd_[at(agent)];
      }
    }
    // The tree of pieces: each piece's parent, found in the order of the pieces (a piece's first
    // agent was found below its parent's, across the bridge that led to it).
    for (std::int32_t agent : members_) {
      const std::uint32_t by = came_by_[at(agent)];
      if (by == none || !bridge_[by]) continue;
      PieceTotals& piece = pieces_[piece_[at(agent)]];
      for (std::uint32_t s = step_lists_.begin(agent); s != step_lists_.end(agent); ++s)
        if (steps[s].relation == by) piece.parent = piece_[at(steps[s].agent)];
      if (taken != nullptr) looked_at_ += step_lists_.end(agent) - step_lists_.begin(agent);
      piece.by_bridge = 1;
    }
    // Down the tree, children before parents: every child was found after its parent.
    for (std::size_t p = pieces_.size(); p-- > 0;) {
      PieceTotals& piece = pieces_[p];
      const std::uint32_t within = piece.relations - (piece.odd_agents > 2 ? piece.odd_agents / 2 - 1 : 0);
      piece.down = within + piece.best;
      if (p == 0) break;
      PieceTotals& parent = pieces_[piece.parent];
      const std::uint32_t through = 1 + piece.down;
      if (through > parent.best) {
        parent.second = parent.best;
        parent.best = through;
        parent.best_child = static_cast<std::uint32_t>(p);
      } else if (through > parent.second) {
        parent.second = through;
      }
    }
    // Up the tree, parents before children: the best route from a piece through its parent.
    for (std::size_t p = 1; p < pieces_.size(); ++p) {
      PieceTotals& piece = pieces_[p];
      const PieceTotals& parent = pieces_[piece.parent];
      const std::uint32_t other_child = parent.best_child == p ? parent.second : parent.best;
      const std::uint32_t parent_within = parent.down - parent.best;
      piece.up = 1 + parent_within + std::max(parent.up, other_child);
    }
    const PieceTotals& own = pieces_[0];
    const std::uint32_t from_start = own.down - own.best + std::max(own.up, own.best);
    if (taken != nullptr) {
      forget();
      return from_start;
    }
    for (std::int32_t agent : members_) {
      const PieceTotals& piece = pieces_[piece_[at(agent)]];
      bound_[at(agent)] = piece.down - piece.best + std::max(piece.up, piece.best);
    }
    return from_start;
  }

  // After a search over the relations not taken: every agent it found unfound again, and no
  // relation of theirs a bridge, for the next search.
  void forget() {
    frames_.clear();
    for (std::int32_t agent : members_) {
      found_at_[at(agent)] = 0;
      for (std::uint32_t s = step_lists_.begin(agent); s != step_lists_.end(agent); ++s)
        bridge_[step_lists_.steps()[s].relation] = 0;
      looked_at_ += step_lists_.end(agent) - step_lists_.begin(agent);
    }
  }

  const StepLists& step_lists_;
  std::size_t agents_;
  std::vector<std::uint32_t> bound_;  // for each agent, once its group has been looked at
  // For the search of one group: when each agent was found (0 again once placed in its piece),
  // the earliest found that its part below reaches, the relation that led to it, its piece and
  // whether it has an odd number of its piece's relations; which relations are bridges.
  std::vector<std::uint32_t> found_at_, lowest_, came_by_, piece_;
  std::vector<std::uint8_t> odd_, bridge_;
  std::vector<std::int32_t> members_;
  std::vector<Frame> frames_;
  std::vector<PieceTotals> pieces_;
  std::uint64_t looked_at_ = 0;
};

// Whether a walk from an agent 0 to n - 1 whose first level stands at the given depth, with none of
// the relations taken out, can write anything or stop the program: it stays among the agents
// connected to its own, so it writes only if the target is one of them, and it can pass the stack
// limit only if a chain over their relations is long enough; the group's count of relations bounds
// that, and where it does not settle it, LongestChains.
inline bool walk_can_matter(const Relations& relations, LongestChains& longest_chains, std::int32_t agent,
                            std::int32_t target, std::size_t depth) {
  const Groups& groups = relations.groups;
  const std::uint32_t group = groups.group_of(agent);
  if (agent == target || (relations.step_lists.steps_to(target) && groups.group_of(target) == group)) return true;
  if (groups.relations_in(group) + depth <= walk_depth_limit) return false;
  return longest_chains.most_from(agent) + depth > walk_depth_limit;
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
// Where the search meets more relations than levels are left, or has run out with too many, and has
// not met the target, the count cannot settle the check; a check made with longest_chains then
// tries LongestChains' bound over the relations within reach not taken out, from the check's agent
// (a chain from there is a trail over them, so the proof at LongestChains holds for them as for a
// question's group): the walk from there matters only if the bound's search meets the target or
// the level plus the bound passes walk_depth_limit.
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
  // taken holds a mark for each relation of step_lists, nonzero while the chain holds it. With
  // longest_chains, a check whose relations within reach are too many for their count to settle
  // it tries LongestChains' bound over them (below).
  StepCheck(const StepLists& step_lists, const std::uint8_t* taken, bool longest_chains = false)
      : step_lists_(step_lists),
        taken_(taken),
        reached_(static_cast<std::size_t>(std::max<std::int32_t>(step_lists.agent_count(), 0)), 0),
        pending_(reached_.size()),
        came_from_(reached_.size()),
        came_by_(reached_.size()),
        chain_marks_(step_lists.relation_count() + std::size_t{1}, 0),
        use_longest_chains_(longest_chains),
        longest_chains_(step_lists) {}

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
    return verdict(agent, target, depth);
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
    return verdict(agent, target, depth);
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
  std::uint64_t entries_looked_at() const { return looked_at_ + longest_chains_.entries_looked_at(); }
  // Of them, those of the searches, and those of LongestChains' bound.
  std::uint64_t search_entries_looked_at() const { return looked_at_; }
  std::uint64_t bound_entries_looked_at() const { return longest_chains_.entries_looked_at(); }
  // The entries the bound may have looked at before it is tried again; none at first.
  void allow_longest_chains(std::uint64_t entries) { longest_chain_allowance_ = entries; }

  // Whether the last check found its level unable to matter by LongestChains' bound; or, after
  // note_bound(), whether bound_at() found a level able to.
  bool settled_by_bound() const { return settled_by_bound_; }
  void note_bound(bool may_matter) { settled_by_bound_ = may_matter; }
  // LongestChains' bound alone, for a level at the agent and depth with the relations taken out
  // as they stand: that it cannot matter, that it may, or not tried (past its allowance). A check
  // made after it makes a search of its own.
  enum class Bound { cannot_matter, may_matter, not_tried };
  [[gnu::noinline]] Bound bound_at(std::int32_t agent, std::int32_t target, std::size_t depth) {
    can_carry_on_ = false;
    if (!use_longest_chains_ || longest_chains_.entries_looked_at() > longest_chain_allowance_) return Bound::not_tried;
    const std::uint32_t most = longest_chains_.most_from_without(agent, taken_, target);
    return most == LongestChains::target_reached || depth + most > walk_depth_limit ? Bound::may_matter
                                                                                    : Bound::cannot_matter;
  }

 private:
  // Carries the search on from the agents pending and gives whether the level at the given depth
  // can matter; a search that ran out without finding so can be carried on to the level above.
  bool verdict(std::int32_t agent, std::int32_t target, std::size_t depth) {
    const std::uint64_t most_ends = 2 * std::uint64_t{walk_depth_limit - depth};  // of a chain not too long
    can_carry_on_ = met_target_ = settled_by_bound_ = false;
    if (meets_target_or_more_than(target, most_ends)) return met_target_ || longest_chain_matters(agent, target, depth);
    if (ends_ + (ends_a_chain_ ? 2 : 0) > most_ends) return longest_chain_matters(agent, target, depth);
    can_carry_on_ = true;
    return false;
  }

  // Where the relations within reach are too many for their count to settle it: whether the
  // target can be reached over them, or LongestChains' bound over them lets a chain pass the stack
  // limit (the walk there can then matter, by the proof at LongestChains). A level found unable to
  // matter so is left, and the check of the level above makes a search of its own. The bound
  // costs a few passes over all that is within reach, so it is tried only while what it has
  // looked at stays within the allowance the walk gives it (allow_longest_chains), apart from the
  // searches'; and after each time it settles nothing it is left out of twice as many such checks
  // as before (at most longest_chain_most_pause), every one of which finds that the step matters.
  bool longest_chain_matters(std::int32_t agent, std::int32_t target, std::size_t depth) {
    if (!use_longest_chains_) return true;
    if (longest_chain_wait_ > 0) {
      --longest_chain_wait_;
      return true;
    }
    const bool matters = bound_at(agent, target, depth) != Bound::cannot_matter;
    longest_chain_pause_ = matters ? std::min(2 * longest_chain_pause_ + 1, longest_chain_most_pause) : 0;
    longest_chain_wait_ = longest_chain_pause_;
    settled_by_bound_ = !matters;
    return matters;
  }
  static constexpr std::uint32_t longest_chain_most_pause = 1 << 16;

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
  bool use_longest_chains_;
  LongestChains longest_chains_;  // searched anew for each check that tries it
  // The checks that leave the bound out before it is tried again, and how many they were last.
  std::uint32_t longest_chain_wait_ = 0, longest_chain_pause_ = 0;
  std::uint64_t longest_chain_allowance_ = 0;
  bool settled_by_bound_ = false;
};

}  // namespace camps_walk_detail

// camps-walk: for each question, walks every chain of relations from its first agent to its second
// that uses no relation twice, and writes the parity of each chain as it finds it. Input (line
// style): the agent count n; the record count; that many lines "agent agent kind"; the question
// count; that many lines "start target", each question answered as soon as it has been read.
// Output: one line per chain, 0 for an even number of enemy relations, 1 for an odd one.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "camps/camps_layout.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace camps_walk_detail {

using console::Site;

using namespace camps_layout;  // the reads of the shared layout
constexpr Site read_start = read_question_first, read_target = read_question_second;
constexpr Site enter_walk{6, 1}, write_parity{6, 2}, end_parity_line{6, 3};

// Kinds as they stand in a relation entry: 1 is enemies, 2 no relation, every other value friends.
constexpr std::uint8_t enemies = 1, no_relation = 2, friends = 0;

// The stack check charges 12 bytes per level of walk against a stack of 16384 bytes, and a level
// may be entered only while its 12 bytes and 512 more are left: (16384 - 512) / 12 = 1322 levels
// run, so chains of up to 1321 relations are found and the 1323rd level stops the program.
constexpr std::uint16_t walk_level_charge = 12;
constexpr std::size_t walk_depth_limit = (console::LineConsole::stack_size - 512) / walk_level_charge;

struct Record {
  std::int16_t first, second;
  std::uint8_t kind;
};

// An unordered pair of agents as one key; relation entries are always set for both orders.
std::uint32_t pair_key(std::int16_t a, std::int16_t b) {
  if (b < a) std::swap(a, b);
  return std::uint32_t{static_cast<std::uint16_t>(a)} << 16 | static_cast<std::uint16_t>(b);
}
std::int16_t lower_agent(std::uint32_t key) { return static_cast<std::int16_t>(key >> 16); }
std::int16_t higher_agent(std::uint32_t key) { return static_cast<std::int16_t>(key & 0xFFFF); }

// The kind that the last record of each pair of agents left in its entries.
class LastKinds {
 public:
  explicit LastKinds(const std::vector<Record>& records) {
    for (const Record& record : records) kinds_[pair_key(record.first, record.second)] = record.kind;
  }
  // The entry between two agents that a record named, or friends when none did.
  std::uint8_t kind_or_friends(std::int16_t a, std::int16_t b) const {
    auto it = kinds_.find(pair_key(a, b));
    return it == kinds_.end() ? friends : it->second;
  }
  // Each pair a record named, as (pair_key, kind).
  const std::unordered_map<std::uint32_t, std::uint8_t>& pairs() const { return kinds_; }

 private:
  std::unordered_map<std::uint32_t, std::uint8_t> kinds_;
};

// For the agents 0 to n - 1: the relations each can follow (kind other than 2, the
// other end also 0 to n - 1), in ascending order of the agent at the other end.
class StepLists {
 public:
  struct Step {
    std::int32_t agent;
    std::uint32_t relation;    // index of the relation, shared by both of its ends
    std::uint32_t begin, end;  // the relations of agent, as begin() and end() give them
    std::uint8_t flip;         // 1 for enemies: the step changes the parity
  };

  StepLists(std::int16_t agent_count, const LastKinds& last_kinds) : agent_count_(agent_count) {
    struct End {
      std::int32_t from;
      Step step;
    };
    std::vector<End> ends;
    std::uint32_t relation = 0;
    for (const auto& [key, kind] : last_kinds.pairs()) {
      const std::int16_t a = lower_agent(key), b = higher_agent(key);
      if (kind == no_relation || !steps_to(a) || !steps_to(b)) continue;
      const std::uint8_t flip = kind == enemies ? 1 : 0;
      ends.push_back({a, {b, relation, 0, 0, flip}});
      if (a != b) ends.push_back({b, {a, relation, 0, 0, flip}});  // a relation with oneself is one entry
      ++relation;
    }
    relation_count_ = relation;
    std::sort(ends.begin(), ends.end(), [](const End& x, const End& y) {
      return x.from != y.from ? x.from < y.from : x.step.agent < y.step.agent;
    });
    first_step_.assign(static_cast<std::size_t>(std::max<std::int32_t>(agent_count_, 0)) + 1, 0);
    steps_.reserve(ends.size());
    for (const End& end : ends) {
      steps_.push_back(end.step);
      ++first_step_[static_cast<std::size_t>(end.from) + 1];
    }
    for (std::size_t agent = 1; agent < first_step_.size(); ++agent) first_step_[agent] += first_step_[agent - 1];
    for (Step& step : steps_) {
      step.begin = begin(step.agent);
      step.end = end(step.agent);
    }
    for (const End& end : ends)
      if (agents_with_steps_.empty() || agents_with_steps_.back() != end.from) agents_with_steps_.push_back(end.from);
  }

  // Whether the walk tries the agent as a next step.
  bool steps_to(std::int32_t agent) const { return agent >= 0 && agent < agent_count_; }
  std::int32_t agent_count() const { return agent_count_; }
  std::uint32_t relation_count() const { return relation_count_; }
  // The relations of an agent 0 to n - 1 that can be followed, as [begin, end) in
  // steps().
  std::uint32_t begin(std::int32_t agent) const { return first_step_[static_cast<std::size_t>(agent)]; }
  std::uint32_t end(std::int32_t agent) const { return first_step_[static_cast<std::size_t>(agent) + 1]; }
  const Step* steps() const { return steps_.data(); }
  // The agents 0 to n - 1 with a relation to follow, ascending.
  const std::vector<std::int32_t>& agents_with_steps() const { return agents_with_steps_; }

 private:
  std::int32_t agent_count_;
  std::vector<std::uint32_t> first_step_;  // the first step of each agent; one more entry ends the last
  std::vector<Step> steps_;
  std::uint32_t relation_count_ = 0;
  std::vector<std::int32_t> agents_with_steps_;
};

// The groups of agents 0 to n - 1 that the relations connect, and the relations of each.
class Groups {
 public:
  explicit Groups(const StepLists& step_lists)
      : representative_(static_cast<std::size_t>(std::max<std::int32_t>(step_lists.agent_count(), 0))) {
    for (std::size_t agent = 0; agent < representative_.size(); ++agent)
      representative_[agent] = static_cast<std::uint32_t>(agent);
    const StepLists::Step* steps = step_lists.steps();
    for (std::int32_t agent : step_lists.agents_with_steps())
      for (std::uint32_t s = step_lists.begin(agent); s != step_lists.end(agent); ++s)
        representative_[root(static_cast<std::uint32_t>(agent))] = root(static_cast<std::uint32_t>(steps[s].agent));
    relations_.assign(representative_.size(), 0);
    for (std::int32_t agent : step_lists.agents_with_steps())
      for (std::uint32_t s = step_lists.begin(agent); s != step_lists.end(agent); ++s)
        if (agent <= steps[s].agent) ++relations_[root(static_cast<std::uint32_t>(agent))];
    for (std::size_t agent = 0; agent < representative_.size(); ++agent)
      representative_[agent] = root(static_cast<std::uint32_t>(agent));
  }

  // Of agents 0 to n - 1.
  std::uint32_t group_of(std::int32_t agent) const { return representative_[static_cast<std::size_t>(agent)]; }
  std::uint32_t relations_in(std::uint32_t group) const { return relations_[group]; }

 private:
  std::vector<std::uint32_t> representative_;  // a representative agent of each agent's group
  std::vector<std::uint32_t> relations_;       // relations within a group, at its representative

  std::uint32_t root(std::uint32_t agent) {
    while (representative_[agent] != agent) agent = representative_[agent] = representative_[representative_[agent]];
    return agent;
  }
};

// Where a step of the walk can still lead. The walk has taken the relations of its chain and the
// step's own; what is left of the relations (of agents 0 to n - 1) decides whether the step's agent
// can still reach the target, and if not, how many relations a chain from it could still use.
struct Prospect {
  bool reaches_target;
  std::uint32_t relations;  // the relations left within reach; known when !reaches_target
};

// The relation entries as the records leave them. Agents 0 to agent_count - 1 are the ones a walk
// can step to; between two of them an entry no record set means no relation, and any other entry
// no record set means friends. Only the records given are stored.
class Relations {
 public:
  using Step = StepLists::Step;

  Relations(std::int16_t agent_count, const std::vector<Record>& records)
      : last_kinds_(records), step_lists_(agent_count, last_kinds_), groups_(step_lists_) {}

  bool steps_to(std::int32_t agent) const { return step_lists_.steps_to(agent); }
  std::uint32_t relation_count() const { return step_lists_.relation_count(); }
  std::uint32_t begin(std::int32_t agent) const { return step_lists_.begin(agent); }
  std::uint32_t end(std::int32_t agent) const { return step_lists_.end(agent); }
  const Step* steps() const { return step_lists_.steps(); }
  const std::vector<std::int32_t>& agents_with_steps() const { return step_lists_.agents_with_steps(); }
  // Whether a walk from an agent 0 to n - 1 whose first level stands at the given depth
  // can write anything or stop the program: it stays among the agents connected to its own, so it
  // writes only if the target is one of them, and it can pass the stack limit only if they have
  // enough relations for so long a chain.
  bool can_matter(std::int32_t agent, std::int32_t target, std::size_t depth) const {
    const std::uint32_t group = groups_.group_of(agent);
    if (agent == target || (steps_to(target) && groups_.group_of(target) == group)) return true;
    return groups_.relations_in(group) + depth > walk_depth_limit;
  }
  // Where a walk from an agent 0 to n - 1 can lead before it has taken any relation.
  Prospect prospect_at_start(std::int32_t agent, std::int32_t target) const {
    const std::uint32_t group = groups_.group_of(agent);
    if (steps_to(target) && groups_.group_of(target) == group) return {true, 0};
    return {false, groups_.relations_in(group)};
  }
  const StepLists& step_lists() const { return step_lists_; }
  // The entry between an agent that the walk never steps to and an agent 0 to n - 1.
  std::uint8_t kind_from_outside(std::int16_t outside, std::int16_t agent) const {
    return last_kinds_.kind_or_friends(outside, agent);
  }

 private:
  LastKinds last_kinds_;
  StepLists step_lists_;
  Groups groups_;
};

// The test behind each step from agent `from` to agent `to` by one relation, with that relation and
// the chain's taken: two searches over the relations left, one from each end, take one relation in
// turn. If they meet, the step's relation lay on a cycle and both ends keep what `from` had. If one
// side runs out first, the step's relation was the only way between the two sides, and that side
// is the smaller: so the test costs no more than the smaller side, or the way around the cycle.
class ProspectTest {
 public:
  ProspectTest(const StepLists& step_lists, const std::uint8_t* taken)
      : step_lists_(step_lists),
        taken_(taken),
        seen_(static_cast<std::size_t>(std::max<std::int32_t>(step_lists.agent_count(), 0)), 0),
        from_side_(seen_.size(), false),
        to_side_(seen_.size(), true) {}

  // `from` has the prospect given, counting the step's relation among its relations; the step's
  // relation is already taken. `to` is not the target.
  Prospect after_step(std::int32_t from, std::int32_t to, const Prospect& before, std::int32_t target) {
    // Along a cycle, here a relation with oneself, both ends keep what `from` had, less the relation.
    const Prospect along_cycle{before.reaches_target, before.reaches_target ? 0 : before.relations - 1};
    if (from == to) return along_cycle;
    next_stamps();
    to_side_.start(to, stamp_ + 1, seen_.data());
    from_side_.start(from, stamp_, seen_.data());
    for (;;) {
      switch (to_side_.advance(*this, target)) {
        case Side::met:
          return along_cycle;
        case Side::found_target:
          return {true, 0};
        case Side::ran_out:
          return {false, to_side_.relations()};
        case Side::going:
          break;
      }
      switch (from_side_.advance(*this, target)) {
        case Side::met:
          return along_cycle;
        case Side::found_target:
        case Side::going:
          break;
        case Side::ran_out:
          // The step's relation was the only way between the sides, and `from`'s is fully known.
          if (!before.reaches_target) return {false, before.relations - 1 - from_side_.relations()};
          if (!from_side_.saw_target()) return {true, 0};
          return {false, to_side_.relations_when_done(*this)};
      }
    }
  }

 private:
  // One of the two searches: the agents it has reached, marked with its stamp, and its place in the
  // relations of the agent it scans.
  class Side {
   public:
    enum Outcome { going, met, found_target, ran_out };

    Side(std::size_t agents, bool reports_target) : pending_(agents), reports_target_(reports_target) {}

    void start(std::int32_t agent, std::uint32_t stamp, std::uint32_t* seen) {
      stamp_ = stamp;
      seen[static_cast<std::size_t>(agent)] = stamp;
      pending_count_ = 0;
      next_ = end_ = 0;
      agent_ = agent;
      scanning_ = false;
      ends_ = 0;
      saw_target_ = false;
      first_ = true;
    }

    // Looks at one more relation: its own next, or the first of the next agent reached.
    Outcome advance(ProspectTest& test, std::int32_t target) {
      const StepLists::Step* steps = test.step_lists_.steps();
      for (;;) {
        if (!scanning_) {
          if (!first_) {
            if (pending_count_ == 0) return ran_out;
            agent_ = pending_[--pending_count_];
          }
          first_ = false;
          next_ = test.step_lists_.begin(agent_);
          end_ = test.step_lists_.end(agent_);
          scanning_ = true;
        }
        while (next_ != end_ && test.taken_[steps[next_].relation]) ++next_;
        if (next_ == end_) {
          scanning_ = false;
          continue;
        }
        const StepLists::Step& step = steps[next_++];
        ends_ += step.agent == agent_ ? 2 : 1;  // a relation with oneself is one entry for two ends
        std::uint32_t& mark = test.seen_[static_cast<std::size_t>(step.agent)];
        if (mark == stamp_) return going;
        if (mark == (stamp_ ^ 1)) return met;
        mark = stamp_;
        if (step.agent == target) {
          saw_target_ = true;
          if (reports_target_) return found_target;
        }
        pending_[pending_count_++] = step.agent;  // the from side searches on beyond the target
        return going;
      }
    }

    // Runs on alone until it runs out; only when the other side has run out and so cannot meet it.
    std::uint32_t relations_when_done(ProspectTest& test) {
      while (advance(test, -1) != ran_out) {
      }
      return relations();
    }
    std::uint32_t relations() const { return ends_ / 2; }
    bool saw_target() const { return saw_target_; }

   private:
    std::vector<std::int32_t> pending_;
    std::size_t pending_count_ = 0;
    std::uint32_t next_ = 0, end_ = 0;
    std::int32_t agent_ = 0;
    bool reports_target_;
    bool scanning_ = false, first_ = true, saw_target_ = false;
    std::uint32_t stamp_ = 0;
    std::uint64_t ends_ = 0;
  };

  // Two fresh stamps, even for the from side and odd for the to side.
  void next_stamps() {
    if (stamp_ >= 0xFFFFFFFDu) {
      std::fill(seen_.begin(), seen_.end(), 0);
      stamp_ = 0;
    }
    stamp_ += 2;
  }

  const StepLists& step_lists_;
  const std::uint8_t* taken_;
  std::vector<std::uint32_t> seen_;
  std::uint32_t stamp_ = 0;
  Side from_side_, to_side_;
};

// walk, with its levels on a stack of its own rather than the machine's: every level is one call
// of the recursive walk, entered with the same stack check, and the relations of the chain are
// marked as taken out while the chain holds them.
//
// A step that can lead to neither a written line nor the stack stop is skipped: one to an agent
// other than the target from which the target cannot be reached over the relations left, when the
// relations left within its reach (R) are too few for a chain that passes the stack limit: a step
// from level d is skipped when d + 1 + R <= walk_depth_limit. Each chain below such a step uses a
// new relation of those R at each level, so it ends by level d + 1 + R, without meeting the
// target. Each level keeps its prospect, so that the next step's costs only the test's search.
class Walker {
 public:
  Walker(console::LineConsole& con, const Relations& relations)
      : con_(con),
        relations_(relations),
        // Two more marks than relations: the question's own level came by none and clears that
        // one; the other is never cleared and stands for no relation at all.
        taken_(relations.relation_count() + 2, 0),
        levels_(walk_depth_limit),
        prospects_(relations.step_lists(), taken_.data()),
        link_to_target_(static_cast<std::size_t>(std::max<std::int32_t>(relations.step_lists().agent_count(), 0)),
                        no_link()) {
    taken_[no_link()] = 1;
  }

  void answer(std::int16_t start, std::int16_t target) {
    target_ = target;
    link_target(target_, target_);
    answer_walks(start);
    link_target(target_, no_link());
  }

 private:
  struct Level {
    std::uint32_t next, end;  // the relations of this level's agent still to try
    std::uint32_t came_by;    // the relation that led here
    std::int32_t agent;
    Prospect prospect;        // of agent, the relation it came by taken
    std::uint8_t parity;
  };

  std::uint32_t no_link() const { return relations_.relation_count() + 1; }

  // Points each agent with a relation to the target at that relation (with `linked` the target), or
  // back at no relation.
  void link_target(std::int32_t target, std::int32_t linked) {
    if (!relations_.steps_to(target)) return;
    const StepLists::Step* steps = relations_.steps();
    for (std::uint32_t s = relations_.begin(target); s != relations_.end(target); ++s)
      link_to_target_[static_cast<std::size_t>(steps[s].agent)] = linked == target ? steps[s].relation : no_link();
  }

  void answer_walks(std::int16_t start) {
    if (relations_.steps_to(start)) {
      if (relations_.can_matter(start, target_, 1))
        walk(start, 0, 1);
      else
        check_stack(1);
      return;
    }
    // A start that is never a next step is the question's own level, charged like any other.
    check_stack(1);
    if (start == target_) return arrive(0);
    // Its entries to the agents 0 to n - 1 are friends unless a record says otherwise. From an
    // agent without relations only the target itself writes anything, so only the agents with
    // relations and the target need a walk; the others would enter and return at once. Of the
    // agents with relations, only those whose walk can matter are walked.
    bool target_done = !relations_.steps_to(target_);
    for (std::int32_t agent : relations_.agents_with_steps()) {
      if (!target_done && target_ <= agent) {
        target_done = true;
        if (target_ < agent) from_outside(start, target_);
      }
      if (relations_.can_matter(agent, target_, 2)) from_outside(start, agent);
    }
    if (!target_done) from_outside(start, target_);
  }

  // The stack check on entering the level at the given depth (the question's own is 1).
  void check_stack(std::size_t depth) {
    if (depth > walk_depth_limit) con_.io_stop(console::ErrorCode::stack_exhausted, enter_walk);
  }
  void arrive(std::uint8_t parity) {
    con_.write_number(parity, write_parity);
    con_.write_line_end(end_parity_line);
  }

  void from_outside(std::int16_t start, std::int32_t agent) {
    const std::uint8_t kind = relations_.kind_from_outside(start, static_cast<std::int16_t>(agent));
    if (kind != no_relation) walk(agent, kind == enemies ? 1 : 0, 2);
  }

  // walk for an agent 0 to n - 1 with the given parity, its first level at the given depth.
  void walk(std::int32_t agent, std::uint8_t parity, std::size_t depth) {
    check_stack(depth);
    if (agent == target_) return arrive(parity);
    const Relations::Step* steps = relations_.steps();
    std::uint8_t* taken = taken_.data();
    Level* const first = levels_.data();
    // A level above this one would be entered deeper than the stack allows.
    Level* const deepest = first + (walk_depth_limit - depth);
    Level* level = first;
    *level = {relations_.begin(agent), relations_.end(agent), relations_.relation_count(), agent,
              relations_.prospect_at_start(agent, target_), parity};
    for (;;) {
      std::uint32_t next = level->next;
      while (next != level->end && taken[steps[next].relation]) ++next;
      if (next == level->end) {
        taken[level->came_by] = 0;
        if (level == first) return;
        --level;
        continue;
      }
      level->next = next + 1;
      const Relations::Step& step = steps[next];
      const std::uint8_t next_parity = level->parity ^ step.flip;
      if (level == deepest) check_stack(walk_depth_limit + 1);
      if (step.agent == target_) {
        arrive(next_parity);
        continue;
      }
      taken[step.relation] = 1;
      const Prospect prospect = prospect_after(*level, step);
      if (!prospect.reaches_target &&
          depth + static_cast<std::size_t>(level - first) + 1 + prospect.relations <= walk_depth_limit) {
        taken[step.relation] = 0;
        continue;
      }
      *++level = {step.begin, step.end, step.relation, step.agent, prospect, next_parity};
    }
  }

  // The prospect of a step's agent, not the target, with the step's relation taken.
  Prospect prospect_after(const Level& level, const Relations::Step& step) {
    // A relation to the target left over: the target is in reach.
    if (level.prospect.reaches_target && !taken_[link_to_target_[static_cast<std::size_t>(step.agent)]])
      return {true, 0};
    return prospects_.after_step(level.agent, step.agent, level.prospect, target_);
  }

  console::LineConsole& con_;
  const Relations& relations_;
  std::vector<std::uint8_t> taken_;
  std::vector<Level> levels_;
  ProspectTest prospects_;
  std::vector<std::uint32_t> link_to_target_;  // of each agent, its relation to the target, or no_link()
  std::int32_t target_ = 0;
};

}  // namespace camps_walk_detail

void camps_walk(console::LineConsole& con) {
  using namespace camps_walk_detail;
  const std::int16_t agent_count = wrap::low16(con.read_number(read_agent_count));
  con.skip_line(skip_agent_count_line);
  const std::int16_t record_count = wrap::low16(con.read_number(read_record_count));
  con.skip_line(skip_record_count_line);
  std::vector<Record> records;
  for (int record_number = 1; record_number <= record_count; ++record_number) {
    Record record;
    record.first = wrap::low16(con.read_number(read_record_first));
    record.second = wrap::low16(con.read_number(read_record_second));
    record.kind = wrap::low8(con.read_number(read_record_kind));
    con.skip_line(skip_record);
    records.push_back(record);
  }
  const Relations relations(agent_count, records);
  Walker walker(con, relations);

  const std::int16_t question_count = wrap::low16(con.read_number(read_question_count));
  con.skip_line(skip_question_count_line);
  for (int question_number = 1; question_number <= question_count; ++question_number) {
    const std::int16_t start = wrap::low16(con.read_number(read_start));
    const std::int16_t target = wrap::low16(con.read_number(read_target));
    con.skip_line(skip_question);
    walker.answer(start, target);
  }
}

CONSOLE_PROGRAM(camps_walk)

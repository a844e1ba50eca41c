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

// The steps the walk takes after each line it writes (and at first) before it checks its steps.
constexpr std::uint32_t unchecked_steps_after_line = 4096;

// walk, with its levels on a stack of its own rather than the machine's: every level is one call
// of the recursive walk, entered with the same stack check, and the relations of the chain are
// marked as taken out while the chain holds them.
//
// A step that StepCheck turns down is skipped: the walk below it would write nothing, stop
// nothing, and put back every relation it took. The check costs more than a step, and where lines
// come often it hardly ever turns one down; so after each line the walk takes a number of steps
// unchecked, and checks every later step until it writes the next line. Which steps are checked
// changes only how much is walked, never what is written.
class Walker {
 public:
  Walker(console::LineConsole& con, const Relations& relations, std::uint32_t unchecked_steps)
      : con_(con),
        relations_(relations),
        // One more mark than relations: the question's own level came by none and clears that one.
        taken_(relations.relation_count() + 1, 0),
        levels_(walk_depth_limit),
        step_check_(relations.step_lists(), taken_.data()),
        countdown_after_line_(std::uint64_t{unchecked_steps} + 1) {
    after_line();
  }

  void answer(std::int16_t start, std::int16_t target) {
    target_ = target;
    if (relations_.steps_to(start)) {
      if (relations_.can_matter(start, target_, 1)) walk(start, 0, 1);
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

 private:
  struct Level {
    std::uint32_t next, end;  // the relations of this level's agent still to try
    std::uint32_t came_by;    // the relation that led here
    std::uint8_t parity;
  };

  // The stack check on entering the level at the given depth (the question's own is 1).
  void check_stack(std::size_t depth) {
    if (depth > walk_depth_limit) con_.io_stop(console::ErrorCode::stack_exhausted, enter_walk);
  }
  void arrive(std::uint8_t parity) {
    con_.write_number(parity, write_parity);
    con_.write_line_end(end_parity_line);
  }
  void after_line() { countdown_ = countdown_after_line_; }

  void from_outside(std::int16_t start, std::int32_t agent) {
    const std::uint8_t kind = relations_.kind_from_outside(start, static_cast<std::int16_t>(agent));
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
    const Relations::Step* steps = relations_.steps();
    std::uint8_t* taken = taken_.data();
    Level* const first = levels_.data();
    // A level above this one would be entered deeper than the stack allows.
    Level* const deepest = first + (walk_depth_limit - depth);
    Level* level = first;
    *level = {relations_.begin(agent), relations_.end(agent), relations_.relation_count(), parity};
    std::uint64_t countdown = countdown_;  // kept in a register while the walk runs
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
      const Relations::Step& step = steps[next];
      const std::uint8_t next_parity = level->parity ^ step.flip;
      if (level == deepest) check_stack(walk_depth_limit + 1);
      if (step.agent == target_) {
        arrive(next_parity);
        countdown = countdown_after_line_;
        continue;
      }
      taken[step.relation] = 1;
      if (--countdown == 0) {
        countdown = 1;  // so that every step is checked until the next line
        if (!step_check_.matters(step.agent, target_, depth + static_cast<std::size_t>(level - first) + 1)) {
          taken[step.relation] = 0;
          continue;
        }
      }
      *++level = {step.begin, step.end, step.relation, next_parity};
    }
    countdown_ = countdown;
  }

  console::LineConsole& con_;
  const Relations& relations_;
  std::vector<std::uint8_t> taken_;
  std::vector<Level> levels_;
  StepCheck step_check_;
  std::int32_t target_ = 0;
  // Counted down by every step: the step that brings it to 0, and every later one until the next
  // line, are checked.
  std::uint64_t countdown_ = 0;
  std::uint64_t countdown_after_line_;
};

// The whole program, its walk checking its steps after the given number of unchecked steps since
// the last line.
void read_and_answer(console::LineConsole& con, std::uint32_t unchecked_steps) {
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
  Walker walker(con, relations, unchecked_steps);

  const std::int16_t question_count = wrap::low16(con.read_number(read_question_count));
  con.skip_line(skip_question_count_line);
  for (int question_number = 1; question_number <= question_count; ++question_number) {
    const std::int16_t start = wrap::low16(con.read_number(read_start));
    const std::int16_t target = wrap::low16(con.read_number(read_target));
    con.skip_line(skip_question);
    walker.answer(start, target);
  }
}

}  // namespace camps_walk_detail

void camps_walk(console::LineConsole& con) {
  using namespace camps_walk_detail;
  read_and_answer(con, unchecked_steps_after_line);
}

CONSOLE_PROGRAM(camps_walk)

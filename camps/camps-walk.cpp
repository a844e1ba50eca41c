// camps-walk: for each question, walks every chain of relations from its first agent to its second
// that uses no relation twice, and writes the parity of each chain as it finds it. Input (line
// style): n; m; m lines "agent agent kind"; q; q lines "start target", each question answered as
// soon as it has been read. Output: one line per chain, 0 for an even number of enemy relations, 1
// for an odd one.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "camps/camps_layout.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using console::Site;

using namespace camps_layout;  // the reads of the shared layout
constexpr Site read_start = read_question_first, read_target = read_question_second;
constexpr Site enter_walk{6, 1}, write_parity{6, 2}, end_parity_line{6, 3};

// Kinds as they stand in a relation entry: 1 is enemies, 2 no relation, every other value friends.
constexpr std::uint8_t enemies = 1, no_relation = 2, friends = 0;

// Each level of walk holds an agent, a parity, its loop agent and the entry it took out: 12 bytes
// of the 16384-byte stack. A level may be entered while frame + 512 bytes are left, so at most
// (16384 - 512) / 12 = 1322 levels run: chains of up to 1321 relations.
constexpr std::uint16_t walk_frame_size = 12;
constexpr std::size_t walk_depth_limit = (console::LineConsole::stack_size - 512) / walk_frame_size;

struct Record {
  std::int16_t first, second;
  std::uint8_t kind;
};

// An unordered pair of agents as one key; relation entries are always set for both orders.
std::uint32_t pair_key(std::int16_t a, std::int16_t b) {
  if (b < a) std::swap(a, b);
  return std::uint32_t{static_cast<std::uint16_t>(a)} << 16 | static_cast<std::uint16_t>(b);
}

// The relation entries as the records leave them. Agents 0 to n - 1 are the ones a walk can step
// to; between two of them an entry no record set means no relation, and any other entry no record
// set means friends. Only the records given are stored: for the agents 0 to n - 1, lists of the
// relations each can follow (kind other than 2), in ascending order of the agent at the other end.
class Relations {
 public:
  struct Step {
    std::int32_t agent;
    std::uint32_t relation;    // index of the relation, shared by both of its ends
    std::uint32_t begin, end;  // the relations of agent, as begin() and end() give them
    std::uint8_t flip;         // 1 for enemies: the step changes the parity
  };

  Relations(std::int16_t n, const std::vector<Record>& records) : n_(n) {
    for (const Record& r : records) last_kind_[pair_key(r.first, r.second)] = r.kind;
    struct End {
      std::int32_t from;
      Step step;
    };
    std::vector<End> ends;
    std::uint32_t relation = 0;
    for (const auto& [key, kind] : last_kind_) {
      const std::int16_t a = static_cast<std::int16_t>(key >> 16), b = static_cast<std::int16_t>(key & 0xFFFF);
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
    first_.assign(static_cast<std::size_t>(std::max<std::int32_t>(n_, 0)) + 1, 0);
    steps_.reserve(ends.size());
    for (const End& e : ends) {
      steps_.push_back(e.step);
      ++first_[static_cast<std::size_t>(e.from) + 1];
    }
    for (std::size_t x = 1; x < first_.size(); ++x) first_[x] += first_[x - 1];
    for (Step& s : steps_) {
      s.begin = begin(s.agent);
      s.end = end(s.agent);
    }
    for (const End& e : ends)
      if (related_.empty() || related_.back() != e.from) related_.push_back(e.from);

    // The groups of agents 0 to n - 1 that the relations connect, and their relation counts.
    group_.resize(first_.size() - 1);
    for (std::size_t x = 0; x < group_.size(); ++x) group_[x] = static_cast<std::uint32_t>(x);
    for (const End& e : ends) group_[root(static_cast<std::uint32_t>(e.from))] = root(static_cast<std::uint32_t>(e.step.agent));
    group_relations_.assign(group_.size(), 0);
    for (const End& e : ends)
      if (e.from <= e.step.agent) ++group_relations_[root(static_cast<std::uint32_t>(e.from))];
    for (std::size_t x = 0; x < group_.size(); ++x) group_[x] = root(static_cast<std::uint32_t>(x));
  }

  // Whether the walk tries agent x as a next step.
  bool steps_to(std::int32_t x) const { return x >= 0 && x < n_; }
  std::uint32_t relation_count() const { return relation_count_; }
  // The relations of an agent 0 to n - 1 that can be followed, as [begin, end) in steps().
  std::uint32_t begin(std::int32_t x) const { return first_[static_cast<std::size_t>(x)]; }
  std::uint32_t end(std::int32_t x) const { return first_[static_cast<std::size_t>(x) + 1]; }
  const Step* steps() const { return steps_.data(); }
  // The agents 0 to n - 1 with a relation to follow, ascending.
  const std::vector<std::int32_t>& related() const { return related_; }
  // Whether a walk from agent x (0 to n - 1) whose first level stands at the given depth can write
  // anything or stop the program: it stays among the agents connected to x, so it writes only if
  // the target is one of them, and it can pass the stack limit only if they have enough relations
  // for so long a chain.
  bool can_matter(std::int32_t x, std::int32_t target, std::size_t depth) const {
    const std::uint32_t group = group_[static_cast<std::size_t>(x)];
    if (x == target || (steps_to(target) && group_[static_cast<std::size_t>(target)] == group)) return true;
    return group_relations_[group] + depth > walk_depth_limit;
  }
  // The entry between an agent that the walk never steps to and an agent 0 to n - 1.
  std::uint8_t kind_from_outside(std::int16_t outside, std::int16_t x) const {
    auto it = last_kind_.find(pair_key(outside, x));
    return it == last_kind_.end() ? friends : it->second;
  }

 private:
  std::int32_t n_;
  std::unordered_map<std::uint32_t, std::uint8_t> last_kind_;
  std::vector<std::uint32_t> first_;
  std::vector<Step> steps_;
  std::uint32_t relation_count_ = 0;
  std::vector<std::int32_t> related_;
  std::vector<std::uint32_t> group_;            // a representative agent of each agent's group
  std::vector<std::uint32_t> group_relations_;  // relations within a group, at its representative

  std::uint32_t root(std::uint32_t x) {
    while (group_[x] != x) x = group_[x] = group_[group_[x]];
    return x;
  }
};

// walk, with its levels on a stack of its own rather than the machine's: every level is one call
// of the recursive walk, entered with the same stack check, and the relations of the chain are
// marked as taken out while the chain holds them.
class Walker {
 public:
  Walker(console::LineConsole& con, const Relations& relations)
      : con_(con),
        relations_(relations),
        // One more mark than relations: the question's own level came by none and clears that one.
        taken_(relations.relation_count() + 1, 0),
        levels_(walk_depth_limit) {}

  void answer(std::int16_t start, std::int16_t target) {
    target_ = target;
    if (relations_.steps_to(start)) {
      if (relations_.can_matter(start, target_, 1))
        walk(start, 0, 1);
      else
        enter(1);
      return;
    }
    // A start that is never a next step: walk's first level (the start itself).
    enter(1);
    if (start == target_) return arrive(0);
    // Its entries to the agents 0 to n - 1 are friends unless a record says otherwise. From an
    // agent without relations only the target itself writes anything, so only the agents with
    // relations and the target need a walk; the others would enter and return at once. Of the
    // agents with relations, only those whose walk can matter are walked.
    const std::vector<std::int32_t>& related = relations_.related();
    bool target_done = !relations_.steps_to(target_);
    for (std::int32_t x : related) {
      if (!target_done && target_ <= x) {
        target_done = true;
        if (target_ < x) from_outside(start, target_);
      }
      if (relations_.can_matter(x, target_, 2)) from_outside(start, x);
    }
    if (!target_done) from_outside(start, target_);
  }

 private:
  struct Level {
    std::uint32_t next, end;  // the relations of this level's agent still to try
    std::uint32_t came_by;    // the relation that led here
    std::uint8_t parity;
  };

  void enter(std::size_t depth) {
    if (depth > walk_depth_limit) con_.io_stop(console::ErrorCode::stack_exhausted, enter_walk);
  }
  void arrive(std::uint8_t parity) {
    con_.write_number(parity, write_parity);
    con_.write_line_end(end_parity_line);
  }

  void from_outside(std::int16_t start, std::int32_t x) {
    const std::uint8_t kind = relations_.kind_from_outside(start, static_cast<std::int16_t>(x));
    if (kind != no_relation) walk(x, kind == enemies ? 1 : 0, 2);
  }

  // walk for agent x (0 to n - 1) with parity p, its first level at the given depth.
  void walk(std::int32_t x, std::uint8_t p, std::size_t depth) {
    enter(depth);
    if (x == target_) return arrive(p);
    const Relations::Step* steps = relations_.steps();
    std::uint8_t* taken = taken_.data();
    Level* const first = levels_.data();
    // A level above this one would be entered deeper than the stack allows.
    Level* const deepest = first + (walk_depth_limit - depth);
    Level* level = first;
    *level = {relations_.begin(x), relations_.end(x), relations_.relation_count(), p};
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
      const std::uint8_t parity = level->parity ^ step.flip;
      if (level == deepest) enter(walk_depth_limit + 1);
      if (step.agent == target_) {
        arrive(parity);
        continue;
      }
      taken[step.relation] = 1;
      *++level = {step.begin, step.end, step.relation, parity};
    }
  }

  console::LineConsole& con_;
  const Relations& relations_;
  std::vector<std::uint8_t> taken_;
  std::vector<Level> levels_;
  std::int32_t target_ = 0;
};

}  // namespace

void camps_walk(console::LineConsole& con) {
  const std::int16_t n = wrap::low16(con.read_number(read_n));
  con.skip_line(skip_n);
  const std::int16_t m = wrap::low16(con.read_number(read_m));
  con.skip_line(skip_m);
  std::vector<Record> records;
  for (int k = 1; k <= m; ++k) {
    Record r;
    r.first = wrap::low16(con.read_number(read_record_first));
    r.second = wrap::low16(con.read_number(read_record_second));
    r.kind = wrap::low8(con.read_number(read_record_kind));
    con.skip_line(skip_record);
    records.push_back(r);
  }
  const Relations relations(n, records);
  Walker walker(con, relations);

  const std::int16_t q = wrap::low16(con.read_number(read_q));
  con.skip_line(skip_q);
  for (int k = 1; k <= q; ++k) {
    const std::int16_t start = wrap::low16(con.read_number(read_start));
    const std::int16_t target = wrap::low16(con.read_number(read_target));
    con.skip_line(skip_question);
    walker.answer(start, target);
  }
}

CONSOLE_PROGRAM(camps_walk)

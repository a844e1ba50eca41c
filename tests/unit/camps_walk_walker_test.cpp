// camps-walk's walk against a plain recursive walk of the same relations: every chain from the
// start to the target that uses no relation twice, in ascending order of the agents stepped to,
// each level entered charged to the stack. However many steps the walk takes before it checks
// them, it writes the same lines, and stops with the same report at the same chain.
#include "camps/camps_walk_walker.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/exit.hpp"
#include "console/io.hpp"

namespace {

using camps_walk_detail::Record;
using camps_walk_detail::Relations;
using camps_walk_detail::walk_depth_limit;

struct Typed {
  int first, second, kind;
};
struct Question {
  int start, target;
};

// The walk written out plainly: the last kind recorded for each pair, 1 enemies, 2 no relation,
// any other friends; between two agents 0 to n - 1 a pair no record named has no relation, and a
// start outside 0 to n - 1 is a friend of every agent no record says otherwise of.
class PlainWalk {
 public:
  PlainWalk(int n, const std::vector<Typed>& typed) : n_(n) {
    for (const Typed& t : typed) kinds_[key(t.first, t.second)] = t.kind;
    for (const auto& [pair, kind] : kinds_) {
      if (kind == 2 || !inside(pair.first) || !inside(pair.second)) continue;
      next_[pair.first][pair.second] = kind;
      next_[pair.second][pair.first] = kind;
    }
  }

  // The lines the questions write, and the report that stops them if one does.
  std::string answer(const std::vector<Question>& questions) {
    out_.clear();
    try {
      for (const Question& q : questions) ask(q);
    } catch (const console::ProgramExit&) {
      out_ += "Runtime error 202 at 0006:0001.\r\n";
    }
    return out_;
  }

 private:
  static std::pair<int, int> key(int a, int b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }
  bool inside(int agent) const { return agent >= 0 && agent < n_; }

  void enter(std::size_t depth) const {
    if (depth > walk_depth_limit) throw console::ProgramExit{202};
  }
  void ask(const Question& q) {
    target_ = q.target;
    if (inside(q.start)) {
      walk(q.start, 0, 1);
      return;
    }
    enter(1);
    if (q.start == q.target) {
      out_ += "0\r\n";
      return;
    }
    for (int agent = 0; agent < n_; ++agent) {
      const auto it = kinds_.find(key(q.start, agent));
      const int kind = it == kinds_.end() ? 0 : it->second;
      if (kind != 2) walk(agent, kind == 1 ? 1 : 0, 2);
    }
  }
  void walk(int agent, int parity, std::size_t depth) {
    enter(depth);
    if (agent == target_) {
      out_ += std::to_string(parity) + "\r\n";
      return;
    }
    for (const auto& [next, kind] : next_[agent]) {
      const std::pair<int, int> relation = key(agent, next);
      if (taken_.count(relation)) continue;
      taken_.insert(relation);
      walk(next, parity ^ (kind == 1 ? 1 : 0), depth + 1);
      taken_.erase(relation);
    }
  }

  int n_;
  std::map<std::pair<int, int>, int> kinds_;
  std::map<int, std::map<int, int>> next_;  // the agents 0 to n - 1 each can step to, and the kinds
  std::set<std::pair<int, int>> taken_;
  int target_ = 0;
  std::string out_;
};

// The walk on its own console, checking its steps after the given number of unchecked ones.
std::string walk_answers(int n, const std::vector<Typed>& typed, const std::vector<Question>& questions,
                         std::uint32_t unchecked_steps) {
  std::vector<Record> records;
  records.reserve(typed.size());
  for (const Typed& t : typed)
    records.push_back(
        {static_cast<std::int16_t>(t.first), static_cast<std::int16_t>(t.second), static_cast<std::uint8_t>(t.kind)});
  console::MemorySource in("");
  console::MemorySink out;
  console::LineConsole con(in, out);
  const Relations relations(static_cast<std::int16_t>(n), records);
  camps_walk_detail::Walker walker(con, relations, unchecked_steps);
  try {
    for (const Question& q : questions)
      walker.answer(static_cast<std::int16_t>(q.start), static_cast<std::int16_t>(q.target));
    con.flush({0, 0});
  } catch (const console::ProgramExit&) {}
  return out.data;
}

std::string shown(const std::vector<Typed>& typed, const std::vector<Question>& questions) {
  std::string text;
  for (const Typed& t : typed)
    text += std::to_string(t.first) + " " + std::to_string(t.second) + " " + std::to_string(t.kind) + ", ";
  text += "questions";
  for (const Question& q : questions) text += ' ' + std::to_string(q.start) + ' ' + std::to_string(q.target);
  return text;
}

constexpr std::uint32_t unchecked_steps[] = {0, 1, 3, 40, camps_walk_detail::unchecked_steps_after_line};

// Small random relations, some to agents outside 0 to n - 1, some of no relation, some
// overwritten, relations with oneself among them; three questions on one walk, from agents inside
// and outside, to targets inside and outside.
TEST(CampsWalkWalker, SmallRelationsAgreeWithAPlainWalk) {
  std::mt19937 random(29);
  auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = below(7);
    std::vector<Typed> typed;
    for (int record = below(12); record > 0; --record)
      typed.push_back({below(n + 3) - 1, below(n + 3) - 1, below(5) == 0 ? 2 : below(3) == 0 ? 7 : below(2)});
    std::vector<Question> questions(3);
    for (Question& q : questions) q = {below(n + 3) - 1, below(n + 3) - 1};
    const std::string expected = PlainWalk(n, typed).answer(questions);
    for (std::uint32_t unchecked : unchecked_steps) {
      if (walk_answers(n, typed, questions, unchecked) != expected)
        FAIL() << "trial " << trial << ", " << unchecked << " unchecked steps, n " << n << ": "
               << shown(typed, questions);
    }
  }
}

// The same relations at the end of a path from the start, so that their chains end a few levels
// short of the stack's limit or past it: a step is left out only where every chain it leads to
// fits, and the report comes after the same lines.
TEST(CampsWalkWalker, RelationsNearTheStackLimitAgreeWithAPlainWalk) {
  std::mt19937 random(2029);
  auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  for (int trial = 0; trial < 400; ++trial) {
    const int k = 1 + below(6);
    const int path = static_cast<int>(walk_depth_limit) - 10 + below(10);
    const int n = k + path + 1;
    std::vector<Typed> typed;
    for (int agent = k; agent < k + path; ++agent) typed.push_back({agent + 1, agent, 0});
    typed.push_back({k, 0, below(2)});
    for (int record = below(10); record > 0; --record)
      typed.push_back({below(k), below(k + 1), below(5) == 0 ? 2 : below(2)});
    const std::vector<Question> questions = {{k + path, below(k + 2) - 1}, {k + path, below(k + 2) - 1}};
    const std::string expected = PlainWalk(n, typed).answer(questions);
    for (std::uint32_t unchecked : unchecked_steps) {
      if (walk_answers(n, typed, questions, unchecked) != expected)
        FAIL() << "trial " << trial << ", " << unchecked << " unchecked steps, a path of " << path << ": "
               << shown(std::vector<Typed>(typed.begin() + path, typed.end()), questions);
    }
  }
}

}  // namespace

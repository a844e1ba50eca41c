// camps-walk's relations as the records leave them: the last kind recorded for each pair of agents,
// the relations each agent 0 to n - 1 can follow, and the groups of agents those relations connect.
// They are the same for every question.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace camps_walk_detail {

// Kinds as they stand in a relation entry: 1 is enemies, 2 no relation, every other value friends.
constexpr std::uint8_t enemies = 1, no_relation = 2, friends = 0;

struct Record {
  std::int16_t first, second;
  std::uint8_t kind;
};

// An unordered pair of agents as one key; relation entries are always set for both orders.
inline std::uint32_t pair_key(std::int16_t a, std::int16_t b) {
  if (b < a) std::swap(a, b);
  return std::uint32_t{static_cast<std::uint16_t>(a)} << 16 | static_cast<std::uint16_t>(b);
}
inline std::int16_t lower_agent(std::uint32_t key) { return static_cast<std::int16_t>(key >> 16); }
inline std::int16_t higher_agent(std::uint32_t key) { return static_cast<std::int16_t>(key & 0xFFFF); }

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
// no record set means friends. Only the records given are stored. Each part is built from the one
// before it, in this order.
struct Relations {
  Relations(std::int16_t agent_count, const std::vector<Record>& records)
      : last_kinds(records), step_lists(agent_count, last_kinds), groups(step_lists) {}

  const LastKinds last_kinds;
  const StepLists step_lists;
  const Groups groups;
};

}  // namespace camps_walk_detail

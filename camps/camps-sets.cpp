// camps-sets: builds two camps A and B from friend and enemy records and answers whether two agents
// stand in the same camp. Input (stream style): the agent count and the record count, the first
// record "agent agent kind", one record fewer than the count more of them (kind 0 friends, 1
// enemies), the question count, that many questions "agent agent". Output: "LOL" for each friend
// record that finds an agent in A, then each answer code (1 same camp, 0 opposite, 2 open) on a line
// of its own; then it waits for one key.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "console/program.hpp"

namespace camps_sets_detail {

// Record kinds. The first record counts any kind but enemies as friends; a later record of any
// other kind changes nothing.
constexpr std::int16_t friends = 0, enemies = 1;

// Answer codes.
constexpr std::int16_t same_camp = 1, opposite_camps = 0, left_open = 2;

// Camp lists A and B as far as the records and questions look at them: for every agent placed, its
// first position in each list. The lists themselves are never read back, so only their counts are
// kept.
class Camps {
 public:
  bool in_a(std::int16_t agent) const { return first_positions(agent).in_a != absent; }
  bool in_b(std::int16_t agent) const { return first_positions(agent).in_b != absent; }

  void append_a(std::int16_t agent) { append(first_positions_[agent].in_a, entries_in_a_); }
  void append_b(std::int16_t agent) { append(first_positions_[agent].in_b, entries_in_b_); }

  // The list in which an interleaved scan (A[0], B[0], A[1], B[1], ...) first meets either agent.
  enum class Found { in_a, in_b, nowhere };
  Found first_of(std::int16_t one, std::int16_t other) const {
    std::int32_t at_a = std::min(first_positions(one).in_a, first_positions(other).in_a);
    std::int32_t at_b = std::min(first_positions(one).in_b, first_positions(other).in_b);
    if (at_a == absent && at_b == absent) return Found::nowhere;
    return at_a <= at_b ? Found::in_a : Found::in_b;  // at one position A's entry comes first
  }

 private:
  static constexpr std::int32_t absent = std::numeric_limits<std::int32_t>::max();
  struct Positions {
    std::int32_t in_a = absent, in_b = absent;
  };

  Positions first_positions(std::int16_t agent) const {
    auto it = first_positions_.find(agent);
    return it == first_positions_.end() ? Positions{} : it->second;
  }
  static void append(std::int32_t& first_position, std::int32_t& entries) {
    if (first_position == absent) first_position = entries;
    ++entries;  // at most two entries a record: far below the 32-bit range
  }

  std::unordered_map<std::int16_t, Positions> first_positions_;
  std::int32_t entries_in_a_ = 0, entries_in_b_ = 0;
};

}  // namespace camps_sets_detail

int camps_sets(console::StreamConsole& con) {
  using namespace camps_sets_detail;
  std::int16_t agent_count = 0, record_count = 0, question_count = 0;
  std::int16_t first_agent = 0, second_agent = 0, kind = 0;  // of the record or question at hand
  Camps camps;

  con.extract_number(agent_count);
  (void)agent_count;  // read to keep the input layout; the camps do not need it
  con.extract_number(record_count);

  con.extract_number(first_agent);
  con.extract_number(second_agent);
  con.extract_number(kind);
  if (kind == enemies) {
    camps.append_a(first_agent);
    camps.append_b(second_agent);
  } else {
    camps.append_a(first_agent);
    camps.append_a(second_agent);
  }

  for (int k = 1; k < record_count; ++k) {
    first_agent = second_agent = kind = 0;  // so a record that cannot be read is a friend record (0, 0)
    con.extract_number(first_agent);
    con.extract_number(second_agent);
    con.extract_number(kind);
    if (kind == friends) {
      // A friend record joins the camp that already holds one of its agents.
      if (camps.in_a(first_agent) || camps.in_a(second_agent)) {
        con.insert_text("LOL");
        camps.append_a(first_agent);
        camps.append_a(second_agent);
      } else if (camps.in_b(first_agent) || camps.in_b(second_agent)) {
        camps.append_b(first_agent);
        camps.append_b(second_agent);
      }
    } else if (kind == enemies) {
      switch (camps.first_of(first_agent, second_agent)) {
        case Camps::Found::in_a:
          camps.append_a(first_agent);
          camps.append_b(second_agent);
          break;
        case Camps::Found::in_b:
          camps.append_a(second_agent);
          camps.append_b(first_agent);
          break;
        case Camps::Found::nowhere: break;
      }
    }
  }

  con.extract_number(question_count);
  std::vector<std::int16_t> answer_codes;  // written after the last question
  for (int k = 0; k < question_count; ++k) {
    con.extract_number(first_agent);  // a question that cannot be read keeps the agents from before
    con.extract_number(second_agent);
    const bool first_in_a = camps.in_a(first_agent), second_in_a = camps.in_a(second_agent);
    const bool first_in_b = camps.in_b(first_agent), second_in_b = camps.in_b(second_agent);
    if ((first_in_a && second_in_a) || (first_in_b && second_in_b)) answer_codes.push_back(same_camp);
    else if ((first_in_a && second_in_b) || (second_in_a && first_in_b)) answer_codes.push_back(opposite_camps);
    else answer_codes.push_back(left_open);
  }

  for (std::int16_t code : answer_codes) {
    con.insert_number(code);
    con.insert_text("\n");
  }
  con.wait_key();
  return 0;
}

CONSOLE_PROGRAM(camps_sets)

// camps-walk as its loops read: relation table, the recursive walk over every agent 0 to n - 1,
// each question answered as soon as it is read. Entries beyond the 105-agent table follow the same
// rule as the table's own: no relation between two agents 0 to n - 1, friends otherwise.
#include "reference/camps-walk.hpp"

#include <cstdint>
#include <map>
#include <utility>

#include "console/program.hpp"
#include "console/wrap.hpp"

namespace camps_walk_reference_detail {

using console::Site;

constexpr Site read_agent_count{1, 1}, skip_agent_count_line{1, 2};
constexpr Site read_record_count{2, 1}, skip_record_count_line{2, 2};
constexpr Site read_record_first{3, 1}, read_record_second{3, 2}, read_record_kind{3, 3}, skip_record{3, 4};
constexpr Site read_question_count{4, 1}, skip_question_count_line{4, 2};
constexpr Site read_start{5, 1}, read_target{5, 2}, skip_question{5, 3};
constexpr Site enter_walk{6, 1}, write_parity{6, 2}, end_parity_line{6, 3};

constexpr int table_size = 105;
constexpr std::uint16_t walk_level_charge = 12;  // bytes the stack check charges per level

struct State {
  explicit State(console::LineConsole& console) : con(console) {}

  console::LineConsole& con;
  std::int16_t agent_count = 0;
  // Set before each walk starts and unchanged through its recursion.
  std::int16_t target = 0;
  std::uint8_t relation[table_size][table_size] = {};
  std::map<std::pair<std::int16_t, std::int16_t>, std::uint8_t> beyond;

  bool walked(std::int16_t agent) const { return agent >= 0 && agent < agent_count; }
  // The starting value is fixed when an entry is first asked for, so agent_count must be read
  // before any call. With 110 agents, (3, 107) starts as 2 and (3, 120) as 0. Negative numbers go
  // to the map too.
  std::uint8_t& entry(std::int16_t from, std::int16_t to) {
    if (from >= 0 && from < table_size && to >= 0 && to < table_size) return relation[from][to];
    return beyond.try_emplace({from, to}, walked(from) && walked(to) ? 2 : 0).first->second;
  }

  // Goes depth first and writes one line each time a path reaches the target, so a question can
  // give several lines, or none. A relation is taken out while the walk is beyond it, so no path
  // uses it twice and the recursion ends.
  void walk(std::int16_t agent, std::int16_t parity) {
    // A named object, so that it lives until this level returns, nested walks included.
    console::LineConsole::Frame stack_charge(con, walk_level_charge, enter_walk);
    if (agent == target) {
      con.write_number(parity, write_parity);
      con.write_line_end(end_parity_line);
      return;
    }
    for (int candidate = 0; candidate <= agent_count - 1; ++candidate) {
      const std::int16_t next = static_cast<std::int16_t>(candidate);
      if (entry(agent, next) == 2) continue;
      // Copied before the entry is overwritten, since entry() returns a reference. Both directions
      // are always written alike, so this one value restores both.
      const std::uint8_t kind = entry(agent, next);
      entry(agent, next) = 2;
      entry(next, agent) = 2;
      // Kind 1 flips the parity between 0 and 1: |0 - 1| = 1 and |1 - 1| = 0. Two such relations
      // in a row therefore give 0 again.
      if (kind == 1) walk(next, wrap::abs16(wrap::sub16(parity, 1)));
      else walk(next, parity);
      // Put back so that the remaining candidates, the callers' other branches and later questions
      // find the relation again.
      entry(agent, next) = kind;
      entry(next, agent) = kind;
    }
  }
};

}  // namespace camps_walk_reference_detail

void camps_walk_reference(console::LineConsole& con) {
  using namespace camps_walk_reference_detail;
  State state(con);
  state.agent_count = wrap::low16(con.read_number(read_agent_count));
  con.skip_line(skip_agent_count_line);
  // Must run before the records are read, or it would erase them. Table entries outside the agent
  // count keep their initial 0, which the walk follows as friends.
  for (int row = 0; row < state.agent_count && row < table_size; ++row)
    for (int column = 0; column < state.agent_count && column < table_size; ++column) state.relation[row][column] = 2;
  const std::int16_t record_count = wrap::low16(con.read_number(read_record_count));
  con.skip_line(skip_record_count_line);
  for (int record_number = 1; record_number <= record_count; ++record_number) {
    const std::int16_t first = wrap::low16(con.read_number(read_record_first));
    const std::int16_t second = wrap::low16(con.read_number(read_record_second));
    const std::uint8_t kind = wrap::low8(con.read_number(read_record_kind));
    con.skip_line(skip_record);
    // A later record for the same two agents replaces the earlier one, and kind 2 removes their
    // relation.
    state.entry(first, second) = kind;
    state.entry(second, first) = kind;
  }
  const std::int16_t question_count = wrap::low16(con.read_number(read_question_count));
  con.skip_line(skip_question_count_line);
  for (int question_number = 1; question_number <= question_count; ++question_number) {
    const std::int16_t start = wrap::low16(con.read_number(read_start));
    state.target = wrap::low16(con.read_number(read_target));
    con.skip_line(skip_question);
    // If start equals the target, this writes 0 at once without following a relation.
    state.walk(start, 0);
  }
}

CONSOLE_PROGRAM(camps_walk_reference)

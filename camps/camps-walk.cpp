// camps-walk: for each question, walks every chain of relations from its first agent to its second
// that uses no relation twice, and writes the parity of each chain as it finds it. Input (line
// style): the agent count n; the record count; that many lines "agent agent kind"; the question
// count; that many lines "start target", each question answered as soon as it has been read.
// Output: one line per chain, 0 for an even number of enemy relations, 1 for an odd one.
//
// The relations: camps_walk_relations.hpp; the walk: camps_walk_walker.hpp, with the checks that let
// it skip what cannot matter in camps_walk_check.hpp. This file reads the input and asks the
// questions.
#include <cstdint>
#include <vector>

#include "camps/camps_layout.hpp"
#include "camps/camps_walk_relations.hpp"
#include "camps/camps_walk_walker.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace camps_walk_detail {

using console::Site;

using namespace camps_layout;  // the reads of the shared layout
constexpr Site read_start = read_question_first, read_target = read_question_second;

// The whole program, its walk checking its steps after the given number of unchecked steps since
// the last line, within the given share.
void read_and_answer(console::LineConsole& con, std::uint32_t unchecked_steps, const CheckShare& share = check_share) {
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
  Walker walker(con, relations, unchecked_steps, share);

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

// camps-direct: answers each question about two agents with the kind of the last record that names
// them both, in either order. Input (line style): the agent count; the record count; that many
// lines "agent agent kind"; the question count; that many lines "agent agent". Output: the kinds
// of the pairs found, one after another with no separator and no line end; a pair no record names
// (or a record of kind 3) writes nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "camps/camps_layout.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace camps_direct_detail {

using console::Site;

using namespace camps_layout;  // the reads of the shared layout
constexpr Site write_kind{6, 1};

// What a question finds for a pair that no record names; a record of this kind finds the same, so
// it too writes nothing.
constexpr std::int16_t no_record = 3;

constexpr std::size_t agent_values = 256;  // an agent is kept to its low 8 bits

struct Record {
  std::uint8_t first, second, kind;
};
struct Question {
  std::uint8_t first, second;
};

// For every pair of agents, the kind of the last record that names the pair in either order:
// built once, so that a question costs one look-up instead of a scan of every record.
class RelationTable {
 public:
  explicit RelationTable(const std::vector<Record>& records) {
    kind_.fill(no_record);
    for (const Record& record : records) {
      kind_[index(record.first, record.second)] = record.kind;
      kind_[index(record.second, record.first)] = record.kind;
    }
  }
  // The kind of the last record naming the two agents, or no_record.
  std::int16_t find_relation(std::uint8_t first, std::uint8_t second) const { return kind_[index(first, second)]; }

 private:
  static std::size_t index(std::uint8_t first, std::uint8_t second) {
    return std::size_t{first} * agent_values + second;
  }
  std::array<std::int16_t, agent_values * agent_values> kind_;
};

}  // namespace camps_direct_detail

void camps_direct(console::LineConsole& con) {
  using namespace camps_direct_detail;
  // The agent count is read to keep the input layout; the answers do not need it.
  [[maybe_unused]] const std::int16_t agent_count = wrap::low16(con.read_number(read_agent_count));
  con.skip_line(skip_agent_count_line);
  const std::int16_t record_count = wrap::low16(con.read_number(read_record_count));
  con.skip_line(skip_record_count_line);
  std::vector<Record> records;
  for (int k = 0; k < record_count; ++k) {
    Record record;
    record.first = wrap::low8(con.read_number(read_record_first));
    record.second = wrap::low8(con.read_number(read_record_second));
    record.kind = wrap::low8(con.read_number(read_record_kind));
    con.skip_line(skip_record);
    records.push_back(record);
  }
  const std::int16_t question_count = wrap::low16(con.read_number(read_question_count));
  con.skip_line(skip_question_count_line);
  std::vector<Question> questions;
  for (int k = 0; k < question_count; ++k) {
    Question question;
    question.first = wrap::low8(con.read_number(read_question_first));
    question.second = wrap::low8(con.read_number(read_question_second));
    con.skip_line(skip_question);
    questions.push_back(question);
  }

  const RelationTable table(records);
  for (const Question& question : questions) {
    const std::int16_t kind = table.find_relation(question.first, question.second);
    if (kind != no_record) con.write_number(kind, write_kind);
  }
}

CONSOLE_PROGRAM(camps_direct)

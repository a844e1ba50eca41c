// camps-direct: answers each question about two agents with the kind of the last record that names
// them both, in either order. Input (line style): n; m; m lines "agent agent kind"; q; q lines
// "agent agent". Output: the kinds of the pairs found, one after another with no separator and no
// line end; a pair no record names (or a record of kind 3) writes nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "camps/camps_layout.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using console::Site;

using namespace camps_layout;  // the reads of the shared layout
constexpr Site write_result{6, 1};

constexpr std::int16_t no_record = 3;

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
  // The kind of the last record naming a and b, or no_record.
  std::int16_t find_relation(std::uint8_t a, std::uint8_t b) const { return kind_[index(a, b)]; }

 private:
  static std::size_t index(std::uint8_t a, std::uint8_t b) { return std::size_t{a} << 8 | b; }
  std::array<std::int16_t, 256 * 256> kind_;
};

}  // namespace

void camps_direct(console::LineConsole& con) {
  // n is read to keep the input layout; the answers do not need it.
  [[maybe_unused]] const std::int16_t n = wrap::low16(con.read_number(read_agent_count));
  con.skip_line(skip_agent_count_line);
  std::int16_t m = wrap::low16(con.read_number(read_record_count));
  con.skip_line(skip_record_count_line);
  std::vector<Record> records;
  for (int k = 0; k < m; ++k) {
    Record record;
    record.first = wrap::low8(con.read_number(read_record_first));
    record.second = wrap::low8(con.read_number(read_record_second));
    record.kind = wrap::low8(con.read_number(read_record_kind));
    con.skip_line(skip_record);
    records.push_back(record);
  }
  std::int16_t q = wrap::low16(con.read_number(read_question_count));
  con.skip_line(skip_question_count_line);
  std::vector<Question> questions;
  for (int k = 0; k < q; ++k) {
    Question question;
    question.first = wrap::low8(con.read_number(read_question_first));
    question.second = wrap::low8(con.read_number(read_question_second));
    con.skip_line(skip_question);
    questions.push_back(question);
  }

  const RelationTable table(records);
  for (const Question& question : questions) {
    const std::int16_t result = table.find_relation(question.first, question.second);
    if (result != no_record) con.write_number(result, write_result);
  }
}

CONSOLE_PROGRAM(camps_direct)

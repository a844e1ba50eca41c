// camps-color: colours the agents by a depth-first walk from one start agent along the relations
// (a friend takes the colour it is reached from, an enemy the other one) and answers each question
// from the colours of its two agents. Input (line style): the agent count n; the record count;
// that many lines "agent agent kind"; the question count; that many lines "agent agent". Output:
// one line per question: 0 same colour, 1 different, 2 uncoloured.
#include <array>
#include <cstdint>
#include <vector>

#include "camps/camps_layout.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace camps_color_detail {

using console::Site;

using namespace camps_layout;  // the reads of the shared layout
constexpr Site enter_spread_colour{6, 1};
constexpr Site write_answer{7, 1}, end_answer_line{7, 2};

// Relation entries: 0 friends, 2 no relation, every other value enemies.
constexpr std::uint8_t friends = 0, no_relation = 2;

// The stack check charges 8 bytes per level of spread_colour against the 16384-byte stack. Each
// level below the first follows a pair no level followed before, and with 8-bit counts at most 255
// record pairs and the start's 255 unset entries can be followed, so the walk goes at most 511
// levels (4088 bytes) deep and the stack check never stops it.
constexpr std::uint16_t spread_colour_level_charge = 8;

// Agent k stands at index k + 1, so 8-bit agents take the indexes 1 to 256.
constexpr std::size_t index_count = 257;

struct Question {
  std::uint8_t first, second;
};

// A table of one byte per ordered pair of agent indexes.
class PairTable {
 public:
  explicit PairTable(std::uint8_t initial) : cells_(index_count * index_count, initial) {}
  std::uint8_t& at(std::int16_t row, std::int16_t column) {
    return cells_[static_cast<std::size_t>(row) * index_count + static_cast<std::size_t>(column)];
  }

 private:
  std::vector<std::uint8_t> cells_;
};

struct Colouring {
  console::LineConsole& con;
  std::uint8_t agent_count;
  PairTable relation{friends};
  PairTable followed{0};
  std::array<std::uint8_t, index_count> colour{};

  // Spreads the colour of the agent at index from along every relation not yet followed.
  void spread_colour(std::int16_t from) {
    console::LineConsole::Frame stack_charge(con, spread_colour_level_charge, enter_spread_colour);
    for (std::int16_t to = 1; to <= agent_count; ++to) {
      if (relation.at(from, to) == no_relation || followed.at(from, to) == 1) continue;
      followed.at(from, to) = 1;
      followed.at(to, from) = 1;
      // The colour of from is read afresh: a deeper call, or a relation of from with itself, may
      // have changed it since the last step.
      const std::size_t from_cell = static_cast<std::size_t>(from), to_cell = static_cast<std::size_t>(to);
      if (relation.at(from, to) == friends) colour[to_cell] = colour[from_cell];
      else colour[to_cell] = colour[from_cell] == 1 ? 2 : 1;
      spread_colour(to);
    }
  }
};

std::int16_t index_of(std::uint8_t agent) { return static_cast<std::int16_t>(agent + 1); }

}  // namespace camps_color_detail

void camps_color(console::LineConsole& con) {
  using namespace camps_color_detail;
  Colouring colouring{con, wrap::low8(con.read_number(read_agent_count))};
  con.skip_line(skip_agent_count_line);
  for (std::int16_t row = 1; row <= colouring.agent_count; ++row)
    for (std::int16_t column = 1; column <= colouring.agent_count; ++column)
      colouring.relation.at(row, column) = no_relation;

  const std::uint8_t record_count = wrap::low8(con.read_number(read_record_count));
  con.skip_line(skip_record_count_line);
  std::uint8_t last_first_agent = 0;  // the first agent of the last record: the start agent
  for (int record_number = 1; record_number <= record_count; ++record_number) {
    last_first_agent = wrap::low8(con.read_number(read_record_first));
    const std::uint8_t second = wrap::low8(con.read_number(read_record_second));
    const std::uint8_t kind = wrap::low8(con.read_number(read_record_kind));
    con.skip_line(skip_record);
    colouring.relation.at(index_of(last_first_agent), index_of(second)) = kind;
    colouring.relation.at(index_of(second), index_of(last_first_agent)) = kind;
  }

  const std::uint8_t question_count = wrap::low8(con.read_number(read_question_count));
  con.skip_line(skip_question_count_line);
  std::vector<Question> questions;
  for (int question_number = 1; question_number <= question_count; ++question_number) {
    Question question;
    question.first = wrap::low8(con.read_number(read_question_first));
    question.second = wrap::low8(con.read_number(read_question_second));
    con.skip_line(skip_question);
    questions.push_back(question);
  }

  const std::int16_t start = index_of(last_first_agent);
  colouring.colour[static_cast<std::size_t>(start)] = 1;
  colouring.spread_colour(start);

  for (const Question& question : questions) {
    const std::uint8_t first_colour = colouring.colour[static_cast<std::size_t>(index_of(question.first))];
    const std::uint8_t second_colour = colouring.colour[static_cast<std::size_t>(index_of(question.second))];
    const std::int16_t answer = first_colour == 0 || second_colour == 0 ? std::int16_t{2}
                                : first_colour == second_colour         ? std::int16_t{0}
                                                                        : std::int16_t{1};
    con.write_number(answer, write_answer);
    con.write_line_end(end_answer_line);
  }
}

CONSOLE_PROGRAM(camps_color)

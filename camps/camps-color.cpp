// camps-color: colours the agents by a depth-first walk from one start agent along the relations
// (a friend takes the colour it is reached from, an enemy the other one) and answers each question
// from the colours of its two agents. Input (line style): n; m; m lines "agent agent kind"; q; q
// lines "agent agent". Output: one line per question: 0 same colour, 1 different, 2 uncoloured.
#include <array>
#include <cstdint>
#include <vector>

#include "camps/camps_layout.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using console::Site;

using namespace camps_layout;  // the reads of the shared layout
constexpr Site enter_spread_colour{6, 1};
constexpr Site write_answer{7, 1}, end_answer_line{7, 2};

// Relation entries: 0 friends, 2 no relation, every other value enemies.
constexpr std::uint8_t friends = 0, no_relation = 2;

// spread_colour holds an agent index and its loop index: 8 bytes of the 16384-byte stack with its
// return. With 8-bit counts at most 255 record pairs and the start's 255 unset entries can be
// followed, so the walk goes at most 511 levels (4088 bytes) deep and the stack check never stops it.
constexpr std::uint16_t spread_colour_frame_size = 8;

// Agent k stands at index k + 1, so 8-bit agents take the indexes 1 to 256.
constexpr std::size_t index_count = 257;

struct Question {
  std::uint8_t first, second;
};

// A table of one byte per ordered pair of agent indexes.
class PairTable {
 public:
  explicit PairTable(std::uint8_t initial) : cells_(index_count * index_count, initial) {}
  std::uint8_t& at(std::int16_t x, std::int16_t y) {
    return cells_[static_cast<std::size_t>(x) * index_count + static_cast<std::size_t>(y)];
  }

 private:
  std::vector<std::uint8_t> cells_;
};

struct Colouring {
  console::LineConsole& con;
  std::uint8_t n;
  PairTable relation{friends};
  PairTable followed{0};
  std::array<std::uint8_t, index_count> colour{};

  void spread_colour(std::int16_t x) {
    console::LineConsole::Frame frame(con, spread_colour_frame_size, enter_spread_colour);
    for (std::int16_t i = 1; i <= n; ++i) {
      if (relation.at(x, i) == no_relation || followed.at(x, i) == 1) continue;
      followed.at(x, i) = 1;
      followed.at(i, x) = 1;
      // The colour of x is read afresh: a deeper call, or a relation of x with itself, may have
      // changed it since the last step.
      const std::size_t from = static_cast<std::size_t>(x), to = static_cast<std::size_t>(i);
      if (relation.at(x, i) == friends)
        colour[to] = colour[from];
      else
        colour[to] = colour[from] == 1 ? 2 : 1;
      spread_colour(i);
    }
  }
};

std::int16_t index_of(std::uint8_t agent) { return static_cast<std::int16_t>(agent + 1); }

}  // namespace

void camps_color(console::LineConsole& con) {
  Colouring c{con, wrap::low8(con.read_number(read_n))};
  con.skip_line(skip_n);
  for (std::int16_t x = 1; x <= c.n; ++x)
    for (std::int16_t y = 1; y <= c.n; ++y) c.relation.at(x, y) = no_relation;

  const std::uint8_t m = wrap::low8(con.read_number(read_m));
  con.skip_line(skip_m);
  std::uint8_t first = 0;  // the first agent of the last record: the start agent
  for (int k = 1; k <= m; ++k) {
    first = wrap::low8(con.read_number(read_record_first));
    const std::uint8_t second = wrap::low8(con.read_number(read_record_second));
    const std::uint8_t kind = wrap::low8(con.read_number(read_record_kind));
    con.skip_line(skip_record);
    c.relation.at(index_of(first), index_of(second)) = kind;
    c.relation.at(index_of(second), index_of(first)) = kind;
  }

  const std::uint8_t q = wrap::low8(con.read_number(read_q));
  con.skip_line(skip_q);
  std::vector<Question> questions;
  for (int k = 1; k <= q; ++k) {
    Question question;
    question.first = wrap::low8(con.read_number(read_question_first));
    question.second = wrap::low8(con.read_number(read_question_second));
    con.skip_line(skip_question);
    questions.push_back(question);
  }

  const std::int16_t start = index_of(first);
  c.colour[static_cast<std::size_t>(start)] = 1;
  c.spread_colour(start);

  for (const Question& question : questions) {
    const std::uint8_t s = c.colour[static_cast<std::size_t>(index_of(question.first))];
    const std::uint8_t t = c.colour[static_cast<std::size_t>(index_of(question.second))];
    const std::int16_t answer = s == 0 || t == 0 ? 2 : s == t ? 0 : 1;
    con.write_number(answer, write_answer);
    con.write_line_end(end_answer_line);
  }
}

CONSOLE_PROGRAM(camps_color)

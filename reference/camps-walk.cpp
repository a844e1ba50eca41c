// camps-walk as its loops read: relation table, the recursive walk over every agent 0 to n - 1,
// each question answered as soon as it is read. Entries beyond the 105-agent table follow the same
// rule as the table's own: no relation between two agents 0 to n - 1, friends otherwise.
#include "reference/camps-walk.hpp"

#include <cstdint>
#include <map>
#include <utility>

#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using console::Site;

constexpr Site read_n{1, 1}, skip_n{1, 2};
constexpr Site read_m{2, 1}, skip_m{2, 2};
constexpr Site read_record_first{3, 1}, read_record_second{3, 2}, read_record_kind{3, 3}, skip_record{3, 4};
constexpr Site read_q{4, 1}, skip_q{4, 2};
constexpr Site read_start{5, 1}, read_target{5, 2}, skip_question{5, 3};
constexpr Site enter_walk{6, 1}, write_parity{6, 2}, end_parity_line{6, 3};

constexpr int table_size = 105;
constexpr std::uint16_t walk_frame_size = 12;

struct State {
  explicit State(console::LineConsole& console) : con(console) {}

  console::LineConsole& con;
  std::int16_t n = 0;
  std::int16_t target = 0;
  std::uint8_t relation[table_size][table_size] = {};
  std::map<std::pair<std::int16_t, std::int16_t>, std::uint8_t> beyond;

  bool agent(std::int16_t x) const { return x >= 0 && x < n; }
  std::uint8_t& entry(std::int16_t x, std::int16_t y) {
    if (x >= 0 && x < table_size && y >= 0 && y < table_size) return relation[x][y];
    return beyond.try_emplace({x, y}, agent(x) && agent(y) ? 2 : 0).first->second;
  }

  void walk(std::int16_t x, std::int16_t p) {
    console::LineConsole::Frame frame(con, walk_frame_size, enter_walk);
    if (x == target) {
      con.write_number(p, write_parity);
      con.write_line_end(end_parity_line);
      return;
    }
    for (int next = 0; next <= n - 1; ++next) {
      const std::int16_t i = static_cast<std::int16_t>(next);
      if (entry(x, i) == 2) continue;
      const std::uint8_t t = entry(x, i);
      entry(x, i) = 2;
      entry(i, x) = 2;
      if (t == 1)
        walk(i, wrap::abs16(wrap::sub16(p, 1)));
      else
        walk(i, p);
      entry(x, i) = t;
      entry(i, x) = t;
    }
  }
};

}  // namespace

void camps_walk_reference(console::LineConsole& con) {
  State s(con);
  s.n = wrap::low16(con.read_number(read_n));
  con.skip_line(skip_n);
  for (int x = 0; x < s.n && x < table_size; ++x)
    for (int y = 0; y < s.n && y < table_size; ++y) s.relation[x][y] = 2;
  const std::int16_t m = wrap::low16(con.read_number(read_m));
  con.skip_line(skip_m);
  for (int k = 1; k <= m; ++k) {
    const std::int16_t a = wrap::low16(con.read_number(read_record_first));
    const std::int16_t b = wrap::low16(con.read_number(read_record_second));
    const std::uint8_t kind = wrap::low8(con.read_number(read_record_kind));
    con.skip_line(skip_record);
    s.entry(a, b) = kind;
    s.entry(b, a) = kind;
  }
  const std::int16_t q = wrap::low16(con.read_number(read_q));
  con.skip_line(skip_q);
  for (int k = 1; k <= q; ++k) {
    const std::int16_t start = wrap::low16(con.read_number(read_start));
    s.target = wrap::low16(con.read_number(read_target));
    con.skip_line(skip_question);
    s.walk(start, 0);
  }
}

CONSOLE_PROGRAM(camps_walk_reference)

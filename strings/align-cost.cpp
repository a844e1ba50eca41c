// align-cost: the cost of turning one string into another by a weighted alignment. Input (line
// style): a character count; that many lines "c cost"; a pair count; that many lines "a?b cost"
// (any one character between a and b); the first string's line; the second string's line.
// Output: the alignment's last cell and a line end.
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "console/exit.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using console::Site;

constexpr Site read_char_count{1, 1}, skip_char_count{1, 2};
constexpr Site read_char_record_char{2, 1}, read_char_record_cost{2, 2}, skip_char_record{2, 3};
constexpr Site read_pair_count{3, 1}, skip_pair_count{3, 2};
constexpr Site read_pair_first{4, 1}, read_pair_separator{4, 2}, read_pair_second{4, 3}, read_pair_cost{4, 4},
    skip_pair_record{4, 5};
constexpr Site read_first_char{5, 1}, ask_first_line_end{5, 2}, skip_first_line{5, 3};
constexpr Site read_second_char{6, 1}, ask_second_line_end{6, 2};
constexpr Site write_result{7, 1}, write_result_line_end{7, 2};

// The lengths are 16-bit signed numbers; a longer string is rejected.
constexpr std::size_t longest_string = 32767;

constexpr std::uint8_t starting_cost = 100;

// A string as read: position p (from 1) is chars[p - 1].
using String = std::vector<std::uint8_t>;

// read_char, then at_line_end, until at_line_end is true: at least one character is taken. The end
// of the input gives 26 and a line end, so the loop always ends.
String read_string(console::LineConsole& con, Site read_site, Site ask_site, const char* which) {
  String s;
  do {
    std::uint8_t c = con.read_char(read_site);
    if (s.size() == longest_string) {
      std::fprintf(stderr, "align-cost: the %s string is longer than %zu characters\n", which, longest_string);
      throw console::ProgramExit{1};
    }
    s.push_back(c);
  } while (!con.at_line_end(ask_site));
  return s;
}

}  // namespace

void align_cost(console::LineConsole& con) {
  // Costs for every byte value: a character against itself 0, any other pair and any character
  // on its own 100.
  std::vector<std::array<std::uint8_t, 256>> pair_cost(256);
  std::array<std::uint8_t, 256> char_cost;
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) pair_cost[x][y] = x == y ? 0 : starting_cost;
    char_cost[x] = starting_cost;
  }

  std::int16_t char_count = wrap::low16(con.read_number(read_char_count));
  con.skip_line(skip_char_count);
  for (int k = 1; k <= char_count; ++k) {
    std::uint8_t c = con.read_char(read_char_record_char);
    char_cost[c] = wrap::low8(con.read_number(read_char_record_cost));
    con.skip_line(skip_char_record);
  }
  std::int16_t pair_count = wrap::low16(con.read_number(read_pair_count));
  con.skip_line(skip_pair_count);
  for (int k = 1; k <= pair_count; ++k) {
    std::uint8_t a = con.read_char(read_pair_first);
    (void)con.read_char(read_pair_separator);
    std::uint8_t b = con.read_char(read_pair_second);
    std::uint8_t cost = wrap::low8(con.read_number(read_pair_cost));
    con.skip_line(skip_pair_record);
    pair_cost[a][b] = cost;
    pair_cost[b][a] = cost;
  }
  const String first = read_string(con, read_first_char, ask_first_line_end, "first");
  con.skip_line(skip_first_line);
  const String second = read_string(con, read_second_char, ask_second_line_end, "second");
  const std::size_t n1 = first.size(), n2 = second.size();

  // dist[1][j], the first character of the first string against the second string. m is the
  // running minimum of the pair costs seen; a new minimum adds 100 minus the old one.
  std::vector<std::int16_t> row(n2 + 1, 0);
  std::uint8_t m = starting_cost;
  for (std::size_t j = 1; j <= n2; ++j) {
    std::uint8_t p = pair_cost[first[0]][second[j - 1]];
    if (p < m) {
      row[j] = wrap::add16(row[j - 1], static_cast<std::int16_t>(starting_cost - m));
      m = p;
    } else {
      row[j] = wrap::add16(row[j - 1], char_cost[second[j - 1]]);
    }
  }
  // dist[i][1] by the same rule down the first string, after the whole of row 1; it writes
  // dist[1][1] again, and the inner cells see this value.
  std::vector<std::int16_t> column(n1 + 1, 0);
  m = starting_cost;
  for (std::size_t i = 1; i <= n1; ++i) {
    std::uint8_t p = pair_cost[second[0]][first[i - 1]];
    if (p < m) {
      column[i] = wrap::add16(column[i - 1], static_cast<std::int16_t>(starting_cost - m));
      m = p;
    } else {
      column[i] = wrap::add16(column[i - 1], char_cost[first[i - 1]]);
    }
  }
  row[1] = column[1];

  // The inner cells, one row at a time over the previous one: the smallest of the diagonal step
  // with the pair cost and the two single-character steps, in 16-bit wrapping sums compared
  // signed.
  std::vector<std::int16_t> second_cost(n2 + 1, 0);
  for (std::size_t j = 1; j <= n2; ++j) second_cost[j] = char_cost[second[j - 1]];
  std::vector<std::int16_t> above = std::move(row), current(n2 + 1, 0);
  for (std::size_t i = 2; i <= n1; ++i) {
    const std::array<std::uint8_t, 256>& pairs_of_i = pair_cost[first[i - 1]];
    const std::int16_t cost_of_i = char_cost[first[i - 1]];
    std::int16_t left = column[i];
    current[1] = left;
    for (std::size_t j = 2; j <= n2; ++j) {
      std::int16_t diagonal = wrap::add16(above[j - 1], pairs_of_i[second[j - 1]]);
      std::int16_t from_above = wrap::add16(above[j], cost_of_i);
      std::int16_t from_left = wrap::add16(left, second_cost[j]);
      std::int16_t best = diagonal < from_above ? diagonal : from_above;
      left = from_left < best ? from_left : best;
      current[j] = left;
    }
    std::swap(above, current);
  }

  con.write_number(above[n2], write_result);
  con.write_line_end(write_result_line_end);
}

CONSOLE_PROGRAM(align_cost)

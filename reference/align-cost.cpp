// align-cost's loops as they are described: setup, reading, row 1, column 1 and the inner cells
// over one table of (first length + 1) by (second length + 1) 16-bit cells. Same input, output,
// limits and report locations as the program.
#include "reference/align-cost.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "console/exit.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using console::Site;

constexpr std::size_t longest_string = 32767;

std::vector<std::uint8_t> read_string(console::LineConsole& con, Site read_site, Site ask_site, const char* which) {
  std::vector<std::uint8_t> s(1, 0);  // position 0 unused
  do {
    std::uint8_t c = con.read_char(read_site);
    if (s.size() - 1 == longest_string) {
      std::fprintf(stderr, "align-cost: the %s string is longer than %zu characters\n", which, longest_string);
      throw console::ProgramExit{1};
    }
    s.push_back(c);
  } while (!con.at_line_end(ask_site));
  return s;
}

}  // namespace

void align_cost_reference(console::LineConsole& con) {
  std::vector<std::array<std::uint8_t, 256>> pair_cost(256);
  std::array<std::uint8_t, 256> char_cost;
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) pair_cost[x][y] = x == y ? 0 : 100;
    char_cost[x] = 100;
  }
  std::int16_t n = wrap::low16(con.read_number({1, 1}));
  con.skip_line({1, 2});
  for (int k = 1; k <= n; ++k) {
    std::uint8_t c = con.read_char({2, 1});
    char_cost[c] = wrap::low8(con.read_number({2, 2}));
    con.skip_line({2, 3});
  }
  n = wrap::low16(con.read_number({3, 1}));
  con.skip_line({3, 2});
  for (int k = 1; k <= n; ++k) {
    std::uint8_t a = con.read_char({4, 1});
    (void)con.read_char({4, 2});
    std::uint8_t b = con.read_char({4, 3});
    std::uint8_t cost = wrap::low8(con.read_number({4, 4}));
    con.skip_line({4, 5});
    pair_cost[a][b] = cost;
    pair_cost[b][a] = cost;
  }
  std::vector<std::uint8_t> s1 = read_string(con, {5, 1}, {5, 2}, "first");
  con.skip_line({5, 3});
  std::vector<std::uint8_t> s2 = read_string(con, {6, 1}, {6, 2}, "second");
  std::size_t l1 = s1.size() - 1, l2 = s2.size() - 1;

  const std::size_t width = l2 + 1;
  std::vector<std::int16_t> dist((l1 + 1) * width, 0);
  auto d = [&](std::size_t i, std::size_t j) -> std::int16_t& { return dist[i * width + j]; };

  std::uint8_t m = 100;
  for (std::size_t j = 1; j <= l2; ++j) {
    std::uint8_t p = pair_cost[s1[1]][s2[j]];
    if (p < m) {
      d(1, j) = wrap::add16(d(1, j - 1), static_cast<std::int16_t>(100 - m));
      m = p;
    } else {
      d(1, j) = wrap::add16(d(1, j - 1), char_cost[s2[j]]);
    }
  }
  m = 100;
  for (std::size_t i = 1; i <= l1; ++i) {
    std::uint8_t p = pair_cost[s2[1]][s1[i]];
    if (p < m) {
      d(i, 1) = wrap::add16(d(i - 1, 1), static_cast<std::int16_t>(100 - m));
      m = p;
    } else {
      d(i, 1) = wrap::add16(d(i - 1, 1), char_cost[s1[i]]);
    }
  }
  for (std::size_t i = 2; i <= l1; ++i) {
    for (std::size_t j = 2; j <= l2; ++j) {
      std::int16_t best = wrap::add16(d(i - 1, j - 1), pair_cost[s1[i]][s2[j]]);
      std::int16_t t = wrap::add16(d(i, j - 1), char_cost[s2[j]]);
      if (t < best) best = t;
      t = wrap::add16(d(i - 1, j), char_cost[s1[i]]);
      if (t < best) best = t;
      d(i, j) = best;
    }
  }
  con.write_number(d(l1, l2), {7, 1});
  con.write_line_end({7, 2});
}

CONSOLE_PROGRAM(align_cost_reference)

// align-cost's loops as they are described: setup, reading, row 1, column 1 and the inner cells
// over one table of (first length + 1) by (second length + 1) 16-bit cells. Same input, output,
// limits and report locations as the program.
#include "reference/align-cost.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "console/exit.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"

namespace align_cost_reference_detail {

using console::Site;

constexpr std::size_t longest_string = 32767;

// Position 0 is filled at the start, so size() - 1 counts the characters read. The line end is
// asked about only after a read, so even an empty line gives at least one character and the caller
// can rely on first[1] and second[1].
std::vector<std::uint8_t> read_string(console::LineConsole& con, Site read_site, Site ask_site, const char* which) {
  std::vector<std::uint8_t> text(1, 0);  // position 0 unused
  do {
    std::uint8_t character = con.read_char(read_site);
    // The 32767th character still fits; reading one more ends the run with exit status 1.
    if (text.size() - 1 == longest_string) {
      std::fprintf(stderr, "align-cost: the %s string is longer than %zu characters\n", which, longest_string);
      throw console::ProgramExit{1};
    }
    text.push_back(character);
  } while (!con.at_line_end(ask_site));
  return text;
}

}  // namespace align_cost_reference_detail

void align_cost_reference(console::LineConsole& con) {
  using namespace align_cost_reference_detail;
  std::vector<std::array<std::uint8_t, 256>> pair_cost(256);
  std::array<std::uint8_t, 256> char_cost;
  for (std::size_t x = 0; x < 256; ++x) {
    for (std::size_t y = 0; y < 256; ++y) pair_cost[x][y] = x == y ? 0 : 100;
    char_cost[x] = 100;
  }
  std::int16_t count = wrap::low16(con.read_number({1, 1}));
  con.skip_line({1, 2});
  for (int k = 1; k <= count; ++k) {
    std::uint8_t character = con.read_char({2, 1});
    char_cost[character] = wrap::low8(con.read_number({2, 2}));
    con.skip_line({2, 3});
  }
  count = wrap::low16(con.read_number({3, 1}));
  con.skip_line({3, 2});
  for (int k = 1; k <= count; ++k) {
    std::uint8_t one = con.read_char({4, 1});
    (void)con.read_char({4, 2});
    std::uint8_t other = con.read_char({4, 3});
    std::uint8_t cost = wrap::low8(con.read_number({4, 4}));
    con.skip_line({4, 5});
    pair_cost[one][other] = cost;
    pair_cost[other][one] = cost;
  }
  std::vector<std::uint8_t> first = read_string(con, {5, 1}, {5, 2}, "first");
  con.skip_line({5, 3});
  std::vector<std::uint8_t> second = read_string(con, {6, 1}, {6, 2}, "second");
  std::size_t first_length = first.size() - 1, second_length = second.size() - 1;

  const std::size_t width = second_length + 1;
  std::vector<std::int16_t> dist((first_length + 1) * width, 0);
  auto cell = [&](std::size_t i, std::size_t j) -> std::int16_t& { return dist[i * width + j]; };

  std::uint8_t running_minimum = 100;
  for (std::size_t j = 1; j <= second_length; ++j) {
    std::uint8_t pair = pair_cost[first[1]][second[j]];
    if (pair < running_minimum) {
      cell(1, j) = wrap::add16(cell(1, j - 1), static_cast<std::int16_t>(100 - running_minimum));
      running_minimum = pair;
    } else {
      cell(1, j) = wrap::add16(cell(1, j - 1), char_cost[second[j]]);
    }
  }
  running_minimum = 100;
  for (std::size_t i = 1; i <= first_length; ++i) {
    std::uint8_t pair = pair_cost[second[1]][first[i]];
    if (pair < running_minimum) {
      cell(i, 1) = wrap::add16(cell(i - 1, 1), static_cast<std::int16_t>(100 - running_minimum));
      running_minimum = pair;
    } else {
      cell(i, 1) = wrap::add16(cell(i - 1, 1), char_cost[first[i]]);
    }
  }
  for (std::size_t i = 2; i <= first_length; ++i) {
    for (std::size_t j = 2; j <= second_length; ++j) {
      std::int16_t best = wrap::add16(cell(i - 1, j - 1), pair_cost[first[i]][second[j]]);
      std::int16_t candidate = wrap::add16(cell(i, j - 1), char_cost[second[j]]);
      if (candidate < best) best = candidate;
      candidate = wrap::add16(cell(i - 1, j), char_cost[first[i]]);
      if (candidate < best) best = candidate;
      cell(i, j) = best;
    }
  }
  con.write_number(cell(first_length, second_length), {7, 1});
  con.write_line_end({7, 2});
}

CONSOLE_PROGRAM(align_cost_reference)

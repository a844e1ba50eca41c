// align-cost: the cost of turning one string into another by a weighted alignment. Input (line
// style): a character count; that many lines "c cost"; a pair count; that many lines "a?b cost"
// (any one character between a and b); the first string's line; the second string's line.
// Output: the alignment's last cell and a line end.
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The inner cells of the alignment, computed over a buffer `above` of the last row done.
class Alignment {
 public:
  static constexpr std::size_t lanes = 8;     // rows of one band
  static constexpr std::size_t padding = 32;  // cells past the second string's length in a row

  Alignment(const String& first, const String& second, const std::vector<std::array<std::uint8_t, 256>>& pair_cost,
            const std::array<std::uint8_t, 256>& char_cost, const std::vector<std::int16_t>& column)
      : first_(first), second_(second), pair_cost_(pair_cost), char_cost_(char_cost), column_(column),
        n2_(second.size()), reversed_offset_(n2_ + 16), second_cost_reversed_(reversed_offset_ + 16, 0) {
    for (std::size_t j = 1; j <= n2_; ++j) second_cost_reversed_[reversed_offset_ - j] = char_cost[second[j - 1]];
  }

  // Row i from row i - 1, cell by cell.
  void single_row(std::vector<std::int16_t>& above, std::size_t i) {
    const std::array<std::uint8_t, 256>& pairs_of_i = pair_cost_[first_[i - 1]];
    const std::int16_t cost_of_i = char_cost_[first_[i - 1]];
    std::int16_t diagonal_base = above[1];
    std::int16_t left = column_[i];
    above[1] = left;
    for (std::size_t j = 2; j <= n2_; ++j) {
      std::int16_t diagonal = wrap::add16(diagonal_base, pairs_of_i[second_[j - 1]]);
      std::int16_t from_above = wrap::add16(above[j], cost_of_i);
      std::int16_t from_left = wrap::add16(left, second_cost_reversed_[reversed_offset_ - j]);
      std::int16_t best = diagonal < from_above ? diagonal : from_above;
      left = from_left < best ? from_left : best;
      diagonal_base = above[j];
      above[j] = left;
    }
  }

#if defined(__SSE2__)
  // Rows i0 to i0 + 7 at once along the anti-diagonals: at step t, lane r computes the cell of row
  // i0 + r and column t - r from its own cell before (left), lane r - 1's cell before (above) and
  // lane r - 1's cell of two steps before (diagonal); lane 0 takes the two from `above`, lane 7
  // writes its row back into `above`. Lanes before their column 2 hold their column-1 cell; lanes
  // past the last column compute cells nobody reads.
  void band_of_rows(std::vector<std::int16_t>& above, std::size_t i0) {
    const std::int16_t* pair_rows[lanes];
    alignas(16) std::int16_t column_cells[lanes], own_costs[lanes];
    for (std::size_t r = 0; r < lanes; ++r) {
      const std::uint8_t c = first_[i0 + r - 1];
      pair_rows[r] = profile_of(c) + profile_offset;
      column_cells[r] = column_[i0 + r];
      own_costs[r] = char_cost_[c];
    }
    const __m128i column_vector = _mm_load_si128(reinterpret_cast<const __m128i*>(column_cells));
    const __m128i cost_of_row = _mm_load_si128(reinterpret_cast<const __m128i*>(own_costs));
    __m128i cells = column_vector;
    __m128i previous_up = _mm_insert_epi16(_mm_slli_si128(cells, 2), above[1], 0);

    const std::size_t last_step = n2_ + lanes - 1;  // lane 7 reaches the last column
    for (std::size_t block = 2; block <= last_step; block += lanes) {
      __m128i pair_costs[lanes];
      for (std::size_t r = 0; r < lanes; ++r)
        pair_costs[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair_rows[r] + block - r));
      transpose(pair_costs);
      const bool first_block = block == 2;
      for (std::size_t k = 0; k < lanes; ++k) {
        const std::size_t t = block + k;
        const __m128i up = _mm_insert_epi16(_mm_slli_si128(cells, 2), above[t], 0);
        const __m128i diagonal = _mm_add_epi16(previous_up, pair_costs[k]);
        const __m128i from_above = _mm_add_epi16(up, cost_of_row);
        const __m128i from_left = _mm_add_epi16(
            cells, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&second_cost_reversed_[reversed_offset_ - t])));
        cells = _mm_min_epi16(_mm_min_epi16(diagonal, from_above), from_left);
        if (first_block) {
          // Lanes r > t - 2 have not reached column 2 yet.
          const __m128i started = _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<std::int16_t>(t - 1)), lane_numbers());
          cells = _mm_or_si128(_mm_and_si128(started, cells), _mm_andnot_si128(started, column_vector));
        }
        if (t >= lanes + 1) above[t - (lanes - 1)] = static_cast<std::int16_t>(_mm_extract_epi16(cells, lanes - 1));
        previous_up = up;
      }
    }
    above[1] = column_[i0 + lanes - 1];
  }
#endif

 private:
  static constexpr std::size_t profile_offset = 8;  // cells before column 0 in a profile

  // The pair costs of character c against every character of the second string, 16-bit, column j
  // at j + profile_offset; made the first time a band needs them.
  const std::int16_t* profile_of(std::uint8_t c) {
    std::vector<std::int16_t>& profile = profiles_[c];
    if (profile.empty()) {
      profile.assign(n2_ + profile_offset + padding + lanes, 0);
      for (std::size_t j = 1; j <= n2_; ++j) profile[j + profile_offset] = pair_cost_[c][second_[j - 1]];
    }
    return profile.data();
  }

#if defined(__SSE2__)
  static __m128i lane_numbers() { return _mm_set_epi16(7, 6, 5, 4, 3, 2, 1, 0); }

  // rows[r] lane k becomes rows[k] lane r.
  static void transpose(__m128i rows[lanes]) {
    const __m128i a0 = _mm_unpacklo_epi16(rows[0], rows[1]), a1 = _mm_unpackhi_epi16(rows[0], rows[1]);
    const __m128i a2 = _mm_unpacklo_epi16(rows[2], rows[3]), a3 = _mm_unpackhi_epi16(rows[2], rows[3]);
    const __m128i a4 = _mm_unpacklo_epi16(rows[4], rows[5]), a5 = _mm_unpackhi_epi16(rows[4], rows[5]);
    const __m128i a6 = _mm_unpacklo_epi16(rows[6], rows[7]), a7 = _mm_unpackhi_epi16(rows[6], rows[7]);
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
    rows[0] = _mm_unpacklo_epi64(b0, b4);
    rows[1] = _mm_unpackhi_epi64(b0, b4);
    rows[2] = _mm_unpacklo_epi64(b1, b5);
    rows[3] = _mm_unpackhi_epi64(b1, b5);
    rows[4] = _mm_unpacklo_epi64(b2, b6);
    rows[5] = _mm_unpackhi_epi64(b2, b6);
    rows[6] = _mm_unpacklo_epi64(b3, b7);
    rows[7] = _mm_unpackhi_epi64(b3, b7);
  }
#endif

  const String& first_;
  const String& second_;
  const std::vector<std::array<std::uint8_t, 256>>& pair_cost_;
  const std::array<std::uint8_t, 256>& char_cost_;
  const std::vector<std::int16_t>& column_;
  std::size_t n2_;
  // The second string's character costs backwards, so that the eight lanes of a step, which stand
  // in columns t, t - 1, ..., t - 7, load them as one vector: column j at reversed_offset_ - j.
  std::size_t reversed_offset_;
  std::vector<std::int16_t> second_cost_reversed_;
  std::array<std::vector<std::int16_t>, 256> profiles_;
};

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

  // The inner cells: the smallest of the diagonal step with the pair cost and the two
  // single-character steps, in 16-bit wrapping sums compared signed. `above` always holds the last
  // row done, its cell 1 being column 1's; bands of rows go first, single rows finish.
  Alignment alignment(first, second, pair_cost, char_cost, column);
  std::vector<std::int16_t> above = std::move(row);
  above.resize(n2 + 1 + Alignment::padding, 0);
  std::size_t i = 2;
#if defined(__SSE2__)
  for (; i + Alignment::lanes - 1 <= n1; i += Alignment::lanes) alignment.band_of_rows(above, i);
#endif
  for (; i <= n1; ++i) alignment.single_row(above, i);

  con.write_number(above[n2], write_result);
  con.write_line_end(write_result_line_end);
}

CONSOLE_PROGRAM(align_cost)

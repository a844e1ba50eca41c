// align-cost's inner cells, a band of rows at a time, along the anti-diagonals, where no cell
// depends on another of the same step. One template does the work for every vector width; a width
// is a small type of lane operations (Sse2Lanes here), and a wider one is added beside it in a
// source file of its own, compiled for its instruction set, with one entry function declared here.
//
// At step t, lane r computes the cell of row first_row + r and column t - r from its own cell
// before (left), lane r - 1's cell before (above) and lane r - 1's cell of two steps before
// (diagonal); lane 0 takes the two from the row above the band, the last lane writes its row back
// there. Lanes before their column 2 hold their column-1 cell; lanes past the last column compute
// cells nobody reads.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace weighted_alignment {

// The widest band any width makes.
inline constexpr std::size_t widest_band = 16;

// What the buffers a band reads must hold around their cells, for the widest band:
inline constexpr std::size_t row_margin = widest_band;   // cells before column 0 of the row above
inline constexpr std::size_t row_padding = 2 * widest_band;  // cells past the last column
inline constexpr std::size_t pair_margin = widest_band;  // pair costs before column 0
inline constexpr std::size_t pair_padding = 3 * widest_band; // pair costs past the last column

// The rows of one band.
struct Band {
  // Row r's pair costs against the second string, column j at pair_costs[r][j], with pair_margin
  // cells before column 0 and pair_padding after the last column.
  const std::int16_t* pair_costs[widest_band];
  // Row r's cell in column 1, and its cost on its own (the step from the cell above).
  alignas(32) std::int16_t column_cells[widest_band];
  alignas(32) std::int16_t own_costs[widest_band];
};

// The second string, as every band reads it.
struct Columns {
  std::size_t length;
  // Its character costs (the step from the cell to the left) backwards, so that the lanes of one
  // step, which stand in columns t, t - 1, ..., load them as one vector: column j's cost at
  // reversed_costs_end[-j], with at least 2 * widest_band cells past column 1's and widest_band
  // before column length + 2 * widest_band - 2.
  const std::int16_t* reversed_costs_end;
};

// Rows first_row to first_row + Lanes::count - 1 from the row above them, `above`: its cell j is
// column j's, for j from 1 to columns.length, with row_margin cells before and row_padding after.
// On return `above` holds the band's last row, its cell 1 the band's last column-1 cell.
template <class Lanes>
void band_of_rows(const Band& band, const Columns& columns, std::int16_t* above) {
  using Vector = typename Lanes::Vector;
  constexpr std::size_t lanes = Lanes::count;
  const Vector column_cells = Lanes::load(band.column_cells);
  const Vector cost_of_row = Lanes::load(band.own_costs);
  Vector cells = column_cells;
  Vector previous_up = Lanes::shift_in(cells, &above[1]);

  const std::size_t last_step = columns.length + lanes - 1;  // the last lane reaches the last column
  for (std::size_t block = 2; block <= last_step; block += lanes) {
    Vector pair_costs[lanes];
    Lanes::load_steps(band.pair_costs, block, pair_costs);
    const bool first_block = block == 2;
    for (std::size_t k = 0; k < lanes; ++k) {
      const std::size_t t = block + k;
      const Vector up = Lanes::shift_in(cells, &above[t]);
      const Vector diagonal = Lanes::add(previous_up, pair_costs[k]);
      const Vector from_above = Lanes::add(up, cost_of_row);
      const Vector from_left = Lanes::add(cells, Lanes::load_unaligned(columns.reversed_costs_end - t));
      cells = Lanes::min(Lanes::min(diagonal, from_above), from_left);
      // In the first block, lanes r > t - 2 have not reached column 2 yet.
      if (first_block) cells = Lanes::started_or(cells, column_cells, t);
      if (t >= lanes + 1) above[t - (lanes - 1)] = Lanes::last_lane(cells);
      previous_up = up;
    }
  }
  above[1] = band.column_cells[lanes - 1];
}

#if defined(__SSE2__)
// Eight 16-bit lanes.
struct Sse2Lanes {
  using Vector = __m128i;
  static constexpr std::size_t count = 8;

  static Vector load(const std::int16_t* aligned) { return _mm_load_si128(reinterpret_cast<const __m128i*>(aligned)); }
  static Vector load_unaligned(const std::int16_t* cells) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
  }
  static Vector add(Vector a, Vector b) { return _mm_add_epi16(a, b); }  // wraps at 16 bits
  static Vector min(Vector a, Vector b) { return _mm_min_epi16(a, b); }  // signed
  // Every lane moves up by one; lane 0 takes *incoming.
  static Vector shift_in(Vector cells, const std::int16_t* incoming) {
    return _mm_insert_epi16(_mm_slli_si128(cells, 2), *incoming, 0);
  }
  static std::int16_t last_lane(Vector cells) { return static_cast<std::int16_t>(_mm_extract_epi16(cells, count - 1)); }
  // Lanes r < t - 1 from cells, the others from otherwise.
  static Vector started_or(Vector cells, Vector otherwise, std::size_t t) {
    const __m128i lane_numbers = _mm_set_epi16(7, 6, 5, 4, 3, 2, 1, 0);
    const __m128i started = _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<std::int16_t>(t - 1)), lane_numbers);
    return _mm_or_si128(_mm_and_si128(started, cells), _mm_andnot_si128(started, otherwise));
  }

  // The pair costs of steps block to block + 7: steps[k] lane r is rows[r][block + k - r].
  static void load_steps(const std::int16_t* const rows[], std::size_t block, Vector steps[count]) {
    for (std::size_t r = 0; r < count; ++r) steps[r] = load_unaligned(rows[r] + block - r);
    transpose(steps);
  }

  // rows[r] lane k becomes rows[k] lane r.
  static void transpose(Vector rows[count]) {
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
};
#endif

}  // namespace weighted_alignment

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
inline constexpr std::size_t pair_margin = 2 * widest_band;  // pair costs before column 0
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
//
// Lane r stands in column t - Lanes::offset(r) at step t, offset(r) being r or more: a width may
// let a lane lag one step more than the lane before it, where taking that lane's cell across the
// vector is slow; the lagging lane then takes it from the step before last. Lanes::last_offset is
// the last lane's.
template <class Lanes>
void band_of_rows(const Band& band, const Columns& columns, std::int16_t* above) {
  using Vector = typename Lanes::Vector;
  constexpr std::size_t lanes = Lanes::count, last_offset = Lanes::last_offset;
  const Vector column_cells = Lanes::load(band.column_cells);
  const Vector cost_of_row = Lanes::load(band.own_costs);
  Vector cells = column_cells, cells_before = column_cells;  // the last two steps' cells
  Vector previous_up = Lanes::shift_in(cells, cells_before, &above[1]);
  alignas(32) std::int16_t steps_done[lanes][lanes];  // a block's cells, written back at its end

  const std::size_t last_step = columns.length + last_offset;  // the last lane reaches the last column
  for (std::size_t block = 2; block <= last_step; block += lanes) {
    Vector pair_costs[lanes];
    Lanes::load_steps(band.pair_costs, block, pair_costs);
    // Only the first block has lanes that have not reached column 2 yet.
    const bool first_block = block == 2;
    for (std::size_t k = 0; k < lanes; ++k) {
      const std::size_t t = block + k;
      const Vector up = Lanes::shift_in(cells, cells_before, &above[t]);
      const Vector diagonal = Lanes::add(previous_up, pair_costs[k]);
      const Vector from_above = Lanes::add(up, cost_of_row);
      const Vector from_left = Lanes::add(cells, Lanes::left_costs(columns.reversed_costs_end, t));
      // The same minimum in any order; the step from above, which waits for the shift, comes last.
      Vector best = Lanes::min(Lanes::min(diagonal, from_left), from_above);
      if (first_block) best = Lanes::started_or(best, column_cells, t);
      cells_before = cells;
      cells = best;
      Lanes::store(steps_done[k], cells);
      previous_up = up;
    }
    for (std::size_t k = 0; k < lanes; ++k) {
      const std::size_t t = block + k;
      if (t >= last_offset + 2) above[t - last_offset] = steps_done[k][lanes - 1];
    }
  }
  above[1] = band.column_cells[lanes - 1];
}

// Eight vectors as eight by eight 16-bit cells in each of their 128-bit halves: rows[r] cell k of
// a half becomes rows[k] cell r of the same half. Lanes gives the interleaves of the low or the
// high halves of two 128-bit halves, in 16-, 32- and 64-bit pieces.
template <class Lanes>
void transpose_eights(typename Lanes::Vector rows[8]) {
  using Vector = typename Lanes::Vector;
  Vector pairs[8], quads[8];
  for (int p = 0; p < 4; ++p) {  // pairs[2p], pairs[2p + 1]: cells of rows 2p and 2p + 1 side by side
    pairs[2 * p] = Lanes::interleave_low16(rows[2 * p], rows[2 * p + 1]);
    pairs[2 * p + 1] = Lanes::interleave_high16(rows[2 * p], rows[2 * p + 1]);
  }
  for (int q = 0; q < 2; ++q) {  // quads: four rows' cells side by side, rows 4q to 4q + 3
    for (int h = 0; h < 2; ++h) {
      quads[4 * q + 2 * h] = Lanes::interleave_low32(pairs[4 * q + h], pairs[4 * q + h + 2]);
      quads[4 * q + 2 * h + 1] = Lanes::interleave_high32(pairs[4 * q + h], pairs[4 * q + h + 2]);
    }
  }
  for (int k = 0; k < 4; ++k) {
    rows[2 * k] = Lanes::interleave_low64(quads[k], quads[k + 4]);
    rows[2 * k + 1] = Lanes::interleave_high64(quads[k], quads[k + 4]);
  }
}

// Bands of 16 rows in AVX2 (align_cost_avx2.cpp), where the build has that file; to be called only
// where the machine has AVX2.
void band_of_rows_avx2(const Band& band, const Columns& columns, std::int16_t* above);

#if defined(__SSE2__)
// Eight 16-bit lanes.
struct Sse2Lanes {
  using Vector = __m128i;
  static constexpr std::size_t count = 8;
  static constexpr std::size_t last_offset = 7;  // lane r in column t - r

  static Vector load(const std::int16_t* aligned) { return _mm_load_si128(reinterpret_cast<const __m128i*>(aligned)); }
  static Vector load_unaligned(const std::int16_t* cells) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
  }
  static void store(std::int16_t* aligned, Vector cells) { _mm_store_si128(reinterpret_cast<__m128i*>(aligned), cells); }
  static Vector add(Vector a, Vector b) { return _mm_add_epi16(a, b); }  // wraps at 16 bits
  static Vector min(Vector a, Vector b) { return _mm_min_epi16(a, b); }  // signed
  // Every lane moves up by one; lane 0 takes *incoming.
  static Vector shift_in(Vector cells, Vector /*cells_before*/, const std::int16_t* incoming) {
    return _mm_insert_epi16(_mm_slli_si128(cells, 2), *incoming, 0);
  }
  // The character costs of the columns the lanes stand in at step t.
  static Vector left_costs(const std::int16_t* reversed_costs_end, std::size_t t) {
    return load_unaligned(reversed_costs_end - t);
  }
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

  static Vector interleave_low16(Vector a, Vector b) { return _mm_unpacklo_epi16(a, b); }
  static Vector interleave_high16(Vector a, Vector b) { return _mm_unpackhi_epi16(a, b); }
  static Vector interleave_low32(Vector a, Vector b) { return _mm_unpacklo_epi32(a, b); }
  static Vector interleave_high32(Vector a, Vector b) { return _mm_unpackhi_epi32(a, b); }
  static Vector interleave_low64(Vector a, Vector b) { return _mm_unpacklo_epi64(a, b); }
  static Vector interleave_high64(Vector a, Vector b) { return _mm_unpackhi_epi64(a, b); }

  // rows[r] lane k becomes rows[k] lane r.
  static void transpose(Vector rows[count]) { transpose_eights<Sse2Lanes>(rows); }
};
#endif

}  // namespace weighted_alignment

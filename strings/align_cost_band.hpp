// align-cost's inner cells, a band of rows at a time, along the anti-diagonals, where no cell
// depends on another of the same step. One template does the work for every vector width; a width
// is a small type of lane operations (Sse2Lanes here), and a wider one, or another instruction
// set's, is added beside it in a source file of its own, compiled for its instruction set, with one
// entry function declared here.
//
// At step t, lane r computes the cell of row first_row + r and column t - r from its own cell
// before (left), lane r - 1's cell before (above) and lane r - 1's cell of two steps before
// (diagonal); lane 0 takes the two from the row above the band, the last lane writes its row back
// there. Lanes before their column 2 hold their column-1 cell; lanes past the last column compute
// cells nobody reads.
//
// The row above is kept backwards in memory (column j at above_end[-j]), the way the lanes of one
// step stand: lane r + 1 one column before lane r. So the last lane writes its cell back with the
// store of the whole step's vector, placed where the last lane meets its own column; the other
// lanes land on the columns after it, up to column t, whose cells of the row above lane 0 has
// already taken (at step t or before), and which later steps' stores write again, the last such
// store being the one whose last lane stands in that column. Every cell of the last row from
// column 2 on is thus in place when the band ends; cell 1 is written last.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace align_cost_table {

// The widest band any width makes.
inline constexpr std::size_t widest_band = 16;

// How far around its columns a band reads and writes, in cells, for every width: a lane stands at
// most 16 columns behind lane 0 (Lanes::last_offset), a band's last block runs at most 15 steps
// past its last step, and one load of pair costs reaches 32 cells on. Every buffer a band reads
// holds this many cells before its first column and after its last.
inline constexpr std::size_t band_reach = 64;

// The rows of one band.
struct Band {
  // Row r's pair costs against the second string, one byte each as the records give them, column
  // j at pair_costs[r][j], with band_reach cells before column 0 and after the last column.
  const std::uint8_t* pair_costs[widest_band];
  // Row r's cell in column 1, and its cost on its own (the step from the cell above).
  alignas(32) std::int16_t column_cells[widest_band];
  alignas(32) std::int16_t own_costs[widest_band];
};

// The second string, as every band reads it.
struct Columns {
  std::size_t length;
  // Its character costs (the step from the cell to the left) backwards, so that the lanes of one
  // step, which stand in columns t, t - 1, ..., load them as one vector: column j's cost at
  // reversed_costs_end[-j], with band_reach cells past column 0's and before the last column's.
  const std::int16_t* reversed_costs_end;
};

// The steps a band takes between two loads of pair costs: one transposition of 16 columns.
inline constexpr std::size_t steps_per_block = 16;

// The pair costs of 16 columns of 8 rows, a row's 16 bytes in each 128-bit half of rows[r], as 8
// vectors of two columns each: rows[n] holds column 2n of the 8 rows in the low 8 bytes of each
// half, column 2n + 1 in the high 8 bytes. Three rounds of interleaves within the halves, in 8-,
// 16- and 32-bit pieces (Lanes gives the interleaves of the low or the high halves of two 128-bit
// halves):
//   pairs[2p], pairs[2p + 1]: rows 2p and 2p + 1 side by side, columns 0 to 7 and 8 to 15;
//   quads[4q + m]: rows 4q to 4q + 3 side by side, columns 4m to 4m + 3;
//   rows[n]: all 8 rows side by side, columns 2n and 2n + 1.
template <class Lanes>
[[gnu::always_inline]] inline void transpose_bytes(typename Lanes::Vector rows[8]) {
  using Vector = typename Lanes::Vector;
  Vector pairs[8], quads[8];
  for (std::size_t p = 0; p < 4; ++p) {
    pairs[2 * p] = Lanes::interleave_low8(rows[2 * p], rows[2 * p + 1]);
    pairs[2 * p + 1] = Lanes::interleave_high8(rows[2 * p], rows[2 * p + 1]);
  }
  for (std::size_t q = 0; q < 2; ++q) {
    for (std::size_t h = 0; h < 2; ++h) {
      quads[4 * q + 2 * h] = Lanes::interleave_low16(pairs[4 * q + h], pairs[4 * q + h + 2]);
      quads[4 * q + 2 * h + 1] = Lanes::interleave_high16(pairs[4 * q + h], pairs[4 * q + h + 2]);
    }
  }
  for (std::size_t m = 0; m < 4; ++m) {
    rows[2 * m] = Lanes::interleave_low32(quads[m], quads[m + 4]);
    rows[2 * m + 1] = Lanes::interleave_high32(quads[m], quads[m + 4]);
  }
}

// Step block + k's pair costs, 16-bit, from transpose_bytes's vectors of two steps each.
template <class Lanes>
[[gnu::always_inline]] inline typename Lanes::Vector widened(const typename Lanes::Vector two_steps[], std::size_t k) {
  const typename Lanes::Vector zero = Lanes::zero();
  return k % 2 == 0 ? Lanes::interleave_low8(two_steps[k / 2], zero) : Lanes::interleave_high8(two_steps[k / 2], zero);
}

// Rows first_row to first_row + Lanes::count - 1 from the row above them, backwards: its cell j is
// above_end[-j], for j from 1 to columns.length, with band_reach cells past column 0 and before
// the last column. On return it holds the band's last row, its cell 1 the band's last column-1
// cell.
//
// Lane r stands in column t - Lanes::offset(r) at step t, offset(r) being r or more: a width may
// let a lane lag one step more than the lane before it, where taking that lane's cell across the
// vector is slow; the lagging lane then takes it from the step before last. Lanes::last_offset is
// the last lane's.
template <class Lanes>
void band_of_rows(const Band& band, const Columns& columns, std::int16_t* above_end) {
  using Vector = typename Lanes::Vector;
  constexpr std::size_t lanes = Lanes::count, last_offset = Lanes::last_offset;
  static_assert(last_offset + steps_per_block + 2 * lanes <= band_reach);
  const Vector column_cells = Lanes::load(band.column_cells);
  const Vector cost_of_row = Lanes::load(band.own_costs);
  Vector cells = column_cells, cells_before = column_cells;  // the last two steps' cells
  Vector previous_up = Lanes::shift_in(cells, cells_before, above_end - 1);
  // Local copies, which the stores into the row cannot change, so they stay in registers.
  const std::int16_t* const reversed_costs_end = columns.reversed_costs_end;
  const std::uint8_t* pair_costs_of_rows[lanes];
  for (std::size_t r = 0; r < lanes; ++r) pair_costs_of_rows[r] = band.pair_costs[r];

  // Step t, its pair costs given; before_column_2 when some lane may not have reached column 2.
  auto step = [&](std::size_t t, Vector pair_costs, bool before_column_2) {
    const Vector up = Lanes::shift_in(cells, cells_before, above_end - t);
    const Vector diagonal = Lanes::add(previous_up, pair_costs);
    const Vector from_above = Lanes::add(up, cost_of_row);
    const Vector from_left = Lanes::add(cells, Lanes::left_costs(reversed_costs_end, t));
    // The same minimum in any order; the step from above, which waits for the shift, comes last.
    Vector best = Lanes::min(Lanes::min(diagonal, from_left), from_above);
    if (before_column_2) best = Lanes::started_or(best, column_cells, t);
    // The last lane, in column t - last_offset, lands on that column's place; the vector's lanes
    // stand one place apart, so the others land on the lanes - 1 columns after it, none past t.
    Lanes::store_unaligned(above_end - t + (last_offset - (lanes - 1)), best);
    cells_before = cells;
    cells = best;
    previous_up = up;
  };

  const std::size_t last_step = columns.length + last_offset;  // the last lane reaches the last column
  std::size_t block = 2;
  // Every lane has reached column 2 from step last_offset + 2 on.
  for (; block < last_offset + 2; block += steps_per_block) {
    Vector two_steps[steps_per_block / 2];
    Lanes::load_steps(pair_costs_of_rows, block, two_steps);
    for (std::size_t k = 0; k < steps_per_block; ++k) step(block + k, widened<Lanes>(two_steps, k), true);
  }
  for (; block <= last_step; block += steps_per_block) {
    Vector two_steps[steps_per_block / 2];
    Lanes::load_steps(pair_costs_of_rows, block, two_steps);
#pragma GCC unroll 16
    for (std::size_t k = 0; k < steps_per_block; ++k) step(block + k, widened<Lanes>(two_steps, k), false);
  }
  above_end[-1] = band.column_cells[lanes - 1];
}

// Bands of 16 rows in AVX2 (align_cost_avx2.cpp), where the build has that file; to be called only
// where the machine has AVX2.
void band_of_rows_avx2(const Band& band, const Columns& columns, std::int16_t* above_end);

// Bands of 8 rows in NEON (align_cost_neon.cpp), where the build has that file: wherever the
// target has NEON, which every machine it runs on then has.
void band_of_rows_neon(const Band& band, const Columns& columns, std::int16_t* above_end);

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
  static void store_unaligned(std::int16_t* cells_out, Vector cells) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells_out), cells);
  }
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

  // The pair costs of steps block to block + 15, two steps a vector (transpose_bytes): step
  // block + k's lane r is rows[r][block + k - r].
  static void load_steps(const std::uint8_t* const rows[], std::size_t block, Vector two_steps[steps_per_block / 2]) {
    for (std::size_t r = 0; r < count; ++r) two_steps[r] = load_bytes((rows[r] + block) - r);
    transpose_bytes<Sse2Lanes>(two_steps);
  }
  static Vector load_bytes(const std::uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  }

  static Vector zero() { return _mm_setzero_si128(); }
  static Vector interleave_low8(Vector a, Vector b) { return _mm_unpacklo_epi8(a, b); }
  static Vector interleave_high8(Vector a, Vector b) { return _mm_unpackhi_epi8(a, b); }
  static Vector interleave_low16(Vector a, Vector b) { return _mm_unpacklo_epi16(a, b); }
  static Vector interleave_high16(Vector a, Vector b) { return _mm_unpackhi_epi16(a, b); }
  static Vector interleave_low32(Vector a, Vector b) { return _mm_unpacklo_epi32(a, b); }
  static Vector interleave_high32(Vector a, Vector b) { return _mm_unpackhi_epi32(a, b); }
};
#endif

}  // namespace align_cost_table

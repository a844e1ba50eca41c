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
// the last column. On return from the last block it holds the band's last row, its cell 1 the
// band's last column-1 cell.
//
// Lane r stands in column t - Lanes::offset(r) at step t, offset(r) being r or more: a width may
// let a lane lag one step more than the lane before it, where taking that lane's cell across the
// vector is slow; the lagging lane then takes it from the step before last. Lanes::last_offset is
// the last lane's.
//
// The steps come in blocks of steps_per_block, the first from step 2, the last the block that
// holds last_step(); only the first block may have lanes before column 2. Lane 0 takes the row
// above at step t from column t alone (a width may load the cells beside it and not use them), and
// a band puts its last row's cell of column c in place at step c + last_offset, its cell 1 within
// its first block; so a band may run a few blocks behind the band above it, reading that band's
// last row as it is written (two_bands_of_rows).
template <class Lanes>
class BandCells {
 public:
  using Vector = typename Lanes::Vector;
  static constexpr std::size_t lanes = Lanes::count, last_offset = Lanes::last_offset;
  static_assert(last_offset + steps_per_block + 2 * lanes <= band_reach);
  static_assert(last_offset + 2 <= 2 + steps_per_block, "only the first block has lanes before column 2");

  [[gnu::always_inline]] BandCells(const Band& band, const Columns& columns, std::int16_t* above_end)
      : column_cells_(Lanes::load(band.column_cells)),
        cost_of_row_(Lanes::load(band.own_costs)),
        cells_(column_cells_),
        cells_before_(column_cells_),
        previous_up_(Lanes::shift_in(cells_, cells_before_, above_end - 1)),
        above_end_(above_end),
        reversed_costs_end_(columns.reversed_costs_end),
        last_step_(columns.length + last_offset),
        last_column_cell_(band.column_cells[lanes - 1]) {
    for (std::size_t r = 0; r < lanes; ++r) pair_costs_of_rows_[r] = band.pair_costs[r];
  }

  // The step at which the last lane reaches the last column.
  std::size_t last_step() const { return last_step_; }

  // The pair costs of the block from step block, two steps a vector (transpose_bytes).
  [[gnu::always_inline]] void load_block(std::size_t block, Vector two_steps[steps_per_block / 2]) const {
    Lanes::load_steps(pair_costs_of_rows_, block, two_steps);
  }

  // Step t, its pair costs given; before_column_2 when some lane may not have reached column 2.
  template <bool before_column_2>
  [[gnu::always_inline]] void step(std::size_t t, Vector pair_costs) {
    const Vector up = Lanes::shift_in(cells_, cells_before_, above_end_ - t);
    const Vector diagonal = Lanes::add(previous_up_, pair_costs);
    const Vector from_above = Lanes::add(up, cost_of_row_);
    const Vector from_left = Lanes::add(cells_, Lanes::left_costs(reversed_costs_end_, t));
    // The same minimum in any order; the step from above, which waits for the shift, comes last.
    Vector best = Lanes::min(Lanes::min(diagonal, from_left), from_above);
    if constexpr (before_column_2) best = Lanes::started_or(best, column_cells_, t);
    // The last lane, in column t - last_offset, lands on that column's place; the vector's lanes
    // stand one place apart, so the others land on the lanes - 1 columns after it, none past t.
    Lanes::store_unaligned(above_end_ - t + (last_offset - (lanes - 1)), best);
    cells_before_ = cells_;
    cells_ = best;
    previous_up_ = up;
  }

  // The whole block from step block.
  template <bool before_column_2>
  [[gnu::always_inline]] void block(std::size_t block) {
    Vector two_steps[steps_per_block / 2];
    load_block(block, two_steps);
#pragma GCC unroll 16
    for (std::size_t k = 0; k < steps_per_block; ++k) step<before_column_2>(block + k, widened<Lanes>(two_steps, k));
  }

  // After the last block: cell 1 of the row is the band's last column-1 cell.
  void finish() const { above_end_[-1] = last_column_cell_; }

 private:
  const Vector column_cells_, cost_of_row_;
  Vector cells_, cells_before_, previous_up_;  // the last two steps' cells, the last step's cells above
  // Local copies, which the stores into the row cannot change, so they stay in registers.
  std::int16_t* const above_end_;
  const std::int16_t* const reversed_costs_end_;
  const std::uint8_t* pair_costs_of_rows_[lanes];
  const std::size_t last_step_;
  const std::int16_t last_column_cell_;
};

template <class Lanes>
void band_of_rows(const Band& band, const Columns& columns, std::int16_t* above_end) {
  BandCells<Lanes> rows(band, columns, above_end);
  rows.template block<true>(2);
  for (std::size_t block = 2 + steps_per_block; block <= rows.last_step(); block += steps_per_block)
    rows.template block<false>(block);
  rows.finish();
}

// How far the band below runs behind the band above it, in steps: whole blocks, and more than the
// last_offset + 1 steps the band above takes to put its last row's cell of a column in place.
inline constexpr std::size_t follow_distance = 2 * steps_per_block;

// Both blocks of one round of two bands: upper's from step block, lower's follow_distance steps
// before it, their steps side by side; lower_first when that is lower's first block.
template <bool lower_first, class Lanes>
[[gnu::always_inline]] inline void both_blocks(BandCells<Lanes>& upper, BandCells<Lanes>& lower, std::size_t block) {
  using Vector = typename Lanes::Vector;
  Vector upper_steps[steps_per_block / 2], lower_steps[steps_per_block / 2];
  upper.load_block(block, upper_steps);
  lower.load_block(block - follow_distance, lower_steps);
#pragma GCC unroll 16
  for (std::size_t k = 0; k < steps_per_block; ++k) {
    upper.template step<false>(block + k, widened<Lanes>(upper_steps, k));
    lower.template step<lower_first>(block - follow_distance + k, widened<Lanes>(lower_steps, k));
  }
}

// Two bands one after the other, upper's rows right above lower's, the same as band_of_rows on
// upper then on lower: lower's block k beside upper's block k + 2, so that the steps of two chains
// that do not wait on each other stand side by side. At lower's step t, upper has taken its step
// t + follow_distance, so its last row is in place up to column t + follow_distance -
// last_offset, past the column t lower reads; lower writes its own row into the same places,
// behind the columns it has read. Upper's cell 1 is in place from its first block on, so only
// lower finishes.
template <class Lanes>
void two_bands_of_rows(const Band& upper, const Band& lower, const Columns& columns, std::int16_t* above_end) {
  static_assert(follow_distance % steps_per_block == 0 && follow_distance > Lanes::last_offset + 1);
  BandCells<Lanes> above(upper, columns, above_end);
  const std::size_t last_step = above.last_step();
  above.template block<true>(2);
  std::size_t block = 2 + steps_per_block;  // the upper band's next block
  for (; block < 2 + follow_distance && block <= last_step; block += steps_per_block)
    above.template block<false>(block);
  // Every cell of the row above that the lower band's first steps read is in place now.
  BandCells<Lanes> below(lower, columns, above_end);
  std::size_t lower_block = 2;
  if (block <= last_step) {
    both_blocks<true>(above, below, block);
    block += steps_per_block;
  } else {
    below.template block<true>(2);
  }
  lower_block += steps_per_block;
  for (; block <= last_step; block += steps_per_block, lower_block += steps_per_block)
    both_blocks<false>(above, below, block);
  for (; lower_block <= last_step; lower_block += steps_per_block) below.template block<false>(lower_block);
  below.finish();
}

// Bands of 16 rows in AVX2 (align_cost_avx2.cpp), where the build has that file; to be called only
// where the machine has AVX2.
void band_of_rows_avx2(const Band& band, const Columns& columns, std::int16_t* above_end);
void two_bands_of_rows_avx2(const Band& upper, const Band& lower, const Columns& columns, std::int16_t* above_end);

// Bands of 8 rows in NEON (align_cost_neon.cpp), where the build has that file: wherever the
// target has NEON, which every machine it runs on then has.
void band_of_rows_neon(const Band& band, const Columns& columns, std::int16_t* above_end);
void two_bands_of_rows_neon(const Band& upper, const Band& lower, const Columns& columns, std::int16_t* above_end);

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

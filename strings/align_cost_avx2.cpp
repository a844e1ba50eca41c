// align-cost's bands of 16 rows, in sixteen 16-bit lanes of AVX2. This file alone is compiled for
// AVX2 (-mavx2), and it is called only when the machine has it (fastest_path). So that no code of
// it can stand in for the baseline code of another file, everything here but band_of_rows_avx2 has
// internal linkage, and it uses nothing else with inline definitions.
#include "strings/align_cost_band.hpp"

#if defined(__AVX2__)
#include <immintrin.h>

namespace align_cost_table {
namespace {

struct Avx2Lanes {
  using Vector = __m256i;
  static constexpr std::size_t count = 16;
  // Lanes 0 to 7 stand in columns t to t - 7, lanes 8 to 15 one step later, in t - 9 to t - 16:
  // lane 8 then takes lane 7's cell of the step before last, and the move across the two halves
  // of the vector has a whole step to finish.
  static constexpr std::size_t last_offset = 16;

  static Vector load(const std::int16_t* aligned) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(aligned));
  }
  static Vector load_unaligned(const std::int16_t* cells) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells));
  }
  static void store_unaligned(std::int16_t* cells_out, Vector cells) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells_out), cells);
  }
  static Vector add(Vector a, Vector b) { return _mm256_add_epi16(a, b); }  // wraps at 16 bits
  static Vector min(Vector a, Vector b) { return _mm256_min_epi16(a, b); }  // signed
  // Every lane takes the cell of the lane before it; lane 0 takes *incoming, lane 8 lane 7's cell
  // of cells_before. carry holds the 8 cells ending at *incoming in its low half and the low half
  // of cells_before in its high half (an insert, which here takes two cycles where a permute of
  // the halves takes three); each half of cells moves up by one cell and takes carry's last cell
  // of that half.
  static Vector shift_in(Vector cells, Vector cells_before, const std::int16_t* incoming) {
    const __m128i ending = _mm_loadu_si128(reinterpret_cast<const __m128i*>(incoming - 7));
    const __m256i carry =
        _mm256_inserti128_si256(_mm256_castsi128_si256(ending), _mm256_castsi256_si128(cells_before), 1);
    return _mm256_alignr_epi8(cells, carry, 14);
  }
  // The character costs of the columns the lanes stand in at step t.
  // The upper half's columns are those of the step before in the unlagged layout.
  static Vector left_costs(const std::int16_t* reversed_costs_end, std::size_t t) {
    return low_and_high(load_unaligned(reversed_costs_end - t), load_unaligned(reversed_costs_end - t + 1));
  }
  // The low half of one vector and the high half of another (a blend, not a move across halves).
  static Vector low_and_high(Vector low, Vector high) { return _mm256_blend_epi32(low, high, 0xf0); }
  // Lanes that have reached column 2 at step t (offset < t - 1) from cells, the others from
  // otherwise.
  static Vector started_or(Vector cells, Vector otherwise, std::size_t t) {
    const __m256i offsets = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16);
    const __m256i started = _mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<std::int16_t>(t - 1)), offsets);
    return _mm256_blendv_epi8(otherwise, cells, started);
  }

  // The pair costs of steps block to block + 15, two steps a vector (transpose_bytes): step
  // block + k's lane r is rows[r] in the column of lane r at that step. Each vector loaded holds
  // 16 costs of row r in its low half and 16 of row r + 8 in its high half (the second load starts
  // 16 costs before them), so that one transposition within the halves gives the 16 steps.
  static void load_steps(const std::uint8_t* const rows[], std::size_t block, Vector two_steps[steps_per_block / 2]) {
    for (std::size_t r = 0; r < 8; ++r)
      two_steps[r] = low_and_high(load_bytes((rows[r] + block) - r), load_bytes((rows[r + 8] + block) - (r + 9 + 16)));
    transpose_bytes<Avx2Lanes>(two_steps);
  }
  static Vector load_bytes(const std::uint8_t* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  }

  static Vector zero() { return _mm256_setzero_si256(); }
  static Vector interleave_low8(Vector a, Vector b) { return _mm256_unpacklo_epi8(a, b); }
  static Vector interleave_high8(Vector a, Vector b) { return _mm256_unpackhi_epi8(a, b); }
  static Vector interleave_low16(Vector a, Vector b) { return _mm256_unpacklo_epi16(a, b); }
  static Vector interleave_high16(Vector a, Vector b) { return _mm256_unpackhi_epi16(a, b); }
  static Vector interleave_low32(Vector a, Vector b) { return _mm256_unpacklo_epi32(a, b); }
  static Vector interleave_high32(Vector a, Vector b) { return _mm256_unpackhi_epi32(a, b); }
};

}  // namespace

void band_of_rows_avx2(const Band& band, const Columns& columns, std::int16_t* above_end) {
  band_of_rows<Avx2Lanes>(band, columns, above_end);
}

void two_bands_of_rows_avx2(const Band& upper, const Band& lower, const Columns& columns, std::int16_t* above_end) {
  two_bands_of_rows<Avx2Lanes>(upper, lower, columns, above_end);
}

}  // namespace align_cost_table
#endif

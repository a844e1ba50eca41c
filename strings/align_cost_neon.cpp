// align-cost's bands of 8 rows, in the eight 16-bit lanes of NEON. The build compiles this file
// only for targets whose baseline has NEON (every AArch64 machine; 32-bit ARM built for it), so it
// needs no flags of its own and the path no test at run time. Only intrinsics that 32-bit ARM has
// as well are used: a zip gives both halves, and the half not used costs nothing.
#include <arm_neon.h>

#include "strings/align_cost_band.hpp"

namespace align_cost_table {
namespace {

struct NeonLanes {
  // 16-bit lanes; the byte operations see the same register as 16 bytes.
  using Vector = int16x8_t;
  static constexpr std::size_t count = 8;
  static constexpr std::size_t last_offset = 7;  // lane r in column t - r

  static Vector load(const std::int16_t* aligned) { return vld1q_s16(aligned); }
  static Vector load_unaligned(const std::int16_t* cells) { return vld1q_s16(cells); }
  static void store_unaligned(std::int16_t* cells_out, Vector cells) { vst1q_s16(cells_out, cells); }
  // Wraps at 16 bits. Added as unsigned lanes (the same instruction): the compiler's vaddq_s16 is
  // a signed vector sum, whose overflow it may treat as undefined.
  static Vector add(Vector a, Vector b) {
    return vreinterpretq_s16_u16(vaddq_u16(vreinterpretq_u16_s16(a), vreinterpretq_u16_s16(b)));
  }
  static Vector min(Vector a, Vector b) { return vminq_s16(a, b); }  // signed
  // Every lane moves up by one; lane 0 takes *incoming. The extraction takes the last lane of the
  // first vector, then the first seven of cells.
  static Vector shift_in(Vector cells, Vector /*cells_before*/, const std::int16_t* incoming) {
    return vextq_s16(vld1q_dup_s16(incoming), cells, 7);
  }
  // The character costs of the columns the lanes stand in at step t.
  static Vector left_costs(const std::int16_t* reversed_costs_end, std::size_t t) {
    return load_unaligned(reversed_costs_end - t);
  }
  // Lanes r < t - 1 from cells, the others from otherwise.
  static Vector started_or(Vector cells, Vector otherwise, std::size_t t) {
    static constexpr std::int16_t lane_numbers[count] = {0, 1, 2, 3, 4, 5, 6, 7};
    const uint16x8_t started = vcltq_s16(vld1q_s16(lane_numbers), vdupq_n_s16(static_cast<std::int16_t>(t - 1)));
    return vbslq_s16(started, cells, otherwise);
  }

  // The pair costs of steps block to block + 15, two steps a vector (transpose_bytes): step
  // block + k's lane r is rows[r][block + k - r].
  static void load_steps(const std::uint8_t* const rows[], std::size_t block, Vector two_steps[steps_per_block / 2]) {
    for (std::size_t r = 0; r < count; ++r) two_steps[r] = load_bytes((rows[r] + block) - r);
    transpose_bytes<NeonLanes>(two_steps);
  }
  static Vector load_bytes(const std::uint8_t* bytes) { return vreinterpretq_s16_u8(vld1q_u8(bytes)); }

  static Vector zero() { return vdupq_n_s16(0); }
  // As SSE2's unpacks: the low (or high) halves of a and b, a's piece first in each pair.
  static Vector interleave_low8(Vector a, Vector b) { return vreinterpretq_s16_u8(zip8(a, b).val[0]); }
  static Vector interleave_high8(Vector a, Vector b) { return vreinterpretq_s16_u8(zip8(a, b).val[1]); }
  static Vector interleave_low16(Vector a, Vector b) { return vzipq_s16(a, b).val[0]; }
  static Vector interleave_high16(Vector a, Vector b) { return vzipq_s16(a, b).val[1]; }
  static Vector interleave_low32(Vector a, Vector b) { return vreinterpretq_s16_u32(zip32(a, b).val[0]); }
  static Vector interleave_high32(Vector a, Vector b) { return vreinterpretq_s16_u32(zip32(a, b).val[1]); }

  static uint8x16x2_t zip8(Vector a, Vector b) { return vzipq_u8(vreinterpretq_u8_s16(a), vreinterpretq_u8_s16(b)); }
  static uint32x4x2_t zip32(Vector a, Vector b) {
    return vzipq_u32(vreinterpretq_u32_s16(a), vreinterpretq_u32_s16(b));
  }
};

}  // namespace

void band_of_rows_neon(const Band& band, const Columns& columns, std::int16_t* above_end) {
  band_of_rows<NeonLanes>(band, columns, above_end);
}

void two_bands_of_rows_neon(const Band& upper, const Band& lower, const Columns& columns, std::int16_t* above_end) {
  two_bands_of_rows<NeonLanes>(upper, lower, columns, above_end);
}

}  // namespace align_cost_table

// Fixed-width wrapping arithmetic. The programs' results depend on 8-, 16- and 32-bit wrap-around,
// so every wrap goes through unsigned arithmetic here and never through signed overflow.
#pragma once

#include <cstdint>

namespace wrap {

// The low 16 bits of a value, read as a signed number.
constexpr std::int16_t low16(std::uint32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }
constexpr std::int16_t low16(std::int32_t v) { return low16(static_cast<std::uint32_t>(v)); }

// The low 8 bits of a value, read as an unsigned byte.
constexpr std::uint8_t low8(std::int32_t v) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(v)); }

constexpr std::int32_t to_signed32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

constexpr std::int32_t add32(std::int32_t a, std::int32_t b) {
  return to_signed32(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t mul32(std::int32_t a, std::int32_t b) {
  return to_signed32(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr std::int32_t neg32(std::int32_t a) { return to_signed32(0u - static_cast<std::uint32_t>(a)); }
constexpr std::int32_t sub32(std::int32_t a, std::int32_t b) {
  return to_signed32(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
// Absolute value in 32 bits: -2147483648 has no positive counterpart and stays itself, which is
// 2147483648 modulo 2 to the 32nd, so abs32(a - b) is always the distance of a and b around the
// 32-bit circle.
constexpr std::int32_t abs32(std::int32_t a) { return a < 0 ? neg32(a) : a; }

constexpr std::int16_t add16(std::int16_t a, std::int16_t b) {
  return low16(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int16_t sub16(std::int16_t a, std::int16_t b) {
  return low16(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
// Absolute value in 16 bits: -32768 has no positive counterpart and stays -32768.
constexpr std::int16_t abs16(std::int16_t a) { return a < 0 ? low16(0u - static_cast<std::uint32_t>(a)) : a; }

}  // namespace wrap

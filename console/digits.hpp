// Digits for both consoles' number reads: the value of one digit in a base up to 16, and the
// decimal digits at the start of a buffer, up to eight of them, found and converted in one 64-bit
// word rather than a byte at a time where the target is little-endian.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace console {

// The value of c as a digit in base (at most 16; the digits past 9 are a to f or A to F), or -1
// when c is no digit of that base.
constexpr int digit_value(int c, unsigned base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v >= 0 && static_cast<unsigned>(v) < base ? v : -1;
}

// The decimal digits at the start of eight bytes, which must all be readable: at most eight of
// them, and their value.
struct LeadingDigits {
  unsigned count;
  std::uint32_t value;
};

// The eight bytes taken as one word whose lowest byte is the first: a byte is a digit when its high
// half is 3 both as it stands and with 6 added, and the digits are then combined in pairs, fours
// and eights by multiplication. Carries and borrows run only towards later bytes, beyond the first
// byte that is not a digit, so they never touch the digits counted. Only for little-endian targets.
inline LeadingDigits leading_digits_by_word(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  constexpr std::uint64_t each = 0x0101010101010101;
  const std::uint64_t high_halves = 0xF0 * each, threes = 0x30 * each;
  const std::uint64_t not_digit = ((word & high_halves) ^ threes) | (((word + 6 * each) & high_halves) ^ threes);
  const unsigned count = not_digit == 0 ? 8 : static_cast<unsigned>(std::countr_zero(not_digit)) / 8;
  if (count == 0) return {0, 0};
  // The counted digits moved to the top of the word, so that the empty places below read as
  // leading zeros of an eight-digit number whose first digit is the lowest byte.
  std::uint64_t digits = (word - threes) << (8 * (8 - count));
  digits = digits * 10 + (digits >> 8);  // pairs, in every other byte
  constexpr std::uint64_t pair_mask = 0x000000FF000000FF;
  digits =
      (((digits & pair_mask) * (100 + (1000000ull << 32))) + (((digits >> 16) & pair_mask) * (1 + (10000ull << 32)))) >>
      32;
  return {count, static_cast<std::uint32_t>(digits)};
}

// The same, a byte at a time, on any target.
inline LeadingDigits leading_digits_by_byte(const unsigned char* bytes) {
  LeadingDigits digits{0, 0};
  for (; digits.count < 8 && bytes[digits.count] >= '0' && bytes[digits.count] <= '9'; ++digits.count)
    digits.value = digits.value * 10 + static_cast<std::uint32_t>(bytes[digits.count] - '0');
  return digits;
}

inline LeadingDigits leading_digits(const unsigned char* bytes) {
  if constexpr (std::endian::native == std::endian::little) return leading_digits_by_word(bytes);
  else return leading_digits_by_byte(bytes);
}

}  // namespace console

// UTF-8 read a character at a time, and made from the UTF-16 of a system that keeps its text so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// The valid UTF-8 character that a text starts with: its length in bytes and its code point; a
// length of 0 where the first byte begins none (a stray continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF, a sequence cut short or broken).
struct Character {
  std::size_t length;
  char32_t code;
};
// How many continuation bytes (10xxxxxx) follow the first byte of a UTF-8 character of two to four
// bytes; 0 for any other byte: ASCII, a continuation byte, or one that only an overlong form or a
// value past U+10FFFF would begin.
inline std::size_t continuations_after(unsigned char first) {
  if (first >= 0xC2 && first <= 0xDF) return 1;
  if (first >= 0xE0 && first <= 0xEF) return 2;
  if (first >= 0xF0 && first <= 0xF4) return 3;
  return 0;
}

inline Character first_character(std::string_view text) {
  if (text.empty()) return {0, 0};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return {1, first};
  const std::size_t length = 1 + continuations_after(first);
  if (length == 1 || text.size() < length) return {0, 0};
  // The first byte's bits of the code point, and the smallest code point that takes that many bytes.
  char32_t code = first & (0x7FU >> length);
  constexpr char32_t least_of_length[] = {0, 0, 0x80, 0x800, 0x10000};
  const char32_t least = least_of_length[length];
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0U) != 0x80U) return {0, 0};
    code = (code << 6U) | (byte(i) & 0x3FU);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {length, code};
}

// UTF-16 as UTF-8. A surrogate without its partner, which UTF-16 text from the system can hold,
// becomes the three bytes its value would take, which are no valid UTF-8: so it stays told apart
// from every character, and a message that shows it shows its bytes' escapes.
inline std::string from_utf16(std::u16string_view units) {
  std::string text;
  text.reserve(units.size());
  const auto put = [&](char32_t bits) { text += static_cast<char>(static_cast<unsigned char>(bits)); };
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10U) + (char32_t{units[i + 1]} - 0xDC00);
      ++i;
    }
    if (code < 0x80) {
      put(code);
    } else if (code < 0x800) {
      put(0xC0U | (code >> 6U));
      put(0x80U | (code & 0x3FU));
    } else if (code < 0x10000) {
      put(0xE0U | (code >> 12U));
      put(0x80U | ((code >> 6U) & 0x3FU));
      put(0x80U | (code & 0x3FU));
    } else {
      put(0xF0U | (code >> 18U));
      put(0x80U | ((code >> 12U) & 0x3FU));
      put(0x80U | ((code >> 6U) & 0x3FU));
      put(0x80U | (code & 0x3FU));
    }
  }
  return text;
}

}  // namespace utf8

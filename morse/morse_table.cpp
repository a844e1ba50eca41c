// The Morse code table.
#include "morse/morse_table.hpp"

#include <array>
#include <cstring>

namespace morse_table {

namespace {

constexpr std::array<std::string_view, 26> letters = {
    ".-", "-...", "-.-.", "-..",  ".",   "..-.", "--.", "....", "..",   ".---", "-.-",  ".-..", "--",
    "-.", "---",  ".--.", "--.-", ".-.", "...",  "-",   "..-",  "...-", ".--",  "-..-", "-.--", "--.."};

constexpr std::array<std::string_view, 10> digits = {"-----", ".----", "..---", "...--", "....-",
                                                     ".....", "-....", "--...", "---..", "----."};

constexpr std::size_t longest_code = 6;                 // symbols
static_assert(room_per_character == longest_code + 1);  // the code and its space

}  // namespace

std::string_view morse_code_of(unsigned char character) {
  if (character >= 'A' && character <= 'Z') return letters[character - 'A'];
  if (character >= 'a' && character <= 'z') return letters[character - 'a'];
  if (character >= '0' && character <= '9') return digits[character - '0'];
  switch (character) {
    case '.': return ".-.-.-";
    case ',': return "--..--";
    case '-': return "-..-.";  // the slash's code in International Morse; this table gives it to the hyphen
    case '?': return "..--..";
    case ' ': return ".-.-.";
    default: return {};
  }
}

std::size_t write_codes_with_spaces(std::string_view text, char* room) {
  // Every byte's code and space in one 8-byte entry, moved as a whole: one 64-bit copy per
  // character instead of a copy of its length. The bytes after the space are 0.
  struct CodeAndSpace {
    char bytes[8];
    std::size_t size;
  };
  static_assert(sizeof(CodeAndSpace::bytes) == room_per_character + spare_after_room);
  static const std::array<CodeAndSpace, 256> entries = [] {
    std::array<CodeAndSpace, 256> table{};
    for (std::size_t character = 0; character < table.size(); ++character) {
      std::string_view code = morse_code_of(static_cast<unsigned char>(character));
      code.copy(table[character].bytes, code.size());
      table[character].bytes[code.size()] = ' ';
      table[character].size = code.size() + 1;
    }
    return table;
  }();
  // Each character keeps at most 7 of the 8 bytes copied, and the next copy starts right after
  // what it keeps. So a copy reaches at most one byte past its character's room, and the one spare
  // byte after the last character's room keeps every copy inside the room given.
  char* next = room;
  for (const char byte : text) {
    const auto character = static_cast<unsigned char>(byte);
    std::memcpy(next, entries[character].bytes, sizeof(CodeAndSpace::bytes));
    next += entries[character].size;
  }
  return static_cast<std::size_t>(next - room);
}

}  // namespace morse_table

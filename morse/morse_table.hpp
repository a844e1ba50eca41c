// The Morse code table shared by the three encoders, and the end-of-work code.
#pragma once

#include <cstddef>
#include <string_view>

namespace morse_table {

// The code of one input byte: letters in either case, digits, full stop, comma, hyphen-minus,
// question mark and space. Every other byte has no code, given as the empty text.
std::string_view morse_code_of(unsigned char character);

// The room one byte's code and space take at most, and the bytes past a run's room that writing it
// may write over.
inline constexpr std::size_t room_per_character = 7, spare_after_room = 1;

// Writes at room, for every byte of text in order, its code (or nothing) and one space: the
// encoders' output for a run of characters, built from a table of every byte's code and space.
// room must hold text.size() * room_per_character + spare_after_room bytes; gives the count of
// bytes written, and the bytes after them are not part of it. No byte written is a line feed or a
// NUL.
std::size_t write_codes_with_spaces(std::string_view text, char* room);

// Inserts the codes and spaces of text into a stream console's output, built in place in its
// buffer, as many characters at a time as the buffer takes.
template <class StreamConsole>
void insert_codes_with_spaces(StreamConsole& con, std::string_view text) {
  static_assert(StreamConsole::in_place_spare >= spare_after_room);
  constexpr std::size_t characters_at_once = StreamConsole::most_in_place / room_per_character;
  while (!text.empty()) {
    const std::string_view part = text.substr(0, characters_at_once);
    text.remove_prefix(part.size());
    con.insert_in_place(part.size() * room_per_character, [part](unsigned char* room) {
      return write_codes_with_spaces(part, reinterpret_cast<char*>(room));
    });
  }
}

// Written once, after the last character has been encoded.
inline constexpr std::string_view end_of_work_code = "...-.-";

}  // namespace morse_table

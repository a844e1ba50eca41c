// morse-line: encodes the first line of standard input in Morse code.
// Output: each character's code (or nothing) and a space, then "...-.-"; no line end.
#include <string_view>

#include "console/program.hpp"
#include "morse/morse_table.hpp"

int morse_line(console::StreamConsole& con) {
  // The line is encoded as it arrives, a piece at a time, so a line of any length takes bounded
  // memory. The text ends at its first NUL byte: the rest of the line after it is not encoded.
  bool text_ended = false;
  con.read_line([&](std::string_view piece) {
    if (text_ended) return;
    if (std::size_t nul_at = piece.find('\0'); nul_at != std::string_view::npos) {
      piece = piece.substr(0, nul_at);
      text_ended = true;
    }
    morse_table::insert_codes_with_spaces(con, piece);  // the table matches letters in either case
  });
  con.insert_text(morse_table::end_of_work_code);
  return 0;
}

CONSOLE_PROGRAM(morse_line)

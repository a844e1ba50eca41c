// morse-word: encodes the first white-space delimited word of standard input in Morse code.
// Output: each character's code (or nothing) and a space, then "...-.-" and a space; no line end.
#include <string_view>

#include "console/program.hpp"
#include "morse/morse_table.hpp"

int morse_word(console::StreamConsole& con) {
  // The word is encoded as it arrives, a piece at a time, so a word of any length takes bounded
  // memory; input with no word encodes as an empty word.
  con.read_word([&](std::string_view piece) { morse_table::insert_codes_with_spaces(con, piece); });
  con.insert_text(morse_table::end_of_work_code);
  con.insert_text(" ");
  return 0;
}

CONSOLE_PROGRAM(morse_word)

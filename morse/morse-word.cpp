// morse-word: encodes the first white-space delimited word of standard input in Morse code.
// Output: each character's code (or nothing) and a space, then "...-.-" and a space; no line end.
#include <string>

#include "console/program.hpp"
#include "morse/morse_table.hpp"

int morse_word(console::StreamConsole& con) {
  std::string izr;  // stays empty when the input holds no word at all
  con.read_word(izr);
  for (unsigned char character : izr) {
    con.insert_text(morse::morse_code_of(character));
    con.insert_text(" ");
  }
  con.insert_text(morse::end_of_work_code);
  con.insert_text(" ");
  return 0;
}

CONSOLE_PROGRAM(morse_word)

// morse-line: encodes the first line of standard input in Morse code.
// Output: each character's code (or nothing) and a space, then "...-.-"; no line end.
#include <algorithm>
#include <string>
#include <string_view>

#include "console/program.hpp"
#include "morse/morse_table.hpp"

int morse_line(console::StreamConsole& con) {
  std::string a;  // stays empty when the input holds no line at all
  con.read_line(a);
  // The text ends at its first NUL, as the line buffer's text would.
  std::string_view text(a.data(), std::min(a.size(), a.find('\0')));
  for (unsigned char sim : text) {
    con.insert_text(morse::morse_code_of(sim));  // the table matches letters in either case
    con.insert_char(' ');
  }
  con.insert_text(morse::end_of_work_code);
  return 0;
}

CONSOLE_PROGRAM(morse_line)

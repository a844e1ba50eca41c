// morse-line: encodes the first line of standard input in Morse code.
// Output: each character's code (or nothing) and a space, then "...-.-"; no line end.
#include <string>

#include "console/program.hpp"
#include "morse/morse_table.hpp"

int morse_line(console::StreamConsole& con) {
  std::string a;  // stays empty when the input holds no line at all
  con.read_line(a);
  // The text ends at its first NUL, as the line buffer's text would.
  std::size_t length = a.find('\0');
  if (length == std::string::npos) length = a.size();
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char sim = static_cast<unsigned char>(a[i]);
    if (sim >= 'a' && sim <= 'z') sim = static_cast<unsigned char>(sim - 32);
    con.insert_text(morse::morse_code_of(sim));
    con.insert_char(' ');
  }
  con.insert_text(morse::end_of_work_code);
  return 0;
}

CONSOLE_PROGRAM(morse_line)

// Shared by the line-style test drivers: echoes one input line in brackets, followed by the codes
// of the characters that end it (13 10 at a line end, 26 at the end of the input).
#pragma once

#include <string>

#include "console/line_console.hpp"

namespace drivers {

// Gives the last code read: 10 after a line end, 26 at the end of the input.
inline unsigned char echo_line(console::LineConsole& con) {
  constexpr console::Site read_line{2, 1}, echo_line{2, 2}, read_end{3, 1}, echo_end{3, 2};
  std::string text = con.read_text(255, read_line);
  con.write_text("[" + text + "]", echo_line);
  unsigned char c;
  do {
    c = con.read_char(read_end);
    con.write_char(' ', echo_end);
    con.write_number(c, echo_end);
  } while (c != 10 && c != 26);
  con.write_line_end(echo_end);
  return c;
}

}  // namespace drivers

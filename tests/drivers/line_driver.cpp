// line-driver: a test program on the line console. Echoes every input line in brackets, followed by
// the codes of the characters that end it (13 10 at a line end, 26 at the end of the input), until
// the input ends; then writes "end".
#include <string>

#include "console/program.hpp"

namespace {

constexpr console::Site prompt{1, 1}, read_line{2, 1}, echo_line{2, 2}, read_end{3, 1}, echo_end{3, 2},
    finish{4, 1};

}  // namespace

void line_driver(console::LineConsole& con) {
  con.write_text("line? ", prompt);
  for (;;) {
    std::string text = con.read_text(255, read_line);
    con.write_text("[" + text + "]", echo_line);
    unsigned char c;
    do {
      c = con.read_char(read_end);
      con.write_char(' ', echo_end);
      con.write_number(c, echo_end);
    } while (c != 10 && c != 26);
    con.write_line_end(echo_end);
    if (c == 26) break;
  }
  con.write_text("end", finish);
}

CONSOLE_PROGRAM(line_driver)

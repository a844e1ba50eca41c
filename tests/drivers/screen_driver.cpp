// screen-driver: a test program on the screen-bound line console. Clears the screen, echoes one
// line in brackets with the codes of the characters that end it, then reads a number and echoes it.
// Output: "text? ", "[text] 13 10" (or "[] 26" at the end of the input), "number? ", "got N", "bye".
#include <cstdint>
#include <string>

#include "console/program.hpp"

namespace {

constexpr console::Site clear{1, 1}, ask_text{2, 1}, read_text{2, 2}, echo_text{2, 3}, read_end{3, 1},
    echo_end{3, 2}, ask_number{4, 1}, read_number{4, 2}, skip_number{4, 3}, echo_number{4, 4}, finish{5, 1};

}  // namespace

void screen_driver(console::LineConsole& con) {
  con.clear_screen(clear);
  con.write_text("text? ", ask_text);
  std::string text = con.read_text(255, read_text);
  con.write_text("[" + text + "]", echo_text);
  unsigned char c;
  do {
    c = con.read_char(read_end);
    con.write_char(' ', echo_end);
    con.write_number(c, echo_end);
  } while (c != 10 && c != 26);
  con.write_line_end(echo_end);

  con.write_text("number? ", ask_number);
  std::int32_t n = con.read_number(read_number);
  con.skip_line(skip_number);
  con.write_text("got ", echo_number);
  con.write_number(n, echo_number);
  con.write_line_end(echo_number);
  con.write_text("bye", finish);
}

CONSOLE_PROGRAM(screen_driver, console::Binding::screen)

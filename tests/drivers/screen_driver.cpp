// screen-driver: a test program on the screen-bound line console. Clears the screen, echoes one
// line in brackets with the codes of the characters that end it, then reads a number and echoes it.
// Output: "text? ", "[text] 13 10" (or "[] 26" at the end of the input), "number? ", "got N", "bye".
#include <cstdint>
#include <string>

#include "console/program.hpp"
#include "tests/drivers/echo_line.hpp"

namespace {

constexpr console::Site clear{1, 1}, ask_text{1, 2}, ask_number{4, 1}, read_number{4, 2}, skip_number{4, 3},
    echo_number{4, 4}, finish{5, 1};

}  // namespace

void screen_driver(console::LineConsole& con) {
  con.clear_screen(clear);
  con.write_text("text? ", ask_text);
  drivers::echo_line(con);

  con.write_text("number? ", ask_number);
  std::int32_t n = con.read_number(read_number);
  con.skip_line(skip_number);
  con.write_text("got ", echo_number);
  con.write_number(n, echo_number);
  con.write_line_end(echo_number);
  con.write_text("bye", finish);
}

CONSOLE_PROGRAM(screen_driver, console::Binding::terminal)

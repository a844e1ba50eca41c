// line-driver: a test program on the line console. Echoes every input line in brackets, followed by
// the codes of the characters that end it (13 10 at a line end, 26 at the end of the input), until
// the input ends; then writes "end".
#include "console/program.hpp"
#include "tests/drivers/echo_line.hpp"

namespace {

constexpr console::Site prompt{1, 1}, finish{4, 1};

}  // namespace

void line_driver(console::LineConsole& con) {
  con.write_text("line? ", prompt);
  while (drivers::echo_line(con) != 26) {}
  con.write_text("end", finish);
}

CONSOLE_PROGRAM(line_driver)

// morse-text: encodes up to 255 characters of the first input line (line style) in Morse code.
// Output: each character's code (or nothing) and a space, then "...-.-"; no line end.
#include <string>

#include "console/program.hpp"
#include "morse/morse_table.hpp"

namespace morse_text_detail {

// Read and write sites, as shown in the run-time report.
constexpr console::Site read_the_text{1, 1}, skip_the_line{1, 2};
constexpr console::Site write_a_code{2, 1}, write_a_space{2, 2}, write_the_end{3, 1};

constexpr std::size_t longest_text = 255;  // characters of the line that are encoded

}  // namespace morse_text_detail

void morse_text(console::LineConsole& con) {
  using namespace morse_text_detail;
  const std::string text = con.read_text(longest_text, read_the_text);
  con.skip_line(skip_the_line);
  for (const char byte : text) {
    const auto character = static_cast<unsigned char>(byte);
    con.write_text(morse_table::morse_code_of(character), write_a_code);
    con.write_char(' ', write_a_space);
  }
  con.write_text(morse_table::end_of_work_code, write_the_end);
}

CONSOLE_PROGRAM(morse_text)

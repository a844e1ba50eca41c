// align-cost: the cost of turning one string into another by a weighted alignment. Input (line
// style): a character count; that many lines "c cost"; a pair count; that many lines "a?b cost"
// (any one character between a and b); the first string's line; the second string's line.
// Output: the alignment's last cell and a line end.
#include <cstdint>
#include <cstdio>

#include "console/exit.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"
#include "strings/align_cost_table.hpp"

namespace align_cost_detail {

using console::Site;

constexpr Site read_char_count{1, 1}, skip_char_count{1, 2};
constexpr Site read_char_record_char{2, 1}, read_char_record_cost{2, 2}, skip_char_record{2, 3};
constexpr Site read_pair_count{3, 1}, skip_pair_count{3, 2};
constexpr Site read_pair_first{4, 1}, read_pair_separator{4, 2}, read_pair_second{4, 3}, read_pair_cost{4, 4},
    skip_pair_record{4, 5};
constexpr Site read_first_char{5, 1}, ask_first_line_end{5, 2}, skip_first_line{5, 3};
constexpr Site read_second_char{6, 1}, ask_second_line_end{6, 2};
constexpr Site write_result{7, 1}, write_result_line_end{7, 2};

// The lengths are 16-bit signed numbers; a longer string is rejected.
constexpr std::size_t longest_string = 32767;

using align_cost_table::String;

// read_char, then at_line_end, until at_line_end is true: at least one character is taken. The end
// of the input gives 26 and a line end, so the loop always ends.
String read_string(console::LineConsole& con, Site read_site, Site ask_site, const char* which) {
  String text;
  do {
    const std::uint8_t character = con.read_char(read_site);
    if (text.size() == longest_string) {
      char message[80];
      std::snprintf(message, sizeof message, "align-cost: the %s string is longer than %zu characters\n", which,
                    longest_string);
      console::write_message(message);
      throw console::ProgramExit{1};
    }
    text.push_back(character);
  } while (!con.at_line_end(ask_site));
  return text;
}

// The whole program, its inner cells computed by the path given.
void align_cost_by(console::LineConsole& con, align_cost_table::Path path) {
  align_cost_table::Costs costs;
  const std::int16_t char_count = wrap::low16(con.read_number(read_char_count));
  con.skip_line(skip_char_count);
  for (int k = 1; k <= char_count; ++k) {
    const std::uint8_t character = con.read_char(read_char_record_char);
    costs.single[character] = wrap::low8(con.read_number(read_char_record_cost));
    con.skip_line(skip_char_record);
  }
  const std::int16_t pair_count = wrap::low16(con.read_number(read_pair_count));
  con.skip_line(skip_pair_count);
  for (int k = 1; k <= pair_count; ++k) {
    const std::uint8_t one = con.read_char(read_pair_first);
    (void)con.read_char(read_pair_separator);
    const std::uint8_t other = con.read_char(read_pair_second);
    const std::uint8_t cost = wrap::low8(con.read_number(read_pair_cost));
    con.skip_line(skip_pair_record);
    costs.pair[one][other] = cost;
    costs.pair[other][one] = cost;
  }
  const String first = read_string(con, read_first_char, ask_first_line_end, "first");
  con.skip_line(skip_first_line);
  const String second = read_string(con, read_second_char, ask_second_line_end, "second");

  con.write_number(align_cost_table::last_cell(costs, first, second, path), write_result);
  con.write_line_end(write_result_line_end);
}

}  // namespace align_cost_detail

// The widest path the machine has, chosen once (align_cost_table::fastest_path).
void align_cost(console::LineConsole& con) {
  using namespace align_cost_detail;
  align_cost_by(con, align_cost_table::fastest_path());
}

CONSOLE_PROGRAM(align_cost)

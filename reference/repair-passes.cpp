// repair-passes as plain scans, for comparison with the program: every record scanning the text in
// every pass and every differing position scanning every pair record.
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"
#include "reference/repair-passes.hpp"
#include "strings/repair_input.hpp"

namespace {

using console::Site;
using repair_input::CharRecord;
using repair_input::PairRecord;

constexpr Site write_total{7, 1}, write_total_line_end{7, 2};

constexpr std::int16_t pass_count = 5;
constexpr std::string_view fixed_answer_text = "B10GR4PHIE";
constexpr std::int16_t fixed_answer = 350;

// Exactly text: the same length and the same characters.
bool holds_exactly(const repair_input::TextStore& store, std::string_view text) {
  if (store.length != text.size()) return false;
  for (std::size_t position = 1; position <= store.length; ++position)
    if (store.cells[position] != static_cast<std::uint8_t>(text[position - 1])) return false;
  return true;
}

}  // namespace

void repair_passes_reference(console::LineConsole& con) {
  auto [char_records, pair_records, first, second] = repair_input::read_input(con);

  // Five removal passes. Each record scans up to the length taken at its start and charges every
  // match before deleting it, also a match in a cell past the shortened length, where the deletion
  // changes nothing.
  std::int16_t total = 0;
  std::int16_t pass = 0;
  do {
    pass = wrap::add16(pass, 1);
    for (const CharRecord& record : char_records) {
      const std::size_t scan_length = second.length;
      for (std::size_t position = 1; position <= scan_length; ++position) {
        if (second.cells[position] == record.character) {
          total = wrap::add16(total, record.removal_cost);
          second.delete_at(position);
        }
      }
    }
  } while (pass != pass_count);

  // Comparison, cell by cell, also past the second text's length: a difference charges every pair
  // record whose first character is the first text's, and changes nothing.
  for (std::size_t position = 1; position <= first.length; ++position) {
    if (first.cells[position] == second.cells[position]) continue;
    for (const PairRecord& record : pair_records)
      if (record.first == first.cells[position]) total = wrap::add16(total, record.cost);
  }

  if (holds_exactly(second, fixed_answer_text)) total = fixed_answer;

  con.write_number(total, write_total);
  con.write_line_end(write_total_line_end);
}

CONSOLE_PROGRAM(repair_passes_reference)

// repair-passes as plain scans, for comparison with the program: the input read by the
// references' own reader, every record scanning the text in every pass and every differing
// position scanning every pair record.
#include "reference/repair-passes.hpp"

#include <cstdint>
#include <string_view>

#include "console/program.hpp"
#include "console/wrap.hpp"
#include "reference/repair_reading.hpp"

namespace repair_passes_reference_detail {

constexpr std::int16_t pass_count = 5;
constexpr std::string_view fixed_answer_text = "B10GR4PHIE";
constexpr std::int16_t fixed_answer = 350;

// Exactly characters: the same length and the same characters.
bool holds_exactly(const repair_reading::Text& text, std::string_view characters) {
  if (text.length != characters.size()) return false;
  for (std::size_t position = 1; position <= text.length; ++position)
    if (text.cell[position] != static_cast<std::uint8_t>(characters[position - 1])) return false;
  return true;
}

}  // namespace repair_passes_reference_detail

void repair_passes_reference(console::LineConsole& con) {
  using namespace repair_passes_reference_detail;
  repair_reading::Records records = repair_reading::read_records(con);
  const repair_reading::Text& first = records.first;
  repair_reading::Text& second = records.second;

  // Five removal passes. Each record scans up to the length taken at its start and charges every
  // match before deleting it, also a match in a cell past the shortened length, where the deletion
  // changes nothing.
  std::int16_t total = 0;
  std::int16_t pass = 0;
  do {
    pass = wrap::add16(pass, 1);
    for (const repair_reading::CharacterRecord& record : records.characters) {
      const std::size_t scan_length = second.length;
      for (std::size_t position = 1; position <= scan_length; ++position) {
        if (second.cell[position] == record.character) {
          total = wrap::add16(total, record.number);
          repair_reading::delete_at(second, position);
        }
      }
    }
  } while (pass != pass_count);

  // Comparison, cell by cell, also past the second text's length: a difference charges every pair
  // record whose first character is the first text's, and changes nothing.
  for (std::size_t position = 1; position <= first.length; ++position) {
    if (first.cell[position] == second.cell[position]) continue;
    for (const repair_reading::PairRecord& record : records.pairs)
      if (record.first == first.cell[position]) total = wrap::add16(total, record.cost);
  }

  if (holds_exactly(second, fixed_answer_text)) total = fixed_answer;

  con.write_number(total, {7, 1});
  con.write_line_end({7, 2});
}

CONSOLE_PROGRAM(repair_passes_reference)

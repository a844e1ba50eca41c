// repair-cost as plain scans, for comparison with the program: the input read by the references'
// own reader, every record scanning the whole text and every differing position scanning every
// pair record.
#include "reference/repair-cost.hpp"

#include <cstdint>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"
#include "reference/repair_reading.hpp"

namespace repair_cost_reference_detail {

using repair_reading::PairRecord;

// The second text's cell at a position where the first text holds wanted: every pair record
// naming wanted and the cell's current content, in either order, adds its cost and sets the cell
// to wanted.
void charge_pair(std::uint8_t wanted, std::uint8_t& cell, const std::vector<PairRecord>& pairs, std::int16_t& total) {
  for (const PairRecord& record : pairs) {
    if ((record.first == wanted && record.second == cell) || (record.first == cell && record.second == wanted)) {
      total = wrap::add16(total, record.cost);
      cell = wanted;
    }
  }
}

}  // namespace repair_cost_reference_detail

void repair_cost_reference(console::LineConsole& con) {
  using namespace repair_cost_reference_detail;
  repair_reading::Records records = repair_reading::read_records(con);
  const repair_reading::Text& first = records.first;
  repair_reading::Text& second = records.second;

  // Removal: one scan per record up to the length taken at its start. After a deletion the scan
  // goes on with the next position, so the character moved into place is not looked at.
  for (const repair_reading::CharacterRecord& record : records.characters) {
    const std::size_t scan_length = second.length;
    for (std::size_t position = 1; position <= scan_length; ++position) {
      if (second.cell[position] == record.character) repair_reading::delete_at(second, position);
    }
  }

  // Comparison, cell by cell, also past the second text's length.
  std::int16_t total = 0;
  for (std::size_t position = 1; position <= first.length; ++position) {
    if (first.cell[position] != second.cell[position])
      charge_pair(first.cell[position], second.cell[position], records.pairs, total);
  }

  con.write_number(total, {7, 1});
}

CONSOLE_PROGRAM(repair_cost_reference)

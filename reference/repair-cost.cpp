// repair-cost as plain scans, for comparison with the program: every record scanning the whole text
// and every differing position scanning every pair record.
#include <cstdint>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"
#include "reference/repair-cost.hpp"
#include "strings/repair_input.hpp"

namespace {

using console::Site;
using repair_input::CharRecord;
using repair_input::PairRecord;

constexpr Site write_total{7, 1};

// The second text's cell at a position where the first text holds wanted: every pair record
// naming wanted and the cell's current content, in either order, adds its cost and sets the cell
// to wanted.
void charge_pair(std::uint8_t wanted, std::uint8_t& cell, const std::vector<PairRecord>& pair_records,
                 std::int16_t& total) {
  for (const PairRecord& record : pair_records) {
    if ((record.first == wanted && record.second == cell) || (record.first == cell && record.second == wanted)) {
      total = wrap::add16(total, record.cost);
      cell = wanted;
    }
  }
}

}  // namespace

void repair_cost_reference(console::LineConsole& con) {
  auto [char_records, pair_records, first, second] = repair_input::read_input(con);

  // Removal: one scan per record up to the length taken at its start. After a deletion the scan
  // goes on with the next position, so the character moved into place is not looked at.
  for (const CharRecord& record : char_records) {
    const std::size_t scan_length = second.length;
    for (std::size_t position = 1; position <= scan_length; ++position) {
      if (second.cells[position] == record.character) second.delete_at(position);
    }
  }

  // Comparison, cell by cell, also past the second text's length.
  std::int16_t total = 0;
  for (std::size_t position = 1; position <= first.length; ++position) {
    if (first.cells[position] != second.cells[position])
      charge_pair(first.cells[position], second.cells[position], pair_records, total);
  }

  con.write_number(total, write_total);
}

CONSOLE_PROGRAM(repair_cost_reference)

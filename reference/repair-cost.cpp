// repair-cost as plain scans, for comparison with the program: every record scanning the whole text
// and every differing position scanning every pair record.
#include <cstdint>
#include <vector>

#include "reference/repair-cost.hpp"
#include "console/program.hpp"
#include "console/wrap.hpp"
#include "strings/repair_input.hpp"

namespace {

using console::Site;
using repair::CharRecord;
using repair::PairRecord;

constexpr Site write_total{7, 1};

// The second text's cell y at a position where the first text holds x: every pair record naming
// x and the cell's current content, in either order, adds its cost and sets the cell to x.
void charge_pair(std::uint8_t x, std::uint8_t& y, const std::vector<PairRecord>& pair_records, std::int16_t& total) {
  for (const PairRecord& r : pair_records) {
    if ((r.first == x && r.second == y) || (r.first == y && r.second == x)) {
      total = wrap::add16(total, r.cost);
      y = x;
    }
  }
}

}  // namespace

void repair_cost_reference(console::LineConsole& con) {
  auto [char_records, pair_records, first, second] = repair::read_input(con);

  // Removal: one scan per record up to the length taken at its start. After a deletion the scan
  // goes on with the next position, so the character moved into place is not looked at.
  for (const CharRecord& r : char_records) {
    const std::size_t scan_length = second.length;
    for (std::size_t j = 1; j <= scan_length; ++j) {
      if (second.cells[j] == r.c) second.delete_at(j);
    }
  }

  // Comparison, cell by cell, also past the second text's length.
  std::int16_t total = 0;
  for (std::size_t j = 1; j <= first.length; ++j) {
    if (first.cells[j] != second.cells[j]) charge_pair(first.cells[j], second.cells[j], pair_records, total);
  }

  con.write_number(total, write_total);
}

CONSOLE_PROGRAM(repair_cost_reference)

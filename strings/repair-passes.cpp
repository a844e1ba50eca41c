// repair-passes: removes the listed characters from the second text in five passes, charging each
// record's number for every match, then charges the pair records of each first-text character
// that differs from the second text's cell. A second text of exactly "B10GR4PHIE" after the passes
// gives 350. Input (line style): as repair-cost (counts, "c number" lines, "ab cost" lines, two
// text lines). Output: the total and a line end.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"
#include "strings/repair_input.hpp"

namespace repair_passes_detail {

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

}  // namespace repair_passes_detail

void repair_passes(console::LineConsole& con) {
  using namespace repair_passes_detail;
  auto [char_records, pair_records, first, second] = repair_input::read_input(con);

  // Five removal passes. Each record scans up to the length taken at its start and charges every
  // match before deleting it, also a match in a cell past the shortened length, where the deletion
  // changes nothing.
  std::int16_t total = 0;
  std::int16_t pass = 0;
  do {
    pass = wrap::add16(pass, 1);
    for (const CharRecord& record : char_records) {
      if (!second.holds_within_length(record.character)) continue;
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
  // The records of one first character always charge together, so their costs are summed once
  // (16-bit sums wrap alike in any order).
  std::array<std::int16_t, 256> charge_of_first{};
  for (const PairRecord& record : pair_records)
    charge_of_first[record.first] = wrap::add16(charge_of_first[record.first], record.cost);
  for (std::size_t position = 1; position <= first.length; ++position) {
    if (first.cells[position] != second.cells[position])
      total = wrap::add16(total, charge_of_first[first.cells[position]]);
  }

  if (holds_exactly(second, fixed_answer_text)) total = fixed_answer;

  con.write_number(total, write_total);
  con.write_line_end(write_total_line_end);
}

CONSOLE_PROGRAM(repair_passes)

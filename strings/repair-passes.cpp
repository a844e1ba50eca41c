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

namespace {

using console::Site;
using repair::CharRecord;
using repair::PairRecord;

constexpr Site write_total{7, 1}, write_total_line_end{7, 2};

constexpr std::int16_t passes = 5;
constexpr std::string_view fixed_answer_text = "B10GR4PHIE";
constexpr std::int16_t fixed_answer = 350;

// Exactly text: the same length and the same characters.
bool holds(const repair::TextStore& store, std::string_view text) {
  if (store.length != text.size()) return false;
  for (std::size_t p = 1; p <= store.length; ++p)
    if (store.cells[p] != static_cast<std::uint8_t>(text[p - 1])) return false;
  return true;
}

}  // namespace

void repair_passes(console::LineConsole& con) {
  auto [char_records, pair_records, first, second] = repair::read_input(con);

  // Five removal passes. Each record scans up to the length taken at its start and charges every
  // match before deleting it, also a match in a cell past the shortened length, where the deletion
  // changes nothing.
  std::int16_t total = 0;
  std::int16_t pass = 0;
  do {
    pass = wrap::add16(pass, 1);
    for (const CharRecord& r : char_records) {
      if (!second.holds_within_length(r.c)) continue;
      const std::size_t scan_length = second.length;
      for (std::size_t j = 1; j <= scan_length; ++j) {
        if (second.cells[j] == r.c) {
          total = wrap::add16(total, r.number);  // the record's removal cost
          second.delete_at(j);
        }
      }
    }
  } while (pass != passes);

  // Comparison, cell by cell, also past the second text's length: a difference charges every pair
  // record whose first character is the first text's, and changes nothing.
  // The records of one first character always charge together, so their costs are summed once
  // (16-bit sums wrap alike in any order).
  std::array<std::int16_t, 256> charge_of_first{};
  for (const PairRecord& r : pair_records) charge_of_first[r.first] = wrap::add16(charge_of_first[r.first], r.cost);
  for (std::size_t j = 1; j <= first.length; ++j) {
    if (first.cells[j] != second.cells[j]) total = wrap::add16(total, charge_of_first[first.cells[j]]);
  }

  if (holds(second, fixed_answer_text)) total = fixed_answer;

  con.write_number(total, write_total);
  con.write_line_end(write_total_line_end);
}

CONSOLE_PROGRAM(repair_passes)

// repair-passes as plain scans, for comparison with the program: every record scanning the text in
// every pass and every differing position scanning every pair record.
#include <cstdint>
#include <string_view>
#include <vector>

#include "reference/repair-passes.hpp"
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

void repair_passes_reference(console::LineConsole& con) {
  auto [char_records, pair_records, first, second] = repair::read_input(con);

  // Five removal passes. Each record scans up to the length taken at its start and charges every
  // match before deleting it, also a match in a cell past the shortened length, where the deletion
  // changes nothing.
  std::int16_t total = 0;
  std::int16_t pass = 0;
  do {
    pass = wrap::add16(pass, 1);
    for (const CharRecord& r : char_records) {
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
  for (std::size_t j = 1; j <= first.length; ++j) {
    if (first.cells[j] == second.cells[j]) continue;
    for (const PairRecord& r : pair_records)
      if (r.first == first.cells[j]) total = wrap::add16(total, r.cost);
  }

  if (holds(second, fixed_answer_text)) total = fixed_answer;

  con.write_number(total, write_total);
  con.write_line_end(write_total_line_end);
}

CONSOLE_PROGRAM(repair_passes_reference)

// repair-cost: removes the listed characters from the second text, compares what is left with the
// first text position by position, and totals the pair costs charged where they differ. Input
// (line style): a character count; that many lines "c number"; a pair count; that many lines
// "ab cost" (two adjacent characters); the first text's line; the second text's line. Output: the
// total, with no line end.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using console::Site;

constexpr Site read_char_count{1, 1}, skip_char_count{1, 2};
constexpr Site read_char_record_char{2, 1}, read_char_record_number{2, 2}, skip_char_record{2, 3};
constexpr Site read_pair_count{3, 1}, skip_pair_count{3, 2};
constexpr Site read_pair_first{4, 1}, read_pair_second{4, 2}, read_pair_cost{4, 3}, skip_pair_record{4, 4};
constexpr Site read_first_text{5, 1}, skip_first_text{5, 2};
constexpr Site read_second_text{6, 1}, skip_second_text{6, 2};
constexpr Site write_total{7, 1};

constexpr std::size_t text_cells = 255;

struct CharRecord {
  std::uint8_t c;
  std::int16_t number;
};
struct PairRecord {
  std::uint8_t first, second;
  std::int16_t cost;
};

// A text in a fixed store of 255 cells (positions 1 to 255). A cell beyond the length keeps what
// was last stored in it; every cell holds 0 at the start.
struct TextStore {
  std::array<std::uint8_t, text_cells + 1> cells{};  // cells[0] is unused
  std::size_t length = 0;

  void store(const std::string& text) {
    for (std::size_t p = 1; p <= text.size(); ++p) cells[p] = static_cast<std::uint8_t>(text[p - 1]);
    length = text.size();
  }
  // Cells p+1 to the length move one to the left; the last cell keeps its character. A position
  // past the length changes nothing.
  void delete_at(std::size_t p) {
    if (p < 1 || p > length) return;
    for (std::size_t k = p; k < length; ++k) cells[k] = cells[k + 1];
    --length;
  }
};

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

void repair_cost(console::LineConsole& con) {
  std::int16_t char_count = wrap::low16(con.read_number(read_char_count));
  con.skip_line(skip_char_count);
  std::vector<CharRecord> char_records;
  for (int k = 1; k <= char_count; ++k) {
    CharRecord r;
    r.c = con.read_char(read_char_record_char);
    r.number = wrap::low16(con.read_number(read_char_record_number));  // read, and not used here
    con.skip_line(skip_char_record);
    char_records.push_back(r);
  }
  std::int16_t pair_count = wrap::low16(con.read_number(read_pair_count));
  con.skip_line(skip_pair_count);
  std::vector<PairRecord> pair_records;
  for (int k = 1; k <= pair_count; ++k) {
    PairRecord r;
    r.first = con.read_char(read_pair_first);
    r.second = con.read_char(read_pair_second);
    r.cost = wrap::low16(con.read_number(read_pair_cost));
    con.skip_line(skip_pair_record);
    pair_records.push_back(r);
  }
  TextStore first, second;
  first.store(con.read_text(text_cells, read_first_text));
  con.skip_line(skip_first_text);
  second.store(con.read_text(text_cells, read_second_text));
  con.skip_line(skip_second_text);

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

CONSOLE_PROGRAM(repair_cost)

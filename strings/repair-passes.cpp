// repair-passes: removes the listed characters from the second text in five passes, charging each
// record's number for every match, then charges the pair records of each first-text character
// that differs from the second text's cell. A second text of exactly "B10GR4PHIE" after the passes
// gives 350. Input (line style): as repair-cost (counts, "c number" lines, "ab cost" lines, two
// text lines). Output: the total and a line end.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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
constexpr Site write_total{7, 1}, write_total_line_end{7, 2};

constexpr std::size_t text_cells = 255;
constexpr std::int16_t passes = 5;
constexpr std::string_view fixed_answer_text = "B10GR4PHIE";
constexpr std::int16_t fixed_answer = 350;

struct CharRecord {
  std::uint8_t c;
  std::int16_t removal_cost;
};
struct PairRecord {
  std::uint8_t first, second;  // the second is kept and not used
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
  bool holds(std::string_view text) const {
    if (length != text.size()) return false;
    for (std::size_t p = 1; p <= length; ++p)
      if (cells[p] != static_cast<std::uint8_t>(text[p - 1])) return false;
    return true;
  }
};

}  // namespace

void repair_passes(console::LineConsole& con) {
  std::int16_t char_count = wrap::low16(con.read_number(read_char_count));
  con.skip_line(skip_char_count);
  std::vector<CharRecord> char_records;
  for (int k = 1; k <= char_count; ++k) {
    CharRecord r;
    r.c = con.read_char(read_char_record_char);
    r.removal_cost = wrap::low16(con.read_number(read_char_record_number));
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
          total = wrap::add16(total, r.removal_cost);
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

  if (second.holds(fixed_answer_text)) total = fixed_answer;

  con.write_number(total, write_total);
  con.write_line_end(write_total_line_end);
}

CONSOLE_PROGRAM(repair_passes)

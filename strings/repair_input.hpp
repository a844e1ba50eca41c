// The input that repair-cost and repair-passes share, read by one layout (line style): a character
// count, that many lines "c number"; a pair count, that many lines "ab cost" (two adjacent
// characters); the first text's line; the second text's line. Texts go into fixed stores of 255
// cells whose cells beyond the length keep their last character.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/line_console.hpp"
#include "console/wrap.hpp"

namespace repair_input {

constexpr std::size_t text_cells = 255;

struct CharRecord {
  std::uint8_t character;
  std::int16_t removal_cost;  // repair-cost reads it and does not use it; repair-passes charges it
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
  // How often each character stands in cells 1 to the length. A record's scan up to the length
  // meets only characters counted here (a deletion copies cells, it makes none), so a record
  // whose character is not counted can skip its scan: it would match nothing.
  std::array<std::uint16_t, 256> occurrences{};

  void store(const std::string& text) {
    for (std::size_t position = 1; position <= text.size(); ++position)
      cells[position] = static_cast<std::uint8_t>(text[position - 1]);
    length = text.size();
    occurrences.fill(0);
    for (std::size_t position = 1; position <= length; ++position) ++occurrences[cells[position]];
  }
  bool holds_within_length(std::uint8_t character) const { return occurrences[character] != 0; }
  // The cells after position, up to the length, move one to the left; the last cell keeps its
  // character. A position past the length changes nothing.
  void delete_at(std::size_t position) {
    if (position < 1 || position > length) return;
    --occurrences[cells[position]];
    for (std::size_t cell = position; cell < length; ++cell) cells[cell] = cells[cell + 1];
    --length;
  }
};

struct Input {
  std::vector<CharRecord> char_records;
  std::vector<PairRecord> pair_records;
  TextStore first, second;
};

// Steps 1 to 6 of the run-time report's locations.
inline Input read_input(console::LineConsole& con) {
  using console::Site;
  constexpr Site read_char_count{1, 1}, skip_char_count{1, 2};
  constexpr Site read_char_record_character{2, 1}, read_char_record_cost{2, 2}, skip_char_record{2, 3};
  constexpr Site read_pair_count{3, 1}, skip_pair_count{3, 2};
  constexpr Site read_pair_first{4, 1}, read_pair_second{4, 2}, read_pair_cost{4, 3}, skip_pair_record{4, 4};
  constexpr Site read_first_text{5, 1}, skip_first_text{5, 2};
  constexpr Site read_second_text{6, 1}, skip_second_text{6, 2};

  Input input;
  const std::int16_t char_count = wrap::low16(con.read_number(read_char_count));
  con.skip_line(skip_char_count);
  for (int k = 0; k < char_count; ++k) {  // the list grows with the records actually read
    CharRecord record;
    record.character = con.read_char(read_char_record_character);
    record.removal_cost = wrap::low16(con.read_number(read_char_record_cost));
    con.skip_line(skip_char_record);
    input.char_records.push_back(record);
  }
  const std::int16_t pair_count = wrap::low16(con.read_number(read_pair_count));
  con.skip_line(skip_pair_count);
  for (int k = 0; k < pair_count; ++k) {
    PairRecord record;
    record.first = con.read_char(read_pair_first);
    record.second = con.read_char(read_pair_second);  // the very next character, no separator
    record.cost = wrap::low16(con.read_number(read_pair_cost));
    con.skip_line(skip_pair_record);
    input.pair_records.push_back(record);
  }
  input.first.store(con.read_text(text_cells, read_first_text));
  con.skip_line(skip_first_text);
  input.second.store(con.read_text(text_cells, read_second_text));
  con.skip_line(skip_second_text);
  return input;
}

}  // namespace repair_input

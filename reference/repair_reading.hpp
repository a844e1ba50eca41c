// The input of repair-cost and repair-passes as their references read it, one read after another
// in the order the lines come (line style): a character count, then that many lines of a
// character and a number; a pair count, then that many lines of two adjacent characters and a
// cost; the first text's line; the second text's line. Counts, numbers and costs keep their low 16
// bits. Each text goes into 255 cells that all hold 0 at the start; a cell past a text's length
// keeps what was last stored in it. Written out on its own, apart from the programs' reader, so a
// fault in either shows as a difference.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/line_console.hpp"
#include "console/wrap.hpp"

namespace repair_reading {

constexpr std::size_t text_cells = 255;

struct CharacterRecord {
  std::uint8_t character = 0;
  std::int16_t number = 0;  // repair-cost does not use it; repair-passes charges it per removal
};

struct PairRecord {
  std::uint8_t first = 0;
  std::uint8_t second = 0;  // repair-passes does not use it
  std::int16_t cost = 0;
};

// Positions 1 to 255; cell[0] is never used.
struct Text {
  std::array<std::uint8_t, text_cells + 1> cell{};
  std::size_t length = 0;
};

// The characters go into cells 1 to their count, and the length becomes that count; no other cell
// is touched.
inline void store(Text& text, const std::string& characters) {
  for (std::size_t k = 0; k < characters.size(); ++k) text.cell[k + 1] = static_cast<std::uint8_t>(characters[k]);
  text.length = characters.size();
}

// Deleting the character at position: the cells after it, up to the length, move one to the left,
// the length drops by one, and the last cell keeps its character. Past the length nothing changes.
inline void delete_at(Text& text, std::size_t position) {
  if (position < 1 || position > text.length) return;
  for (std::size_t cell = position; cell < text.length; ++cell) text.cell[cell] = text.cell[cell + 1];
  text.length = text.length - 1;
}

struct Records {
  std::vector<CharacterRecord> characters;
  std::vector<PairRecord> pairs;
  Text first, second;
};

// Steps 1 to 6 of the report locations: each step's reads, then the rest of its line skipped.
inline Records read_records(console::LineConsole& con) {
  Records records;

  // 1: the character count.
  const std::int16_t character_count = wrap::low16(con.read_number({1, 1}));
  con.skip_line({1, 2});

  // 2: the character records. A count of 0 or less reads none.
  for (int k = 1; k <= character_count; ++k) {
    CharacterRecord record;
    record.character = con.read_char({2, 1});
    record.number = wrap::low16(con.read_number({2, 2}));
    con.skip_line({2, 3});
    records.characters.push_back(record);
  }

  // 3: the pair count.
  const std::int16_t pair_count = wrap::low16(con.read_number({3, 1}));
  con.skip_line({3, 2});

  // 4: the pair records; the second character is the one right after the first.
  for (int k = 1; k <= pair_count; ++k) {
    PairRecord record;
    record.first = con.read_char({4, 1});
    record.second = con.read_char({4, 2});
    record.cost = wrap::low16(con.read_number({4, 3}));
    con.skip_line({4, 4});
    records.pairs.push_back(record);
  }

  // 5 and 6: the two texts, at most 255 characters of each line.
  store(records.first, con.read_text(text_cells, {5, 1}));
  con.skip_line({5, 2});
  store(records.second, con.read_text(text_cells, {6, 1}));
  con.skip_line({6, 2});

  return records;
}

}  // namespace repair_reading

// repair-cost: removes the listed characters from the second text, compares what is left with the
// first text position by position, and totals the pair costs charged where they differ. Input
// (line style): a character count; that many lines "c number"; a pair count; that many lines
// "ab cost" (two adjacent characters); the first text's line; the second text's line. Output: the
// total, with no line end.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"
#include "strings/repair_input.hpp"

namespace repair_cost_detail {

using console::Site;
using repair_input::CharRecord;
using repair_input::PairRecord;

constexpr Site write_total{7, 1};

constexpr std::size_t character_values = 256;

// The pair records as charge_pair meets them. In record order, the first record naming the first
// text's character and the cell's in either order matches; it sets the cell to the first text's
// character, and from then on only records naming that character twice match. So a position needs
// the first record naming its pair, and the sum of the costs of the records naming the first
// text's character twice that come after it: both looked up here instead of scanned.
class PairRecords {
 public:
  explicit PairRecords(const std::vector<PairRecord>& records)
      : first_naming_(character_values * character_values, no_record) {
    for (std::size_t index = 0; index < records.size(); ++index) {
      const PairRecord& record = records[index];
      std::int32_t& first = first_naming_[pair_key(record.first, record.second)];
      if (first == no_record) first = static_cast<std::int32_t>(index);
      if (record.first == record.second)
        naming_twice_[record.first].push_back({static_cast<std::int32_t>(index), record.cost});
    }
    for (auto& list : naming_twice_) {  // each entry's cost becomes the sum of its own and the later ones'
      for (std::size_t k = list.size(); k-- > 1;) list[k - 1].cost = wrap::add16(list[k - 1].cost, list[k].cost);
    }
    costs_.reserve(records.size());
    for (const PairRecord& record : records) costs_.push_back(record.cost);
  }

  // The second text's cell at a position where the first text holds wanted (the cell holds
  // another character): every pair record naming wanted and the cell's current content, in
  // either order, adds its cost and sets the cell to wanted.
  void charge_pair(std::uint8_t wanted, std::uint8_t& cell, std::int16_t& total) const {
    const std::int32_t first = first_naming_[pair_key(wanted, cell)];
    if (first == no_record) return;
    total = wrap::add16(total, costs_[static_cast<std::size_t>(first)]);
    cell = wanted;
    const auto& later = naming_twice_[wanted];
    auto after = std::upper_bound(later.begin(), later.end(), first,
                                  [](std::int32_t index, const NamingTwice& entry) { return index < entry.index; });
    if (after != later.end()) total = wrap::add16(total, after->cost);
  }

 private:
  static constexpr std::int32_t no_record = -1;
  // The same key for a pair in either order.
  static std::size_t pair_key(std::uint8_t one, std::uint8_t other) {
    return one < other ? std::size_t{one} * character_values + other : std::size_t{other} * character_values + one;
  }
  // A record that names one character twice.
  struct NamingTwice {
    std::int32_t index;  // in record order
    std::int16_t cost;   // this record's cost and those of the later records naming the same character twice
  };
  std::vector<std::int32_t> first_naming_;  // by unordered pair of characters
  std::array<std::vector<NamingTwice>, character_values> naming_twice_;
  std::vector<std::int16_t> costs_;
};

}  // namespace repair_cost_detail

void repair_cost(console::LineConsole& con) {
  using namespace repair_cost_detail;
  auto [char_records, pair_records, first, second] = repair_input::read_input(con);

  // Removal: one scan per record up to the length taken at its start. After a deletion the scan
  // goes on with the next position, so the character moved into place is not looked at.
  for (const CharRecord& record : char_records) {
    if (!second.holds_within_length(record.character)) continue;
    const std::size_t scan_length = second.length;
    for (std::size_t position = 1; position <= scan_length; ++position) {
      if (second.cells[position] == record.character) second.delete_at(position);
    }
  }

  // Comparison, cell by cell, also past the second text's length.
  const PairRecords pairs(pair_records);
  std::int16_t total = 0;
  for (std::size_t position = 1; position <= first.length; ++position) {
    if (first.cells[position] != second.cells[position])
      pairs.charge_pair(first.cells[position], second.cells[position], total);
  }

  con.write_number(total, write_total);
}

CONSOLE_PROGRAM(repair_cost)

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

namespace {

using console::Site;
using repair::CharRecord;
using repair::PairRecord;

constexpr Site write_total{7, 1};

// The pair records as charge_pair meets them. In record order, the first record naming x and y in
// either order matches; it sets the cell to x, and from then on only records naming x twice
// match. So a position needs the first record naming its pair, and the sum of the costs of the
// records naming x twice that come after it: both looked up here instead of scanned.
class PairRecords {
 public:
  explicit PairRecords(const std::vector<PairRecord>& records) : first_naming_(256 * 256, no_record) {
    for (std::size_t k = 0; k < records.size(); ++k) {
      const PairRecord& r = records[k];
      std::int32_t& first = first_naming_[key(r.first, r.second)];
      if (first == no_record) first = static_cast<std::int32_t>(k);
      if (r.first == r.second) twice_[r.first].push_back({static_cast<std::int32_t>(k), r.cost});
    }
    for (auto& list : twice_) {  // each entry's cost becomes the sum of its own and the later ones'
      for (std::size_t k = list.size(); k-- > 1;) list[k - 1].cost = wrap::add16(list[k - 1].cost, list[k].cost);
    }
    costs_.reserve(records.size());
    for (const PairRecord& r : records) costs_.push_back(r.cost);
  }

  // The second text's cell y at a position where the first text holds x (y differs from x): every
  // pair record naming x and the cell's current content, in either order, adds its cost and sets
  // the cell to x.
  void charge_pair(std::uint8_t x, std::uint8_t& y, std::int16_t& total) const {
    const std::int32_t first = first_naming_[key(x, y)];
    if (first == no_record) return;
    total = wrap::add16(total, costs_[static_cast<std::size_t>(first)]);
    y = x;
    const auto& later = twice_[x];
    auto after = std::upper_bound(later.begin(), later.end(), first,
                                  [](std::int32_t k, const Twice& t) { return k < t.index; });
    if (after != later.end()) total = wrap::add16(total, after->cost);
  }

 private:
  static constexpr std::int32_t no_record = -1;
  static std::size_t key(std::uint8_t a, std::uint8_t b) { return a < b ? std::size_t{a} << 8 | b : std::size_t{b} << 8 | a; }
  struct Twice {
    std::int32_t index;
    std::int16_t cost;  // this record's cost and those of the later records naming the same character twice
  };
  std::vector<std::int32_t> first_naming_;  // by unordered pair of characters
  std::array<std::vector<Twice>, 256> twice_;
  std::vector<std::int16_t> costs_;
};

}  // namespace

void repair_cost(console::LineConsole& con) {
  auto [char_records, pair_records, first, second] = repair::read_input(con);

  // Removal: one scan per record up to the length taken at its start. After a deletion the scan
  // goes on with the next position, so the character moved into place is not looked at.
  for (const CharRecord& r : char_records) {
    if (!second.holds_within_length(r.c)) continue;
    const std::size_t scan_length = second.length;
    for (std::size_t j = 1; j <= scan_length; ++j) {
      if (second.cells[j] == r.c) second.delete_at(j);
    }
  }

  // Comparison, cell by cell, also past the second text's length.
  const PairRecords pairs(pair_records);
  std::int16_t total = 0;
  for (std::size_t j = 1; j <= first.length; ++j) {
    if (first.cells[j] != second.cells[j]) pairs.charge_pair(first.cells[j], second.cells[j], total);
  }

  con.write_number(total, write_total);
}

CONSOLE_PROGRAM(repair_cost)

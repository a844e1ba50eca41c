// fest-scan: for each target, the site from -1000 to 1000 whose total (weight times distance summed
// over the towns, kept to 16 bits) comes nearest to it, the lowest such site first. Input (line
// style, screen-bound): "towns targets" (the two counts); a line "position weight" per town; a
// line "target" per target. Output: clears the screen; after the whole input an empty line, then
// "site difference" and a line end per target; then it waits for one more line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"

namespace fest_scan_detail {

using console::Site;

constexpr Site read_town_count{1, 1}, read_target_count{1, 2}, skip_counts{1, 3};
constexpr Site read_position{2, 1}, read_weight{2, 2}, skip_town{2, 3};
constexpr Site read_target{3, 1}, skip_target{3, 2};
constexpr Site skip_closing_line{4, 1};
constexpr Site clear_the_screen{5, 1};
constexpr Site write_empty_line{6, 1};
constexpr Site write_site{7, 1}, write_space{7, 2}, write_difference{7, 3}, write_answer_end{7, 4};
constexpr Site write_out_answers{8, 1};

constexpr int first_site = -1000, last_site = 1000;
constexpr int site_count = last_site - first_site + 1;

// The 16-bit values as a circle: 65536 of them, and the distance to the value opposite.
constexpr std::size_t circle_values = 1 << 16;
constexpr std::uint16_t half_circle = 0x8000u;

struct Town {
  std::int16_t position, weight;
};

struct Answer {
  std::int16_t site;
  std::int32_t difference;  // the best difference, widened from its 16-bit absolute value
};

// The total at every site, as the scan forms it: for each town the 16-bit position minus the site,
// widened and made absolute, times the weight (exact in 32 bits), added into a total cut to 16 bits
// after every addition. The cuts keep the low 16 bits of the sum whenever they are made, so sums run
// in unsigned 32 bits and are cut once.
//
// From one site to the next, a town's offset (its 16-bit position minus the site) goes down by one
// (wrapping), and its distance goes down by one while the offset lies in 1..32767 or is -32768, and
// up by one while it lies in -32767..0. So the total moves by the sum of +-weight over the towns,
// and that slope changes only where a town's offset becomes 0 (by +2 weight) or -32768 (by -2
// weight): two sites per town, of which at most one lies in the range. The first site's total and
// slope are summed as the towns are read, so no town needs to be kept; every later site follows in
// one step.
class SiteTotals {
 public:
  void add(Town town) {
    const std::int16_t offset = wrap::sub16(town.position, std::int16_t{first_site});
    const auto weight = static_cast<std::uint32_t>(std::int32_t{town.weight});
    first_total_ += weight * static_cast<std::uint32_t>(std::abs(std::int32_t{offset}));
    // An offset in 1..32767 or -32768 is exactly offset - 1 in 0..32767 as a 16-bit value: one
    // comparison, which compiles to no branch.
    const bool falling = static_cast<std::uint16_t>(offset - 1) < half_circle;
    first_slope_ += falling ? 0u - weight : weight;
    // The sites where the offset becomes 0 and where it becomes -32768.
    const std::int16_t at_zero = town.position;
    const std::int16_t at_opposite = wrap::sub16(town.position, INT16_MIN);
    if (at_zero > first_site && at_zero <= last_site) slope_change_[site_index(at_zero)] += 2 * weight;
    if (at_opposite > first_site && at_opposite <= last_site) slope_change_[site_index(at_opposite)] -= 2 * weight;
  }

  std::array<std::int16_t, site_count> totals() const {
    std::uint32_t total = first_total_, slope = first_slope_;
    std::array<std::int16_t, site_count> totals;
    for (std::size_t i = 0; i < totals.size(); ++i) {
      slope += slope_change_[i];
      totals[i] = wrap::low16(total);
      total += slope;
    }
    return totals;
  }

 private:
  static std::size_t site_index(std::int16_t site) { return static_cast<std::size_t>(site - first_site); }

  std::uint32_t first_total_ = 0, first_slope_ = 0;
  std::array<std::uint32_t, site_count> slope_change_{};
};

// The scan's answer for any target, from the 2001 totals. A site's difference is the 16-bit
// absolute value of the target minus its total: the distance between the two on the circle of
// 16-bit values, except that a distance of 32768 stays -32768 and so beats every other. Among
// equal differences the lowest site wins.
//
// The distinct totals are kept in order of their 16-bit value, each with the lowest site that has
// it, and a set of 2^16 bits marks the values that are totals. A value's place in that order is the
// count of marked bits below it: a count kept per 64-bit word plus one population count. A target
// thus costs a few look-ups in tables small enough to stay in the first-level cache. The bits are
// counted in the word itself, since the baseline processor has no instruction for it and the
// library's routine costs a call.
class NearestTotal {
 public:
  explicit NearestTotal(const std::array<std::int16_t, site_count>& totals) {
    for (std::int16_t total : totals) marked_[word_of(key_of(total))] |= bit_of(key_of(total));
    std::uint16_t below = 0;
    for (std::size_t word = 0; word < marked_.size(); ++word) {
      marked_below_[word] = below;
      below = static_cast<std::uint16_t>(below + count_ones(marked_[word]));
    }
    // From the lowest site up, so that each total keeps the first site that has it.
    distinct_.assign(below, Entry{0, no_site});
    for (std::size_t i = 0; i < totals.size(); ++i) {
      Entry& entry = distinct_[place(key_of(totals[i]))];
      if (entry.site == no_site) entry = {totals[i], static_cast<std::int16_t>(first_site + static_cast<int>(i))};
    }
  }

  Answer answer(std::int16_t target) const {
    const std::uint16_t target_key = key_of(target);
    // The total exactly opposite the target on the circle.
    if (const std::uint16_t opposite = target_key ^ half_circle; marked(opposite))
      return answer_at(target, place(opposite));
    // Otherwise the nearest totals at or above and at or below the target, around the circle: only
    // they can be nearest, and when they lie at the same distance the lower site wins.
    const std::size_t count = distinct_.size(), below = place(target_key);
    const std::size_t at_or_above = below == count ? 0 : below;
    const std::size_t at_or_below = marked(target_key) ? below : (below == 0 ? count : below) - 1;
    const std::uint32_t best = std::min(preference(target, at_or_below), preference(target, at_or_above));
    return {static_cast<std::int16_t>(static_cast<int>(best & 0xFFFFu) + INT16_MIN),
            static_cast<std::int32_t>(best >> 16)};
  }

 private:
  static constexpr std::int16_t no_site = INT16_MAX;
  struct Entry {
    std::int16_t total, site;
  };

  static constexpr std::size_t word_bits = 64;

  // A 16-bit value as its point on the circle, 0 to 65535.
  static std::uint16_t key_of(std::int16_t value) { return static_cast<std::uint16_t>(value); }
  static unsigned count_ones(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<unsigned>((bits * 0x0101010101010101) >> 56);
  }
  static std::size_t word_of(std::uint16_t key) { return key / word_bits; }
  static std::uint64_t bit_of(std::uint16_t key) { return std::uint64_t{1} << (key % word_bits); }
  bool marked(std::uint16_t key) const { return (marked_[word_of(key)] & bit_of(key)) != 0; }
  // The number of distinct totals below key.
  std::size_t place(std::uint16_t key) const {
    return marked_below_[word_of(key)] + count_ones(marked_[word_of(key)] & (bit_of(key) - 1));
  }

  // The answer at a total that is not opposite the target, as one number ordered as the scan
  // prefers answers: by difference (then 0 to 32767), then by site. Comparing the two candidates
  // this way needs no branch, which the processor could not predict.
  std::uint32_t preference(std::int16_t target, std::size_t place) const {
    const Answer answer = answer_at(target, place);
    return static_cast<std::uint32_t>(answer.difference) << 16 | static_cast<std::uint16_t>(answer.site - INT16_MIN);
  }

  Answer answer_at(std::int16_t target, std::size_t place) const {
    const Entry& entry = distinct_[place];
    return {entry.site, wrap::abs16(wrap::sub16(target, entry.total))};
  }

  std::array<std::uint64_t, circle_values / word_bits> marked_{};        // the values that are totals
  std::array<std::uint16_t, circle_values / word_bits> marked_below_{};  // per word: marked bits below it
  std::vector<Entry> distinct_;                                          // in order of total
};

}  // namespace fest_scan_detail

void fest_scan(console::LineConsole& con) {
  using namespace fest_scan_detail;
  con.clear_screen(clear_the_screen);
  const std::int16_t town_count = wrap::low16(con.read_number(read_town_count));
  const std::int16_t target_count = wrap::low16(con.read_number(read_target_count));
  con.skip_line(skip_counts);
  SiteTotals site_totals;
  for (int k = 1; k <= town_count; ++k) {
    Town town;
    town.position = wrap::low16(con.read_number(read_position));
    town.weight = wrap::low16(con.read_number(read_weight));
    con.skip_line(skip_town);
    site_totals.add(town);
  }
  std::vector<std::int16_t> targets;
  targets.reserve(static_cast<std::size_t>(std::max<int>(target_count, 0)));
  for (int k = 1; k <= target_count; ++k) {
    targets.push_back(wrap::low16(con.read_number(read_target)));
    con.skip_line(skip_target);
  }

  con.write_line_end(write_empty_line);
  const NearestTotal nearest(site_totals.totals());
  for (std::int16_t target : targets) {
    const Answer answer = nearest.answer(target);
    con.write_number(answer.site, write_site);
    con.write_char(' ', write_space);
    con.write_number(answer.difference, write_difference);
    con.write_line_end(write_answer_end);
  }
  con.write_out_before_waiting(write_out_answers);  // under --batch, for a reader at the other end of a pipe
  con.skip_line(skip_closing_line);
}

CONSOLE_PROGRAM(fest_scan, console::Binding::terminal)

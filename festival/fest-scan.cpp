// fest-scan: for each target, the site from -1000 to 1000 whose total (weight times distance summed
// over the towns, kept to 16 bits) comes nearest to it, the lowest such site first. Input (line
// style, screen-bound): "n m"; n lines "position weight"; m lines "target". Output: clears the
// screen; after the whole input an empty line, then "site difference" and a line end per target;
// then it waits for one more line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using console::Site;

constexpr Site read_n{1, 1}, read_m{1, 2}, skip_counts{1, 3};
constexpr Site read_position{2, 1}, read_weight{2, 2}, skip_town{2, 3};
constexpr Site read_target{3, 1}, skip_target{3, 2};
constexpr Site skip_closing_line{4, 1};
constexpr Site clear{5, 1};
constexpr Site write_empty_line{6, 1};
constexpr Site write_site{7, 1}, write_space{7, 2}, write_difference{7, 3}, write_answer_end{7, 4};

constexpr int first_site = -1000, last_site = 1000;
constexpr int site_count = last_site - first_site + 1;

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
// From one site to the next, the 16-bit difference d of a town goes down by one (wrapping), and its
// distance goes down by one while d lies in 1..32767 or is -32768, and up by one while d lies in
// -32767..0. So the total moves by the sum of +-weight over the towns, and that slope changes only
// where a town's d becomes 0 (by +2 weight) or -32768 (by -2 weight): two sites per town, of which at
// most one lies in the range. The first site's total and slope are summed over the towns; every
// later site follows in one step.
std::array<std::int16_t, site_count> site_totals(const std::vector<Town>& towns) {
  auto difference_at = [](const Town& town, int x) { return wrap::sub16(town.position, static_cast<std::int16_t>(x)); };
  auto site_index = [](std::int16_t x) { return static_cast<std::size_t>(x - first_site); };

  std::uint32_t total = 0, slope = 0;
  std::array<std::uint32_t, site_count> slope_change{};
  for (const Town& town : towns) {
    const std::int16_t d = difference_at(town, first_site);
    const auto weight = static_cast<std::uint32_t>(std::int32_t{town.weight});
    total += weight * static_cast<std::uint32_t>(std::abs(std::int32_t{d}));
    slope += (d >= 1 || d == INT16_MIN) ? 0u - weight : weight;
    // The sites where d becomes 0 and where it becomes -32768.
    const std::int16_t at_zero = town.position;
    const std::int16_t at_opposite = wrap::sub16(town.position, INT16_MIN);
    if (at_zero > first_site && at_zero <= last_site) slope_change[site_index(at_zero)] += 2 * weight;
    if (at_opposite > first_site && at_opposite <= last_site) slope_change[site_index(at_opposite)] -= 2 * weight;
  }

  std::array<std::int16_t, site_count> totals;
  for (std::size_t i = 0; i < totals.size(); ++i) {
    slope += slope_change[i];
    totals[i] = wrap::low16(total);
    total += slope;
  }
  return totals;
}

// The scan's answer for any target, from the 2001 totals. A site's difference is the 16-bit
// absolute value of the target minus its total: the distance between the two on the circle of
// 16-bit values, except that a distance of 32768 stays -32768 and so beats every other. Among
// equal differences the lowest site wins.
class NearestTotal {
 public:
  explicit NearestTotal(const std::array<std::int16_t, site_count>& totals) : total_of_(totals) {
    lowest_site_.fill(no_site);
    for (int i = site_count - 1; i >= 0; --i)
      lowest_site_[key(totals[static_cast<std::size_t>(i)])] = static_cast<std::int16_t>(first_site + i);
    // For every 16-bit value, the nearest total at or above it and at or below it, around the
    // circle: filled once, so that a target costs two look-ups instead of a search.
    at_or_above_.resize(lowest_site_.size());
    at_or_below_.resize(lowest_site_.size());
    std::uint16_t lowest = 0, highest = 0;
    for (std::size_t k = 0; k < lowest_site_.size(); ++k)
      if (lowest_site_[k] != no_site) highest = static_cast<std::uint16_t>(k);
    for (std::size_t k = lowest_site_.size(); k-- > 0;)
      if (lowest_site_[k] != no_site) lowest = static_cast<std::uint16_t>(k);
    std::uint16_t next = lowest;  // above the highest total, the circle comes round to the lowest
    for (std::size_t k = lowest_site_.size(); k-- > 0;) {
      if (lowest_site_[k] != no_site) next = static_cast<std::uint16_t>(k);
      at_or_above_[k] = next;
    }
    std::uint16_t previous = highest;  // below the lowest total, the circle comes round to the highest
    for (std::size_t k = 0; k < lowest_site_.size(); ++k) {
      if (lowest_site_[k] != no_site) previous = static_cast<std::uint16_t>(k);
      at_or_below_[k] = previous;
    }
  }

  Answer answer(std::int16_t target) const {
    const std::uint16_t t = key(target);
    // The total exactly opposite the target on the circle.
    if (std::int16_t site = lowest_site_[t ^ 0x8000u]; site != no_site) return {site, difference(target, site)};
    // Otherwise the nearest totals at or below and at or above the target, around the circle: only
    // they can be nearest, and when they lie at the same distance the lower site wins.
    const std::uint16_t at_or_above = at_or_above_[t];
    const std::uint16_t at_or_below = at_or_below_[t];
    const Answer low = {lowest_site_[at_or_below], difference(target, lowest_site_[at_or_below])};
    const Answer high = {lowest_site_[at_or_above], difference(target, lowest_site_[at_or_above])};
    if (high.difference < low.difference || (high.difference == low.difference && high.site < low.site)) return high;
    return low;
  }

 private:
  static constexpr std::int16_t no_site = INT16_MAX;
  static std::uint16_t key(std::int16_t v) { return static_cast<std::uint16_t>(v); }

  std::int32_t difference(std::int16_t target, std::int16_t site) const {
    return wrap::abs16(wrap::sub16(target, total_of_[static_cast<std::size_t>(site - first_site)]));
  }

  std::array<std::int16_t, site_count> total_of_;  // by site, from the lowest
  std::array<std::int16_t, 1 << 16> lowest_site_;  // by total
  std::vector<std::uint16_t> at_or_above_, at_or_below_;  // by 16-bit value
};

}  // namespace

void fest_scan(console::LineConsole& con) {
  con.clear_screen(clear);
  const std::int16_t n = wrap::low16(con.read_number(read_n));
  const std::int16_t m = wrap::low16(con.read_number(read_m));
  con.skip_line(skip_counts);
  std::vector<Town> towns;
  for (int k = 1; k <= n; ++k) {
    Town town;
    town.position = wrap::low16(con.read_number(read_position));
    town.weight = wrap::low16(con.read_number(read_weight));
    con.skip_line(skip_town);
    towns.push_back(town);
  }
  std::vector<std::int16_t> targets;
  for (int k = 1; k <= m; ++k) {
    targets.push_back(wrap::low16(con.read_number(read_target)));
    con.skip_line(skip_target);
  }

  con.write_line_end(write_empty_line);
  const NearestTotal nearest(site_totals(towns));
  for (std::int16_t t : targets) {
    const Answer a = nearest.answer(t);
    con.write_number(a.site, write_site);
    con.write_char(' ', write_space);
    con.write_number(a.difference, write_difference);
    con.write_line_end(write_answer_end);
  }
  con.skip_line(skip_closing_line);
}

CONSOLE_PROGRAM(fest_scan, console::Binding::screen)

// align-cost's alignment table, kept one row at a time: the first row and column, then the inner
// cells by the path asked for.
#include "strings/align_cost_table.hpp"

#include <algorithm>

#include "console/wrap.hpp"
#include "strings/align_cost_band.hpp"

namespace align_cost_table {

Costs::Costs() : pair(256) {
  for (std::size_t x = 0; x < 256; ++x) {
    for (std::size_t y = 0; y < 256; ++y) pair[x][y] = x == y ? 0 : starting_cost;
    single[x] = starting_cost;
  }
}

std::string_view name_of(Path path) {
  switch (path) {
    case Path::plain: return "plain";
    case Path::sse2: return "sse2";
    case Path::avx2: return "avx2";
    case Path::neon: return "neon";
  }
  return "unknown";
}

std::vector<Path> supported_paths() {
  std::vector<Path> paths{Path::plain};
#if defined(__SSE2__)
  paths.push_back(Path::sse2);
#endif
#if defined(ALIGN_COST_AVX2)
  // In a statically linked program nothing has filled in the processor's features before main;
  // __builtin_cpu_init does, and __builtin_cpu_supports then also checks that the system saves
  // the 256-bit registers.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) paths.push_back(Path::avx2);
#endif
#if defined(ALIGN_COST_NEON)
  // Built only for targets whose every machine has NEON.
  paths.push_back(Path::neon);
#endif
  return paths;
}

Path fastest_path() {
  static const Path fastest = supported_paths().back();
  return fastest;
}

namespace {

using Cells = std::vector<std::int16_t>;

// Row 1 or column 1: the first character of one string (corner) against every character of the
// other (along), cell 0 being 0. A pair cost below the running minimum of those met adds
// starting_cost minus the minimum before it and becomes the new minimum (compared unsigned); any
// other step adds the character's own cost.
Cells edge(std::uint8_t corner, const String& along, const Costs& costs) {
  Cells cells(along.size() + 1, 0);
  std::uint8_t running_minimum = starting_cost;
  for (std::size_t j = 1; j <= along.size(); ++j) {
    const std::uint8_t pair = costs.pair[corner][along[j - 1]];
    if (pair < running_minimum) {
      cells[j] = wrap::add16(cells[j - 1], static_cast<std::int16_t>(starting_cost - running_minimum));
      running_minimum = pair;
    } else {
      cells[j] = wrap::add16(cells[j - 1], costs.single[along[j - 1]]);
    }
  }
  return cells;
}

// A band of rows and the functions that compute one band or two, one right after the other.
struct BandWidth {
  std::size_t rows;
  void (*run)(const Band& band, const Columns& columns, std::int16_t* above_end);
  void (*run_two)(const Band& upper, const Band& lower, const Columns& columns, std::int16_t* above_end);
};

// The bands of each path, widest first; none for the plain loop, or for a path this build lacks
// (which supported_paths never gives).
std::vector<BandWidth> widths_of(Path path) {
  std::vector<BandWidth> widths;
#if defined(ALIGN_COST_AVX2)
  if (path == Path::avx2) widths.push_back({16, band_of_rows_avx2, two_bands_of_rows_avx2});
#endif
#if defined(__SSE2__)
  if (path == Path::avx2 || path == Path::sse2)
    widths.push_back({Sse2Lanes::count, band_of_rows<Sse2Lanes>, two_bands_of_rows<Sse2Lanes>});
#endif
#if defined(ALIGN_COST_NEON)
  if (path == Path::neon) widths.push_back({8, band_of_rows_neon, two_bands_of_rows_neon});
#endif
  (void)path;
  return widths;
}

// The inner cells, computed over the last row done, kept backwards: column j at above_end[-j].
class InnerCells {
 public:
  InnerCells(const Costs& costs, const String& first, const String& second, const Cells& column)
      : costs_(costs), first_(first), second_(second), column_(column) {}

  // Row i from row i - 1, cell by cell.
  void plain_row(std::int16_t* above_end, std::size_t i) const {
    const std::array<std::uint8_t, 256>& pairs_of_i = costs_.pair[first_[i - 1]];
    const std::int16_t cost_of_i = costs_.single[first_[i - 1]];
    std::int16_t diagonal_base = above_end[-1];
    std::int16_t left = column_[i];
    above_end[-1] = left;
    for (std::size_t j = 2; j <= second_.size(); ++j) {
      std::int16_t& above = above_end[-static_cast<std::ptrdiff_t>(j)];
      const std::int16_t diagonal = wrap::add16(diagonal_base, pairs_of_i[second_[j - 1]]);
      const std::int16_t from_above = wrap::add16(above, cost_of_i);
      const std::int16_t from_left = wrap::add16(left, costs_.single[second_[j - 1]]);
      const std::int16_t best = diagonal < from_above ? diagonal : from_above;
      left = from_left < best ? from_left : best;
      diagonal_base = above;
      above = left;
    }
  }

  // Rows i to i + width.rows - 1 at once.
  void band(std::int16_t* above_end, std::size_t i, const BandWidth& width) {
    const Band rows = band_from(i, width);
    width.run(rows, columns(), above_end);
  }

  // Rows i to i + 2 * width.rows - 1, as two bands side by side.
  void two_bands(std::int16_t* above_end, std::size_t i, const BandWidth& width) {
    const Band upper = band_from(i, width), lower = band_from(i + width.rows, width);
    width.run_two(upper, lower, columns(), above_end);
  }

 private:
  Band band_from(std::size_t i, const BandWidth& width) {
    Band rows{};  // a narrower width leaves the last rows empty
    for (std::size_t r = 0; r < width.rows; ++r) {
      const std::uint8_t c = first_[i + r - 1];
      rows.pair_costs[r] = profile_of(c);
      rows.column_cells[r] = column_[i + r];
      rows.own_costs[r] = costs_.single[c];
    }
    return rows;
  }

  // The pair costs of character c against every character of the second string, column j at [j],
  // with the room a band reads around them; made the first time a band needs them.
  const std::uint8_t* profile_of(std::uint8_t c) {
    std::vector<std::uint8_t>& profile = profiles_[c];
    if (profile.empty()) {
      profile.assign(band_reach + second_.size() + 1 + band_reach, 0);
      for (std::size_t j = 1; j <= second_.size(); ++j) profile[band_reach + j] = costs_.pair[c][second_[j - 1]];
    }
    return profile.data() + band_reach;
  }

  // The second string's character costs backwards (Columns), made the first time a band needs them.
  Columns columns() {
    const std::size_t second_length = second_.size();
    if (second_costs_reversed_.empty()) {
      second_costs_reversed_.assign(band_reach + second_length + 1 + band_reach, 0);
      for (std::size_t j = 1; j <= second_length; ++j)
        second_costs_reversed_[band_reach + second_length - j] = costs_.single[second_[j - 1]];
    }
    return {second_length, second_costs_reversed_.data() + band_reach + second_length};
  }

  Cells second_costs_reversed_;
  std::array<std::vector<std::uint8_t>, 256> profiles_;

  const Costs& costs_;
  const String& first_;
  const String& second_;
  const Cells& column_;
};

}  // namespace

std::int16_t last_cell(const Costs& costs, const String& first, const String& second, Path path) {
  const std::size_t first_length = first.size(), second_length = second.size();
  Cells row = edge(first[0], second, costs);
  // Column 1 comes after the whole of row 1; it writes cell [1][1] again, and the inner cells see
  // its value.
  const Cells column = edge(second[0], first, costs);
  row[1] = column[1];

  // `above_end` always holds the last row done, backwards (column j at above_end[-j]), its cell 1
  // being column 1's; bands of rows go first, plain rows finish.
  Cells above_cells(band_reach + second_length + 1 + band_reach, 0);
  std::int16_t* above_end = above_cells.data() + band_reach + second_length;
  std::reverse_copy(row.begin(), row.end(), above_end - second_length);
  InnerCells inner(costs, first, second, column);
  std::size_t i = 2;
  for (const BandWidth& width : widths_of(path)) {
    for (; i + 2 * width.rows - 1 <= first_length; i += 2 * width.rows) inner.two_bands(above_end, i, width);
    for (; i + width.rows - 1 <= first_length; i += width.rows) inner.band(above_end, i, width);
  }
  for (; i <= first_length; ++i) inner.plain_row(above_end, i);
  return above_end[-static_cast<std::ptrdiff_t>(second_length)];
}

}  // namespace align_cost_table

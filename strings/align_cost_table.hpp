// align-cost's alignment table: the first row and column by their running-minimum rule, then the
// inner cells, each the smallest of three 16-bit wrapping sums compared signed. The inner cells can
// be computed by more than one path (a plain loop, and SIMD bands of rows where the machine has
// them); every path gives the same cells.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace align_cost_table {

// A string as read: position p (from 1) is chars[p - 1].
using String = std::vector<std::uint8_t>;

// Before any record, a character costs this much on its own and against any other character.
inline constexpr std::uint8_t starting_cost = 100;

struct Costs {
  Costs();
  // Matching a character with another: the same in both directions, 0 for a character against
  // itself and starting_cost otherwise until a record says more.
  std::vector<std::array<std::uint8_t, 256>> pair;
  // Leaving a character unmatched.
  std::array<std::uint8_t, 256> single;
};

// How the inner cells are computed: a plain loop over the cells of a row; SIMD bands of 8 rows
// (SSE2); bands of 16 rows (AVX2), then of 8; or bands of 8 rows (NEON, on ARM). The last few rows
// of a band path are plain.
enum class Path { plain, sse2, avx2, neon };

std::string_view name_of(Path path);

// Every path this machine can run, the plain loop first and the fastest last.
std::vector<Path> supported_paths();

// The fastest path this machine can run, found once.
Path fastest_path();

// The table's last cell, row first.size() and column second.size(); both strings have at least one
// character.
std::int16_t last_cell(const Costs& costs, const String& first, const String& second, Path path);

}  // namespace align_cost_table

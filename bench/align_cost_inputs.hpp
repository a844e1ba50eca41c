// An align-cost input that a general global alignment scores alike: every character costs 1 on its
// own, the pairs of 20 letters cost 0, 1 or 2, and the two strings are led by two letters outside
// those 20 (X and Z) whose pair keeps its cost of 100. Row 1 and column 1 then add 1 a step, and
// align-cost's answer is 1 plus the least cost of aligning the strings without their first
// characters with those pair costs and a gap cost of 1: parasail's global alignment with the
// negated pair costs as its matrix and gap open and extend of 1 scores minus that least cost.
#pragma once

#include <array>
#include <cstddef>
#include <random>
#include <string>

namespace align_cost_inputs {

inline constexpr char letters[] = "ARNDCQEGHILKMFPSTWYV";
inline constexpr std::size_t letter_count = sizeof letters - 1;

struct UnitCosts {
  // pair[a][b] == pair[b][a], 0 on the diagonal; indices into letters.
  std::array<std::array<int, letter_count>, letter_count> pair{};
  std::string first, second;  // each led by its own letter, then letters only

  // The program's input, CR LF line ends.
  std::string text() const {
    std::string out = std::to_string(letter_count + 2) + "\r\nX 1\r\nZ 1\r\n";
    for (std::size_t a = 0; a < letter_count; ++a) out += std::string(1, letters[a]) + " 1\r\n";
    out += std::to_string(letter_count * (letter_count - 1) / 2) + "\r\n";
    for (std::size_t a = 0; a < letter_count; ++a)
      for (std::size_t b = a + 1; b < letter_count; ++b)
        out +=
            std::string(1, letters[a]) + " " + std::string(1, letters[b]) + " " + std::to_string(pair[a][b]) + "\r\n";
    return out + first + "\r\n" + second + "\r\n";
  }
};

// Random pair costs and strings of the given length each (their leading letters included).
inline UnitCosts unit_costs(std::size_t length, unsigned seed) {
  std::mt19937 rng(seed);
  UnitCosts input;
  for (std::size_t a = 0; a < letter_count; ++a)
    for (std::size_t b = a + 1; b < letter_count; ++b)
      input.pair[a][b] = input.pair[b][a] = static_cast<int>(rng() % 3);
  auto string_of = [&](char lead) {
    std::string s(1, lead);
    for (std::size_t k = 1; k < length; ++k) s += letters[rng() % letter_count];
    return s;
  };
  input.first = string_of('X');
  input.second = string_of('Z');
  return input;
}

}  // namespace align_cost_inputs

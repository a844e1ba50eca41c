// The repair programs' fast scans against their references' plain scans, on the same input: any
// difference in output or exit status traps.
//
// The first byte picks the layout. Generated: a few character records and pair records over a
// small alphabet (so records, texts and cells past the length meet the same characters again and
// again), costs near the 16-bit edges, texts of up to 40 characters; now and then a number is
// malformed or the input ends early. As they are: the bytes after the first make the whole input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/differential.hpp"

namespace repair_fuzzing {

using fuzzing::Bytes;

inline char character(Bytes& in) { return "AB#XC"[in.byte() % 5]; }

inline std::string cost(Bytes& in) {
  const std::uint8_t b = in.byte();
  if (b == 255) return "x";  // malformed: the run-time report
  static const int edges[] = {0, 1, -1, 7, 32767, -32768, 40000, -40000, 65536, 300};
  return std::to_string(b < 200 ? static_cast<int>(b % 50) - 25 : edges[b % 10]);
}

inline std::string text(Bytes& in) {
  std::string t;
  for (int n = in.byte() % 41; n > 0; --n) t += character(in);
  return t;
}

inline std::string generated(Bytes& in) {
  std::string s;
  const int char_count = in.byte() % 9;
  s += std::to_string(char_count) + "\r\n";
  for (int k = 0; k < char_count; ++k) s += std::string(1, character(in)) + " " + cost(in) + "\r\n";
  const int pair_count = in.byte() % 9;
  s += std::to_string(pair_count) + "\r\n";
  for (int k = 0; k < pair_count; ++k) s += std::string{character(in), character(in)} + " " + cost(in) + "\r\n";
  s += text(in) + "\r\n" + text(in) + "\r\n";
  if (std::uint8_t cut = in.byte(); cut < 32 && cut < s.size()) s.resize(s.size() - cut);  // ends early
  return s;
}

inline void compare(void (*program)(console::LineConsole&), void (*reference)(console::LineConsole&),
                    const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const std::string input = in.byte() % 4 == 0 ? std::string(in.rest()) : generated(in);
  fuzzing::expect_same_run(program, reference, input);
}

}  // namespace repair_fuzzing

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

namespace repair_differential {

using differential::Bytes;

inline constexpr int longest_text = 40, most_records = 8;

inline char character(Bytes& bytes) { return "AB#XC"[bytes.byte() % 5]; }

inline std::string cost(Bytes& bytes) {
  const std::uint8_t byte = bytes.byte();
  if (byte == 255) return "x";  // malformed: the run-time report
  static const int edges[] = {0, 1, -1, 7, 32767, -32768, 40000, -40000, 65536, 300};
  return std::to_string(byte < 200 ? static_cast<int>(byte % 50) - 25 : edges[byte % 10]);
}

inline std::string text(Bytes& bytes) {
  std::string line;
  for (int length = bytes.byte() % (longest_text + 1); length > 0; --length) line += character(bytes);
  return line;
}

inline std::string generated(Bytes& bytes) {
  std::string input;
  const int char_count = bytes.byte() % (most_records + 1);
  input += std::to_string(char_count) + "\r\n";
  for (int k = 0; k < char_count; ++k) input += std::string(1, character(bytes)) + " " + cost(bytes) + "\r\n";
  const int pair_count = bytes.byte() % (most_records + 1);
  input += std::to_string(pair_count) + "\r\n";
  for (int k = 0; k < pair_count; ++k)
    input += std::string{character(bytes), character(bytes)} + " " + cost(bytes) + "\r\n";
  input += text(bytes) + "\r\n" + text(bytes) + "\r\n";
  if (std::uint8_t cut = bytes.byte(); cut < 32 && cut < input.size()) input.resize(input.size() - cut);  // ends early
  return input;
}

inline void compare(void (*program)(console::LineConsole&), void (*reference)(console::LineConsole&),
                    const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const std::string input = bytes.byte() % 4 == 0 ? std::string(bytes.rest()) : generated(bytes);
  differential::expect_same_run(program, reference, input);
}

}  // namespace repair_differential

// fest-scan's totals-once answers against the reference's site-by-site scan, on the same input:
// any difference in output or exit status traps. The fuzzer's bytes choose the towns and targets;
// counts stay at most 16 each, since the reference costs 2001 town steps per town and target.
//
// Inputs reach what the fast path must get right: positions at both ends of the 16-bit range,
// negative and extreme weights, and targets at a site's total and exactly opposite it on the circle
// of 16-bit values (a difference of -32768), give or take a little, so that ties between totals on
// either side of a target come up. A second layout hands the bytes after the counts over as they
// are, for malformed numbers and odd line ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "festival/fest-scan.cpp"
#include "fuzz/differential.hpp"
#include "reference/fest-scan.hpp"

namespace fest_scan_differential {

constexpr int most_entries = 16;

using differential::Bytes;

// Two bytes as a 16-bit value, and as a number from low to high.
std::int16_t value16(Bytes& bytes) {
  return static_cast<std::int16_t>(std::uint16_t(bytes.byte() << 8 | bytes.byte()));
}
int in_range(Bytes& bytes, int low, int high) {
  return low + static_cast<int>(std::uint16_t(bytes.byte() << 8 | bytes.byte()) % (high - low + 1));
}

// A number whose low 16 bits are value, in one of the spellings the console accepts.
std::string spelled(std::int16_t value, Bytes& bytes) {
  switch (bytes.byte() % 5) {
    case 0: return std::to_string(value);
    case 1: return std::to_string(std::int32_t{value} + 65536 * (bytes.byte() % 3 - 1));  // same low 16 bits
    case 2: {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%s$%X", value < 0 ? "-" : "+",
                    static_cast<unsigned>(std::abs(std::int32_t{value})));
      return hex;
    }
    case 3: return (value >= 0 ? "+00" : "-00") + std::to_string(std::abs(std::int32_t{value}));
    default: return std::to_string(value) + "\r\n";  // the step's next number on a line of its own
  }
}

std::string line_end(Bytes& bytes) {
  switch (bytes.byte() % 4) {
    case 0: return "\r\n";
    case 1: return "\r";
    case 2: return " 7 junk\r\n";  // discarded by the step's skip_line
    default: return "\t\r\n";
  }
}

using fest_scan_detail::Town;  // the program's

// The total at a site, formed afresh, to aim targets at it.
std::int16_t total_at(const std::vector<Town>& towns, int site) {
  std::uint32_t sum = 0;
  for (const Town& town : towns)
    sum +=
        static_cast<std::uint32_t>(std::int32_t{town.weight} *
                                   std::abs(std::int32_t{wrap::sub16(town.position, static_cast<std::int16_t>(site))}));
  return wrap::low16(sum);
}

std::string input_from(Bytes& bytes) {
  const std::uint8_t layout = bytes.byte();
  const int town_count = bytes.byte() % (most_entries + 2) - 1;  // -1 reads no towns
  const int target_count = bytes.byte() % (most_entries + 2) - 1;
  std::string text = std::to_string(town_count) + " " + std::to_string(target_count) + line_end(bytes);
  if (layout % 4 == 0) return text.append(bytes.rest());

  std::vector<Town> towns;
  for (int k = 0; k < town_count; ++k) {
    Town town;
    switch (bytes.byte() % 4) {
      case 0: town.position = value16(bytes); break;
      case 1: town.position = static_cast<std::int16_t>(32767 - bytes.byte() % 64); break;
      case 2: town.position = static_cast<std::int16_t>(-32768 + bytes.byte() % 64); break;
      default: town.position = static_cast<std::int16_t>(in_range(bytes, -1100, 1100)); break;
    }
    switch (bytes.byte() % 4) {
      case 0: town.weight = value16(bytes); break;
      case 1: town.weight = static_cast<std::int16_t>(bytes.byte() % 2 ? 32767 : -32768); break;
      default: town.weight = static_cast<std::int16_t>(in_range(bytes, -40, 40)); break;
    }
    towns.push_back(town);
    text += spelled(town.position, bytes) + " " + spelled(town.weight, bytes) + line_end(bytes);
  }
  for (int k = 0; k < target_count; ++k) {
    std::int16_t target;
    const std::uint8_t kind = bytes.byte() % 3;
    if (kind == 0) {
      target = value16(bytes);
    } else {
      const std::int16_t near = static_cast<std::int16_t>(bytes.byte() % 7 - 3);
      const std::int16_t aim = wrap::add16(total_at(towns, in_range(bytes, -1000, 1000)), near);
      target = kind == 1 ? aim : wrap::add16(aim, INT16_MIN);
    }
    text += spelled(target, bytes) + line_end(bytes);
  }
  return text;
}

}  // namespace fest_scan_differential

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fest_scan_differential;
  Bytes bytes(data, size);
  const std::string input = input_from(bytes);
  differential::expect_same_run(fest_scan, fest_scan_reference, input);
  return 0;
}

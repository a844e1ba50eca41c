// fest-scan, the loops as they stand: for every target, every site from -1000 to 1000, and for
// every site every town, with each value at its own width. The benchmark and the differential fuzz
// target hold the program to it. Same input, output and report locations as the program.
#include "reference/fest-scan.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"

namespace fest_scan_reference_detail {

using console::Site;

constexpr Site read_town_count{1, 1}, read_target_count{1, 2}, skip_counts{1, 3};
constexpr Site read_position{2, 1}, read_weight{2, 2}, skip_town{2, 3};
constexpr Site read_target{3, 1}, skip_target{3, 2};
constexpr Site skip_closing_line{4, 1};
constexpr Site clear_the_screen{5, 1};
constexpr Site write_empty_line{6, 1};
constexpr Site write_site{7, 1}, write_space{7, 2}, write_difference{7, 3}, write_answer_end{7, 4};

std::int32_t abs32(std::int32_t value) { return value < 0 ? wrap::neg32(value) : value; }

}  // namespace fest_scan_reference_detail

void fest_scan_reference(console::LineConsole& con) {
  using namespace fest_scan_reference_detail;
  con.clear_screen(clear_the_screen);
  std::int16_t town_count = wrap::low16(con.read_number(read_town_count));
  std::int16_t target_count = wrap::low16(con.read_number(read_target_count));
  con.skip_line(skip_counts);
  std::vector<std::int16_t> positions, weights, targets;
  for (int k = 1; k <= town_count; ++k) {
    positions.push_back(wrap::low16(con.read_number(read_position)));
    weights.push_back(wrap::low16(con.read_number(read_weight)));
    con.skip_line(skip_town);
  }
  for (int k = 1; k <= target_count; ++k) {
    targets.push_back(wrap::low16(con.read_number(read_target)));
    con.skip_line(skip_target);
  }

  con.write_line_end(write_empty_line);
  for (int k = 1; k <= target_count; ++k) {
    std::int32_t best_difference = 100000;  // beaten by the first site: no 16-bit difference is as large
    std::int16_t best_site = 0;
    for (std::int16_t site = -1000; site <= 1000; ++site) {
      std::int16_t total = 0;
      for (int i = 1; i <= town_count; ++i) {
        std::int32_t distance = abs32(std::int32_t{wrap::sub16(positions[static_cast<std::size_t>(i - 1)], site)});
        std::int32_t product = wrap::mul32(std::int32_t{weights[static_cast<std::size_t>(i - 1)]}, distance);
        total = wrap::low16(wrap::add32(std::int32_t{total}, product));
      }
      std::int16_t difference = wrap::sub16(targets[static_cast<std::size_t>(k - 1)], total);
      std::int32_t size = wrap::abs16(difference);
      if (size < best_difference) {
        best_difference = size;
        best_site = site;
      }
    }
    con.write_number(best_site, write_site);
    con.write_char(' ', write_space);
    con.write_number(best_difference, write_difference);
    con.write_line_end(write_answer_end);
  }
  con.skip_line(skip_closing_line);
}

CONSOLE_PROGRAM(fest_scan_reference, console::Binding::terminal)

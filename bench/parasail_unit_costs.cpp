// parasail-unit-costs: the yardstick for align-cost's whole runs on the inputs of
// align_cost_inputs.hpp. It reads such an input on standard input (the records' lines as that file
// writes them), scores the two strings without their first characters by parasail's 16-bit global
// alignment (nw_striped_16; nw_scan_16 when built as parasail-unit-costs-scan, with
// PARASAIL_UNIT_COSTS_SCAN) with the negated pair costs as its matrix and a gap cost of 1, and
// writes what align-cost writes for the input: 1 minus that score, and CR LF. A score that
// saturates 16 bits ends it with status 3.
#include <parasail.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/align_cost_inputs.hpp"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

int index_of(char letter) {
  const char* at = std::strchr(align_cost_inputs::letters, letter);
  return at == nullptr ? -1 : static_cast<int>(at - align_cost_inputs::letters);
}

}  // namespace

int main() {
#if defined(PARASAIL_UNIT_COSTS_SCAN)
  const auto align = parasail_nw_scan_16;
#else
  const auto align = parasail_nw_striped_16;
#endif
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const std::vector<std::string> lines = lines_of(text);
  std::size_t at = 0;
  auto next = [&]() -> const std::string& {
    static const std::string none;
    return at < lines.size() ? lines[at++] : none;
  };
  const std::size_t char_count = std::stoul(next());
  for (std::size_t k = 0; k < char_count; ++k) next();  // every character costs 1
  const std::size_t pair_count = std::stoul(next());
  parasail_matrix_t* matrix = parasail_matrix_create(align_cost_inputs::letters, 0, 0);
  for (std::size_t k = 0; k < pair_count; ++k) {
    const std::string& record = next();
    const int a = index_of(record.at(0)), b = index_of(record.at(2)), cost = std::stoi(record.substr(4));
    if (a < 0 || b < 0) return 2;
    parasail_matrix_set_value(matrix, a, b, -cost);
    parasail_matrix_set_value(matrix, b, a, -cost);
  }
  const std::string& first = next();
  const std::string& second = next();
  if (first.size() < 2 || second.size() < 2) return 2;
  parasail_result_t* result = align(first.data() + 1, static_cast<int>(first.size() - 1), second.data() + 1,
                                    static_cast<int>(second.size() - 1), 1, 1, matrix);
  const bool saturated = result == nullptr || parasail_result_is_saturated(result) != 0;
  const int score = saturated ? 0 : parasail_result_get_score(result);
  if (result != nullptr) parasail_result_free(result);
  parasail_matrix_free(matrix);
  if (saturated) {
    std::fputs("parasail-unit-costs: the 16-bit score saturates\n", stderr);
    return 3;
  }
  std::printf("%d\r\n", 1 - score);
  return 0;
}

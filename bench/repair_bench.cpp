// repair-cost and repair-passes in whole runs on files beside their plain-scan references, at the
// largest counts (32767 character records and 32767 pair records) with full 255-character texts.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/whole_run.hpp"

namespace repair_bench {

constexpr int largest_count = 32767, longest_text = 255;

// Records over the capital letters, texts that hold some of them, so that scans find matches.
const std::string& largest_input() {
  static const std::string path = [] {
    std::mt19937 rng(5);
    auto letter = [&] { return static_cast<char>('A' + rng() % 26); };
    std::string text = std::to_string(largest_count) + "\r\n";
    for (int k = 0; k < largest_count; ++k)
      text += std::string(1, letter()) + " " + std::to_string(rng() % 199) + "\r\n";
    text += std::to_string(largest_count) + "\r\n";
    for (int k = 0; k < largest_count; ++k)
      text += std::string{letter(), letter()} + " " + std::to_string(rng() % 199) + "\r\n";
    for (int line = 0; line < 2; ++line) {
      for (int k = 0; k < longest_text; ++k) text += letter();
      text += "\r\n";
    }
    return whole_run::input_file("repair-largest.txt", text);
  }();
  return path;
}

void BM_Repair(benchmark::State& state, const char* program, bool reference) {
  if (!reference && !whole_run::same_as_reference(state, program, largest_input())) return;
  whole_run::time_runs(state, reference ? whole_run::reference(program) : whole_run::program(program), largest_input());
}
BENCHMARK_CAPTURE(BM_Repair, repair_cost, "repair-cost", false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repair, repair_cost_reference, "repair-cost", true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repair, repair_passes, "repair-passes", false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repair, repair_passes_reference, "repair-passes", true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace repair_bench

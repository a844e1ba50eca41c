// align-cost in whole runs: at the longest strings it accepts (32767 characters each), and beside
// its reference (the whole table filled cell by cell) at 8000 characters each, where the
// reference's table still fits in memory. Each reports its speed as GCUPS, billions of table cells
// a second, over the whole run (reading and start included).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/whole_run.hpp"

namespace {

// Random strings over the digits, upper-case letters and signs, with records that make every kind
// of step worth taking somewhere.
std::string input_of(std::size_t length, unsigned seed) {
  std::mt19937 rng(seed);
  auto character = [&] { return static_cast<char>('0' + rng() % 48); };
  std::string text = "20\r\n";
  for (int k = 0; k < 20; ++k) text += std::string(1, character()) + " " + std::to_string(rng() % 256) + "\r\n";
  text += "200\r\n";
  for (int k = 0; k < 200; ++k)
    text += std::string(1, character()) + " " + std::string(1, character()) + " " + std::to_string(rng() % 256) + "\r\n";
  for (int line = 0; line < 2; ++line) {
    for (std::size_t k = 0; k < length; ++k) text += character();
    text += "\r\n";
  }
  return text;
}

// Cells of the table per run, as a rate: GCUPS.
void count_cells(benchmark::State& state, std::size_t length) {
  state.counters["GCUPS"] = benchmark::Counter(static_cast<double>(length) * static_cast<double>(length) * 1e-9,
                                               benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AlignCostLongestStrings(benchmark::State& state) {
  const std::string path = whole_run::input_file("align-cost-longest.txt", input_of(32767, 11));
  whole_run::time_runs(state, whole_run::program("align-cost"), path);
  count_cells(state, 32767);
}
BENCHMARK(BM_AlignCostLongestStrings)->Unit(benchmark::kMillisecond)->UseRealTime();

const std::string& comparison_input() {
  static const std::string path = whole_run::input_file("align-cost-8000.txt", input_of(8000, 12));
  return path;
}

void BM_AlignCost8000(benchmark::State& state) {
  if (!whole_run::same_as_reference(state, "align-cost", comparison_input())) return;
  whole_run::time_runs(state, whole_run::program("align-cost"), comparison_input());
  count_cells(state, 8000);
}
BENCHMARK(BM_AlignCost8000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AlignCostReference8000(benchmark::State& state) {
  whole_run::time_runs(state, whole_run::reference("align-cost"), comparison_input());
  count_cells(state, 8000);
}
BENCHMARK(BM_AlignCostReference8000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

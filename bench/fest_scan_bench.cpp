// fest-scan in whole runs on files: 1000 towns and 1000 targets beside the reference, which tries
// every site over every town for every target (2001 x 1000 x 1000 town steps), and the largest input
// the counts allow (32767 towns, 32767 targets), which the reference could not finish in hours.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/whole_run.hpp"

namespace fest_scan_bench {

// Towns at positions -1500 to 1500 with weights -40 to 40; targets anywhere in the 16-bit range.
std::string scan_input(int towns, int targets) {
  std::mt19937 rng(2026);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  std::string text = std::to_string(towns) + " " + std::to_string(targets) + "\r\n";
  for (int k = 0; k < towns; ++k)
    text += std::to_string(uniform(-1500, 1500)) + " " + std::to_string(uniform(-40, 40)) + "\r\n";
  for (int k = 0; k < targets; ++k) text += std::to_string(uniform(-32768, 32767)) + "\r\n";
  return text;
}

const std::string& thousand_input() {
  static const std::string path = whole_run::input_file("fest-scan-1000x1000.txt", scan_input(1000, 1000));
  return path;
}

void BM_FestScan_1000Towns1000Targets(benchmark::State& state) {
  if (!whole_run::same_as_reference(state, "fest-scan", thousand_input())) return;
  whole_run::time_runs(state, whole_run::program("fest-scan"), thousand_input());
}
BENCHMARK(BM_FestScan_1000Towns1000Targets)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FestScanReference_1000Towns1000Targets(benchmark::State& state) {
  whole_run::time_runs(state, whole_run::reference("fest-scan"), thousand_input());
}
BENCHMARK(BM_FestScanReference_1000Towns1000Targets)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FestScan_32767Towns32767Targets(benchmark::State& state) {
  static const std::string path = whole_run::input_file("fest-scan-32767x32767.txt", scan_input(32767, 32767));
  whole_run::time_runs(state, whole_run::program("fest-scan"), path);
}
BENCHMARK(BM_FestScan_32767Towns32767Targets)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace fest_scan_bench

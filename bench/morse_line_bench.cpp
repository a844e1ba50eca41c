// morse-line throughput on a long line, which exercises buffered reading and writing.
#include <benchmark/benchmark.h>

#include <string>

#include "morse/morse-line.cpp"

namespace morse_line_bench {

void BM_MorseLineOneMegabyteLine(benchmark::State& state) {
  const std::string line = std::string(1 << 20, 'Q') + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(console::run_in_memory(morse_line, line));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_MorseLineOneMegabyteLine)->Unit(benchmark::kMillisecond);

}  // namespace morse_line_bench

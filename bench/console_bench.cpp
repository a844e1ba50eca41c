// Console throughput: the encoders on a long line, which exercises buffered reading and writing.
#include <benchmark/benchmark.h>

#include <string>

#include "console/program.hpp"

// Times both encoders in memory, one on a megabyte line and one on 255 characters; they are only
// declared here, so their definitions must be linked in.
int morse_line(console::StreamConsole& con);
void morse_text(console::LineConsole& con);

namespace {

void BM_MorseLineOneMegabyteLine(benchmark::State& state) {
  const std::string line = std::string(1 << 20, 'Q') + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(console::run_in_memory(morse_line, line));
  // Counts 1,048,577 bytes an iteration, newline included, so the rate is of input read, not
  // output written.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_MorseLineOneMegabyteLine)->Unit(benchmark::kMillisecond);

void BM_MorseTextFullLine(benchmark::State& state) {
  const std::string line = std::string(255, 'Q') + "\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(console::run_in_memory(morse_text, line));
}
BENCHMARK(BM_MorseTextFullLine);

}  // namespace

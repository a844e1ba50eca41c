// morse-text on its longest line.
#include <benchmark/benchmark.h>

#include <string>

#include "morse/morse-text.cpp"

namespace morse_text_bench {

// Times morse_text in memory on 255 characters plus CR LF, using each result so the run cannot be
// optimised away.
void BM_MorseTextFullLine(benchmark::State& state) {
  const std::string line = std::string(255, 'Q') + "\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(console::run_in_memory(morse_text, line));
}
BENCHMARK(BM_MorseTextFullLine);

}  // namespace morse_text_bench

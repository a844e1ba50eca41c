// camps-direct on the largest input its counts allow (32767 records, 32767 questions), beside a
// reference that searches every record for every question, to show that the answer costs one
// look-up per question.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "camps/camps-direct.cpp"

namespace {

constexpr int largest_count = 32767;

struct Input {
  std::string text;
  std::vector<std::uint8_t> records;    // first, second, kind per record
  std::vector<std::uint8_t> questions;  // first, second per question
};

const Input& largest_input() {
  static const Input input = [] {
    Input in;
    std::mt19937 rng(7);
    auto agent = [&] { return static_cast<std::uint8_t>(rng() % 256); };
    in.text = "256\r\n" + std::to_string(largest_count) + "\r\n";
    for (int k = 0; k < largest_count; ++k) {
      std::uint8_t a = agent(), b = agent(), kind = static_cast<std::uint8_t>(rng() % 2);
      in.records.insert(in.records.end(), {a, b, kind});
      in.text += std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(kind) + "\r\n";
    }
    in.text += std::to_string(largest_count) + "\r\n";
    for (int k = 0; k < largest_count; ++k) {
      std::uint8_t a = agent(), b = agent();
      in.questions.insert(in.questions.end(), {a, b});
      in.text += std::to_string(a) + " " + std::to_string(b) + "\r\n";
    }
    return in;
  }();
  return input;
}

void BM_CampsDirectWholeRun(benchmark::State& state) {
  const Input& in = largest_input();
  for (auto _ : state) benchmark::DoNotOptimize(console::run_in_memory(camps_direct, in.text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.text.size()));
}
BENCHMARK(BM_CampsDirectWholeRun)->Unit(benchmark::kMillisecond);

// Every question searches all records, the last match winning.
void BM_ScanEveryRecordPerQuestion(benchmark::State& state) {
  const Input& in = largest_input();
  for (auto _ : state) {
    unsigned found = 0;
    for (std::size_t q = 0; q < in.questions.size(); q += 2) {
      const std::uint8_t a = in.questions[q], b = in.questions[q + 1];
      int result = 3;
      for (std::size_t r = 0; r < in.records.size(); r += 3) {
        if ((in.records[r] == a && in.records[r + 1] == b) || (in.records[r] == b && in.records[r + 1] == a))
          result = in.records[r + 2];
      }
      found += result != 3;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ScanEveryRecordPerQuestion)->Unit(benchmark::kMillisecond);

}  // namespace

// camps-direct on the largest input its counts allow (32767 records, 32767 questions), beside a
// reference that searches every record for every question, to show that the answer costs one
// look-up per question.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "camps/camps-direct.cpp"

namespace camps_direct_bench {

// Builds one input from a fixed seed and times two ways of answering its questions. The input is
// kept both as text, which camps_direct reads through an in-memory console, and as flat byte
// arrays, which the scan reads directly. The scan's time therefore leaves out parsing and output,
// while the whole run's includes them.
constexpr int largest_count = 32767;

struct Input {
  std::string text;
  std::vector<std::uint8_t> records;    // first, second, kind per record
  std::vector<std::uint8_t> questions;  // first, second per question
};

// Built on the first call and shared by both benchmarks, so generation stays outside the timed
// loops.
const Input& largest_input() {
  static const Input input = [] {
    Input in;
    std::mt19937 rng(7);
    auto agent = [&] { return static_cast<std::uint8_t>(rng() % 256); };
    in.text = "256\r\n" + std::to_string(largest_count) + "\r\n";
    for (int k = 0; k < largest_count; ++k) {
      // Separate declarators are evaluated left to right, so the seed fixes which draw becomes
      // which field.
      std::uint8_t first = agent(), second = agent(), kind = static_cast<std::uint8_t>(rng() % 2);
      in.records.insert(in.records.end(), {first, second, kind});
      in.text += std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(kind) + "\r\n";
    }
    in.text += std::to_string(largest_count) + "\r\n";
    for (int k = 0; k < largest_count; ++k) {
      std::uint8_t first = agent(), second = agent();
      in.questions.insert(in.questions.end(), {first, second});
      in.text += std::to_string(first) + " " + std::to_string(second) + "\r\n";
    }
    return in;
  }();
  return input;
}

void BM_CampsDirectWholeRun(benchmark::State& state) {
  const Input& in = largest_input();
  for (auto _ : state) benchmark::DoNotOptimize(console::run_in_memory(camps_direct, in.text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(in.text.size()));
}
BENCHMARK(BM_CampsDirectWholeRun)->Unit(benchmark::kMillisecond);

// Every question searches all records, the last match winning.
void BM_ScanEveryRecordPerQuestion(benchmark::State& state) {
  const Input& in = largest_input();
  for (auto _ : state) {
    unsigned found = 0;
    // Steps of 2 and 3 follow the flat layouts; one iteration checks 32767 x 32767 pairs, about
    // 1.07 billion.
    for (std::size_t question = 0; question < in.questions.size(); question += 2) {
      const std::uint8_t first = in.questions[question], second = in.questions[question + 1];
      int kind = camps_direct_detail::no_record;
      for (std::size_t record = 0; record < in.records.size(); record += 3) {
        const std::uint8_t named_first = in.records[record], named_second = in.records[record + 1];
        // A pair matches in either order, and without a break later records overwrite: after 3 5 0
        // and 5 3 1, question 3 5 gets kind 1.
        if ((named_first == first && named_second == second) || (named_first == second && named_second == first))
          kind = in.records[record + 2];
      }
      found += kind != camps_direct_detail::no_record;
    }
    // Using the count keeps the compiler from dropping the scan.
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ScanEveryRecordPerQuestion)->Unit(benchmark::kMillisecond);

}  // namespace camps_direct_bench

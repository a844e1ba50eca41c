// fest-queries as whole runs on input files: 1000 adds at distinct positions, each followed by a
// query, beside the reference that sums over every town for every candidate site; then the program
// alone on a million commands, and on queries whose walks run for hundreds of millions of steps;
// then towns of weight 0 in the walks' way, with and without the reference; then three million adds
// before a single query.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/whole_run.hpp"
#include "festival/fest-queries.cpp"
#include "reference/fest-queries.hpp"

namespace fest_queries_bench {

// adds at distinct positions drawn from -spread to spread, weights 1 to 50, each add followed by a
// query with a target from 0 to 2e9.
std::string adds_and_queries(int adds, int spread, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<int> positions(static_cast<std::size_t>(2 * spread + 1));
  std::iota(positions.begin(), positions.end(), -spread);
  std::shuffle(positions.begin(), positions.end(), rng);
  std::uniform_int_distribution<int> weight(1, 50);
  std::uniform_int_distribution<std::int32_t> target(0, 2'000'000'000);
  std::string text;
  for (int k = 0; k < adds; ++k) {
    text += "1 " + std::to_string(positions[static_cast<std::size_t>(k)]) + " " + std::to_string(weight(rng)) + "\n";
    text += "2 " + std::to_string(target(rng)) + "\n";
  }
  return text;
}

const std::string& thousand_input() {
  static const std::string path = whole_run::input_file("fest-queries-1000.txt", adds_and_queries(1000, 20000, 1));
  return path;
}

void BM_FestQueriesThousand(benchmark::State& state) {
  if (!whole_run::same_as_reference(state, "fest-queries", thousand_input())) return;
  whole_run::time_runs(state, whole_run::program("fest-queries"), thousand_input());
}
BENCHMARK(BM_FestQueriesThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FestQueriesThousandReference(benchmark::State& state) {
  whole_run::time_runs(state, whole_run::reference("fest-queries"), thousand_input());
}
BENCHMARK(BM_FestQueriesThousandReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same computation in process, without starting a program or writing to a file: what the
// whole runs cost beyond their start and their 1000 written lines.
const std::string& thousand_text() {
  static const std::string text = adds_and_queries(1000, 20000, 1);
  return text;
}
void BM_FestQueriesThousandInMemory(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(console::run_in_memory(fest_queries, thousand_text()));
}
BENCHMARK(BM_FestQueriesThousandInMemory)->Unit(benchmark::kMillisecond);
void BM_FestQueriesThousandInMemoryReference(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(console::run_in_memory(fest_queries_reference, thousand_text()));
}
BENCHMARK(BM_FestQueriesThousandInMemoryReference)->Unit(benchmark::kMillisecond)->Iterations(3);

// Half a million adds at distinct positions from -10^6 to 10^6, each followed by a query.
void BM_FestQueriesMillionCommands(benchmark::State& state) {
  static const std::string path =
      whole_run::input_file("fest-queries-million.txt", adds_and_queries(500'000, 1'000'000, 2));
  whole_run::time_runs(state, whole_run::program("fest-queries"), path);
}
BENCHMARK(BM_FestQueriesMillionCommands)->Unit(benchmark::kMillisecond)->UseRealTime();

// Towns (0, 2) and (1, 1): both sides improve at every step, so a target of 2e9 walks 666,666,666
// steps or more. 1000 such queries.
void BM_FestQueriesLongWalks(benchmark::State& state) {
  std::string text = "1 0 2\n1 1 1\n";
  for (int k = 0; k < 1000; ++k) text += "2 " + std::to_string(2'000'000'000 - k) + "\n";
  static const std::string path = whole_run::input_file("fest-queries-long-walks.txt", text);
  whole_run::time_runs(state, whole_run::program("fest-queries"), path);
}
BENCHMARK(BM_FestQueriesLongWalks)->Unit(benchmark::kMillisecond)->UseRealTime();

// Towns that change nothing: (0, 2) and (1, 1), then towns of weight 0 at positions 2 to
// weightless + 1, then queries of one target, one command a line. Towns of weight 0 are not kept,
// so the walks pass only the breaks of the two weighted towns.
std::string weightless_towns(int weightless, int queries, std::int32_t target) {
  std::string text = "1 0 2\n1 1 1\n";
  for (int p = 2; p <= weightless + 1; ++p) text += "1 " + std::to_string(p) + " 0\n";
  for (int k = 0; k < queries; ++k) text += "2 " + std::to_string(target) + "\n";
  return text;
}

// 100,000 such towns and 1000 queries of target 2e9, each a walk of 666,666,666 steps: beyond the
// reference, which would sum over every town at every site.
void BM_FestQueriesWeightlessTowns(benchmark::State& state) {
  static const std::string path =
      whole_run::input_file("fest-queries-weightless.txt", weightless_towns(100'000, 1000, 2'000'000'000));
  whole_run::time_runs(state, whole_run::program("fest-queries"), path);
}
BENCHMARK(BM_FestQueriesWeightlessTowns)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1000 such towns and 100 queries of target 3000, each a walk of 1000 steps: within the
// reference's reach.
const std::string& few_weightless_input() {
  static const std::string path =
      whole_run::input_file("fest-queries-few-weightless.txt", weightless_towns(1000, 100, 3000));
  return path;
}
void BM_FestQueriesFewWeightlessTowns(benchmark::State& state) {
  if (!whole_run::same_as_reference(state, "fest-queries", few_weightless_input())) return;
  whole_run::time_runs(state, whole_run::program("fest-queries"), few_weightless_input());
}
BENCHMARK(BM_FestQueriesFewWeightlessTowns)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FestQueriesFewWeightlessTownsReference(benchmark::State& state) {
  whole_run::time_runs(state, whole_run::reference("fest-queries"), few_weightless_input());
}
BENCHMARK(BM_FestQueriesFewWeightlessTownsReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same walks past 100,000 weighted towns that change none of them: pairs (p, 1), (p + 1, -1)
// and (-p, 1), (-p - 1, -1) for p = 1000, 2000, ..., 25,000,000, which shift both sides' totals
// alike. Every query passes all their breaks: the cost of a query grows with the weighted towns.
void BM_FestQueriesWeightedTownsInTheWay(benchmark::State& state) {
  std::string text = "1 0 2\n1 1 1\n";
  for (int p = 1000; p <= 25'000'000; p += 1000) {
    text += "1 " + std::to_string(p) + " 1\n1 " + std::to_string(p + 1) + " -1\n";
    text += "1 " + std::to_string(-p) + " 1\n1 " + std::to_string(-p - 1) + " -1\n";
  }
  for (int k = 0; k < 1000; ++k) text += "2 2000000000\n";
  static const std::string path = whole_run::input_file("fest-queries-weighted-in-the-way.txt", text);
  whole_run::time_runs(state, whole_run::program("fest-queries"), path);
}
BENCHMARK(BM_FestQueriesWeightedTownsInTheWay)->Unit(benchmark::kMillisecond)->UseRealTime();

// Three million adds at pseudo-random 32-bit positions (a few coincide), weights 1 to 9, one
// command a line, then one query: what placing millions of towns in no order costs.
void BM_FestQueriesThreeMillionAdds(benchmark::State& state) {
  static const std::string path = [] {
    std::mt19937 rng(4);
    std::uniform_int_distribution<std::int32_t> position(INT32_MIN, INT32_MAX), weight(1, 9);
    std::string text;
    for (int k = 0; k < 3'000'000; ++k) {
      text += "1 " + std::to_string(position(rng)) + " " + std::to_string(weight(rng)) + "\n";
    }
    text += "2 123456789\n";
    return whole_run::input_file("fest-queries-3m-adds.txt", text);
  }();
  whole_run::time_runs(state, whole_run::program("fest-queries"), path);
}
BENCHMARK(BM_FestQueriesThreeMillionAdds)->Unit(benchmark::kMillisecond)->UseRealTime();

// Three million adds of weight 1 at evenly spaced positions 3i - 3,000,000, rising or falling, one
// command a line, then the query 2 1000000000: towns in order, the town at 0 among them.
void three_million_in_order(benchmark::State& state, bool rising) {
  static std::string paths[2];
  std::string& path = paths[rising ? 1 : 0];
  if (path.empty()) {
    std::string text;
    for (int k = 0; k < 3'000'000; ++k) {
      const int i = rising ? k : 3'000'000 - 1 - k;
      text += "1 " + std::to_string(3 * i - 3'000'000) + " 1\n";
    }
    text += "2 1000000000\n";
    path = whole_run::input_file(rising ? "fest-queries-3m-rising.txt" : "fest-queries-3m-falling.txt", text);
  }
  whole_run::time_runs(state, whole_run::program("fest-queries"), path);
}
void BM_FestQueriesThreeMillionRisingAdds(benchmark::State& state) { three_million_in_order(state, true); }
void BM_FestQueriesThreeMillionFallingAdds(benchmark::State& state) { three_million_in_order(state, false); }
BENCHMARK(BM_FestQueriesThreeMillionRisingAdds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FestQueriesThreeMillionFallingAdds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace fest_queries_bench

namespace fest_queries_bench {

// The floor of every whole run: the program started on empty input.
void BM_FestQueriesEmptyInput(benchmark::State& state) {
  static const std::string path = whole_run::input_file("fest-queries-empty.txt", "");
  whole_run::time_runs(state, whole_run::program("fest-queries"), path);
}
BENCHMARK(BM_FestQueriesEmptyInput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace fest_queries_bench

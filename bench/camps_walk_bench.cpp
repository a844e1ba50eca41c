// camps-walk as a user runs it, on a file, beside the reference that tries every agent as the next
// step of the walk: a sparse graph (a ladder among 105 agents, 524,288 chains) and a dense one (11
// agents, each pair related with probability one half). Lines per second is the throughput.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/whole_run.hpp"

namespace {

struct Relation {
  int first, second, kind;
};

std::string input_text(int agent_count, const std::vector<Relation>& relations, int start, int target) {
  std::string text = std::to_string(agent_count) + "\r\n" + std::to_string(relations.size()) + "\r\n";
  for (const Relation& relation : relations)
    text += std::to_string(relation.first) + " " + std::to_string(relation.second) + " " +
            std::to_string(relation.kind) + "\r\n";
  text += "1\r\n" + std::to_string(start) + " " + std::to_string(target) + "\r\n";
  return text;
}

// 105 agents; a ladder of 20 rungs on agents 0 to 39 (rung r joins 2r with 2r + 1; the rails 2r
// with 2r + 2 and 2r + 1 with 2r + 3), random kinds 0 and 1; the question from one corner to the opposite one.
const std::string& ladder_path() {
  static const std::string path = [] {
    std::mt19937 rng(2024);
    std::vector<Relation> relations;
    auto kind = [&] { return static_cast<int>(rng() % 2); };
    for (int rung = 0; rung < 20; ++rung) relations.push_back({2 * rung, 2 * rung + 1, kind()});
    for (int rung = 0; rung + 1 < 20; ++rung) {
      relations.push_back({2 * rung, 2 * rung + 2, kind()});
      relations.push_back({2 * rung + 1, 2 * rung + 3, kind()});
    }
    return whole_run::input_file("camps-walk-ladder.txt", input_text(105, relations, 0, 39));
  }();
  return path;
}

// 11 agents, each pair related with probability one half, random kinds 0 and 1; the question from
// agent 0 to agent 10.
const std::string& dense_path() {
  static const std::string path = [] {
    std::mt19937 rng(4);  // 27 relations, about the expected 27.5; 4,989,229 chains
    std::vector<Relation> relations;
    for (int first = 0; first < 11; ++first)
      for (int second = first + 1; second < 11; ++second)
        if (rng() % 2) relations.push_back({first, second, static_cast<int>(rng() % 2)});
    return whole_run::input_file("camps-walk-dense.txt", input_text(11, relations, 0, 10));
  }();
  return path;
}

void time_with_lines(benchmark::State& state, const std::string& binary, const std::string& path) {
  if (!whole_run::same_as_reference(state, "camps-walk", path)) return;
  const std::string out = whole_run::output_of(binary, path);
  const auto lines = static_cast<double>(std::count(out.begin(), out.end(), '\n'));
  whole_run::time_runs(state, binary, path);
  state.counters["lines"] = lines;
  state.counters["lines_per_second"] = benchmark::Counter(lines * static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}

void BM_Ladder(benchmark::State& state) { time_with_lines(state, whole_run::program("camps-walk"), ladder_path()); }
void BM_LadderReference(benchmark::State& state) {
  time_with_lines(state, whole_run::reference("camps-walk"), ladder_path());
}
void BM_Dense(benchmark::State& state) { time_with_lines(state, whole_run::program("camps-walk"), dense_path()); }
void BM_DenseReference(benchmark::State& state) {
  time_with_lines(state, whole_run::reference("camps-walk"), dense_path());
}
BENCHMARK(BM_Ladder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LadderReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Dense)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DenseReference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

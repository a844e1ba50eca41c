// camps-walk as a user runs it, on a file, beside the reference that tries every agent as the next
// step of the walk: a sparse graph (a ladder among 105 agents, 524,288 chains) and a dense one (11
// agents, each pair related with probability one half). Lines per second is the throughput. Then
// dead ends where nearly every chain leads nowhere, timed alone: two rows of diamonds, and a
// clique behind a bridge, asked about 100 times. Last, the checks' cost: whole runs on the
// differential fuzz target's shapes drawn from seeded bytes, and on inputs where no check turns a
// step down, beside camps-walk-unchecked, the same walk checking no step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/whole_run.hpp"
#include "fuzz/camps_walk_differential.cpp"

namespace camps_walk_bench {

struct Relation {
  int first, second, kind;
};

// The input with the question from start to target, asked the given number of times.
std::string input_text(int agent_count, const std::vector<Relation>& relations, int start, int target,
                       int questions = 1) {
  std::string text = std::to_string(agent_count) + "\r\n" + std::to_string(relations.size()) + "\r\n";
  for (const Relation& relation : relations)
    text += std::to_string(relation.first) + " " + std::to_string(relation.second) + " " +
            std::to_string(relation.kind) + "\r\n";
  text += std::to_string(questions) + "\r\n";
  for (int question = 0; question < questions; ++question)
    text += std::to_string(start) + " " + std::to_string(target) + "\r\n";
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

// A dead-end row of 34 diamonds hanging from agent 1 (entry a: friends a + 1 and a + 3, a + 2 an
// enemy of a and a friend of a + 3, the next entry), agent 0 a friend of agent 1 and the enemy of
// the target 104, the highest of 105 agents: 2^34 chains into the row fail before the one line 1.
// Out of reach, the target has no relation, and a path of 1400 friend relations on agents 105 and
// up hangs from agent 0: the walk writes nothing and stops at the stack limit.
std::string diamond_row(bool target_out_of_reach) {
  constexpr int diamonds = 34;
  std::vector<Relation> relations{{0, 1, 0}};
  int entry = 1;
  for (int diamond = 0; diamond < diamonds; ++diamond, entry += 3) {
    relations.push_back({entry, entry + 1, 0});
    relations.push_back({entry + 1, entry + 3, 0});
    relations.push_back({entry, entry + 2, 1});
    relations.push_back({entry + 2, entry + 3, 0});
  }
  const int target = entry + 1;
  if (!target_out_of_reach) {
    relations.push_back({0, target, 1});
    return whole_run::input_file("camps-walk-diamonds.txt", input_text(target + 1, relations, 0, target));
  }
  relations.push_back({0, target + 1, 0});
  for (int agent = target + 1; agent < target + 1400; ++agent) relations.push_back({agent, agent + 1, 0});
  return whole_run::input_file("camps-walk-diamonds-out-of-reach.txt", input_text(target + 1401, relations, 0, target));
}

// Agent 0 a friend of agent 1 of a clique of 50 agents, 1 to 50 (1,225 relations, friends and
// enemies drawn at random), which leads nowhere else; agent 0 the enemy of the target 51. Each of
// the 100 questions from 0 to 51 writes the one line 1, once the walk has taken its 4096 unchecked
// steps deep in the clique and left it. Out of reach, the target has no relation and a path of
// friend relations on the agents above it hangs from agent 0, so that the walk is not skipped as a
// whole: 1300 relations, which fit the stack, and every question writes nothing; or 1400, and the
// first question stops at the stack limit.
enum class CliqueTarget { enemy_of_0, past_a_path_that_fits, past_a_path_too_long };
std::string clique_dead_end(CliqueTarget target) {
  std::mt19937 rng(51);
  std::vector<Relation> relations{{0, 1, 0}};
  for (int first = 1; first <= 50; ++first)
    for (int second = first + 1; second <= 50; ++second)
      relations.push_back({first, second, static_cast<int>(rng() % 2)});
  if (target == CliqueTarget::enemy_of_0) {
    relations.push_back({0, 51, 1});
    return whole_run::input_file("camps-walk-clique.txt", input_text(52, relations, 0, 51, 100));
  }
  const int path = target == CliqueTarget::past_a_path_that_fits ? 1300 : 1400;
  relations.push_back({0, 52, 0});
  for (int agent = 52; agent < 52 + path - 1; ++agent) relations.push_back({agent, agent + 1, 0});
  return whole_run::input_file(
      path == 1300 ? "camps-walk-clique-out-of-reach.txt" : "camps-walk-clique-past-the-stack.txt",
      input_text(52 + path, relations, 0, 51, path == 1300 ? 100 : 1));
}

// Whole runs of camps-walk that must write the given bytes and end with the given status; the
// reference would take hours on these, so the expected run stands in for it.
void time_expected_run(benchmark::State& state, const std::string& path, const std::string& expected_output,
                       int expected_status) {
  const std::string binary = whole_run::program("camps-walk");
  if (whole_run::output_of(binary, path) != expected_output) {
    state.SkipWithError("camps-walk wrote other bytes than expected");
    return;
  }
  for (auto _ : state)
    if (whole_run::run(binary, path) != expected_status) {
      state.SkipWithError("camps-walk ended with another status than expected");
      return;
    }
}

void time_with_lines(benchmark::State& state, const std::string& binary, const std::string& path) {
  if (!whole_run::same_as_reference(state, "camps-walk", path)) return;
  const std::string out = whole_run::output_of(binary, path);
  const auto lines = static_cast<double>(std::count(out.begin(), out.end(), '\n'));
  whole_run::time_runs(state, binary, path);
  state.counters["lines"] = lines;
  state.counters["lines_per_second"] =
      benchmark::Counter(lines * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Ladder(benchmark::State& state) { time_with_lines(state, whole_run::program("camps-walk"), ladder_path()); }
void BM_LadderReference(benchmark::State& state) {
  time_with_lines(state, whole_run::reference("camps-walk"), ladder_path());
}
void BM_Dense(benchmark::State& state) { time_with_lines(state, whole_run::program("camps-walk"), dense_path()); }
void BM_DenseReference(benchmark::State& state) {
  time_with_lines(state, whole_run::reference("camps-walk"), dense_path());
}
void BM_Diamonds(benchmark::State& state) {
  static const std::string path = diamond_row(false);
  time_expected_run(state, path, "1\r\n", 0);
}
void BM_DiamondsOutOfReach(benchmark::State& state) {
  static const std::string path = diamond_row(true);
  time_expected_run(state, path, "Runtime error 202 at 0006:0001.\r\n", 202);
}
void BM_CliqueDeadEnd(benchmark::State& state) {
  static const std::string path = clique_dead_end(CliqueTarget::enemy_of_0);
  std::string lines;
  for (int question = 0; question < 100; ++question) lines += "1\r\n";
  time_expected_run(state, path, lines, 0);
}
void BM_CliqueDeadEndOutOfReach(benchmark::State& state) {
  static const std::string path = clique_dead_end(CliqueTarget::past_a_path_that_fits);
  time_expected_run(state, path, "", 0);
}
void BM_CliqueDeadEndPastTheStack(benchmark::State& state) {
  static const std::string path = clique_dead_end(CliqueTarget::past_a_path_too_long);
  time_expected_run(state, path, "Runtime error 202 at 0006:0001.\r\n", 202);
}
// Whole runs of camps-walk and of camps-walk-unchecked on each input in turn, the time of each
// summed; the counter checked_over_unchecked is the ratio of the sums.
void time_beside_unchecked(benchmark::State& state, const std::vector<std::string>& paths) {
  using Clock = std::chrono::steady_clock;
  const std::string checked = whole_run::program("camps-walk");
  for (const std::string& path : paths)
    if (whole_run::output_of(checked, path) != whole_run::output_of(CAMPS_WALK_UNCHECKED, path)) {
      state.SkipWithError("camps-walk and camps-walk-unchecked wrote other bytes");
      return;
    }
  double checked_total = 0, unchecked_total = 0;
  for (auto _ : state) {
    double checked_time = 0;
    for (const std::string& path : paths) {
      const auto start = Clock::now();
      whole_run::run(checked, path);
      const auto middle = Clock::now();
      whole_run::run(CAMPS_WALK_UNCHECKED, path);
      checked_time += std::chrono::duration<double>(middle - start).count();
      unchecked_total += std::chrono::duration<double>(Clock::now() - middle).count();
    }
    checked_total += checked_time;
    state.SetIterationTime(checked_time);
  }
  state.counters["checked_over_unchecked"] = checked_total / unchecked_total;
}

// 300 inputs as the differential fuzz target builds them from 64 seeded random bytes each.
const std::vector<std::string>& fuzz_shape_paths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> made;
    std::mt19937 rng(28);
    static constexpr int kinds[] = {0, 1, 2, 3, 0, 1, 257, 258, -1, 1};
    for (int k = 0; k < 300; ++k) {
      std::vector<std::uint8_t> data(64);
      for (std::uint8_t& byte : data) byte = static_cast<std::uint8_t>(rng());
      differential::Bytes bytes(data.data(), data.size());
      const std::uint8_t shape = bytes.byte();
      bytes.byte();  // the target's unchecked steps, which the programs do not take
      bool long_path = false;
      std::string input = shape % 4 == 0   ? camps_walk_differential::diamond_input(bytes, kinds)
                          : shape % 4 == 1 ? camps_walk_differential::clique_input(bytes, kinds, long_path)
                                           : camps_walk_differential::random_input(bytes, shape, kinds);
      made.push_back(whole_run::input_file("camps-walk-shape-" + std::to_string(k) + ".txt", input));
    }
    return made;
  }();
  return paths;
}

void BM_FuzzShapesBesideUnchecked(benchmark::State& state) { time_beside_unchecked(state, fuzz_shape_paths()); }
// Paths of about 1,300 relations with dead ends beside them, where a check made at every step turns
// none down (bench/inputs/camps-walk-check-overhead-*.txt; the third ends in 202).
void BM_CheckOverheadBesideUnchecked(benchmark::State& state) {
  const std::string path =
      std::string(CHECK_OVERHEAD_DIR) + "/camps-walk-check-overhead-" + std::to_string(state.range(0)) + ".txt";
  time_beside_unchecked(state, {path});
}

BENCHMARK(BM_Ladder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LadderReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Dense)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DenseReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Diamonds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DiamondsOutOfReach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliqueDeadEnd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliqueDeadEndOutOfReach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliqueDeadEndPastTheStack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FuzzShapesBesideUnchecked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CheckOverheadBesideUnchecked)
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

}  // namespace camps_walk_bench

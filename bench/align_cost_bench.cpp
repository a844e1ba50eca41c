// align-cost in whole runs: at the longest strings it accepts (32767 characters each), and beside
// its reference (the whole table filled cell by cell) at 8000 characters each, where the
// reference's table still fits in memory. Each reports its speed as GCUPS, billions of table cells
// a second, over the whole run (reading and start included). The program takes the fastest path
// its machine has; beside it, the same input run in memory by each path the machine has (the
// whole program but its start), so that the paths compare in one build. Where CMake finds the
// parasail library, parasail_bench.cpp adds its alignment at the same sizes and on an input both
// score alike, and the whole runs of that input at 20000 characters each have beside them those of
// parasail-unit-costs, a small program that scores it with parasail's striped function.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/align_cost_inputs.hpp"
#include "bench/whole_run.hpp"
#include "console/program.hpp"
#include "strings/align-cost.cpp"

namespace align_cost_bench {

// Random strings over the digits, upper-case letters and signs, with records that make every kind
// of step worth taking somewhere.
std::string input_of(std::size_t length, unsigned seed) {
  std::mt19937 rng(seed);
  auto character = [&] { return static_cast<char>('0' + rng() % 48); };
  std::string text = "20\r\n";
  for (int k = 0; k < 20; ++k) text += std::string(1, character()) + " " + std::to_string(rng() % 256) + "\r\n";
  text += "200\r\n";
  for (int k = 0; k < 200; ++k)
    text +=
        std::string(1, character()) + " " + std::string(1, character()) + " " + std::to_string(rng() % 256) + "\r\n";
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

// The input both align-cost and parasail score alike (align_cost_inputs.hpp), as whole runs.
const std::string& unit_costs_input() {
  static const std::string path =
      whole_run::input_file("align-cost-unit-costs-20000.txt", align_cost_inputs::unit_costs(20000, 28).text());
  return path;
}

void BM_AlignCostUnitCosts20000(benchmark::State& state) {
#if defined(PARASAIL_UNIT_COSTS)
  const std::string scan = whole_run::output_of(PARASAIL_UNIT_COSTS_SCAN, unit_costs_input());
  if (whole_run::output_of(whole_run::program("align-cost"), unit_costs_input()) != scan) {
    state.SkipWithError("align-cost's answer is not parasail's scan answer");
    return;
  }
#endif
  whole_run::time_runs(state, whole_run::program("align-cost"), unit_costs_input());
  count_cells(state, 20000);
}
BENCHMARK(BM_AlignCostUnitCosts20000)->Unit(benchmark::kMillisecond)->UseRealTime();

#if defined(PARASAIL_UNIT_COSTS)
void BM_ParasailProgramUnitCosts20000(benchmark::State& state) {
  whole_run::time_runs(state, PARASAIL_UNIT_COSTS, unit_costs_input());
  count_cells(state, 19999);
}
BENCHMARK(BM_ParasailProgramUnitCosts20000)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

template <align_cost_table::Path path>
void align_cost_by(console::LineConsole& con) {
  align_cost_detail::align_cost_by(con, path);
}

// The program's run on input in memory by one path; each run must write what the fastest path
// writes.
void BM_AlignCostByPath(benchmark::State& state, void (*program)(console::LineConsole&), std::size_t length,
                        unsigned seed) {
  const std::string input = input_of(length, seed);
  const std::string expected = console::run_in_memory(align_cost, input).out;
  for (auto _ : state) {
    const console::MemoryRun run = console::run_in_memory(program, input);
    if (run.out != expected) {
      state.SkipWithError("the path writes another cost than the fastest path");
      break;
    }
  }
  count_cells(state, length);
}

// Every path the machine has at 8000 characters, the band paths also at the longest strings.
const bool paths_registered = [] {
  using align_cost_table::Path;
  for (Path path : align_cost_table::supported_paths()) {
    void (*program)(console::LineConsole&) = align_cost_by<Path::plain>;
    if (path == Path::sse2) program = align_cost_by<Path::sse2>;
    if (path == Path::avx2) program = align_cost_by<Path::avx2>;
    if (path == Path::neon) program = align_cost_by<Path::neon>;
    const std::string name(align_cost_table::name_of(path));
    benchmark::RegisterBenchmark(("BM_AlignCostInMemory8000/" + name).c_str(), BM_AlignCostByPath, program, 8000, 12)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    if (path != Path::plain)
      benchmark::RegisterBenchmark(("BM_AlignCostInMemoryLongest/" + name).c_str(), BM_AlignCostByPath, program, 32767,
                                   11)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  }
  return true;
}();

}  // namespace align_cost_bench

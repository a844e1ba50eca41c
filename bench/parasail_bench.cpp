// A widely used SIMD alignment library beside align-cost's own paths, in memory, with the same
// GCUPS counter. First parasail's striped global alignment (BLOSUM62, gap open 10, extend 1) on
// random protein strings, at the same sizes and named as BM_AlignCostInMemory8000 and
// BM_AlignCostInMemoryLongest are: its recurrence differs from ours in its details, but its 16-bit
// cells do the same work, three sums and a maximum (ours a minimum). Then one input both score
// alike (align_cost_inputs.hpp), BM_UnitCosts8000: align-cost's table by each band path beside
// parasail's striped and scan functions, align-cost's answer checked against scan's (striped's
// score is shown, not checked: with gap open equal to extend it is wrong on some inputs). Built
// into align_cost_bench only when CMake finds the library.
#include <parasail.h>
#include <parasail/cpuid.h>
#include <parasail/matrices/blosum62.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "bench/align_cost_inputs.hpp"
#include "strings/align_cost_table.hpp"

namespace parasail_bench {

using Alignment = parasail_result_t* (*)(const char*, int, const char*, int, int, int, const parasail_matrix_t*);

constexpr int gap_open = 10;
constexpr int gap_extend = 1;

// Random strings over the 20 amino acids.
std::string protein_of(std::size_t length, std::mt19937& rng) {
  static constexpr char amino_acids[] = "ARNDCQEGHILKMFPSTWYV";
  std::string text(length, ' ');
  for (char& c : text) c = amino_acids[rng() % 20];
  return text;
}

// One alignment of two strings of the given length a run; a score that saturated 16 bits is no
// alignment, so the benchmark fails rather than report its speed.
void BM_Parasail(benchmark::State& state, Alignment align, std::size_t length, unsigned seed) {
  std::mt19937 rng(seed);
  const std::string first = protein_of(length, rng);
  const std::string second = protein_of(length, rng);
  const int size = static_cast<int>(length);
  for (auto _ : state) {
    parasail_result_t* result =
        align(first.data(), size, second.data(), size, gap_open, gap_extend, &parasail_blosum62);
    if (result == nullptr) {
      state.SkipWithError("parasail gave no result");
      break;
    }
    const bool saturated = parasail_result_is_saturated(result) != 0;
    if (!saturated) state.counters["score"] = parasail_result_get_score(result);
    parasail_result_free(result);
    if (saturated) {
      state.SkipWithError("the 16-bit score saturates at this size");
      break;
    }
  }
  state.counters["GCUPS"] = benchmark::Counter(static_cast<double>(length) * static_cast<double>(length) * 1e-9,
                                               benchmark::Counter::kIsIterationInvariantRate);
}

// The unit-costs input's strings and costs, as align-cost reads them and as parasail takes them.
struct UnitCostsRun {
  explicit UnitCostsRun(std::size_t length) : input(align_cost_inputs::unit_costs(length, 28)) {
    using align_cost_inputs::letters;
    for (std::size_t a = 0; a < align_cost_inputs::letter_count; ++a) {
      for (std::size_t b = 0; b < align_cost_inputs::letter_count; ++b) {
        costs.pair[static_cast<unsigned char>(letters[a])][static_cast<unsigned char>(letters[b])] =
            static_cast<std::uint8_t>(input.pair[a][b]);
        parasail_matrix_set_value(matrix, static_cast<int>(a), static_cast<int>(b), -input.pair[a][b]);
      }
    }
    for (int c = 0; c < 256; ++c) costs.single[static_cast<std::size_t>(c)] = 1;
    first.assign(input.first.begin(), input.first.end());
    second.assign(input.second.begin(), input.second.end());
  }
  ~UnitCostsRun() { parasail_matrix_free(matrix); }
  UnitCostsRun(const UnitCostsRun&) = delete;
  UnitCostsRun& operator=(const UnitCostsRun&) = delete;

  // parasail's score of the strings without their first characters, or nothing where it saturated.
  std::optional<int> score(Alignment align) const {
    parasail_result_t* result = align(input.first.data() + 1, static_cast<int>(input.first.size() - 1),
                                      input.second.data() + 1, static_cast<int>(input.second.size() - 1), 1, 1, matrix);
    if (result == nullptr) return std::nullopt;
    const bool saturated = parasail_result_is_saturated(result) != 0;
    const int value = parasail_result_get_score(result);
    parasail_result_free(result);
    if (saturated) return std::nullopt;
    return value;
  }

  align_cost_inputs::UnitCosts input;
  align_cost_table::Costs costs;
  align_cost_table::String first, second;
  parasail_matrix_t* matrix = parasail_matrix_create(align_cost_inputs::letters, 0, 0);
};

const UnitCostsRun& unit_costs_8000() {
  static const UnitCostsRun run(8000);
  return run;
}

void cells_of(benchmark::State& state, std::size_t first, std::size_t second) {
  state.counters["GCUPS"] = benchmark::Counter(static_cast<double>(first) * static_cast<double>(second) * 1e-9,
                                               benchmark::Counter::kIsIterationInvariantRate);
}

void BM_UnitCostsParasail(benchmark::State& state, Alignment align) {
  const UnitCostsRun& run = unit_costs_8000();
  for (auto _ : state) {
    const std::optional<int> score = run.score(align);
    if (!score) {
      state.SkipWithError("parasail gave no result or its 16-bit score saturated");
      break;
    }
    state.counters["cost"] = 1 - *score;
  }
  cells_of(state, run.input.first.size() - 1, run.input.second.size() - 1);
}

void BM_UnitCostsAlignCost(benchmark::State& state, align_cost_table::Path path) {
  const UnitCostsRun& run = unit_costs_8000();
  const std::optional<int> scan = run.score(parasail_nw_scan_16);
  for (auto _ : state) {
    const int cost = align_cost_table::last_cell(run.costs, run.first, run.second, path);
    if (!scan || cost != 1 - *scan) {
      state.SkipWithError("align-cost's answer is not 1 minus parasail's scan score");
      break;
    }
    state.counters["cost"] = cost;
  }
  cells_of(state, run.first.size(), run.second.size());
}

// The dispatching function (the widest instructions the machine has) and, where the machine has
// AVX2, its AVX2 one by name. At the longest strings their 16-bit score saturates (the first row
// and column alone run down to -32776, past the 16-bit floor), so parasail's figure there is its
// 32-bit function's.
const bool registered = [] {
  benchmark::RegisterBenchmark("BM_ParasailInMemory8000/nw_striped_16", BM_Parasail, parasail_nw_striped_16, 8000, 12)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  if (parasail_can_use_avx2() != 0)
    benchmark::RegisterBenchmark("BM_ParasailInMemory8000/nw_striped_avx2_256_16", BM_Parasail,
                                 parasail_nw_striped_avx2_256_16, 8000, 12)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::RegisterBenchmark("BM_ParasailInMemoryLongest/nw_striped_32", BM_Parasail, parasail_nw_striped_32, 32767,
                               11)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  for (align_cost_table::Path path : align_cost_table::supported_paths()) {
    if (path == align_cost_table::Path::plain) continue;
    benchmark::RegisterBenchmark(
        ("BM_UnitCosts8000/align-cost-" + std::string(align_cost_table::name_of(path))).c_str(), BM_UnitCostsAlignCost,
        path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::RegisterBenchmark("BM_UnitCosts8000/nw_striped_16", BM_UnitCostsParasail, parasail_nw_striped_16)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_UnitCosts8000/nw_scan_16", BM_UnitCostsParasail, parasail_nw_scan_16)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace parasail_bench

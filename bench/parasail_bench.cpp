// A widely used SIMD alignment library beside align-cost's own paths: parasail's striped global
// alignment (BLOSUM62, gap open 10, extend 1) on random protein strings, in memory, at the same
// sizes and named as BM_AlignCostInMemory8000 and BM_AlignCostInMemoryLongest are, with the same
// GCUPS counter. Its recurrence differs from ours in its details, but its 16-bit cells do the same
// work: three sums and a maximum (ours a minimum). Built into align_cost_bench only when CMake
// finds the library.
#include <parasail.h>
#include <parasail/cpuid.h>
#include <parasail/matrices/blosum62.h>

#include <benchmark/benchmark.h>

#include <random>
#include <string>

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
  return true;
}();

}  // namespace parasail_bench

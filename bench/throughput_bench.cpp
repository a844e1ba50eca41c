// Throughput of the programs whose work is proportional to their input, as whole runs on files
// beside cat moving the same bytes: each stream encoder against cat of its own output, each
// line-style program at its largest accepted input against cat of that input. The counter
// times_cat is the program's time over cat's; floor_times_cat, for the line-style programs, is the
// time of their output's 128-byte writes alone over cat's, and for the Morse stream encoders the
// time of a plain encoder (bench/plain_morse.cpp) on the same input over cat's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "bench/whole_run.hpp"

namespace throughput_bench {

using Clock = std::chrono::steady_clock;

// Each run writes a new file, as the shell's "> out" to a fresh name would: truncating the file of
// the run before would charge each side for freeing its own earlier output, which is larger for cat
// moving the input than for a program whose output is smaller.
double seconds_of_run(const std::string& binary, const std::string& input, const std::string& output) {
  std::remove(output.c_str());
  auto start = Clock::now();
  if (whole_run::run(binary, input, output) != 0) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times the program on its input; cat moves the bytes of what it compares with: the program's
// output (compare_with_output) or its input. For a line-style program, the counter floor_times_cat
// is block-copy's time for writing the program's output in the line console's 128-byte blocks, over
// cat's: what the program could not go below; for a Morse stream encoder (plain_floor), the plain
// encoder's on the same input. The runs of one iteration follow each other, so a drift of the
// machine's speed reaches all of them alike.
void against_cat(benchmark::State& state, const std::string& program, const std::string& input,
                 bool compare_with_output, bool plain_floor) {
  const std::string output = input + ".out", copied = input + ".cat", blocks = input + ".blocks";
  if (whole_run::run(whole_run::program(program), input, output) != 0) {
    state.SkipWithError("the program failed");
    return;
  }
  const std::string cat_source = compare_with_output ? output : input;
  double program_total = 0, cat_total = 0, floor_total = 0;
  for (auto _ : state) {
    double p = seconds_of_run(whole_run::program(program), input, output);
    double c = seconds_of_run("/bin/cat", cat_source, copied);
    double f = plain_floor           ? seconds_of_run(PLAIN_MORSE, input, blocks)
               : compare_with_output ? 0
                                     : seconds_of_run(BLOCK_COPY, output, blocks);
    if (p < 0 || c < 0 || f < 0) {
      state.SkipWithError("a run failed");
      return;
    }
    state.SetIterationTime(p);
    program_total += p;
    cat_total += c;
    floor_total += f;
  }
  state.counters["times_cat"] = program_total / cat_total;
  if (!compare_with_output || plain_floor) state.counters["floor_times_cat"] = floor_total / cat_total;
}

std::string lines(int count, const std::function<std::string(std::mt19937&)>& line) {
  std::mt19937 rng(11);
  std::string text;
  for (int k = 0; k < count; ++k) text += line(rng) + "\r\n";
  return text;
}

std::string number(std::mt19937& rng, int low, int high) {
  return std::to_string(std::uniform_int_distribution<int>(low, high)(rng));
}

constexpr int largest_count = 32767;

struct Case {
  const char* program;
  std::function<std::string()> input;
  bool compare_with_output;
  bool plain_floor = false;
};

// clang-format off
const Case cases[] = {
    {"morse-line", [] { return std::string(50 << 20, 'Q') + "\n"; }, true, true},
    {"morse-word", [] { return std::string(50 << 20, 'Q') + "\n"; }, true, true},
    {"morse-text", [] { return std::string(50 << 20, 'Q') + "\r\n"; }, false},
    {"camps-direct",
     [] {
       auto record = [](std::mt19937& r) { return number(r, 0, 255) + " " + number(r, 0, 255) + " " + number(r, 0, 3); };
       auto question = [](std::mt19937& r) { return number(r, 0, 255) + " " + number(r, 0, 255); };
       return "256\r\n32767\r\n" + lines(largest_count, record) + "32767\r\n" + lines(largest_count, question);
     },
     false},
    {"fest-scan",
     [] {
       auto town = [](std::mt19937& r) { return number(r, -32768, 32767) + " " + number(r, -32768, 32767); };
       auto target = [](std::mt19937& r) { return number(r, -32768, 32767); };
       return "32767 32767\r\n" + lines(largest_count, town) + lines(largest_count, target);
     },
     false},
    {"repair-cost",
     [] {
       auto record = [](std::mt19937& r) { return std::string(1, static_cast<char>('A' + r() % 26)) + " " + number(r, -99, 99); };
       auto pair = [](std::mt19937& r) {
         return std::string{static_cast<char>('A' + r() % 26), static_cast<char>('A' + r() % 26)} + " " + number(r, -99, 99);
       };
       return "32767\r\n" + lines(largest_count, record) + "32767\r\n" + lines(largest_count, pair) +
              std::string(255, 'A') + "\r\n" + std::string(255, 'B') + "\r\n";
     },
     false},
};
// clang-format on

void register_all() {
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark((std::string("BM_Throughput/") + c.program).c_str(),
                                 [&c](benchmark::State& state) {
                                   static std::map<std::string, std::string> paths;
                                   auto& path = paths[c.program];
                                   if (path.empty())
                                     path = whole_run::input_file(std::string("throughput-") + c.program + ".txt",
                                                                  c.input());
                                   against_cat(state, c.program, path, c.compare_with_output, c.plain_floor);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
  }
}
const bool registered = (register_all(), true);

}  // namespace throughput_bench

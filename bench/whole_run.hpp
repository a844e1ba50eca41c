// Whole runs of program binaries on input files, the way a user runs them: standard input from a
// file, standard output to a file, in a session of its own (no controlling terminal). A benchmark
// times such runs of a program beside the same runs of its reference, the loops it answers for
// written out plainly, one step at a time (reference/).
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace whole_run {

// Paths of a program in the build's bin/ and of its reference build.
std::string program(std::string_view name);
std::string reference(std::string_view name);

// Writes content to a file of that name in the build's bench-inputs folder and gives its path.
std::string input_file(std::string_view name, const std::string& content);

// One run: gives the exit status (or 128 + signal); standard output goes to output_path.
int run(const std::string& binary, const std::string& input_path, const std::string& output_path = "/dev/null");

// The output of one run, read back from a scratch file.
std::string output_of(const std::string& binary, const std::string& input_path);

// The benchmark loop: one whole run per iteration, timed by the wall clock. The run must end with
// status 0; otherwise the benchmark reports an error.
void time_runs(benchmark::State& state, const std::string& binary, const std::string& input_path);

// Checks once that the program and its reference write the same bytes for the input; a benchmark
// that finds them different reports it as an error rather than a time.
bool same_as_reference(benchmark::State& state, std::string_view name, const std::string& input_path);

}  // namespace whole_run

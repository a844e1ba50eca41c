// Wiring of a program's logic to standard input and output.
//
//   int morse_line(console::StreamConsole& con);   // the logic; gives the exit status
//   CONSOLE_PROGRAM(morse_line)                    // main() runs it on standard input and output
//
// main answers --help and --version (console/arguments.hpp), takes the mode options that the option
// table (console/options.hpp) and the program's build line give it, refuses any other argument, and
// hands the options and the name the program was run by to the runner.
//
// Built with CONSOLE_NO_MAIN, CONSOLE_PROGRAM defines nothing, so a benchmark or fuzzer can link
// the program's logic and run it on a console of its own.
#pragma once

#include <string>
#include <string_view>

#include "console/arguments.hpp"
#include "console/line_console.hpp"
#include "console/stream_console.hpp"

namespace console {

// Whether a line-style program is bound to the terminal's keyboard and screen.
enum class Binding {
  standard_streams,  // standard input and output, wherever they lead
  terminal,          // the controlling terminal's keyboard and screen, whatever standard input and output are
};

// Runs a stream-style program on standard input and output and gives its exit status. It drops
// every carriage return already, so --lf changes nothing in how it reads.
int run_program(const Options& options, int (*logic)(StreamConsole&));
// Runs a line-style program; it ends with status 0, or with the code of its run-time report.
// Input from a file or pipe: under --lf a line feed that follows no carriage return ends a line
// too; without it, a first line end that is such a line feed is told on standard error, once
// (input from a terminal always reaches the program with CR LF line ends). --batch runs a program
// bound to the terminal on standard input and output instead, and shows its pending output before
// it waits for its last line.
int run_program(const Options& options, void (*logic)(LineConsole&), Binding binding = Binding::standard_streams);

// A run on in-memory input, for benchmarks and fuzzers: what was written and the exit status.
struct MemoryRun {
  std::string out;
  int status;
};
// Output past output_limit bytes fails as a full disk would.
constexpr std::size_t unlimited = static_cast<std::size_t>(-1);
MemoryRun run_in_memory(int (*logic)(StreamConsole&), std::string_view input, std::size_t output_limit = unlimited);
MemoryRun run_in_memory(void (*logic)(LineConsole&), std::string_view input, std::size_t output_limit = unlimited);

}  // namespace console

#ifdef CONSOLE_NO_MAIN
#define CONSOLE_PROGRAM(...)
#else
#define CONSOLE_PROGRAM(...)                                                \
  int main(int argc, char** argv) {                                         \
    const console::Options options = console::answer_arguments(argc, argv); \
    return console::run_program(options, __VA_ARGS__);                      \
  }
#endif

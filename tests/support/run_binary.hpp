// Runs a program binary with the given bytes on standard input, in a session of its own without
// a controlling terminal, and collects what it writes and how it ends. A binary built for another
// system starts through its runner, an emulator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct RunResult {
  std::string out;
  std::string err;
  int status = -1;    // exit status, when it exited
  int signal = 0;     // the signal that killed it, if one did
  bool hung = false;  // killed by the runner after the hang guard ran out
  long peak_kib = 0;  // the largest resident memory the program used
};

// The path of a program in the build's bin/ directory (NAME.exe for Windows programs).
std::string program_path(std::string_view name);

// The command that starts the built binary at path: the runner first when the programs are built
// for another system (wine, qemu-aarch64 -L SYSROOT), then the path.
std::vector<std::string> program_command(const std::string& path);
// The same command as a line of sh, for a script that runs the program.
std::string shell_command(const std::string& path);

// Programs built for Windows, run under wine: where a test's premise is Unix-only, it is skipped.
bool programs_for_windows();

// The programs are built for the web (WebAssembly) and run under node: no signals, no terminal.
bool programs_for_web();

// Programs run under an emulator, whose own memory counts in every program's peak memory.
bool programs_emulated();

// Whether a run can give the program an argv[0] of the test's choosing (RunOptions::argv0): always
// without a runner, and where the runner has an option for it (qemu's -0; wine has none).
bool argv0_settable();

// How a run differs from the usual: input fed through a pipe, output read from pipes, no arguments.
struct RunOptions {
  std::vector<std::string> args = {};  // the program's arguments after its name
  const char* stdin_file = nullptr;    // standard input opened from this path instead (input unused)
  const char* stdout_file = nullptr;   // standard output opened to this path instead, e.g. /dev/full
  bool stdout_reader_gone = false;     // standard output a pipe whose reading end is already closed
  const char* stderr_file = nullptr;   // standard error opened to this path instead, e.g. /dev/full
  bool stderr_reader_gone = false;     // standard error a pipe whose reading end is already closed
  bool stderr_closed = false;          // no standard error at all: descriptor 2 not open
  const char* argv0 = nullptr;         // the program's argv[0] instead of its path (an empty one too)
};

RunResult run_binary(const std::string& path, std::string_view input, const RunOptions& options = {});

// piece, n times over: long inputs and outputs for the case tables.
std::string repeated(std::size_t n, std::string_view piece);

// Bytes shown with C escapes, so that carriage returns, NULs and high bytes are visible.
std::string visible(std::string_view bytes);

// Text that spells bytes with printf's escapes \r, \n, \t and \\, as the README and the help show
// what a program writes, as those bytes.
std::string unescaped(std::string_view text);

// One row of a program's case table: omitted output or standard error means none, omitted status
// means 0.
struct Case {
  const char* name;
  std::string_view input;
  std::string_view output = {};
  int status = 0;
  std::string err = {};
};

// Runs every row through the program and checks stdout bytes, stderr bytes and exit status
// exactly. A row that hangs or dies by a signal is reported and the table goes on.
void check_cases(std::string_view program, const std::vector<Case>& cases);

}  // namespace testing_support

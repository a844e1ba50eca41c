// The exact bytes of what the programs write on standard error, and of their usage lines, written
// here once for every test that expects them. NAME is the name a program was run by (the last
// part of its argv[0]); PROGRAM its own name, which the usage lines give.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace testing_support {

// The arguments as a refusal quotes them: separated by blanks.
inline std::string joined(const std::vector<std::string>& args) {
  std::string given;
  for (const std::string& a : args) given.append(given.empty() ? "" : " ").append(a);
  return given;
}

// "Usage: PROGRAM [OPTION]... < FILE" with the program's mode options, then the line of --help and
// --version, each line ending in a line feed.
inline std::string usage(std::string_view program) {
  std::string lines = std::string("Usage: ").append(program);
  for (const std::string& option : program_options(program)) lines.append(" [").append(option).append("]");
  return lines.append(" < FILE\n       ").append(program).append(" --help | --version\n");
}

// What a line-style program writes on standard error, once, when the first line end its reads
// examine is a line feed alone.
inline std::string lone_line_feed_warning(std::string_view name) {
  return std::string(name)
      .append(": input lines end in LF only; ")
      .append(name)
      .append(" ends lines at CR LF (use --lf)\n");
}

// A refused command line: the reason under the name the program was run by, then its usage.
inline std::string refusal_run_as(std::string_view name, std::string_view program, std::string_view reason) {
  return std::string(name).append(": ").append(reason).append("\n").append(usage(program));
}
inline std::string refusal(std::string_view program, std::string_view reason) {
  return refusal_run_as(program, program, reason);
}
// The reasons.
inline std::string unknown_option(std::string_view argument) {
  return std::string("unknown option '").append(argument).append("'");
}
inline std::string unexpected_argument(std::string_view argument) {
  return std::string("unexpected argument '").append(argument).append("': the program reads standard input only");
}
inline std::string questions_stand_alone(const std::vector<std::string>& args) {
  return std::string("'").append(joined(args)).append("' cannot be combined: --help and --version each stand alone");
}
inline std::string option_given_twice(const std::vector<std::string>& args) {
  return std::string("'").append(joined(args)).append("' cannot be combined: each option is given once");
}

// What a stream-style program writes on standard error when the system fails to read its input or
// write its output; reason is the system's text for the error (strerror).
inline std::string cannot_read_input(std::string_view name, std::string_view reason) {
  return std::string(name).append(": cannot read standard input: ").append(reason).append("\n");
}
inline std::string cannot_write_output(std::string_view name, std::string_view reason) {
  return std::string(name).append(": cannot write standard output: ").append(reason).append("\n");
}

// What a program bound to the terminal (fest-scan) writes on standard error once the terminal is
// put back, when its standard input was a file or a pipe, which it does not read.
inline std::string standard_input_unread(std::string_view name) {
  return std::string(name)
      .append(": standard input was not read: ")
      .append(name)
      .append(" reads the terminal; use --batch to read standard input\n");
}

// A failure message as the tests compare it: whole from a Unix program; from a Windows program with
// its reason, the part after the last ": ", taken out. A Windows program takes the reason from its
// C runtime, in words of the runtime's own, and under wine a failed read or write of a Unix
// descriptor can even come out as another error than on Unix.
inline std::string comparable_failure(std::string message) {
  const std::size_t reason = message.rfind(": ");
  if (programs_for_windows() && reason != std::string::npos && message.ends_with('\n'))
    message.replace(reason + 2, message.size() - reason - 3, "REASON");
  return message;
}

}  // namespace testing_support

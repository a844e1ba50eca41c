// The exact bytes of what the programs write on standard error, and of their usage lines, version
// and help's pointer to the documentation, written here once for every test that expects them.
// NAME is the name a program was run by (the last part of its argv[0]); PROGRAM its own name, which
// the usage lines and --version give.
#pragma once

#include <sstream>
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

// What a refusal shows of an argument or of the options given: shown between single quotes, as a
// row spells it out (its first 64 bytes at most, control bytes and backslashes escaped), and
// "..." after them when the refusal cut it short.
inline std::string quotation(std::string_view shown, bool cut = false) {
  return std::string("'").append(shown).append("'").append(cut ? "..." : "");
}

// The reasons, each with its quotation.
inline std::string unknown_option_quoting(std::string_view quotation) {
  return std::string("unknown option ").append(quotation);
}
inline std::string unexpected_argument_quoting(std::string_view quotation) {
  return std::string("unexpected argument ").append(quotation).append(": the program reads standard input only");
}
inline std::string questions_stand_alone_quoting(std::string_view quotation) {
  return std::string(quotation).append(" cannot be combined: --help and --version each stand alone");
}
inline std::string option_given_twice_quoting(std::string_view quotation) {
  return std::string(quotation).append(" cannot be combined: each option is given once");
}
// The same for arguments that a refusal shows as they are: short, printable, without backslashes.
inline std::string unknown_option(std::string_view argument) { return unknown_option_quoting(quotation(argument)); }
inline std::string unexpected_argument(std::string_view argument) {
  return unexpected_argument_quoting(quotation(argument));
}
inline std::string questions_stand_alone(const std::vector<std::string>& args) {
  return questions_stand_alone_quoting(quotation(joined(args)));
}
inline std::string option_given_twice(const std::vector<std::string>& args) {
  return option_given_twice_quoting(quotation(joined(args)));
}

// What --version writes, in the GNU programs' form: the program, the package and the version, then
// the copyright line of LICENSE (its "(c)" as "(C)"), the licence (MIT) and the lines that there
// is no warranty.
inline std::string version_text(std::string_view program) {
  std::istringstream license(file_contents(LICENSE_PATH).value_or(""));
  std::string line, copyright;
  while (std::getline(license, line))
    if (line.starts_with("Copyright (c) ")) copyright = "Copyright (C) " + line.substr(14);
  return std::string(program)
      .append(" (console-programs) " PROJECT_VERSION "\n")
      .append(copyright)
      .append(
          "\nLicense MIT <https://opensource.org/licenses/MIT>.\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n");
}

// The last words of --help, where the rest of the documentation is (line ends as blanks): on
// Windows, the README and the examples beside the programs' bin folder; on the web, the page's own
// copy of them; elsewhere, the man page and the documentation folder that the build installs into.
// And the folder of the example files there.
inline std::string help_pointer(std::string_view program) {
  if (programs_for_windows())
    return std::string("See README.md and examples\\ beside the bin folder of ").append(program).append(".exe");
  if (programs_for_web())
    return std::string("See docs/README.md and docs/examples/ on the page that runs ").append(program);
  return std::string("See man ").append(program).append("; README.md and examples/ are in " PROGRAMS_DOC_DIR "/");
}
inline std::string help_examples_folder() {
  if (programs_for_web()) return "docs/examples/";
  return programs_for_windows() ? "examples\\" : PROGRAMS_DOC_DIR "/examples/";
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

// The programs' command line: they read standard input only, so the one thing their arguments can
// ask for is the program's help or version.
#pragma once

#include <string_view>

namespace console {

// What a program says about itself; each program's build defines it from its README section.
struct ProgramInfo {
  std::string_view name;
  std::string_view version;
  std::string_view usage;    // the usage lines that head --help
  std::string_view options;  // the mode options it accepts, separated by spaces ("--lf --batch")
  std::string_view help;     // what --help writes after the usage and a blank line
};
extern const ProgramInfo program_info;

// Answers --help and --version on standard output and ends with status 0; refuses any other
// argument on standard error and ends with status 2. Returns, having read nothing, when there are
// no arguments.
void answer_arguments(int argc, char** argv);

}  // namespace console

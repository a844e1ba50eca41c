// The programs' command line: they read standard input only, so their arguments can ask for the
// program's help or version, or name the mode options in which it reads.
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

// The mode options given, each accepted at most once and in any order.
struct Options {
  bool lf = false;     // --lf: a line feed that follows no carriage return also ends a line
  bool batch = false;  // --batch: standard input and output, whether or not a terminal is there
};

// Answers --help and --version on standard output and ends with status 0; each stands alone.
// Refuses, on standard error and with status 2, an argument that is not one of these or of the
// program's mode options, and any other combination than the mode options each given once.
// Otherwise returns the options given, having read nothing.
Options answer_arguments(int argc, char** argv);

}  // namespace console

// The options the console knows, in one table, the one place that says which programs take which
// option: the argument parser reads it here, and the build reads the same rows
// (cmake/option_table.cmake) for each program's usage lines, --help, man page and tests.
#pragma once

#include <string_view>

namespace console {

// What the command line asked for.
struct Options {
  bool lf = false;     // --lf: a line feed that follows no carriage return also ends a line
  bool batch = false;  // --batch: standard input and output, whether or not a terminal is there
  // The name the program was run by, which its messages on standard error give (the usage lines
  // and --version give the built-in name).
  std::string_view program_name;
};

// One option: its name, the mode it turns on (none for --help and --version, which the console
// answers on their own), the programs that take it ("every", or their names separated by blanks),
// and the line that describes it where the program's README section does not (read by the build
// only, for the help and the man page).
struct OptionRow {
  std::string_view name;
  bool Options::*sets;
  std::string_view programs;
  std::string_view description;
};

// The build reads these rows as they stand, one a line and in this form; the usage lines list the
// options in their order here.
// clang-format off
inline constexpr OptionRow option_table[] = {
  {"--lf",      &Options::lf,    "every",     "a line feed that does not follow a carriage return also ends a line."},
  {"--batch",   &Options::batch, "fest-scan", "uses standard input and output, whether or not a terminal is there."},
  {"--help",    nullptr,         "every",     "writes the usage and a screen of what the program does, and ends."},
  {"--version", nullptr,         "every",     "writes the program's name, version, copyright and licence, and ends."},
};
// clang-format on

}  // namespace console

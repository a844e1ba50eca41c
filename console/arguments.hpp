// The programs' command line: they read standard input only, so their arguments can ask for the
// program's help or version, or name the mode options in which it reads (console/options.hpp).
#pragma once

#include <string_view>

#include "console/options.hpp"

namespace console {

// What a program says about itself; each program's build defines it from its README section and
// the option table.
struct ProgramInfo {
  std::string_view name;
  std::string_view version;
  std::string_view package;             // the package of programs it belongs to
  std::string_view copyright;           // the year and holder of the copyright, as LICENSE gives them
  std::string_view license;             // the licence's name, as LICENSE's title gives it (MIT)
  std::string_view usage;               // the usage lines that head --help
  std::string_view help;                // what --help writes after the usage and a blank line, where
                                        // folder_mark stands for the documentation folder (help_layout.hpp)
  std::string_view documents;           // that folder relative to the program's own folder (installation.hpp)
  std::string_view documents_fallback;  // and its absolute path as configured, where that fails
};
extern const ProgramInfo program_info;

// Answers --help and --version on standard output and ends with status 0, or with status 1 and a
// message on standard error when standard output cannot be written; each stands alone. "--" ends
// the options, and every argument after it is refused like any argument that is no option.
// Refuses, on standard error and with status 2, an argument that is not one of these or of the
// program's mode options, and any other combination than the mode options each given once.
// Otherwise returns the options given, having read nothing, and the name the program was run by:
// the last part of argv[0] (console/path_syntax.hpp) without a trailing ".exe", or the built-in
// name when that leaves nothing. The refusals give that name too; the usage and --version give the
// built-in one. The arguments are read as UTF-8 on every system (console/command_line.hpp).
Options answer_arguments(int argc, char** argv);

}  // namespace console

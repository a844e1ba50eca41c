// --help, --version, the mode options and stray arguments.
#include "console/arguments.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace console {

namespace {

void put(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

[[noreturn]] void finish(std::FILE* to, int status) {
  // Output that cannot be written is no success either.
  if (std::fflush(to) != 0 || std::ferror(to)) status = status == 0 ? 1 : status;
  std::exit(status);
}

bool is_question(std::string_view a) { return a == "--help" || a == "--version"; }

// Whether a is one of the program's mode options.
bool is_mode_option(std::string_view a) {
  std::string_view rest = program_info.options;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    if (rest.substr(0, blank) == a) return true;
    rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
  }
  return false;
}

// The refusal: the reason, then the usage, on standard error, and status 2.
[[noreturn]] void refuse(const std::string& reason) {
  put(stderr, std::string(program_info.name) + ": " + reason + "\n" + std::string(program_info.usage));
  finish(stderr, 2);
}

}  // namespace

Options answer_arguments(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : argc), argv + argc);
  if (args.empty()) return {};
  std::string given;  // the arguments as given, for a combination that is refused
  for (std::string_view a : args) {
    if (!given.empty()) given += ' ';
    given += a;
    if (is_question(a) || is_mode_option(a)) continue;
    if (a.starts_with("-")) refuse("unknown option '" + std::string(a) + "'");
    refuse("unexpected argument '" + std::string(a) + "': the program reads standard input only");
  }
  if (args.size() == 1 && args[0] == "--help") {
    put(stdout, std::string(program_info.usage) + "\n" + std::string(program_info.help));
    finish(stdout, 0);
  }
  if (args.size() == 1 && args[0] == "--version") {
    put(stdout, std::string(program_info.name) + " " + std::string(program_info.version) + "\n");
    finish(stdout, 0);
  }
  Options options;
  for (std::string_view a : args) {
    if (is_question(a)) refuse("'" + given + "' cannot be combined: --help and --version each stand alone");
    bool& set = a == "--lf" ? options.lf : options.batch;
    if (set) refuse("'" + given + "' cannot be combined: each option is given once");
    set = true;
  }
  return options;
}

}  // namespace console

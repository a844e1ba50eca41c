// --help, --version, the mode options and stray arguments.
#include "console/arguments.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/io.hpp"
#include "console/messages.hpp"
#include "console/path_syntax.hpp"

namespace console {

namespace {

void put(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

[[noreturn]] void finish(std::FILE* to, int status) {
  // Output that cannot be written is no success either.
  if (std::fflush(to) != 0 || std::ferror(to)) status = status == 0 ? 1 : status;
  std::exit(status);
}

// The name the program was run by, for its messages.
std::string_view invoked_name(const char* argv0) {
  if (argv0 == nullptr) return program_info.name;
  std::string_view name = path_syntax::last_part(argv0);
  if (name.ends_with(".exe")) name.remove_suffix(4);
  return name.empty() ? program_info.name : name;
}

// The table's row of the option a names, if any.
const OptionRow* row_named(std::string_view a) {
  for (const OptionRow& row : option_table)
    if (row.name == a) return &row;
  return nullptr;
}

// Whether the program takes the mode option.
bool takes(std::string_view option) {
  std::string_view rest = program_info.options;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    if (rest.substr(0, blank) == option) return true;
    rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
  }
  return false;
}

// The refusal: the reason, then the usage, on standard error, and status 2.
[[noreturn]] void refuse(std::string_view name, const std::string& reason) {
  write_message(messages::refusal(name, reason, program_info.usage));
  std::exit(2);
}

}  // namespace

Options answer_arguments(int argc, char** argv) {
  Options options;
  options.program_name = invoked_name(argc > 0 ? argv[0] : nullptr);
  const std::string_view name = options.program_name;
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : argc), argv + argc);
  if (args.empty()) return options;
  std::string given;  // the arguments as given, for a combination that is refused
  for (std::string_view a : args) {
    if (!given.empty()) given += ' ';
    given += a;
    const OptionRow* row = row_named(a);
    if (row != nullptr && (row->sets == nullptr || takes(a))) continue;
    if (a.starts_with("-")) refuse(name, messages::unknown_option(a));
    refuse(name, messages::unexpected_argument(a));
  }
  if (args.size() == 1 && args[0] == "--help") {
    put(stdout, std::string(program_info.usage) + "\n" + std::string(program_info.help));
    finish(stdout, 0);
  }
  if (args.size() == 1 && args[0] == "--version") {
    put(stdout, std::string(program_info.name) + " " + std::string(program_info.version) + "\n");
    finish(stdout, 0);
  }
  for (std::string_view a : args) {
    const OptionRow& row = *row_named(a);
    if (row.sets == nullptr) refuse(name, messages::questions_stand_alone(given));
    bool& set = options.*row.sets;
    if (set) refuse(name, messages::option_given_twice(given));
    set = true;
  }
  return options;
}

}  // namespace console

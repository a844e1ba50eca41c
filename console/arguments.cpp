// --help, --version, the mode options and stray arguments.
#include "console/arguments.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/command_line.hpp"
#include "console/help_layout.hpp"
#include "console/installation.hpp"
#include "console/io.hpp"
#include "console/messages.hpp"
#include "console/path_syntax.hpp"

namespace console {

namespace {

// Writes the whole text and writes it out; false when the system fails it, errno saying why.
bool put(std::FILE* to, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), to) == text.size() && std::fflush(to) == 0;
}

// The answer to --help or --version on standard output, and status 0. An answer that cannot be
// written is no success: standard error says why, and the status is 1.
[[noreturn]] void answer(std::string_view name, std::string_view text) {
  if (!put(stdout, text)) {
    const int error = errno;
    write_message(messages::system_failure(name, messages::cannot_write_output, std::strerror(error)));
    std::exit(1);
  }
  std::exit(0);
}

// What --version writes: the program, its package and version, then its copyright and licence in
// the GNU programs' form.
std::string version_text() {
  return std::string(program_info.name)
      .append(" (")
      .append(program_info.package)
      .append(") ")
      .append(program_info.version)
      .append("\nCopyright (C) ")
      .append(program_info.copyright)
      .append("\nLicense ")
      .append(program_info.license)
      .append(" <https://opensource.org/licenses/")
      .append(program_info.license)
      .append(
          ">.\nThis is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n");
}

// What --help writes after the usage and a blank line: the help, with the documentation folder of
// the installation the program runs from where it names it.
std::string help_text() {
  const std::string_view help = program_info.help;
  if (help.find(folder_mark) == std::string_view::npos) return std::string(help);
  return lay_out_help(help, documentation_folder(program_info.documents, program_info.documents_fallback));
}

// The name the program was run by, for its messages.
std::string_view invoked_name(const std::string* argv0) {
  if (argv0 == nullptr) return program_info.name;
  std::string_view name = path_syntax::last_part(*argv0);
  if (name.ends_with(".exe")) name.remove_suffix(4);
  return name.empty() ? program_info.name : name;
}

// The table's row of the option a names, if any.
const OptionRow* row_named(std::string_view a) {
  for (const OptionRow& row : option_table)
    if (row.name == a) return &row;
  return nullptr;
}

// Whether the program takes the row's option: every program takes one whose row says "every", and
// the programs the row names take the others.
bool takes(const OptionRow& row) {
  std::string_view rest = row.programs;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    if (word == "every" || word == program_info.name) return true;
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
  // Kept for the whole run: the name the program was run by stands in every later message.
  static const std::vector<std::string> command = command_line(argc, argv);
  Options options;
  options.program_name = invoked_name(command.empty() ? nullptr : &command.front());
  const std::string_view name = options.program_name;
  std::vector<std::string_view> args;
  for (std::size_t i = 1; i < command.size(); ++i) args.emplace_back(command[i]);
  // The options stand before the first "--", which is none of them; an argument after it is none
  // either, whatever it looks like.
  bool after_options = false;
  std::size_t options_given = 0;
  std::string given;  // the options as given, for a combination that is refused
  for (std::string_view a : args) {
    if (!after_options && a == "--") {
      after_options = true;
      continue;
    }
    const OptionRow* row = after_options ? nullptr : row_named(a);
    if (row != nullptr && (row->sets == nullptr || takes(*row))) {
      if (!given.empty()) given += ' ';
      given += a;
      args[options_given++] = a;
      continue;
    }
    if (!after_options && a.starts_with("-")) refuse(name, messages::unknown_option(a));
    refuse(name, messages::unexpected_argument(a));
  }
  args.resize(options_given);
  if (args.empty()) return options;
  if (args.size() == 1 && args[0] == "--help") answer(name, std::string(program_info.usage) + "\n" + help_text());
  if (args.size() == 1 && args[0] == "--version") answer(name, version_text());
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

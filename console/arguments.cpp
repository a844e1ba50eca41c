// --help, --version and stray arguments.
#include "console/arguments.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace console {

namespace {

void put(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

[[noreturn]] void finish(std::FILE* to, int status) {
  // Output that cannot be written is no success either.
  if (std::fflush(to) != 0 || std::ferror(to)) status = status == 0 ? 1 : status;
  std::exit(status);
}

}  // namespace

void answer_arguments(int argc, char** argv) {
  if (argc <= 1) return;
  const std::string_view name = program_info.name;
  auto is_question = [](std::string_view a) { return a == "--help" || a == "--version"; };
  const std::string_view first = argv[1];
  if (argc == 2 && first == "--help") {
    put(stdout, std::string(program_info.usage) + "\n" + std::string(program_info.help));
    finish(stdout, 0);
  }
  if (argc == 2 && first == "--version") {
    put(stdout, std::string(name) + " " + std::string(program_info.version) + "\n");
    finish(stdout, 0);
  }
  // Name the first argument that is not a question; "--help --version" names the second.
  std::string_view arg = argv[argc > 2 ? 2 : 1];
  for (int i = 1; i < argc; ++i) {
    if (!is_question(argv[i])) {
      arg = argv[i];
      break;
    }
  }
  std::string message = std::string(name) + ": ";
  message += arg.starts_with("-") ? "unknown option '" : "unexpected argument '";
  message += std::string(arg) + "': the program reads standard input only\n";
  message += "usage: " + std::string(name) + " < FILE\n";
  message += "       " + std::string(name) + " --help\n";
  put(stderr, message);
  finish(stderr, 2);
}

}  // namespace console

// The arguments on POSIX systems: argv's bytes as they are, which are what the caller gave.
#include "console/command_line.hpp"

namespace console {

std::vector<std::string> command_line(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i)
    if (argv[i] != nullptr) args.emplace_back(argv[i]);
  return args;
}

}  // namespace console

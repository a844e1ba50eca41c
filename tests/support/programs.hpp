// The build's one list of programs (add_program) and their examples, for the tests that concern
// every program.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The names in a list "a,b,c" from the build (or in one whose names another separator parts).
inline std::vector<std::string> program_list(std::string_view list, char separator = ',') {
  std::vector<std::string> names;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(separator, start);
    if (end == std::string::npos) end = list.size();
    if (end > start) names.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

inline std::vector<std::string> all_programs() { return program_list(CONSOLE_PROGRAMS); }

// The line-style programs: those whose logic takes the line console.
inline std::vector<std::string> line_programs() { return program_list(CONSOLE_LINE_PROGRAMS); }

// The stream-style programs: all the others.
inline std::vector<std::string> stream_programs() {
  std::vector<std::string> programs = all_programs();
  std::erase_if(programs, [line = line_programs()](const std::string& program) {
    return std::find(line.begin(), line.end(), program) != line.end();
  });
  return programs;
}

// The mode options a program takes, in its usage's order, as the build gave them to it (the
// console's option table and the program's add_program line).
inline std::vector<std::string> program_options(std::string_view program) {
  for (const std::string& entry : program_list(CONSOLE_PROGRAM_OPTIONS)) {
    const std::size_t equals = entry.find('=');
    if (std::string_view(entry).substr(0, equals) == program) return program_list(entry.substr(equals + 1), ' ');
  }
  return {};
}

// Every mode option of the console's option table, whichever programs take it.
inline std::vector<std::string> mode_options() { return program_list(CONSOLE_MODE_OPTIONS); }

// A program name as a test name: letters and digits only.
inline std::string test_name(std::string name) {
  std::erase(name, '-');
  return name;
}

// A file's bytes, or nothing when it cannot be read.
inline std::optional<std::string> file_contents(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// examples/NAME.txt, the program's example input, and examples/NAME.out, what it writes for it.
inline std::string example_path(std::string_view program, std::string_view ending) {
  return std::string(EXAMPLES_DIR "/").append(program).append(ending);
}

// Built with AddressSanitizer, whose shadow memory counts in every program's peak memory.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif
#else
inline constexpr bool sanitized = false;
#endif

}  // namespace testing_support

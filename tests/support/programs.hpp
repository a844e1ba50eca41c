// The build's one list of programs (add_program), for the tests that concern every program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline std::vector<std::string> all_programs() {
  std::vector<std::string> names;
  std::string list = CONSOLE_PROGRAMS;  // "a,b,c", from the build
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// A program name as a test name: letters and digits only.
inline std::string test_name(std::string name) {
  std::erase(name, '-');
  return name;
}

}  // namespace testing_support

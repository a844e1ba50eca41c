// How the system writes a path, as far as the console needs it: which characters separate its
// parts. Windows takes a backslash as well as a slash; elsewhere a backslash is an ordinary
// character of a name.
#pragma once

#include <string_view>

namespace console::path_syntax {

#ifdef _WIN32
inline constexpr std::string_view separators = "/\\";
#else
inline constexpr std::string_view separators = "/";
#endif

// What follows the path's last separator: the whole path when it has none, nothing when it ends
// in one.
constexpr std::string_view last_part(std::string_view path) {
  const std::size_t separator = path.find_last_of(separators);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace console::path_syntax

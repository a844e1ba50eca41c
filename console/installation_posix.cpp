// The running program's documents on POSIX systems: its executable's path as the system gives it
// (/proc/self/exe, which names the file itself, symbolic links followed).
#include <unistd.h>

#include <filesystem>

#include "console/installation.hpp"

namespace console {

std::string documentation_folder(std::string_view relative, std::string_view fallback) {
  std::string executable(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", executable.data(), executable.size());
    if (length <= 0) return std::string(fallback);
    if (static_cast<std::size_t>(length) < executable.size()) {
      executable.resize(static_cast<std::size_t>(length));
      break;
    }
    executable.resize(executable.size() * 2);  // perhaps cut short: try again with more room
  }
  const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
  if (!bin.is_absolute()) return std::string(fallback);
  std::string folder = (bin / std::filesystem::path(relative)).lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace console

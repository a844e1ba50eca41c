// The running program's documents on Windows: its executable's path as the system gives it
// (GetModuleFileNameW), in UTF-8.
#include <windows.h>

#include <filesystem>

#include "console/installation.hpp"

namespace console {

std::string documentation_folder(std::string_view relative, std::string_view fallback) {
  std::wstring executable(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, executable.data(), static_cast<DWORD>(executable.size()));
    if (length == 0) return std::string(fallback);
    if (length < executable.size()) {
      executable.resize(length);
      break;
    }
    executable.resize(executable.size() * 2);  // cut short: try again with more room
  }
  const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
  const std::wstring folder = (bin / std::filesystem::path(relative)).lexically_normal().wstring();
  std::wstring trimmed = folder;
  while (trimmed.size() > 3 && (trimmed.back() == L'\\' || trimmed.back() == L'/')) trimmed.pop_back();
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, trimmed.data(), static_cast<int>(trimmed.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string(fallback);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, trimmed.data(), static_cast<int>(trimmed.size()), utf8.data(), size, nullptr,
                      nullptr);
  return utf8;
}

}  // namespace console

// The arguments on Windows, from the system's UTF-16 command line (GetCommandLineW), split by
// CommandLineToArgvW, the system's own rule for a command line (it differs from the C runtime's
// only for doubled quotation marks inside a quoted argument, which no caller that quotes arguments
// in the usual way writes), and turned into UTF-8. This works on every Windows version and under
// wine, whatever the ANSI code page; a manifest asking for the UTF-8 code page would reach only
// Windows 10 1903 and later, and would change the code page of the whole process, and with it
// what the C runtime's messages and conversions do.
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "console/command_line.hpp"
#include "console/utf8.hpp"

namespace console {

std::vector<std::string> command_line(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    // Out of memory at start: the C runtime's arguments, as they are, are what is left.
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
      if (argv[i] != nullptr) args.emplace_back(argv[i]);
    return args;
  }
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) {
    std::u16string units;
    for (const wchar_t* c = wide[i]; *c != L'\0'; ++c) units += static_cast<char16_t>(*c);
    args.push_back(utf8::from_utf16(units));
  }
  LocalFree(wide);
  return args;
}

}  // namespace console

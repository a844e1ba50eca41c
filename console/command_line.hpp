// The program's arguments as UTF-8. On Windows the C runtime's argv holds them in the system's ANSI
// code page, where a character outside it is lost ("?") and the rest is no UTF-8; the system keeps
// the command line as UTF-16, and it is read from there. Elsewhere argv is passed on as it is.
// One source per system family: command_line_posix.cpp, command_line_windows.cpp.
#pragma once

#include <string>
#include <vector>

namespace console {

// argv[0] to argv[argc - 1] on POSIX; on Windows the system's command line split as the C runtime
// splits it into argv, each argument turned into UTF-8 (utf8::from_utf16).
std::vector<std::string> command_line(int argc, char** argv);

}  // namespace console

// Where the running program's installation keeps its documents, which --help names. One source per
// system family: installation_posix.cpp, installation_windows.cpp.
#pragma once

#include <string>
#include <string_view>

namespace console {

// The folder that relative names from the folder holding the running program's executable (its
// bin folder), as an absolute path with its "." and ".." parts resolved and no separator at its
// end: "../share/doc/console-programs" from /usr/bin is /usr/share/doc/console-programs, wherever
// the installation was put. Where the system cannot say where the executable is, it is fallback.
// Reads no input and writes nothing; any system error gives fallback.
std::string documentation_folder(std::string_view relative, std::string_view fallback);

}  // namespace console

// --help's lines that name the documentation folder, which is known only at run time
// (console/installation.hpp), laid out when the help is asked for.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Stands for the documentation folder in the help text that the build writes.
inline constexpr char folder_mark = '\x01';

// The widest line of the help.
inline constexpr std::size_t help_width = 79;

// help with folder in place of each folder_mark, and each line that held one laid out at most
// help_width columns wide; the other lines are kept as they are:
// - "Example: PROGRAM < FILE", the example as a command, stays that line where it fits; else it is
//   "Example:" and the command on a line of its own, indented by two; else the command is broken
//   after its "<" by a backslash, as a shell reads it, with FILE on the next line indented by four;
//   and where FILE is still too wide, it goes on at the start of further lines, each line before
//   ending after a "/" (or at the margin, where no "/" comes within its last 10 columns) with a
//   backslash, which a shell removes with the line end, so that the lines paste as the one
//   command. A FILE with a character that a shell reads specially (a blank, a quote) is given in
//   single quotes, and then stands whole on its line however wide, since no backslash could break
//   it there;
// - any other line is a paragraph, folded at blanks; a word wider than a line (a long folder) is
//   cut after a "/", or at the margin where no "/" comes within its last 10 columns.
// For a folder of up to 130 characters, the example takes at most 5 lines and any other line at
// most 3, which the build counts when it holds the help to 30 lines.
std::string lay_out_help(std::string_view help, std::string_view folder);

}  // namespace console

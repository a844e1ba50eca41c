// --help's lines that name the documentation folder, laid out for the folder's length.
#include "console/help_layout.hpp"

#include <algorithm>

namespace console {

namespace {

// The length of the first piece of text for a line with room columns: all of text where it fits;
// else up to and with the last "/" where that leaves at most 10 columns unused (so that a folder of
// up to 130 characters takes the lines the build counts for it), or else room.
std::size_t piece_length(std::string_view text, std::size_t room) {
  if (text.size() <= room) return text.size();
  const std::size_t slash = text.substr(0, room).rfind('/');
  return slash == std::string_view::npos || slash + 1 + 10 < room ? room : slash + 1;
}

// The paragraph folded at blanks into lines of at most help_width columns, a word wider than a line
// cut (piece_length).
std::string folded(std::string_view paragraph) {
  std::string out, line;
  auto end_line = [&] {
    out.append(line).push_back('\n');
    line.clear();
  };
  while (!paragraph.empty()) {
    const std::size_t blank = paragraph.find(' ');
    std::string_view word = paragraph.substr(0, blank);
    paragraph.remove_prefix(blank == std::string_view::npos ? paragraph.size() : blank + 1);
    if (!line.empty() && line.size() + 1 + word.size() <= help_width) {
      line.append(" ").append(word);
      continue;
    }
    if (!line.empty()) end_line();
    while (word.size() > help_width) {
      line = word.substr(0, piece_length(word, help_width));
      word.remove_prefix(line.size());
      end_line();
    }
    line = word;
  }
  out.append(line);
  return out;
}

// The file as one shell word: as it is where it holds only characters that no shell reads
// specially, else in single quotes.
std::string shell_word(std::string_view file) {
  const bool plain = std::all_of(file.begin(), file.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_./:=+,-").find(c) != std::string_view::npos;
  });
  if (plain) return std::string(file);
  std::string quoted = "'";
  for (const char c : file) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted.append("'");
}

// The example "Example: PROGRAM < FILE" laid out as lay_out_help says.
std::string example(std::string_view line) {
  const std::size_t arrow = line.find(" < ");
  if (arrow == std::string_view::npos) return std::string(line);
  const std::string_view program = line.substr(9, arrow - 9);
  const std::string file = shell_word(line.substr(arrow + 3));
  const std::string command = std::string(program).append(" < ").append(file);
  if (9 + command.size() <= help_width) return std::string("Example: ").append(command);
  if (2 + command.size() <= help_width) return std::string("Example:\n  ").append(command);
  std::string out = std::string("Example:\n  ").append(program).append(" < \\\n");
  std::string_view rest = file;
  std::size_t indent = 4;
  // A quoted file cannot be broken: a backslash and a line end keep their meaning between quotes.
  while (indent + rest.size() > help_width && file.front() != '\'') {
    const std::size_t length = piece_length(rest, help_width - indent - 1);  // room for the backslash
    out.append(indent, ' ').append(rest.substr(0, length)).append("\\\n");
    rest.remove_prefix(length);
    indent = 0;  // a blank would end the word
  }
  return out.append(indent, ' ').append(rest);
}

}  // namespace

std::string lay_out_help(std::string_view help, std::string_view folder) {
  std::string out;
  while (!help.empty()) {
    const std::size_t end = help.find('\n');
    const std::string_view line = help.substr(0, end);
    help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
    if (line.find(folder_mark) == std::string_view::npos) {
      out.append(line);
    } else {
      std::string named;
      for (const char c : line) {
        if (c == folder_mark) named.append(folder);
        else named.push_back(c);
      }
      out.append(named.starts_with("Example: ") ? example(named) : folded(named));
    }
    if (end != std::string_view::npos) out.push_back('\n');
  }
  return out;
}

}  // namespace console

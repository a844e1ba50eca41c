// The help's lines that name the documentation folder, laid out for folders short and long: every
// line within 79 columns, the example's command joined by a shell into the one it was, the pointer
// naming the folder whole, and the other lines untouched.
#include "console/help_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string mark(1, console::folder_mark);
const std::string help = "What it does.\n\nOptions:\n  --lf  a line feed.\nExample: camps-color < " + mark +
                         "/examples/camps-color.txt\n  writes 1\\r\\n\nExit status: 0.\n\nSee man camps-color; "
                         "README.md and examples/ are in " +
                         mark + "/\n";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  lines.push_back(text.substr(at));
  return lines;
}

// The lines from first up to before the line that starts with stop, joined as a shell joins a
// command: a line that ends in a backslash goes on in the next without its line end and backslash
// (after a blank, without the next line's indent); other lines go on after a blank.
std::string shell_joined(const std::vector<std::string>& lines, std::size_t first, const std::string& stop) {
  std::string command;
  for (std::size_t i = first; i < lines.size() && !lines[i].starts_with(stop); ++i) {
    const bool goes_on = command.ends_with('\\');
    if (goes_on) command.pop_back();
    const std::string& line = lines[i];
    if (goes_on && !command.empty() && command.back() != ' ') {
      command += line;  // a word cut in two
      continue;
    }
    if (!goes_on && !command.empty()) command += ' ';
    command.append(line, std::min(line.find_first_not_of(' '), line.size()));
  }
  return command;
}

// A folder of length characters: parts of part characters between slashes.
std::string folder_of(std::size_t length, std::size_t part) {
  std::string folder;
  while (folder.size() < length) folder += folder.size() % (part + 1) == 0 ? '/' : 'd';
  return folder;
}

TEST(HelpLayout, EveryFolderLengthFitsAndPastesWhole) {
  struct Case {
    std::string folder;
    std::size_t example_lines, pointer_lines;  // the lines each takes at most
  };
  const std::vector<Case> cases = {
      {"/usr/share/doc/console-programs", 1, 2},  // the example exactly 79 columns
      {"/usr/local/share/doc/console-programs", 2, 2},
      {"/home/someone/.local/share/doc/console-programs", 3, 2},
      {folder_of(60, 9), 4, 2},            // the path broken after a slash
      {folder_of(130, 9), 5, 3},           // the longest folder that the build's count of lines allows for
      {folder_of(130, 30), 5, 3},          // a slash too early to break after: broken at the margin
      {folder_of(130, 200), 5, 3},         // no slash at all
      {"/" + std::string(77, 'x'), 4, 2},  // the pointer's folder fills a line by itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string laid_out = console::lay_out_help(help, c.folder);
    const std::vector<std::string> lines = lines_of(laid_out);
    for (const std::string& line : lines) EXPECT_LE(line.size(), console::help_width) << line;
    EXPECT_TRUE(laid_out.starts_with("What it does.\n\nOptions:\n  --lf  a line feed.\nExample:")) << laid_out;
    EXPECT_NE(laid_out.find("\n  writes 1\\r\\n\nExit status: 0.\n\nSee man camps-color; README.md"), std::string::npos)
        << laid_out;
    EXPECT_EQ(laid_out.find(console::folder_mark), std::string::npos);

    std::size_t example = 0;
    while (!lines[example].starts_with("Example:")) ++example;
    std::size_t writes = example;
    while (!lines[writes].starts_with("  writes ")) ++writes;
    EXPECT_LE(writes - example, c.example_lines);
    std::string command = shell_joined(lines, example, "  writes ").substr(8);
    command.erase(0, command.find_first_not_of(' '));
    EXPECT_EQ(command, "camps-color < " + c.folder + "/examples/camps-color.txt");

    // The pointer: folded at blanks, the folder cut only after a slash or at the margin.
    std::size_t pointer = lines.size() - 2;
    while (!lines[pointer].starts_with("See man")) --pointer;
    EXPECT_LE(lines.size() - 1 - pointer, c.pointer_lines);
    std::string joined;
    for (std::size_t i = pointer; i + 1 < lines.size(); ++i) {
      const bool cut = !joined.empty() && lines[i - 1].size() == console::help_width;
      if (!joined.empty() && !cut) joined += ' ';
      joined += lines[i];
    }
    if (c.folder.size() + 1 <= console::help_width) {
      EXPECT_EQ(joined, std::string("See man camps-color; README.md and examples/ are in ").append(c.folder) + "/");
      EXPECT_EQ(lines[lines.size() - 2].find(c.folder), 0u) << "the folder on a line of its own";
    }
    EXPECT_EQ(lines.back(), "");
  }
}

// A folder that a shell would take apart is quoted in the example, which a shell reads as the one
// file; the pointer, which is prose, names it as it is.
TEST(HelpLayout, AFolderWithBlanksOrQuotesIsQuotedInTheExample) {
  const std::string laid_out = console::lay_out_help(help, "/home/my docs/it's");
  EXPECT_NE(laid_out.find("\nExample: camps-color < '/home/my docs/it'\\''s/examples/camps-color.txt'\n"),
            std::string::npos)
      << laid_out;
  EXPECT_TRUE(laid_out.ends_with(" are in /home/my docs/it's/\n")) << laid_out;
  const std::string long_folder = "/home/my docs/" + std::string(70, 'x');
  const std::string wide = console::lay_out_help(help, long_folder);
  EXPECT_NE(wide.find("\nExample:\n  camps-color < \\\n    '" + long_folder + "/examples/camps-color.txt'\n"),
            std::string::npos)
      << wide;
}

TEST(HelpLayout, TextWithoutTheMarkStaysAsItIs) {
  const std::string text = "Usage\n\n" + std::string(100, 'w') + "\nExample: printf 'x' | morse-line\n";
  EXPECT_EQ(console::lay_out_help(text, "/usr/share/doc/console-programs"), text);
}

}  // namespace

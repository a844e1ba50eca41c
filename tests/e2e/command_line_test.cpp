// Every program's command line: --help, a screen of plain text whose example runs as shown;
// --version in the GNU programs' form; both on a full disk; "--", the end of the options; and the
// refusal of every other argument or combination, which quotes what it refuses on one short line.
// Nothing is read from standard input when the command line is answered or refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/messages.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using testing_support::program_path;
using testing_support::run_binary;
using testing_support::visible;

const std::string unread_input = "1\r\n";  // must stay unread

// The text's lines, without their line ends.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// What the README says the program's example writes, as it spells it: the first "writes `...`"
// of the program's section.
std::string readme_example_output(const std::string& program) {
  const std::string readme = testing_support::file_contents(README_PATH).value_or("");
  const std::size_t section = readme.find("\n### " + program + "\n");
  std::smatch m;
  const std::string rest = section == std::string::npos ? "" : readme.substr(section);
  return std::regex_search(rest, m, std::regex("writes\\s+`([^`]*)`")) ? m[1].str() : "";
}

// What a line of sh writes on its standard output, or nothing when it fails.
std::optional<std::string> shell_output(const std::string& line) {
  std::FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

class CommandLine : public testing::TestWithParam<std::string> {};

TEST_P(CommandLine, HelpIsAScreenOfPlainText) {
  const std::string& name = GetParam();
  auto help = run_binary(program_path(name), unread_input, {.args = {"--help"}});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with(testing_support::usage(name) + "\n")) << help.out;
  ASSERT_TRUE(help.out.ends_with("\n")) << help.out;
  const std::vector<std::string> lines = lines_of(help.out);
  EXPECT_LE(lines.size(), 30u) << "the help fits a screen:\n" << help.out;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 79u) << "wider than 79 columns: " << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        << "not printable ASCII: " << visible(line);
    for (const char* mark : {"`", "**", "](#"}) EXPECT_EQ(line.find(mark), std::string::npos) << "Markdown: " << line;
  }
  EXPECT_NE(help.out.find("\nExit status: "), std::string::npos) << "the help tells the exit statuses";
  const std::size_t options = help.out.find("\nOptions:\n");
  ASSERT_NE(options, std::string::npos) << help.out;
  for (const std::string& option : testing_support::program_options(name))
    EXPECT_TRUE(std::regex_search(help.out.substr(options), std::regex("\n  " + option + "  +[a-z]")))
        << "the help describes " << option;
  // The last paragraph names the rest of the documentation.
  const std::size_t last = help.out.rfind("\n\n");
  ASSERT_NE(last, std::string::npos);
  std::string pointer = help.out.substr(last + 2);
  pointer.pop_back();
  std::replace(pointer.begin(), pointer.end(), '\n', ' ');
  EXPECT_EQ(pointer, testing_support::help_pointer(name));
}

// The help's example, pasted into a shell, gives what the help says it writes. A printf command
// feeds the bytes that the shell's printf writes; a command that reads a file names the program's
// example input in the folder that the help names (the one beside the program's bin folder, which
// the install test fills), which gives what examples/NAME.txt gives. A help leaves its example out
// only when the README's is too wide for a line. The Windows build's help shows its example in the
// forms that cmd runs in the zip's folder: "echo TEXT| bin\NAME.exe", which feeds TEXT and CR LF,
// or the program reading examples\NAME.txt and writing examples/NAME.out, and leaves it out only
// when neither's output fits a line.
TEST_P(CommandLine, HelpExampleRunsAsShown) {
  const std::string& name = GetParam();
  const bool for_cmd = testing_support::programs_for_windows();
  auto help = run_binary(program_path(name), unread_input, {.args = {"--help"}});
  const std::vector<std::string> lines = lines_of(help.out);
  auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Example:"); });
  if (at == lines.end()) {
    // The README's example too wide for a line; for cmd, it or examples/NAME.out, whichever form
    // the help takes.
    const std::string output = readme_example_output(name);
    const std::string file_output =
        visible(testing_support::file_contents(testing_support::example_path(name, ".out")).value_or(""));
    const std::size_t widest = for_cmd ? std::max(output.size(), file_output.size()) : output.size();
    EXPECT_GT(std::string("  writes ").size() + widest, 79u)
        << "the help shows no example, though the README's fits: " << output;
    return;
  }
  // The command's lines joined as a shell joins them: a line that ends in a backslash goes on in
  // the next, its line end and the backslash removed (a blank before the backslash ends the word,
  // and the next line's indent is no part of it); other lines go on after a blank.
  std::string command = at->substr(8), writes;
  for (++at; at != lines.end(); ++at) {
    if (at->starts_with("  writes ")) {
      writes = at->substr(9);
      break;
    }
    const bool goes_on = command.ends_with('\\');
    if (goes_on) command.pop_back();
    if (goes_on && !command.empty() && command.back() != ' ') {
      command += *at;  // a word cut in two
      continue;
    }
    if (!goes_on && !command.empty()) command += ' ';
    command.append(*at, std::min(at->find_first_not_of(' '), at->size()));
  }
  command = command.substr(std::min(command.find_first_not_of(' '), command.size()));
  ASSERT_FALSE(writes.empty()) << help.out;
  SCOPED_TRACE(command);

  std::smatch m;
  std::string input, program, options;
  if (for_cmd && std::regex_match(command, m, std::regex("echo ([^|]*)\\| (\\S+)((?: --[a-z-]+)*)"))) {
    input = m[1].str() + "\r\n";
    program = m[2].str(), options = m[3].str();
  } else if (!for_cmd &&
             std::regex_match(command, m, std::regex("(printf '[^']*'|echo [^ |]+) \\| (\\S+)((?: --[a-z-]+)*)"))) {
    const std::optional<std::string> fed = shell_output(m[1].str());
    ASSERT_TRUE(fed) << m[1].str();
    input = *fed;
    program = m[2].str(), options = m[3].str();
  } else if (std::regex_match(command, m, std::regex("(\\S+)((?: --[a-z-]+)*) < (.*)"))) {
    EXPECT_EQ(m[3].str(), testing_support::help_examples_folder() + name + ".txt");
    input = testing_support::file_contents(testing_support::example_path(name, ".txt")).value_or("");
    program = m[1].str(), options = m[2].str();
  } else {
    FAIL() << "an example of neither form";
  }
  EXPECT_EQ(program, for_cmd ? "bin\\" + name + ".exe" : name);
  const std::vector<std::string> args = testing_support::program_list(options, ' ');
  auto r = run_binary(program_path(name), input, {.args = args});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(visible(r.out), visible(testing_support::unescaped(writes)));
}

TEST_P(CommandLine, VersionInTheGnuProgramsForm) {
  const std::string& name = GetParam();
  auto version = run_binary(program_path(name), unread_input, {.args = {"--version"}});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.out, testing_support::version_text(name));
}

// An answer that cannot be written is no success, and standard error says why, as the stream
// console does.
TEST_P(CommandLine, HelpAndVersionOnAFullDiskSayWhy) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "the system has no /dev/full, a device that is always full";
  const std::string& name = GetParam();
  for (const char* question : {"--help", "--version"}) {
    SCOPED_TRACE(question);
    auto r = run_binary(program_path(name), unread_input, {.args = {question}, .stdout_file = "/dev/full"});
    ASSERT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        testing_support::comparable_failure(r.err),
        testing_support::comparable_failure(testing_support::cannot_write_output(name, "No space left on device")));
  }
}

struct Refused {
  std::vector<std::string> args;
  std::string reason;
};

void expect_refused(const std::string& name, const std::vector<Refused>& refused) {
  for (const Refused& r : refused) {
    SCOPED_TRACE(visible(testing_support::joined(r.args)).substr(0, 200));
    auto run = run_binary(program_path(name), unread_input, {.args = r.args});
    EXPECT_EQ(run.status, 2) << r.reason;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(visible(run.err), visible(testing_support::refusal(name, r.reason)));
  }
}

TEST_P(CommandLine, RefusesOtherArgumentsAndCombinations) {
  const std::string& name = GetParam();
  // Each refusal names the argument or the combination refused, then gives the usage.
  using testing_support::option_given_twice;
  using testing_support::questions_stand_alone;
  using testing_support::unexpected_argument;
  using testing_support::unknown_option;
  std::vector<Refused> refused = {
      {{"input.txt"}, unexpected_argument("input.txt")},
      {{"-x"}, unknown_option("-x")},
      {{"--lf", "input.txt"}, unexpected_argument("input.txt")},
      {{"--help", "more"}, unexpected_argument("more")},
      {{"--version", "--help"}, questions_stand_alone({"--version", "--help"})},
      {{"--help", "--help"}, questions_stand_alone({"--help", "--help"})},
  };
  // Each of the program's options stands beside neither question and is given once, also among the
  // others; an option of the table that the program does not take is unknown to it.
  const std::vector<std::string> options = testing_support::program_options(name);
  for (const std::string& option : options) {
    refused.push_back({{option, "--help"}, questions_stand_alone({option, "--help"})});
    refused.push_back({{"--version", option}, questions_stand_alone({"--version", option})});
    refused.push_back({{option, option}, option_given_twice({option, option})});
    std::vector<std::string> again = {option};
    for (const std::string& other : options)
      if (other != option) again.push_back(other);
    again.push_back(option);
    if (again.size() > 2) refused.push_back({again, option_given_twice(again)});
  }
  for (const std::string& option : testing_support::mode_options()) {
    if (std::find(options.begin(), options.end(), option) != options.end()) continue;
    refused.push_back({{option}, unknown_option(option)});
    refused.push_back({{"--lf", option}, unknown_option(option)});
  }
  expect_refused(name, refused);
}

// "--" ends the options: before it they count as without it, and whatever follows it is an
// argument the program does not take, an option's name or "--" included.
TEST_P(CommandLine, DoubleDashEndsTheOptions) {
  const std::string& name = GetParam();
  using testing_support::unexpected_argument;
  expect_refused(name, {
                           {{"--", "input.txt"}, unexpected_argument("input.txt")},
                           {{"--", "--lf"}, unexpected_argument("--lf")},
                           {{"--", "-x"}, unexpected_argument("-x")},
                           {{"--", "--"}, unexpected_argument("--")},
                           {{"--", "--help"}, unexpected_argument("--help")},
                           {{"--lf", "--", "--lf"}, unexpected_argument("--lf")},
                           {{"--help", "--", "more"}, unexpected_argument("more")},
                           {{"-x", "--", "more"}, testing_support::unknown_option("-x")},
                       });

  auto help = run_binary(program_path(name), unread_input, {.args = {"--help"}});
  EXPECT_EQ(run_binary(program_path(name), unread_input, {.args = {"--help", "--"}}).out, help.out);
  EXPECT_EQ(run_binary(program_path(name), unread_input, {.args = {"--version", "--"}}).out,
            testing_support::version_text(name));

  // The options before it take effect: the example with its line ends as line feeds alone reads
  // under "--lf --" as under --lf, and "--" alone as no argument at all.
  std::string lf_only = testing_support::file_contents(testing_support::example_path(name, ".txt")).value_or("");
  std::erase(lf_only, '\r');
  std::vector<std::string> options = testing_support::program_options(name);
  struct Pair {
    std::vector<std::string> with, without;
  };
  std::vector<std::string> all_then_dash = options;
  all_then_dash.push_back("--");
  for (const Pair& pair : std::vector<Pair>{{{"--"}, {}}, {{"--lf", "--"}, {"--lf"}}, {all_then_dash, options}}) {
    SCOPED_TRACE(testing_support::joined(pair.with));
    auto with = run_binary(program_path(name), lf_only, {.args = pair.with});
    auto without = run_binary(program_path(name), lf_only, {.args = pair.without});
    ASSERT_FALSE(with.hung);
    EXPECT_EQ(with.status, without.status);
    EXPECT_EQ(visible(with.out), visible(without.out));
    EXPECT_EQ(with.err, without.err);
  }
}

// A refusal is one line however long the arguments are and whatever bytes they hold: it quotes at
// most 64 bytes after escaping, cut before an escape or a character and marked as cut, with control
// characters, the characters that change how a line shows, bytes that are no valid UTF-8 and
// backslashes escaped. Windows programs take their arguments through the system's command line,
// at most 32767 characters of UTF-16: there fewer options, and only valid UTF-8.
TEST_P(CommandLine, RefusalQuotesAShortEscapedLine) {
  const std::string& name = GetParam();
  using testing_support::quotation;
  using testing_support::repeated;
  using testing_support::unexpected_argument_quoting;
  using testing_support::unknown_option_quoting;
  const std::string x64(64, 'x'), x63(63, 'x'), x62(62, 'x'), x61(61, 'x');
  const std::string e_acute = "\xC3\xA9";  // two bytes in UTF-8
  std::vector<Refused> refused = {
      {{"line\nbreak"}, unexpected_argument_quoting(quotation("line\\nbreak"))},
      {{"-\x1b[2J"}, unknown_option_quoting(quotation("-\\x1b[2J"))},  // a terminal's clear-screen sequence
      {{"--lf\r"}, unknown_option_quoting(quotation("--lf\\r"))},
      {{"tab\there"}, unexpected_argument_quoting(quotation("tab\\there"))},
      {{"back\\slash"}, unexpected_argument_quoting(quotation("back\\\\slash"))},
      {{"\x7f\x01"}, unexpected_argument_quoting(quotation("\\x7f\\x01"))},
      // U+009B, the C1 control that a terminal takes as the start of a sequence, as ESC [ is.
      {{"\xc2\x9b"
        "2J"},
       unexpected_argument_quoting(quotation("\\xc2\\x9b2J"))},
      // U+202E, which shows the rest of the line right to left; U+200B, which shows nothing.
      {{"-\xe2\x80\xae"
        "fl-"},
       unknown_option_quoting(quotation("-\\xe2\\x80\\xaefl-"))},
      {{"--\xe2\x80\x8blf"}, unknown_option_quoting(quotation("--\\xe2\\x80\\x8blf"))},
      // Printable characters beyond ASCII pass as they are.
      {{"caf" + e_acute + "\xe6\x97\xa5"}, unexpected_argument_quoting(quotation("caf" + e_acute + "\xe6\x97\xa5"))},
      {{x64}, unexpected_argument_quoting(quotation(x64))},
      {{x64 + "y"}, unexpected_argument_quoting(quotation(x64, true))},
      {{"-" + x64}, unknown_option_quoting(quotation("-" + x63, true))},
      // Escapes count as what they take: 64 line feeds show as 32, and an escape that would pass
      // the 64 bytes is left out whole.
      {{std::string(64, '\n') + "z"}, unexpected_argument_quoting(quotation(repeated(32, "\\n"), true))},
      {{std::string(64, '\x1b')}, unexpected_argument_quoting(quotation(repeated(16, "\\x1b"), true))},
      {{x61 + "\x01"}, unexpected_argument_quoting(quotation(x61, true))},
      {{x63 + e_acute + "z"}, unexpected_argument_quoting(quotation(x63, true))},
      {{x62 + e_acute + "z"}, unexpected_argument_quoting(quotation(x62 + e_acute, true))},
      {{x62 + e_acute}, unexpected_argument_quoting(quotation(x62 + e_acute))},
  };
  // Bytes that are no valid UTF-8 cannot reach a Windows program's command line, nor one on the web,
  // whose arguments are the host's strings of characters.
  if (!testing_support::programs_for_windows() && !testing_support::programs_for_web()) {
    refused.push_back({{"\xff-\xc3"}, unexpected_argument_quoting(quotation("\\xff-\\xc3"))});
    refused.push_back({{"\xed\xa0\x80"}, unexpected_argument_quoting(quotation("\\xed\\xa0\\x80"))});
  }
  // Options given again and again: the combination's first 64 bytes are "--lf" 13 times. Under
  // wine, 2,000 of them (10 KB): near Windows' 32 KB command line, wine now and then failed to
  // start the program at all.
  const std::vector<std::string> many(testing_support::programs_for_windows() ? 2000 : 20000, "--lf");
  const std::vector<std::string> thirteen(13, "--lf");
  refused.push_back(
      {many, testing_support::option_given_twice_quoting(quotation(testing_support::joined(thirteen), true))});
  expect_refused(name, refused);
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, testing::ValuesIn(testing_support::all_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

}  // namespace

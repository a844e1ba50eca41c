// Every example in README.md is run, and every program's section shows at least one, so the README
// cannot drift from the programs. Two forms:
// - "`printf 'INPUT' | NAME` writes `OUTPUT`" (`echo WORD | NAME` feeds WORD and a line feed);
// - "Example (`examples/NAME.txt`...):" and a code block, which must be that file as shown (line
//   ends aside), then "writes `OUTPUT`" for that file.
// INPUT and OUTPUT use printf's escapes \r, \n, \t and \\; both hold byte for byte.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using testing_support::unescaped;
using testing_support::visible;

struct ReadmeExample {
  std::string program, input, output, text;
};

std::vector<ReadmeExample> readme_examples() {
  const std::string readme = testing_support::file_contents(README_PATH).value_or("");
  std::vector<ReadmeExample> found;
  // The text may wrap between the command and "writes".
  const std::regex example(R"(`(printf '((?:[^'\\]|\\.)*)'|echo ([^ `|]+)) \| ([a-z-]+)`\s+writes\s+`([^`]*)`)");
  for (std::sregex_iterator it(readme.begin(), readme.end(), example), end; it != end; ++it) {
    const std::smatch& m = *it;
    std::string input = m[2].matched ? unescaped(m[2].str()) : m[3].str() + "\n";
    found.push_back({m[4].str(), input, unescaped(m[5].str()), m[0].str()});
  }
  const std::regex file_example(
      R"(Example \(`examples/([a-z-]+)\.txt`[^)]*\):\s*```\n([^`]*)```\s+writes\s+`([^`]*)`)");
  for (std::sregex_iterator it(readme.begin(), readme.end(), file_example), end; it != end; ++it) {
    const std::smatch& m = *it;
    const std::string input =
        testing_support::file_contents(testing_support::example_path(m[1].str(), ".txt")).value_or("");
    std::string block = m[2].str();
    while (block.ends_with(' ')) block.pop_back();  // the closing fence's indent
    std::string shown;                              // the code block, without its two-blank indent
    for (std::size_t at = 0; at < block.size();) {
      std::string line = block.substr(at, block.find('\n', at) - at);
      at += line.size() + 1;
      shown += (line.starts_with("  ") ? line.substr(2) : line) + "\n";
    }
    std::string input_lines = input;
    std::erase(input_lines, '\r');
    EXPECT_EQ(shown, input_lines) << "README.md shows examples/" << m[1] << ".txt otherwise than it is";
    found.push_back({m[1].str(), input, unescaped(m[3].str()), m[0].str()});
  }
  return found;
}

TEST(ReadmeExamples, EveryExampleWritesWhatTheReadmeSays) {
  const auto examples = readme_examples();
  ASSERT_FALSE(examples.empty());
  for (const ReadmeExample& e : examples) {
    SCOPED_TRACE(e.text);
    auto r = testing_support::run_binary(testing_support::program_path(e.program), e.input);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(visible(r.out), visible(e.output));
  }
}

TEST(ReadmeExamples, EveryProgramShowsOne) {
  std::set<std::string> shown;
  for (const ReadmeExample& e : readme_examples()) shown.insert(e.program);
  for (const std::string& program : testing_support::all_programs())
    EXPECT_TRUE(shown.count(program)) << "README.md shows no checked example for " << program;
}

}  // namespace

// The Morse table's codes for a run of bytes, as its header promises them and beyond what the
// encoders ask for: appended after what the string holds, every byte's code and a space (a NUL or
// another uncoded byte gives the space alone), and no byte after the last space.
#include "morse/morse_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::literals;

TEST(MorseTable, AppendCodesWithSpaces) {
  struct {
    const char* name;
    std::string before;
    std::string_view text;
    std::string after;
  } const cases[] = {
      {"after what the string holds", "x", "ET", "x. - "},
      {"a NUL and an uncoded byte: a space each", "", "A\0!"sv, ".-   "},
      {"six-symbol codes one after another", "", "...", ".-.-.- .-.-.- .-.-.- "},
      {"no text: the string as it was", "ab", "", "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = c.before;
    morse_table::append_codes_with_spaces(c.text, out);
    EXPECT_EQ(out, c.after);  // the size too: nothing left after the last space
  }
}

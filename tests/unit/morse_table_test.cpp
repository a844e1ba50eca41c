// The Morse table's codes for a run of bytes, as its header promises them and beyond what the
// encoders ask for: written at the room given, after what the buffer holds before it, every byte's
// code and a space (a NUL or another uncoded byte gives the space alone), the count of bytes
// written ending at the last space, and nothing written past the room the header asks for.
#include "morse/morse_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::literals;

TEST(MorseTable, WriteCodesWithSpaces) {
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
    // Exactly the room the header asks for after what the buffer holds, so that a write past it
    // shows under the sanitizers and in the bytes left after the room.
    const std::size_t room = c.text.size() * morse_table::room_per_character + morse_table::spare_after_room;
    std::string out = c.before + std::string(room, '#');
    const std::size_t written = morse_table::write_codes_with_spaces(c.text, out.data() + c.before.size());
    out.resize(c.before.size() + written);
    EXPECT_EQ(out, c.after);  // the count too: nothing kept after the last space
  }
}

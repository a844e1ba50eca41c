// The quotation of a refused argument, and the UTF-8 that the Windows command line is turned into.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/messages.hpp"
#include "console/utf8.hpp"

namespace {

struct Quoted {
  const char* what;
  std::string argument;
  std::string shown;  // between the quotes
  bool cut = false;
};

// Every character between the quotes is printable, valid UTF-8 or an escape, and the quoted part
// is at most 64 bytes, cut before an escape or a character, never inside one.
TEST(QuotedArgument, EscapesWhatCouldChangeTheLineAndCutsBetweenPieces) {
  const std::string x(64, 'x');
  const auto xs = [&](std::size_t n) { return x.substr(0, n); };
  const auto times = [](std::size_t n, std::string_view piece) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
  };
  const Quoted rows[] = {
      {"printable ASCII", "input.txt", "input.txt"},
      {"C0 controls and DEL", "a\n\r\t\x01\x1b\x7f", "a\\n\\r\\t\\x01\\x1b\\x7f"},
      {"a backslash", "a\\b", "a\\\\b"},
      {"valid UTF-8 passes", "\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80", "\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80"},
      {"U+0080, the first C1 control", "\xc2\x80", "\\xc2\\x80"},
      {"U+009B, the terminal's CSI",
       "\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},
      {"U+009F, the last C1 control", "\xc2\x9f", "\\xc2\\x9f"},
      {"U+00A0 is printable", "\xc2\xa0", "\xc2\xa0"},
      {"U+061C, the Arabic letter mark", "\xd8\x9c", "\\xd8\\x9c"},
      {"U+200A is printable", "\xe2\x80\x8a", "\xe2\x80\x8a"},
      {"U+200B, zero width space", "\xe2\x80\x8b", "\\xe2\\x80\\x8b"},
      {"U+200F, right-to-left mark", "\xe2\x80\x8f", "\\xe2\\x80\\x8f"},
      {"U+2010 is printable", "\xe2\x80\x90", "\xe2\x80\x90"},
      {"U+2027 is printable", "\xe2\x80\xa7", "\xe2\x80\xa7"},
      {"U+2028, line separator", "\xe2\x80\xa8", "\\xe2\\x80\\xa8"},
      {"U+202E, right-to-left override",
       "a\xe2\x80\xae"
       "b",
       "a\\xe2\\x80\\xaeb"},
      {"U+202F is printable", "\xe2\x80\xaf", "\xe2\x80\xaf"},
      {"U+205F is printable", "\xe2\x81\x9f", "\xe2\x81\x9f"},
      {"U+2060, word joiner", "\xe2\x81\xa0", "\\xe2\\x81\\xa0"},
      {"U+2066, left-to-right isolate", "\xe2\x81\xa6", "\\xe2\\x81\\xa6"},
      {"U+2069, pop directional isolate", "\xe2\x81\xa9", "\\xe2\\x81\\xa9"},
      {"U+206F, the last of the format block", "\xe2\x81\xaf", "\\xe2\\x81\\xaf"},
      {"U+2070 is printable", "\xe2\x81\xb0", "\xe2\x81\xb0"},
      {"U+00AD, soft hyphen", "\xc2\xad", "\\xc2\\xad"},
      {"U+00AC, U+00AE are printable", "\xc2\xac\xc2\xae", "\xc2\xac\xc2\xae"},
      {"U+180E, Mongolian vowel separator", "\xe1\xa0\x8e", "\\xe1\\xa0\\x8e"},
      {"U+FEFF, byte order mark", "\xef\xbb\xbf", "\\xef\\xbb\\xbf"},
      {"U+FFF9 to U+FFFB, annotation", "\xef\xbf\xb9\xef\xbf\xbb", "\\xef\\xbf\\xb9\\xef\\xbf\\xbb"},
      {"U+FFFC is printable", "\xef\xbf\xbc", "\xef\xbf\xbc"},
      {"U+E0001 and U+E007F, tags", "\xf3\xa0\x80\x81\xf3\xa0\x81\xbf", "\\xf3\\xa0\\x80\\x81\\xf3\\xa0\\x81\\xbf"},
      {"U+E0100, a variation selector, passes", "\xf3\xa0\x84\x80", "\xf3\xa0\x84\x80"},
      {"a byte that begins nothing", "\xff", "\\xff"},
      {"a stray continuation byte",
       "a\x80"
       "b",
       "a\\x80b"},
      {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
      {"an overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"U+10FFFF itself", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"a character cut short, then a valid one",
       "\xe2\x80"
       "\xc3\xa9",
       "\\xe2\\x80\xc3\xa9"},
      {"a character cut short at the end", "\xf0\x9f\x98", "\\xf0\\x9f\\x98"},
      {"64 bytes fit", x, x},
      {"65 do not", x + "y", x, true},
      {"an escape that would pass 64 bytes", xs(61) + "\x01", xs(61), true},
      {"an escape that ends at 64 bytes", xs(60) + "\x01", xs(60) + "\\x01"},
      {"then more",
       xs(60) + "\x01"
                "z",
       xs(60) + "\\x01", true},
      {"a doubled backslash at the edge", xs(63) + "\\", xs(63), true},
      {"a character at the edge", xs(63) + "\xc3\xa9", xs(63), true},
      {"a character that ends at 64 bytes", xs(62) + "\xc3\xa9", xs(62) + "\xc3\xa9"},
      {"a C1 control's escapes at the edge", xs(57) + "\xc2\x9b", xs(57), true},
      {"control bytes: 16 escapes", std::string(20, '\x01'), times(16, "\\x01"), true},
      {"line feeds: 32 escapes", std::string(40, '\n'), times(32, "\\n"), true},
      {"64 control bytes, a 330-byte line before", std::string(64, '\x1b'), times(16, "\\x1b"), true},
  };
  for (const Quoted& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(console::messages::quoted_argument(row.argument), "'" + row.shown + "'" + (row.cut ? "..." : ""));
    EXPECT_LE(row.shown.size(), console::messages::quoted_bytes);
  }
}

// What the quotation shows, read back: each escape as its byte, each other byte as itself.
std::string read_back(std::string_view shown) {
  std::string bytes;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != '\\') {
      bytes += shown[i];
    } else if (shown[i + 1] == 'x') {
      bytes += static_cast<char>(std::stoi(std::string(shown.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      bytes += shown[i + 1] == 'n' ? '\n' : shown[i + 1] == 'r' ? '\r' : shown[i + 1] == 't' ? '\t' : '\\';
      i += 1;
    }
  }
  return bytes;
}

// On arguments made of every kind of piece in every order: what stands between the quotes is at
// most 64 bytes, holds no byte that a terminal acts on and no character that is escaped, reads back
// as the argument's beginning up to a character's end, is cut only where the next character or
// escape would not fit, and is marked as cut exactly when it was.
TEST(QuotedArgument, ShowsABeginningOfTheArgumentThatFitsAndNothingATerminalActsOn) {
  const std::vector<std::string> pieces = {"a",
                                           "-",
                                           "\n",
                                           "\t",
                                           "\\",
                                           "\x01",
                                           "\x7f",
                                           "\xc3\xa9",
                                           "\xc2\x9b",
                                           "\xe2\x80\xae",
                                           "\xe6\x97\xa5",
                                           "\xff",
                                           "\xf0\x9f\x98\x80",
                                           "\xed\xa0\x80",
                                           "\xe2\x80"};
  std::mt19937 random(27);
  for (int run = 0; run < 20000; ++run) {
    std::string argument;
    const std::size_t count = random() % 40;
    for (std::size_t k = 0; k < count; ++k) argument += pieces[random() % pieces.size()];
    const std::string quoted = console::messages::quoted_argument(argument);
    SCOPED_TRACE(quoted);
    ASSERT_EQ(quoted.front(), '\'');
    const bool cut = quoted.ends_with("'...");
    const std::string shown = quoted.substr(1, quoted.size() - (cut ? 5 : 2));
    ASSERT_EQ(quoted, "'" + shown + (cut ? "'..." : "'"));
    EXPECT_LE(shown.size(), console::messages::quoted_bytes);
    for (std::size_t at = 0; at < shown.size();) {
      const utf8::Character c = utf8::first_character(std::string_view(shown).substr(at));
      ASSERT_NE(c.length, 0U) << "no valid UTF-8 at byte " << at;
      EXPECT_FALSE(console::messages::escaped_character(c.code)) << "U+" << std::hex << static_cast<unsigned>(c.code);
      at += c.length;
    }
    const std::string beginning = read_back(shown);
    ASSERT_EQ(argument.substr(0, beginning.size()), beginning);
    EXPECT_EQ(cut, beginning.size() < argument.size());
    if (cut) {
      // The next piece, whatever it is, did not fit: quoting one more character or byte passes 64.
      const std::string rest = argument.substr(beginning.size());
      const utf8::Character next = utf8::first_character(rest);
      const std::string one_more =
          console::messages::quoted_argument(rest.substr(0, next.length == 0 ? 1 : next.length));
      EXPECT_GT(shown.size() + one_more.size() - 2, console::messages::quoted_bytes);
    }
  }
}

// The system's UTF-16 as UTF-8, each length of character and its edges; a surrogate without its
// partner stays apart from every character as the bytes its value would take.
TEST(Utf8FromUtf16, EncodesEveryLengthAndKeepsLoneSurrogatesApart) {
  struct Row {
    const char* what;
    std::u16string units;
    std::string bytes;
  };
  const Row rows[] = {
      {"nothing", u"", ""},
      {"ASCII", u"-x", "-x"},
      {"U+007F, U+0080", u"\u007f\u0080", "\x7f\xc2\x80"},
      {"U+07FF, U+0800", u"\u07ff\u0800", "\xdf\xbf\xe0\xa0\x80"},
      {"e acute, Japanese", u"\u00e9\u65e5\u672c", "\xc3\xa9\xe6\x97\xa5\xe6\x9c\xac"},
      {"U+FFFF", u"\uffff", "\xef\xbf\xbf"},
      {"U+10000 from a pair", u"\U00010000", "\xf0\x90\x80\x80"},
      {"U+10FFFF from a pair", u"\U0010ffff", "\xf4\x8f\xbf\xbf"},
      {"a high surrogate alone at the end", std::u16string{u'a', char16_t{0xD800}}, "a\xed\xa0\x80"},
      {"a high surrogate before no low one", std::u16string{char16_t{0xDBFF}, u'b'},
       "\xed\xaf\xbf"
       "b"},
      {"a low surrogate alone", std::u16string{char16_t{0xDC00}}, "\xed\xb0\x80"},
      {"two high surrogates, then a low one", std::u16string{char16_t{0xD800}, char16_t{0xD83D}, char16_t{0xDE00}},
       "\xed\xa0\x80\xf0\x9f\x98\x80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(utf8::from_utf16(row.units), row.bytes);
  }
  // Every character it makes reads back as itself.
  for (const char16_t unit : {u'a', u'\u0080', u'\u07ff', u'\u0800', u'\ud7ff', u'\ue000', u'\uffff'}) {
    const std::string bytes = utf8::from_utf16(std::u16string(1, unit));
    const utf8::Character c = utf8::first_character(bytes);
    EXPECT_EQ(c.length, bytes.size());
    EXPECT_EQ(c.code, char32_t{unit});
  }
}

}  // namespace

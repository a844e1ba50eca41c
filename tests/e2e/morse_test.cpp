// The three Morse encoders end to end: stdout bytes and exit status for each row.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/messages.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

using namespace std::literals;
using testing_support::Case;
using testing_support::check_cases;
using testing_support::lone_line_feed_warning;
using testing_support::repeated;

namespace {

// Every character with a code, in table order, and what the encoders write for it.
constexpr auto all_coded = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,-? "sv;
constexpr auto all_coded_lower = "abcdefghijklmnopqrstuvwxyz0123456789.,-? "sv;
constexpr auto all_codes =
    ".- -... -.-. -.. . ..-. --. .... .. .--- -.- .-.. -- -. --- .--. --.- .-. ... - ..- ...- .-- -..- -.-- --.. "
    "----- .---- ..--- ...-- ....- ..... -.... --... ---.. ----. .-.-.- --..-- -..-. ..--.. .-.-. "sv;

const std::string all_line = std::string(all_coded) + "\n";
const std::string all_line_lower = std::string(all_coded_lower) + "\r\n";
const std::string all_written = std::string(all_codes) + "...-.-";

const std::string long_line = repeated(1000, "E") + "\n";
const std::string long_line_written = repeated(1000, ". ") + "...-.-";

}  // namespace

TEST(MorseLine, Cases) {
  // clang-format off
  check_cases("morse-line", {
      {"SOS", "SOS\n", "... --- ... ...-.-"},
      {"lower case folds to capitals", "sos\n", "... --- ... ...-.-"},
      {"every coded character", all_line, all_written},
      {"every coded character, lower case, CR LF", all_line_lower, all_written},
      {"uncoded character writes only its space", "Hi!\n", ".... ..  ...-.-"},
      {"space has a code of its own", "A B\n", ".- .-.-. -... ...-.-"},
      {"tab and high bytes write only spaces", "\t\x80\xFF\n", "   ...-.-"},
      {"high byte is never taken for a letter", "\xE1\xC1\n", "  ...-.-"},
      {"empty line", "\n", "...-.-"},
      {"empty input: encoded as an empty line", "", "...-.-"},
      {"byte 26 at once: as empty input", "\x1A" "ABC\n", "...-.-"},
      {"only the first line", "AB\nCD\n", ".- -... ...-.-"},
      {"last line without line end", "E", ". ...-.-"},
      {"carriage returns are dropped, even inside a line", "A\rB\r\n", ".- -... ...-.-"},
      {"byte 26 ends the input inside the line", "AB\x1A" "CD\n", ".- -... ...-.-"},
      {"the text ends at a NUL byte", "A\0B\n"sv, ".- ...-.-"},
      {"a line longer than 254 characters is encoded whole", long_line, long_line_written},
  });
  // clang-format on
}

// A word holds no space, so its code is left out.
const std::string word_written = std::string(all_codes.substr(0, all_codes.size() - 6)) + "...-.- ";
const std::string long_word = repeated(300, "T") + " X";
const std::string long_word_written = repeated(300, "- ") + "...-.- ";

TEST(MorseWord, Cases) {
  // clang-format off
  check_cases("morse-word", {
      {"SOS", "SOS", "... --- ... ...-.- "},
      {"lower case", "sos\n", "... --- ... ...-.- "},
      {"every coded character but the space", all_coded.substr(0, 40), word_written},
      {"blank lines and blanks before the word; second word ignored", "\n\n  Z9 x\n", "--.. ----. ...-.- "},
      {"hyphen-minus", "A-1", ".- -..-. .---- ...-.- "},
      {"uncoded character", "Hi!", ".... ..  ...-.- "},
      {"vertical tab and form feed are white space", "\v\fA\f", ".- ...-.- "},
      {"a carriage return is dropped, not a separator", "A\rB", ".- -... ...-.- "},
      {"high byte", "\x80", " ...-.- "},
      {"the word ends before a NUL byte", "AB\0CD"sv, ".- -... ...-.- "},
      {"the word ends at byte 26", "A\x1A" "B", ".- ...-.- "},
      {"no word at all: an empty word", "", "...-.- "},
      {"only white space: an empty word", " \t\n\r\n", "...-.- "},
      {"a word longer than 255 characters is encoded whole", long_word, long_word_written},
  });
  // clang-format on
}

const std::string line_300 = repeated(300, "E") + "\r\nT\r\n";
const std::string first_255 = repeated(255, ". ") + "...-.-";

TEST(MorseText, Cases) {
  // clang-format off
  check_cases("morse-text", {
      {"SOS", "SOS\r\n", "... --- ... ...-.-"},
      {"lower case, no line end", "sos", "... --- ... ...-.-"},
      {"every coded character, lower case", all_line_lower, all_written},
      {"uncoded character", "Hi!\r\n", ".... ..  ...-.-"},
      {"space", "A B\r\n", ".- .-.-. -... ...-.-"},
      {"empty line", "\r\nSOS\r\n", "...-.-"},
      {"input that ends at once", "", "...-.-"},
      {"only the first 255 characters of a long line", line_300, first_255},
      {"a lone line feed is an ordinary character", "A\nB\rC\r\n", ".-  -... ...-.-", 0,
       lone_line_feed_warning("morse-text")},
      {"a NUL byte is an ordinary character", "A\0B\r\n"sv, ".-  -... ...-.-"},
      {"tab and high byte", "\t\x80\r\n", "  ...-.-"},
      {"byte 26 ends the input", "AB\x1A" "CD\r\n", ".- -... ...-.-"},
  });
  // clang-format on
}

// A line or word of any length is encoded as it arrives: 20 MB in, 100 MB out, in the memory of a
// short line (the sanitizers' shadow memory aside).
TEST(MorseStream, LongestInputsInBoundedMemory) {
  if (testing_support::programs_emulated())
    GTEST_SKIP() << "under an emulator, the peak memory measured is the emulator's own as well as the program's";
  constexpr long bound_kib = testing_support::sanitized ? 128 * 1024 : 16 * 1024;
  const std::string text(20 << 20, 'E');
  for (const char* program : {"morse-line", "morse-word"}) {
    auto r = testing_support::run_binary(testing_support::program_path(program), text + "\n");
    EXPECT_EQ(r.status, 0) << program;
    EXPECT_EQ(r.out.size(), 2 * text.size() + 6 + (program == std::string("morse-word") ? 1 : 0)) << program;
    EXPECT_EQ(r.out.substr(0, 2 * text.size()).find_first_not_of(". "), std::string::npos) << program;
    EXPECT_LE(r.peak_kib, bound_kib) << program;
  }
}

// The longest codes, six symbols and a space, one after another: the room each character's code
// takes in the output, which no shorter code fills.
const std::string full_stops = repeated(100, ".");
const std::string full_stops_written = repeated(100, ".-.-.- ") + "...-.-";

TEST(MorseLine, LongestCodesAndLongLines) {
  std::string after_nul("A\0", 2);  // built by appends: g++ 12 warns wrongly on "A" + string&&
  after_nul += repeated(200000, "E") + "\n";
  // clang-format off
  check_cases("morse-line", {
      {"100 full stops, each a six-symbol code", full_stops + "\n", full_stops_written},
      // The line arrives in pieces: the NUL in the first ends the text for all later ones too.
      {"a NUL, then 200,000 characters: nothing after the NUL", after_nul, ".- ...-.-"},
  });
  // clang-format on
}

TEST(MorseWord, LongestCodes) {
  check_cases("morse-word", {{"100 full stops, each a six-symbol code", full_stops, full_stops_written + " "}});
}

TEST(MorseText, TheRestOfALongLine) {
  // clang-format off
  check_cases("morse-text", {
      // The line is skipped past its 255th character, so the skip meets the lone line feed.
      {"the rest of a long line is read: its lone line feed warns", repeated(256, "E") + "\nE\r\n", first_255, 0,
       lone_line_feed_warning("morse-text")},
  });
  // clang-format on
}

// A read that fails in the first step gives its own location in the report.
TEST(MorseText, UnreadableInputReportsTheFirstRead) {
  auto r = testing_support::run_binary(testing_support::program_path("morse-text"), "", {.stdin_file = "/"});
  EXPECT_EQ(r.status, 100);
  EXPECT_EQ(testing_support::visible(r.out), testing_support::visible("Runtime error 100 at 0001:0001.\r\n"));
}

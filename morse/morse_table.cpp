// The Morse code table.
#include "morse/morse_table.hpp"

#include <array>

namespace morse {

namespace {

constexpr std::array<std::string_view, 26> letters = {
    ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",  ".---", "-.-",  ".-..", "--",
    "-.",   "---",  ".--.", "--.-", ".-.", "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};

constexpr std::array<std::string_view, 10> digits = {"-----", ".----", "..---", "...--", "....-",
                                                     ".....", "-....", "--...", "---..", "----."};

}  // namespace

std::string_view morse_code_of(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
  if (c >= 'a' && c <= 'z') return letters[c - 'a'];
  if (c >= '0' && c <= '9') return digits[c - '0'];
  switch (c) {
    case '.': return ".-.-.-";
    case ',': return "--..--";
    case '-': return "-..-.";  // the slash's code in International Morse; this table gives it to the hyphen
    case '?': return "..--..";
    case ' ': return ".-.-.";
    default: return {};
  }
}

}  // namespace morse

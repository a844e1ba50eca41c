// The Morse code table.
#include "morse/morse_table.hpp"

#include <array>
#include <cstring>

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

void append_codes_with_spaces(std::string_view text, std::string& out) {
  struct CodeAndSpace {
    char bytes[8];
    std::size_t size;
  };
  static const std::array<CodeAndSpace, 256> table = [] {
    std::array<CodeAndSpace, 256> t{};
    for (int c = 0; c < 256; ++c) {
      std::string_view code = morse_code_of(static_cast<unsigned char>(c));
      code.copy(t[c].bytes, code.size());
      t[c].bytes[code.size()] = ' ';
      t[c].size = code.size() + 1;
    }
    return t;
  }();
  std::size_t at = out.size();
  out.resize(at + text.size() * 7);  // the longest code has six symbols
  char* p = out.data() + at;
  for (unsigned char c : text) {
    std::memcpy(p, table[c].bytes, 8);
    p += table[c].size;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace morse

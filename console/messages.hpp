// Every message the console writes on standard error, each built here and nowhere else. NAME is
// the name the program was run by (console::Options::program_name).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/utf8.hpp"

namespace console::messages {

// "NAME: input lines end in LF only; NAME ends lines at CR LF (use --lf)" and a line feed: the
// line console's word, once, that its input's first line end is a line feed alone.
inline std::string lone_line_feed(std::string_view name) {
  return std::string(name)
      .append(": input lines end in LF only; ")
      .append(name)
      .append(" ends lines at CR LF (use --lf)\n");
}

// What a refusal shows of the arguments it names, in single quotes, so that however long they are
// and whatever bytes they hold, the refusal is one short line that says exactly what was given and
// leaves the terminal as it was. A line feed, carriage return or tab shows as \n, \r or \t and a
// backslash doubled; every other byte of a control character (0 to 31 and 127, and the C1
// controls U+0080 to U+009F), of a character that changes how the line shows without showing
// itself (escaped_character) and every byte that is not part of valid UTF-8 shows as \xNN; any other character of valid
// UTF-8 shows as it is. What stands between the quotes is at most 64 bytes, cut before the escape or character that
// would pass them, with "..." after the closing quote when something was left out.
inline constexpr std::size_t quoted_bytes = 64;

// Whether a character of valid UTF-8 is shown by its bytes' escapes: a control character, or one
// that shows nothing of its own and moves, hides, joins or reorders what is around it on the line
// (Unicode's format characters, the line and paragraph separators, and the tags).
inline bool escaped_character(char32_t code) {
  // clang-format off
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) ||
         code == 0x00AD ||                      // soft hyphen
         code == 0x061C ||                      // Arabic letter mark
         code == 0x180E ||                      // Mongolian vowel separator
         (code >= 0x200B && code <= 0x200F) ||  // zero widths, left-to-right and right-to-left marks
         (code >= 0x2028 && code <= 0x202E) ||  // line and paragraph separators, embeddings, overrides
         (code >= 0x2060 && code <= 0x206F) ||  // word joiner, invisible operators, isolates
         code == 0xFEFF ||                      // zero width no-break space (byte order mark)
         (code >= 0xFFF9 && code <= 0xFFFB) ||  // interlinear annotation
         (code >= 0xE0000 && code <= 0xE007F);  // tags
  // clang-format on
}

inline std::string quoted_argument(std::string_view argument) {
  constexpr std::string_view hex_digits = "0123456789abcdef";
  std::string shown;
  std::string piece;  // the escape or character that comes next
  std::size_t at = 0;
  while (at < argument.size()) {
    const utf8::Character character = utf8::first_character(argument.substr(at));
    const std::size_t length = character.length == 0 ? 1 : character.length;
    piece.clear();
    if (character.code == '\n') {
      piece = "\\n";
    } else if (character.code == '\r') {
      piece = "\\r";
    } else if (character.code == '\t') {
      piece = "\\t";
    } else if (character.code == '\\') {
      piece = "\\\\";
    } else if (character.length == 0 || escaped_character(character.code)) {
      for (const char c : argument.substr(at, length)) {
        const std::size_t byte = static_cast<unsigned char>(c);
        piece.append("\\x").append(1, hex_digits[byte >> 4U]).append(1, hex_digits[byte & 0xFU]);
      }
    } else {
      piece = argument.substr(at, length);
    }
    if (shown.size() + piece.size() > quoted_bytes) break;
    shown += piece;
    at += length;
  }
  std::string text = "'";
  text.append(shown).append("'");
  if (at < argument.size()) text += "...";
  return text;
}

// A refused command line: "NAME: REASON", a line feed, then the usage lines. The reasons:
inline std::string refusal(std::string_view name, std::string_view reason, std::string_view usage) {
  return std::string(name).append(": ").append(reason).append("\n").append(usage);
}
// an argument before "--" that starts with '-' and is none of the program's options;
inline std::string unknown_option(std::string_view argument) {
  return std::string("unknown option ").append(quoted_argument(argument));
}
// any other argument that is none of them, and any argument after "--";
inline std::string unexpected_argument(std::string_view argument) {
  return std::string("unexpected argument ")
      .append(quoted_argument(argument))
      .append(": the program reads standard input only");
}
// --help or --version together with another option (given: the options, separated by blanks);
inline std::string questions_stand_alone(std::string_view given) {
  return quoted_argument(given).append(" cannot be combined: --help and --version each stand alone");
}
// an option given twice.
inline std::string option_given_twice(std::string_view given) {
  return quoted_argument(given).append(" cannot be combined: each option is given once");
}

// The word of a console that the system fails: "NAME: WHAT: REASON" and a line feed, REASON being
// the system's own text for the error, WHAT one of these two. The stream console says either; the
// line console, whose failed read has its report on standard output, says only that standard
// output could not be written, since its report is lost with the rest.
inline constexpr std::string_view cannot_read_input = "cannot read standard input";
inline constexpr std::string_view cannot_write_output = "cannot write standard output";
inline std::string system_failure(std::string_view name, std::string_view what, std::string_view reason) {
  return std::string(name).append(": ").append(what).append(": ").append(reason).append("\n");
}

// "NAME: standard input was not read: NAME reads the terminal; use --batch to read standard input"
// and a line feed: a program bound to the terminal says so, once the terminal is put back, when its
// standard input was a file or a pipe, which it left as it was.
inline std::string standard_input_unread(std::string_view name) {
  return std::string(name)
      .append(": standard input was not read: ")
      .append(name)
      .append(" reads the terminal; use --batch to read standard input\n");
}

}  // namespace console::messages

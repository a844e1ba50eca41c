// Every message the console writes on standard error, each built here and nowhere else. NAME is
// the name the program was run by (console::Options::program_name).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console::messages {

// "NAME: input lines end in LF only; NAME ends lines at CR LF (use --lf)" and a line feed: the
// line console's word, once, that its input's first line end is a line feed alone.
inline std::string lone_line_feed(std::string_view name) {
  return std::string(name)
      .append(": input lines end in LF only; ")
      .append(name)
      .append(" ends lines at CR LF (use --lf)\n");
}

// What a refusal shows of the arguments it names, in single quotes: at most their first 64 bytes
// (fewer where the 64th byte would cut a UTF-8 character in two), with "..." after the closing
// quote when they were cut; a line feed, carriage return or tab as \n, \r or \t, any other control
// byte as \xNN, and a backslash doubled. So however long the arguments, and whatever bytes they
// hold, the refusal is one short line that says exactly what was given.
inline constexpr std::size_t quoted_bytes = 64;
inline std::string quoted_argument(std::string_view argument) {
  std::size_t shown = argument.size();
  if (shown > quoted_bytes) {
    shown = quoted_bytes;
    // A byte 10xxxxxx goes on a UTF-8 character: the cut moves back to the character's first byte.
    for (int back = 0; back < 3 && shown > 0 && (static_cast<unsigned char>(argument[shown]) & 0xC0) == 0x80; ++back)
      --shown;
  }
  std::string text = "'";
  for (const char c : argument.substr(0, shown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\t') {
      text += "\\t";
    } else if (c == '\\') {
      text += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      constexpr std::string_view hex_digits = "0123456789abcdef";
      text.append("\\x").append(1, hex_digits[byte >> 4]).append(1, hex_digits[byte & 0xF]);
    } else {
      text += c;
    }
  }
  text += "'";
  if (shown < argument.size()) text += "...";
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

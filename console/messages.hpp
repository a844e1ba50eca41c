// Every message the console writes on standard error, each built here and nowhere else. NAME is
// the name the program was run by (console::Options::program_name).
#pragma once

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

// A refused command line: "NAME: REASON", a line feed, then the usage lines. The reasons:
inline std::string refusal(std::string_view name, std::string_view reason, std::string_view usage) {
  return std::string(name).append(": ").append(reason).append("\n").append(usage);
}
// an argument that starts with '-' and is none of the program's options;
inline std::string unknown_option(std::string_view argument) {
  return std::string("unknown option '").append(argument).append("'");
}
// any other argument that is none of them;
inline std::string unexpected_argument(std::string_view argument) {
  return std::string("unexpected argument '").append(argument).append("': the program reads standard input only");
}
// --help or --version together with anything (given: all the arguments, separated by blanks);
inline std::string questions_stand_alone(std::string_view given) {
  return std::string("'").append(given).append("' cannot be combined: --help and --version each stand alone");
}
// an option given twice.
inline std::string option_given_twice(std::string_view given) {
  return std::string("'").append(given).append("' cannot be combined: each option is given once");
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

// Program runners: terminal set-up and restore, the consoles on standard input and output, and
// the exit status.
#include "console/program.hpp"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "console/descriptors.hpp"
#include "console/exit.hpp"
#include "console/interrupt.hpp"
#include "console/messages.hpp"
#include "console/terminal.hpp"

namespace console {

namespace {

class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(int fd) : fd_(fd) {}
  int read_key() override { return terminal::read_key(fd_); }

 private:
  int fd_;
};

// A terminal shows every write at once; a file or pipe takes the output buffered.
WriteOut write_out_to(int fd) { return descriptors::is_terminal(fd) ? WriteOut::at_once : WriteOut::buffered; }

// Runs the logic to its end and writes out what is pending; a console that ends the program early
// gives its own status.
int run_to_end(StreamConsole& con, int (*logic)(StreamConsole&)) {
  try {
    int status = logic(con);
    con.flush();
    return status;
  } catch (const ProgramExit& e) {
    return e.status;
  }
}

int run_to_end(LineConsole& con, void (*logic)(LineConsole&)) {
  try {
    logic(con);
    con.flush(Site{0, 0});  // the final writing out has a location of its own
    return 0;
  } catch (const ProgramExit& e) {
    return e.status;
  }
}

// Puts the terminal back however the run ends, by return or by exception.
struct RestoreTerminals {
  ~RestoreTerminals() { terminal::restore_all(); }
};

// A line for standard error after the terminals are put back, however the program ends: by the
// exit handlers when it ends from outside, otherwise by the runner (write). Empty: none.
class ClosingMessage {
 public:
  explicit ClosingMessage(std::string text) : text_(std::move(text)) { interrupt::set_closing_message(text_); }
  ~ClosingMessage() { interrupt::set_closing_message({}); }
  ClosingMessage(const ClosingMessage&) = delete;
  ClosingMessage& operator=(const ClosingMessage&) = delete;

  void write() {
    terminal::restore_all();
    interrupt::set_closing_message({});
    if (!text_.empty()) write_message(text_);
  }

 private:
  std::string text_;
};

}  // namespace

int run_program(const Options& options, int (*logic)(StreamConsole&)) {
  interrupt::install_exit_handlers(interrupt::CtrlC::as_system_does);
  interrupt::install_stop_handlers();
  RestoreTerminals restore;
  bool keyboard_present = descriptors::is_terminal(descriptors::standard_input);
  if (keyboard_present) terminal::pass_suspend_key(descriptors::standard_input);

  FdSource in(descriptors::standard_input);
  FdSink out(descriptors::standard_output, write_out_to(descriptors::standard_output));
  TerminalKeyboard keyboard(descriptors::standard_input);
  MessageSink errors;
  StreamConsole con(in, out, keyboard_present ? &keyboard : nullptr, {&errors, options.program_name});
  return run_to_end(con, logic);
}

int run_program(const Options& options, void (*logic)(LineConsole&), Binding binding) {
  interrupt::install_exit_handlers(interrupt::CtrlC::exit_255);
  interrupt::install_stop_handlers();
  RestoreTerminals restore;

  const terminal::Terminal tty =
      binding == Binding::terminal && !options.batch ? terminal::open_controlling_terminal() : terminal::Terminal{};
  const bool bound = tty.keys >= 0;
  const int stdin_fd = descriptors::standard_input;
  // Bound to the terminal, the program leaves standard input as it is; a file or pipe there was
  // meant to be read, so it says at its end that it was not, and how to have it read.
  ClosingMessage closing(bound && descriptors::is_file_or_pipe(stdin_fd)
                             ? messages::standard_input_unread(options.program_name)
                             : std::string());
  std::optional<terminal::LineEditor> editor;
  std::optional<FdSource> plain;
  std::optional<TerminalLineSource> typed;
  std::optional<FdSource> typed_as_given;  // typed lines that end in CR LF already
  std::optional<LoneLineFeedSource> widened;
  ByteSource* in;
  if (bound) {
    in = &editor.emplace(tty);
  } else if (descriptors::is_terminal(stdin_fd)) {
    terminal::pass_suspend_key(stdin_fd);
    if (terminal::typed_lines_end_in_line_feed()) in = &typed.emplace(stdin_fd);
    else in = &typed_as_given.emplace(stdin_fd);
  } else {
    in = &plain.emplace(stdin_fd);
    if (options.lf) in = &widened.emplace(*plain);
  }
  int out_fd = bound ? tty.screen : descriptors::standard_output;
  FdSink screen_or_output(out_fd, write_out_to(out_fd));
  // The editor follows what the program writes on the screen, to know where its line starts.
  std::optional<terminal::ScreenSink> screen;
  ByteSink& out = bound ? static_cast<ByteSink&>(screen.emplace(screen_or_output, *editor)) : screen_or_output;

  // Line ends are a question only for input from a file or pipe, and --lf answers it.
  MessageSink errors;
  const std::string warning = messages::lone_line_feed(options.program_name);
  LineEnds line_ends;
  if (plain && !options.lf) {
    line_ends.warnings = &errors;
    line_ends.warning = warning;
  }
  LineConsole con(*in, out, bound ? ScreenClearing::clears_terminal : ScreenClearing::writes_nothing, line_ends);
  if (options.batch) con.show_output_before_waiting();
  const int status = run_to_end(con, logic);
  // A failed write of standard output ends the program with the report, which is lost with the
  // rest of the output: standard error says why.
  if (con.output_failed() && !bound) {
    write_message(messages::system_failure(options.program_name, messages::cannot_write_output,
                                           std::strerror(con.output_failure())));
  }
  closing.write();
  return status;
}

MemoryRun run_in_memory(int (*logic)(StreamConsole&), std::string_view input, std::size_t output_limit) {
  MemorySource in(input);
  MemorySink out(WriteOut::buffered, output_limit);
  StreamConsole con(in, out);
  int status = run_to_end(con, logic);
  return {std::move(out.data), status};
}

MemoryRun run_in_memory(void (*logic)(LineConsole&), std::string_view input, std::size_t output_limit) {
  MemorySource in(input);
  MemorySink out(WriteOut::buffered, output_limit);
  LineConsole con(in, out);
  int status = run_to_end(con, logic);
  return {std::move(out.data), status};
}

}  // namespace console

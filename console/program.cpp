// Program runners: terminal set-up and restore, the consoles on standard input and output, and
// the exit status.
#include "console/program.hpp"

#include <unistd.h>

#include <optional>

#include "console/exit.hpp"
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
WriteOut write_out_to(int fd) { return isatty(fd) == 1 ? WriteOut::at_once : WriteOut::buffered; }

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

}  // namespace

int run_program(const Options& options, int (*logic)(StreamConsole&)) {
  terminal::install_exit_handlers(terminal::Interrupt::by_signal);
  RestoreTerminals restore;
  bool keyboard_present = isatty(STDIN_FILENO) == 1;
  if (keyboard_present) terminal::pass_suspend_key(STDIN_FILENO);

  FdSource in(STDIN_FILENO);
  FdSink out(STDOUT_FILENO, write_out_to(STDOUT_FILENO));
  TerminalKeyboard keyboard(STDIN_FILENO);
  FdSink errors(STDERR_FILENO, WriteOut::buffered);
  StreamConsole con(in, out, keyboard_present ? &keyboard : nullptr, {&errors, options.program_name});
  return run_to_end(con, logic);
}

int run_program(const Options& options, void (*logic)(LineConsole&), Binding binding) {
  terminal::install_exit_handlers(terminal::Interrupt::exit_255);
  RestoreTerminals restore;

  int tty = binding == Binding::terminal && !options.batch ? terminal::open_controlling_terminal() : -1;
  std::optional<terminal::LineEditor> editor;
  std::optional<FdSource> plain;
  std::optional<TerminalLineSource> typed;
  std::optional<LoneLineFeedSource> widened;
  ByteSource* in;
  if (tty >= 0) {
    in = &editor.emplace(tty);
  } else if (isatty(STDIN_FILENO) == 1) {
    terminal::pass_suspend_key(STDIN_FILENO);
    in = &typed.emplace(STDIN_FILENO);
  } else {
    in = &plain.emplace(STDIN_FILENO);
    if (options.lf) in = &widened.emplace(*plain);
  }
  int out_fd = tty >= 0 ? tty : STDOUT_FILENO;
  FdSink out(out_fd, write_out_to(out_fd));

  // Line ends are a question only for input from a file or pipe, and --lf answers it.
  FdSink errors(STDERR_FILENO, WriteOut::buffered);
  const std::string warning = messages::lone_line_feed(options.program_name);
  LineEnds line_ends;
  if (plain && !options.lf) {
    line_ends.warnings = &errors;
    line_ends.warning = warning;
  }
  LineConsole con(*in, out, tty >= 0 ? ScreenClearing::clears_terminal : ScreenClearing::writes_nothing, line_ends);
  if (options.batch) con.show_output_before_waiting();
  return run_to_end(con, logic);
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

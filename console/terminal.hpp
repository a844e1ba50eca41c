// Terminal handling shared by both consoles: settings saved and put back on every way out,
// the suspend key turned into an ordinary character, single keys, and the screen line editor.
#pragma once

#include <string>

#include "console/io.hpp"

namespace console::terminal {

// How Ctrl-C (SIGINT) ends the program: by the signal itself, or by exiting with a fixed status.
enum class Interrupt { by_signal, exit_255 };

// Installs the handlers that put every remembered terminal back before the program dies of a
// signal (Ctrl-C, hang-up, termination, a fault). Call once, before changing any terminal.
void install_exit_handlers(Interrupt interrupt);

// Remembers fd's current settings, to be put back by restore_all(); at most a few terminals.
void remember(int fd);

// Puts every remembered terminal back as it was first found. Safe inside a signal handler.
void restore_all();

// Makes the terminal's suspend key (Ctrl-Z) arrive as the byte 26 instead of stopping the program.
void pass_suspend_key(int fd);

// Waits for one key on the terminal fd without echo and without Enter; gives its first byte, -1
// when the terminal gives nothing (or fd is no terminal), or -2 when the read fails, with errno
// telling why. A key that sends several bytes (an escape sequence such as an
// arrow's ESC [ A, or a UTF-8 character) is taken whole, so none of its bytes stays for a later
// read. The terminal's settings are put back before it returns.
int read_key(int fd);

// The controlling terminal, opened for reading and writing, or -1 when the program has none.
int open_controlling_terminal();

// The screen-bound line editor: keys typed on the terminal fd are echoed and gathered into a line
// of at most 126 printable characters; Backspace erases, Enter delivers the line followed by
// carriage return and line feed. Ctrl-Z and other control keys are ignored, so input never ends
// while the terminal lasts. The terminal stays in single-key mode while the editor exists.
class LineEditor : public ByteSource {
 public:
  explicit LineEditor(int fd);
  long read(unsigned char* buf, std::size_t cap) override;

  static constexpr std::size_t max_line = 126;

 private:
  bool gather_line();  // false when the terminal is gone
  void echo(const char* s, std::size_t n);

  int fd_;
  std::string ready_;  // a finished line (with its line end) not yet handed on
  std::size_t ready_pos_ = 0;
  std::string line_;  // the line being typed
  unsigned char keys_[256];
  long keys_len_ = 0, keys_pos_ = 0;
  int escape_ = 0;  // state of an escape sequence being skipped
};

}  // namespace console::terminal

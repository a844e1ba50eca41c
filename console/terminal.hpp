// Terminal handling shared by both consoles: settings saved and put back on every way out, the
// suspend key turned into an ordinary character, single keys, the controlling terminal, and the
// screen line editor. The settings and keys are the system's own, in terminal_posix.cpp (termios)
// and terminal_windows.cpp (the console's modes and input events); the editor's rules, in
// terminal.cpp, are the same everywhere.
#pragma once

#include <string>

#include "console/io.hpp"

namespace console::terminal {

// Remembers fd's current settings (a console's modes on Windows), to be put back by restore_all();
// at most a few terminals. On POSIX systems it first waits until the program is in the terminal's
// foreground, stopping by SIGTTIN while it is in the background as a read of the terminal would,
// so that the settings remembered are those the shell gives a job in the foreground, not its line
// editor's; every change the program makes to a terminal's settings waits so too.
void remember(int fd);

// Puts every remembered terminal back as it was first found, for the program's end: one of which
// the program is in the background is the shell's, and is left alone. It never stops the program.
// Safe inside a signal handler and on Windows' console control thread.
void restore_all();

// Job control, safe inside a signal handler (console/interrupt.hpp calls them). Before the program
// stops: puts every remembered terminal back as it was first found, so that the shell takes it in
// its own settings. When the program continues after any stop: gives each the settings the program
// gave it last, unless restore_all has put it back for the end. Either touches only a terminal of
// which the program is in the foreground (its process group is the terminal's); while it is in the
// background the terminal is the shell's or another job's. A Windows console has no job control:
// both do nothing there.
void restore_for_stop();
void resume_after_stop();

// Makes the terminal's suspend key (Ctrl-Z) arrive as the byte 26 instead of stopping the program.
// A Windows console has no suspend key: it gives Ctrl-Z as a character already.
void pass_suspend_key(int fd);

// Whether a line typed at a terminal in line mode reaches the program ending in a line feed alone,
// as on POSIX systems; a Windows console ends it in carriage return and line feed itself.
bool typed_lines_end_in_line_feed();

// Waits for one key on the terminal fd without echo and without Enter; gives its first byte, -1
// when the terminal gives nothing (or fd is no terminal), or -2 when the read fails, with errno
// telling why. A key that sends several bytes (an escape sequence such as an arrow's ESC [ A, or a
// UTF-8 character) is taken whole, so none of its bytes stays for a later read; on Windows, where a
// key is one input event, a key without a character (an arrow, a function key) gives 0, or 224 for
// the keys of the extended keyboard, as the C runtime's _getch counts them. The terminal's
// settings are put back before it returns. A terminal left non-blocking is waited on as one that
// blocks.
int read_key(int fd);

// The controlling terminal's keys, open for reading, and its screen, open for writing; on POSIX
// systems both are one descriptor of /dev/tty, on Windows the console's input and screen buffer
// (CONIN$, CONOUT$), whatever the standard streams lead to. Both are -1 when the program has none.
struct Terminal {
  int keys = -1;
  int screen = -1;
};
Terminal open_controlling_terminal();

// The width of the terminal's screen in columns, or 0 when the system does not tell it.
int screen_columns(const Terminal& terminal);

// The screen-bound line editor: keys typed on the terminal are echoed on its screen and gathered
// into a line of at most 126 printable characters; Backspace erases, Enter delivers the line
// followed by carriage return and line feed. Ctrl-Z and other control keys are ignored, so input
// never ends while the terminal lasts. The terminal stays in single-key mode while the editor
// exists.
//
// The screen shows the line as it is kept, also where it wraps at the screen's right edge: the
// editor follows the cursor's column through everything written to the screen (its own echo, and
// the program's output that shown() is told of), and a character echoed into the last column is
// followed by a blank and a carriage return, which leave the cursor at the start of the next row
// on every terminal, whether it wraps at once or only at the next character. Backspace at the
// start of a row goes up to the last column of the row before and erases it there.
class LineEditor : public ByteSource {
 public:
  explicit LineEditor(Terminal terminal);
  long read(unsigned char* buf, std::size_t cap) override;

  // The program's own output, as it goes to the screen.
  void shown(const unsigned char* data, std::size_t n);

  static constexpr std::size_t max_line = 126;

 private:
  bool gather_line();  // false when the terminal is gone
  // Waits for keys and stores what they send in keys_: on POSIX systems the terminal's bytes,
  // escape sequences included; on Windows each key's character (Enter 13, Backspace 8), keys
  // without a character of their own left out. The count, or 0 or less when the terminal is gone.
  long read_keys();
  void echo(const char* s, std::size_t n);  // writes to the screen, following the cursor's column
  void put_character(unsigned char k);
  void erase_character();

  Terminal terminal_;
  std::string ready_;  // a finished line (with its line end) not yet handed on
  std::size_t ready_pos_ = 0;
  std::string line_;  // the line being typed
  unsigned char keys_[256];
  long keys_len_ = 0, keys_pos_ = 0;
  int escape_ = 0;  // state of an escape sequence being skipped
  // The cursor's column on the screen, 0 for the first; the screen's width when the last write
  // filled the row to its end, so that the next character goes to the start of the next row.
  std::size_t column_ = 0;
  std::size_t width_ = 0;  // the screen's width as last asked, 0 when unknown
  bool width_asked_ = false;
  int shown_escape_ = 0;          // state of an escape sequence in what was written
  std::size_t shown_number_ = 0;  // the parameter of that sequence being read
  bool shown_second_ = false;     // whether a second parameter has begun (a column after a row)
};

// The screen as the program writes to it: each write goes to sink and is shown() to the editor.
class ScreenSink : public ByteSink {
 public:
  ScreenSink(ByteSink& sink, LineEditor& editor) : sink_(sink), editor_(editor) {}
  bool write(const unsigned char* data, std::size_t n) override {
    editor_.shown(data, n);
    return sink_.write(data, n);
  }
  bool writes_at_once() const override { return sink_.writes_at_once(); }

 private:
  ByteSink& sink_;
  LineEditor& editor_;
};

}  // namespace console::terminal

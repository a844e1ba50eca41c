// Terminals on POSIX systems: termios settings, their signal-safe restore, single keys, /dev/tty,
// and the line editor's single-key mode.
#include "console/terminal.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace console::terminal {

namespace {

// A terminal as the program found it, and the settings the program gave it last, which it gets
// back when the program continues after a stop. The latter are kept twice over: a signal handler
// reads the copy that `current` names, while the other is being written.
struct Saved {
  int fd;
  termios found;
  termios given[2];
  volatile sig_atomic_t current;
};

constexpr int max_saved = 4;
Saved saved[max_saved];
volatile sig_atomic_t saved_count = 0;
// Set once the terminals are put back for the program's end: a later continue leaves them alone.
volatile sig_atomic_t put_back_for_end = 0;

// The entries a signal handler may look at.
int saved_so_far() {
  const int count = saved_count;
  std::atomic_signal_fence(std::memory_order_acquire);
  return count;
}

// Whether the program is in the foreground of the terminal fd: its process group is the
// terminal's, so that the terminal is its to set.
bool in_foreground(int fd) { return tcgetpgrp(fd) == getpgrp(); }

bool apply(int fd, const termios& t) {
  while (tcsetattr(fd, TCSANOW, &t) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Gives the terminal fd settings t, and keeps them as the program's own for a remembered terminal.
bool set(int fd, const termios& t) {
  for (int i = 0; i < saved_count; ++i) {
    if (saved[i].fd != fd) continue;
    const int next = 1 - saved[i].current;
    saved[i].given[next] = t;
    std::atomic_signal_fence(std::memory_order_release);
    saved[i].current = next;
    break;
  }
  return apply(fd, t);
}

}  // namespace

void remember(int fd) {
  for (int i = 0; i < saved_count; ++i)
    if (saved[i].fd == fd) return;
  if (saved_count == max_saved) return;
  termios t;
  if (tcgetattr(fd, &t) < 0) return;
  saved[saved_count].fd = fd;
  saved[saved_count].found = t;
  saved[saved_count].given[0] = t;
  saved[saved_count].current = 0;
  // A signal handler that sees the new count must also see the whole entry: keep the compiler
  // from moving the entry's stores after the count's.
  std::atomic_signal_fence(std::memory_order_release);
  saved_count = saved_count + 1;
}

void restore_all() {
  put_back_for_end = 1;
  for (int i = saved_so_far() - 1; i >= 0; --i) tcsetattr(saved[i].fd, TCSANOW, &saved[i].found);
}

void restore_for_stop() {
  for (int i = saved_so_far() - 1; i >= 0; --i)
    if (in_foreground(saved[i].fd)) tcsetattr(saved[i].fd, TCSANOW, &saved[i].found);
}

void resume_after_stop() {
  if (put_back_for_end != 0) return;
  const int count = saved_so_far();
  for (int i = 0; i < count; ++i) {
    if (!in_foreground(saved[i].fd)) continue;
    const int current = saved[i].current;
    std::atomic_signal_fence(std::memory_order_acquire);
    tcsetattr(saved[i].fd, TCSANOW, &saved[i].given[current]);
  }
}

void pass_suspend_key(int fd) {
  termios t;
  if (tcgetattr(fd, &t) < 0) return;
  remember(fd);
  t.c_cc[VSUSP] = _POSIX_VDISABLE;
  set(fd, t);
}

namespace {

constexpr int no_byte = -1, read_failed = -2;

// One byte from fd; no_byte when none comes within the terminal's read timeout or the terminal
// has gone, read_failed when the read fails.
int read_byte(int fd) {
  unsigned char c = 0;
  ssize_t n;
  do {
    n = ::read(fd, &c, 1);
  } while (n < 0 && errno == EINTR);
  return n == 1 ? c : n == 0 ? no_byte : read_failed;
}

// How many bytes follow the first byte of a UTF-8 character; 0 for any other byte.
int utf8_continuations(int first) {
  if (first >= 0xC2 && first <= 0xDF) return 1;
  if (first >= 0xE0 && first <= 0xEF) return 2;
  if (first >= 0xF0 && first <= 0xF4) return 3;
  return 0;
}

// Takes the rest of the key whose first byte was first: the bytes of an escape sequence (ESC [ ...
// final, ESC O x, or ESC and one character, as Alt sends it) or of a UTF-8 character. Each byte
// must come within a tenth of a second of the one before it, as the bytes of one key do; a lone
// ESC ends when nothing follows. The terminal is in single-key mode without echo.
void drain_key(int fd, termios raw, int first) {
  int continuations = utf8_continuations(first);
  if (first != 27 && continuations == 0) return;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 1;
  set(fd, raw);
  if (continuations > 0) {
    for (int i = 0; i < continuations; ++i) {
      int c = read_byte(fd);
      if (c < 0x80 || c > 0xBF) return;  // none came, or no continuation byte: the character ends
    }
    return;
  }
  int introducer = read_byte(fd);
  if (introducer == 'O') {
    read_byte(fd);  // ESC O and one final byte: keypad and function keys
  } else if (introducer == '[') {
    // Parameters and intermediates (0x20 to 0x3F) up to the final byte (0x40 to 0x7E); a sequence
    // longer than any key sends ends here all the same.
    constexpr int longest = 32;
    for (int i = 0; i < longest; ++i) {
      int c = read_byte(fd);
      if (c < 0x20 || c > 0x3F) return;
    }
  }
}

}  // namespace

int read_key(int fd) {
  termios before;
  if (tcgetattr(fd, &before) < 0) return -1;
  remember(fd);
  termios raw = before;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  set(fd, raw);
  int key = read_byte(fd);
  const int read_error = errno;
  if (key >= 0) drain_key(fd, raw, key);
  set(fd, before);
  errno = read_error;  // for a failed read, the reason of its failure
  return key;
}

bool typed_lines_end_in_line_feed() { return true; }

Terminal open_controlling_terminal() {
  int fd;
  do {
    fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0 && !isatty(fd)) {
    close(fd);
    return {};
  }
  return {fd, fd};
}

LineEditor::LineEditor(Terminal terminal) : terminal_(terminal) {
  const int fd = terminal.keys;
  termios t;
  if (tcgetattr(fd, &t) < 0) return;
  remember(fd);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  t.c_cc[VSUSP] = _POSIX_VDISABLE;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  set(fd, t);
}

long LineEditor::read_keys() {
  long n;
  do {
    n = ::read(terminal_.keys, keys_, sizeof keys_);
  } while (n < 0 && errno == EINTR);
  return n;
}

int screen_columns(const Terminal& terminal) {
  winsize size{};
  if (terminal.screen < 0 || ioctl(terminal.screen, TIOCGWINSZ, &size) < 0) return 0;
  return size.ws_col;
}

}  // namespace console::terminal

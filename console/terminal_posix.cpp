// Terminals on POSIX systems: termios settings, their signal-safe restore, single keys, /dev/tty,
// and the line editor's single-key mode.
#include "console/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "console/utf8.hpp"

namespace console::terminal {

namespace {

// A terminal as the program found it in its foreground, and the settings the program gave it last,
// which it gets back when the program continues after a stop (and which the key wait starts from). The latter are kept
// twice over: a signal handler reads the copy that `current` names, while the other is being written.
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

// Whether the program is in the background of the terminal fd: fd is its controlling terminal,
// and the terminal's foreground is another process group's (the shell's or another job's). A
// terminal that is not the controlling one has no job control: it is never the background.
bool in_background(int fd) {
  const pid_t foreground = tcgetpgrp(fd);
  return foreground >= 0 && foreground != getpgrp();
}

// How often the program has been continued after a stop (resume_after_stop counts).
std::atomic<unsigned> continues{0};

// Waits until the program is in the foreground of the terminal fd, before it touches the
// terminal's settings: in the background it stops by SIGTTIN, as a read of the terminal stops a
// job there, and tries again each time it is continued. When that stop does not happen (the signal
// ignored or blocked, or the program's process group orphaned, whose stops the system drops), it
// waits no more; what it does at the terminal then fails as the system fails it.
void wait_for_foreground(int fd) {
  while (in_background(fd)) {
    const unsigned before = continues.load();
    kill(0, SIGTTIN);  // the whole process group, as the terminal stops it
    if (continues.load() == before) return;
  }
}

// Runs `put` with SIGTTOU blocked, so that a terminal set from the background (if the shell takes
// the terminal meanwhile) is set without stopping the program.
template <typename Put>
void without_output_stop(Put put) {
  sigset_t output_stop, before;
  sigemptyset(&output_stop);
  sigaddset(&output_stop, SIGTTOU);
  sigprocmask(SIG_BLOCK, &output_stop, &before);
  put();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool apply(int fd, const termios& t) {
  while (tcsetattr(fd, TCSANOW, &t) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// The entry of the remembered terminal fd, or none.
Saved* entry_of(int fd) {
  for (int i = 0; i < saved_count; ++i)
    if (saved[i].fd == fd) return &saved[i];
  return nullptr;
}

// Gives the terminal fd settings t once the program is in its foreground, and keeps them as the
// program's own for a remembered terminal.
bool set(int fd, const termios& t) {
  wait_for_foreground(fd);
  if (Saved* e = entry_of(fd)) {
    const int next = 1 - e->current;
    e->given[next] = t;
    std::atomic_signal_fence(std::memory_order_release);
    e->current = next;
  }
  return apply(fd, t);
}

// The settings the program gave the terminal fd last, those it found if it gave none; for a
// terminal not remembered, those it has now. False when fd is no terminal.
bool own_settings(int fd, termios& t) {
  if (const Saved* e = entry_of(fd)) {
    t = e->given[e->current];
    return true;
  }
  return tcgetattr(fd, &t) == 0;
}

}  // namespace

void remember(int fd) {
  if (entry_of(fd) != nullptr || saved_count == max_saved) return;
  // The settings to put back are the ones the shell gives the terminal to the program in: taken in
  // the foreground, not while a shell's line editor has the terminal in its own.
  wait_for_foreground(fd);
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
  without_output_stop([] {
    for (int i = saved_so_far() - 1; i >= 0; --i)
      if (!in_background(saved[i].fd)) tcsetattr(saved[i].fd, TCSANOW, &saved[i].found);
  });
}

void restore_for_stop() {
  without_output_stop([] {
    for (int i = saved_so_far() - 1; i >= 0; --i)
      if (!in_background(saved[i].fd)) tcsetattr(saved[i].fd, TCSANOW, &saved[i].found);
  });
}

void resume_after_stop() {
  continues.fetch_add(1);
  if (put_back_for_end != 0) return;
  without_output_stop([] {
    const int count = saved_so_far();
    for (int i = 0; i < count; ++i) {
      if (in_background(saved[i].fd)) continue;
      const int current = saved[i].current;
      std::atomic_signal_fence(std::memory_order_acquire);
      tcsetattr(saved[i].fd, TCSANOW, &saved[i].given[current]);
    }
  });
}

void pass_suspend_key(int fd) {
  remember(fd);
  termios t;
  if (!own_settings(fd, t)) return;
  t.c_cc[VSUSP] = _POSIX_VDISABLE;
  set(fd, t);
}

namespace {

constexpr int no_byte = -1, read_failed = -2;

// How long a read waits for its byte: until one comes, or a tenth of a second, as the bytes of one
// key follow one another.
enum class Wait { for_key, for_rest_of_key };

// Waits until the terminal fd has a byte to read; false when none came in the time given.
bool byte_ready(int fd, Wait wait) {
  for (;;) {
    int r;
    if (fd < FD_SETSIZE) {
      fd_set ready;
      FD_ZERO(&ready);
      FD_SET(fd, &ready);
      timeval tenth{0, 100000};
      r = select(fd + 1, &ready, nullptr, nullptr, wait == Wait::for_key ? nullptr : &tenth);
    } else {
      pollfd p{fd, POLLIN, 0};
      r = poll(&p, 1, wait == Wait::for_key ? -1 : 100);
    }
    if (r < 0 && errno == EINTR) continue;
    return r != 0;  // a failure is left to the read to report
  }
}

// One byte from fd; no_byte when none comes in the time given (a blocking terminal's read timeout
// says so, a non-blocking one is waited on with the same time) or the terminal has gone,
// read_failed when the read fails.
int read_byte(int fd, Wait wait) {
  for (;;) {
    unsigned char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return c;
    if (n == 0) return no_byte;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return read_failed;
    if (!byte_ready(fd, wait)) return no_byte;
  }
}

// Takes the rest of the key whose first byte was first: the bytes of an escape sequence (ESC [ ...
// final, ESC O x, or ESC and one character, as Alt sends it) or of a UTF-8 character. Each byte
// must come within a tenth of a second of the one before it, as the bytes of one key do; a lone
// ESC ends when nothing follows. The terminal is in single-key mode without echo.
void drain_key(int fd, termios raw, int first) {
  const std::size_t continuations = utf8::continuations_after(static_cast<unsigned char>(first));
  if (first != 27 && continuations == 0) return;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 1;
  set(fd, raw);
  if (continuations > 0) {
    for (std::size_t i = 0; i < continuations; ++i) {
      int c = read_byte(fd, Wait::for_rest_of_key);
      if (c < 0x80 || c > 0xBF) return;  // none came, or no continuation byte: the character ends
    }
    return;
  }
  int introducer = read_byte(fd, Wait::for_rest_of_key);
  if (introducer == 'O') {
    read_byte(fd, Wait::for_rest_of_key);  // ESC O and one final byte: keypad and function keys
  } else if (introducer == '[') {
    // Parameters and intermediates (0x20 to 0x3F) up to the final byte (0x40 to 0x7E); a sequence
    // longer than any key sends ends here all the same.
    constexpr int longest = 32;
    for (int i = 0; i < longest; ++i) {
      int c = read_byte(fd, Wait::for_rest_of_key);
      if (c < 0x20 || c > 0x3F) return;
    }
  }
}

}  // namespace

int read_key(int fd) {
  remember(fd);
  // The key's mode is made from the program's own settings, never from whatever the terminal has
  // while the program is in the background, and those are given back after it.
  termios before;
  if (!own_settings(fd, before)) return -1;
  termios raw = before;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  set(fd, raw);
  int key = read_byte(fd, Wait::for_key);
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
  remember(fd);
  termios t;
  if (!own_settings(fd, t)) return;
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

// Terminal settings, signal-safe restore, single keys and the screen line editor.
#include "console/terminal.hpp"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace console::terminal {

namespace {

struct Saved {
  int fd;
  termios settings;
};

constexpr int max_saved = 4;
Saved saved[max_saved];
volatile sig_atomic_t saved_count = 0;
Interrupt interrupt_mode = Interrupt::by_signal;

void on_fatal_signal(int sig) {
  restore_all();
  if (sig == SIGINT && interrupt_mode == Interrupt::exit_255) _exit(255);
  // The handler was reset to the default on entry; the signal raised here is delivered when the
  // handler returns and ends the program as it would have without us.
  raise(sig);
}

bool set(int fd, const termios& t) {
  while (tcsetattr(fd, TCSANOW, &t) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

void install_exit_handlers(Interrupt interrupt) {
  interrupt_mode = interrupt;
  struct sigaction sa {};
  sa.sa_handler = on_fatal_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE}) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // keep what the caller chose to ignore
    sigaction(sig, &sa, nullptr);
  }
}

void remember(int fd) {
  for (int i = 0; i < saved_count; ++i)
    if (saved[i].fd == fd) return;
  if (saved_count == max_saved) return;
  termios t;
  if (tcgetattr(fd, &t) < 0) return;
  saved[saved_count] = Saved{fd, t};
  // A signal handler that sees the new count must also see the whole entry: keep the compiler
  // from moving the entry's stores after the count's.
  std::atomic_signal_fence(std::memory_order_release);
  saved_count = saved_count + 1;
}

void restore_all() {
  int count = saved_count;
  std::atomic_signal_fence(std::memory_order_acquire);
  for (int i = count - 1; i >= 0; --i) tcsetattr(saved[i].fd, TCSANOW, &saved[i].settings);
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

int open_controlling_terminal() {
  int fd;
  do {
    fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0 && !isatty(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

LineEditor::LineEditor(int fd) : fd_(fd) {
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

void LineEditor::echo(const char* s, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd_, s, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

bool LineEditor::gather_line() {
  for (;;) {
    if (keys_pos_ == keys_len_) {
      long n;
      do {
        n = ::read(fd_, keys_, sizeof keys_);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) return false;
      keys_len_ = n;
      keys_pos_ = 0;
    }
    unsigned char k = keys_[keys_pos_++];
    if (escape_ == 1) {  // after ESC: a CSI or SS3 introducer, or a lone ESC
      escape_ = (k == '[' || k == 'O') ? 2 : 0;
      continue;
    }
    if (escape_ == 2) {  // parameters until the final byte of the sequence
      if (k >= 0x40 && k <= 0x7E) escape_ = 0;
      continue;
    }
    if (k == 27) {
      escape_ = 1;
    } else if (k == '\r' || k == '\n') {
      echo("\r\n", 2);
      ready_ = line_ + "\r\n";
      ready_pos_ = 0;
      line_.clear();
      return true;
    } else if (k == 8 || k == 127) {
      if (!line_.empty()) {
        line_.pop_back();
        echo("\b \b", 3);
      }
    } else if (k >= 32 && k < 127 && line_.size() < max_line) {
      line_.push_back(static_cast<char>(k));
      echo(reinterpret_cast<const char*>(&k), 1);
    }
  }
}

long LineEditor::read(unsigned char* buf, std::size_t cap) {
  if (ready_pos_ == ready_.size() && !gather_line()) return 0;
  std::size_t n = std::min(cap, ready_.size() - ready_pos_);
  std::memcpy(buf, ready_.data() + ready_pos_, n);
  ready_pos_ += n;
  return static_cast<long>(n);
}

}  // namespace console::terminal

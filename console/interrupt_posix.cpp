// Ending on a signal on POSIX systems: the terminals put back, then the signal's own end; and
// stopping and continuing under job control, the terminals put back before the stop and set again
// after it.
#include "console/interrupt.hpp"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "console/terminal.hpp"

namespace console::interrupt {

namespace {

CtrlC ctrl_c_mode = CtrlC::as_system_does;

// The closing message, read by the handlers: the size is cleared before the text changes and set
// after it, so that a handler sees either none or the whole of one.
std::atomic<const char*> closing_text{nullptr};
std::atomic<std::size_t> closing_size{0};

// Writes the closing message on standard error on the way out of the program. A reader that has
// gone must not end the program by the pipe signal in place of the signal that ends it here: the
// pipe signal is ignored from now on, unless it is that signal.
void write_closing_message(int sig) {
  std::size_t left = closing_size.load();
  const char* text = closing_text.load();
  if (left == 0 || text == nullptr) return;
  if (sig != SIGPIPE) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
  }
  while (left > 0) {
    const ssize_t w = write(STDERR_FILENO, text, left);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    text += w;
    left -= static_cast<std::size_t>(w);
  }
}

void on_fatal_signal(int sig) {
  terminal::restore_all();
  write_closing_message(sig);
  if (sig == SIGINT && ctrl_c_mode == CtrlC::exit_255) _exit(255);
  // The handler was reset to the default on entry; the signal raised here is delivered when the
  // handler returns and ends the program as it would have without us.
  raise(sig);
}

void on_stop(int) {
  const int saved_errno = errno;
  terminal::restore_for_stop();
  // The stop itself: SIGTSTP raised again under its default action, which stops the program once
  // the signal is unblocked (it is blocked while its handler runs). The program goes on from there
  // when it is continued, after the handler for SIGCONT has run; then this handler is put back.
  struct sigaction stop_default {
  }, ours{};
  stop_default.sa_handler = SIG_DFL;
  sigemptyset(&stop_default.sa_mask);
  sigaction(SIGTSTP, &stop_default, &ours);
  raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  terminal::resume_after_stop();
  errno = saved_errno;
}

}  // namespace

void install_exit_handlers(CtrlC ctrl_c) {
  ctrl_c_mode = ctrl_c;
  struct sigaction sa {};
  sa.sa_handler = on_fatal_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = static_cast<int>(SA_RESETHAND);  // the flag's bits: glibc spells it as an unsigned
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE}) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // keep what the caller chose to ignore
    sigaction(sig, &sa, nullptr);
  }
}

void install_stop_handlers() {
  // A read or write that a stop interrupts goes on where it was, once the program continues.
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  struct Handler {
    int sig;
    void (*handler)(int);
  };
  for (const Handler& h : {Handler{SIGTSTP, on_stop}, Handler{SIGCONT, on_continue}}) {
    struct sigaction old {};
    sigaction(h.sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // keep what the caller chose to ignore
    sa.sa_handler = h.handler;
    sigaction(h.sig, &sa, nullptr);
  }
}

void set_closing_message(std::string_view message) {
  closing_size.store(0);
  closing_text.store(message.data());
  closing_size.store(message.size());
}

}  // namespace console::interrupt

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

// The handler for every signal whose own action ends a program (install_exit_handlers).
struct sigaction ending_action {};

void on_fatal_signal(int sig) {
  terminal::restore_all();
  write_closing_message(sig);
  if (sig == SIGINT && ctrl_c_mode == CtrlC::exit_255) _exit(255);
  // The handler was reset to the default on entry; the signal raised here is delivered when the
  // handler returns and ends the program as it would have without us.
  raise(sig);
}

// A stop: by SIGTSTP (kill -TSTP), or by SIGTTIN or SIGTTOU, as the system stops a job in the
// background that reads its terminal or sets it (console/terminal.hpp waits so). The terminals go
// back to the shell's settings, then the program stops as the signal's own action stops it.
void on_stop(int sig) {
  const int saved_errno = errno;
  terminal::restore_for_stop();
  // The stop itself: the signal raised again under its default action, which stops the program
  // once the signal is unblocked (it is blocked while its handler runs). The program goes on from
  // there when it is continued, after the handler for SIGCONT has run; then this handler is put
  // back.
  struct sigaction stop_default {
  }, ours{};
  stop_default.sa_handler = SIG_DFL;
  sigemptyset(&stop_default.sa_mask);
  sigaction(sig, &stop_default, &ours);
  raise(sig);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, sig);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  sigaction(sig, &ours, nullptr);
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  terminal::resume_after_stop();
  errno = saved_errno;
}

// Ends the program on sig by on_fatal_signal, unless the program's starter ignores sig.
void end_on(int sig) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;  // keep what the caller chose to ignore
  sigaction(sig, &ending_action, nullptr);
}

}  // namespace

void install_exit_handlers(CtrlC ctrl_c) {
  ctrl_c_mode = ctrl_c;
  ending_action.sa_handler = on_fatal_signal;
  // A stop waits until the program has ended.
  sigemptyset(&ending_action.sa_mask);
  for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) sigaddset(&ending_action.sa_mask, sig);
  ending_action.sa_flags = static_cast<int>(SA_RESETHAND);  // a flag bit, whatever its type
  // Every signal whose own action ends a program: those of every system, then those of Linux
  // (some of the same names are ignored by default elsewhere), then the real-time signals.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE, SIGALRM, SIGUSR1,
                  SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP})
    end_on(sig);
#if defined(__linux__)
  for (int sig : {SIGIO, SIGPWR, SIGSTKFLT}) end_on(sig);
#endif
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) end_on(sig);
#endif
}

void install_stop_handlers() {
  // A read or write that a stop interrupts goes on where it was, once the program continues. The
  // stops wait for one another.
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) sigaddset(&sa.sa_mask, sig);
  sa.sa_flags = SA_RESTART;
  struct Handler {
    int sig;
    void (*handler)(int);
  };
  for (const Handler& h : {Handler{SIGTSTP, on_stop}, Handler{SIGTTIN, on_stop}, Handler{SIGTTOU, on_stop},
                           Handler{SIGCONT, on_continue}}) {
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

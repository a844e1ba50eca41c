// Ending on a signal on POSIX systems: the terminals put back, then the signal's own end.
#include "console/interrupt.hpp"

#include <signal.h>
#include <unistd.h>

#include "console/terminal.hpp"

namespace console::interrupt {

namespace {

CtrlC ctrl_c_mode = CtrlC::as_system_does;

void on_fatal_signal(int sig) {
  terminal::restore_all();
  if (sig == SIGINT && ctrl_c_mode == CtrlC::exit_255) _exit(255);
  // The handler was reset to the default on entry; the signal raised here is delivered when the
  // handler returns and ends the program as it would have without us.
  raise(sig);
}

}  // namespace

void install_exit_handlers(CtrlC ctrl_c) {
  ctrl_c_mode = ctrl_c;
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

}  // namespace console::interrupt

// Ending from outside on Windows: the console's control events (Ctrl-C, Ctrl-Break, the console
// closed), unhandled faults and abort, each with the consoles put back first.
#include "console/interrupt.hpp"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstddef>

#include "console/terminal.hpp"

namespace console::interrupt {

namespace {

std::atomic<CtrlC> ctrl_c_mode{CtrlC::as_system_does};

// The closing message: the size is cleared before the text changes and set after it, so that the
// control thread sees either none or the whole of one.
std::atomic<const char*> closing_text{nullptr};
std::atomic<std::size_t> closing_size{0};

// Written straight to standard error's handle, past the C runtime, whose locks the main thread
// may hold; a write that fails is let go.
void write_closing_message() {
  std::size_t left = closing_size.load();
  const char* text = closing_text.load();
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (left == 0 || text == nullptr || error == nullptr || error == INVALID_HANDLE_VALUE) return;
  while (left > 0) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(left, 1 << 16));
    if (WriteFile(error, text, piece, &written, nullptr) == 0 || written == 0) return;
    text += written;
    left -= written;
  }
}

// Ends the program at once, as _exit does on POSIX systems: nothing pending is written out, and
// nothing of the C runtime is shut down, whose locks the main thread may hold.
[[noreturn]] void end_now(UINT status) {
  TerminateProcess(GetCurrentProcess(), status);
  for (;;) Sleep(INFINITE);  // termination is under way
}

// Runs on a thread the console starts for the event. Ctrl-C and Ctrl-Break end the program as
// Windows' own handler ends a console program, with STATUS_CONTROL_C_EXIT (Ctrl-C in the line
// style with 255); the console's closing, logoff and shutdown are left to the system.
BOOL WINAPI on_console_control(DWORD event) {
  terminal::restore_all();
  write_closing_message();
  if (event == CTRL_C_EVENT && ctrl_c_mode.load() == CtrlC::exit_255) end_now(255);
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) end_now(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  return FALSE;
}

LONG WINAPI on_unhandled_fault(EXCEPTION_POINTERS*) {
  terminal::restore_all();
  write_closing_message();
  return EXCEPTION_CONTINUE_SEARCH;
}

// The C runtime's abort ends the program when this returns.
void on_abort(int) {
  terminal::restore_all();
  write_closing_message();
}

}  // namespace

// Ctrl-C that the program's starter chose to ignore never reaches the handler.
void install_exit_handlers(CtrlC ctrl_c) {
  ctrl_c_mode.store(ctrl_c);
  SetConsoleCtrlHandler(on_console_control, TRUE);
  SetUnhandledExceptionFilter(on_unhandled_fault);
  std::signal(SIGABRT, on_abort);
}

// A console program is never stopped by its shell: there is no job control to follow.
void install_stop_handlers() {}

void set_closing_message(std::string_view message) {
  closing_size.store(0);
  closing_text.store(message.data());
  closing_size.store(message.size());
}

}  // namespace console::interrupt

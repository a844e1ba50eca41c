// How the program ends on Ctrl-C and on the other ways a system ends a program from outside: every
// remembered terminal (console/terminal.hpp) is put back first. One source per system family:
// interrupt_posix.cpp (signals), interrupt_windows.cpp (console control and unhandled faults).
#pragma once

namespace console::interrupt {

// How Ctrl-C ends the program: as the system ends any program on it (by SIGINT on POSIX systems,
// with STATUS_CONTROL_C_EXIT on Windows), or by exiting with the status 255.
enum class CtrlC { as_system_does, exit_255 };

// Installs the handlers that put every remembered terminal back before the program ends from
// outside: Ctrl-C, hang-up or the console's closing, termination, a fault. Call once, before
// changing any terminal. What the program's starter chose to ignore stays ignored.
void install_exit_handlers(CtrlC ctrl_c);

}  // namespace console::interrupt

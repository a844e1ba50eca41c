// How the program ends on Ctrl-C and on the other ways a system ends a program from outside: every
// remembered terminal (console/terminal.hpp) is put back first. On POSIX systems also how it stops
// and continues under a shell's job control. One source per system family: interrupt_posix.cpp
// (signals), interrupt_windows.cpp (console control and unhandled faults).
#pragma once

#include <string_view>

namespace console::interrupt {

// How Ctrl-C ends the program: as the system ends any program on it (by SIGINT on POSIX systems,
// with STATUS_CONTROL_C_EXIT on Windows), or by exiting with the status 255.
enum class CtrlC { as_system_does, exit_255 };

// Installs the handlers that put every remembered terminal back before the program ends from
// outside: Ctrl-C, hang-up or the console's closing, termination, a fault, and on POSIX systems
// every other signal whose own action ends a program. Call once, before changing any terminal.
// What the program's starter chose to ignore stays ignored.
void install_exit_handlers(CtrlC ctrl_c);

// Installs the job-control handlers: a stop that can be caught (SIGTSTP, as kill -TSTP sends it,
// and SIGTTIN and SIGTTOU, as the system sends them to a job in the background that reads or sets
// its terminal) puts the terminals back in the shell's settings (terminal::restore_for_stop) and
// then stops the program as that stop's own action would; continuing (SIGCONT, after any stop, kill -STOP's too)
// gives them the program's settings again (terminal::resume_after_stop). Both touch a terminal only
// while the program is in its foreground. Call once, before changing any terminal; a stop that the
// starter chose to ignore stays ignored. Windows has no job control: there it installs nothing.
void install_stop_handlers();

// The line that standard error gets after the terminals are put back when the program ends from
// outside (as above); the program's runner writes it itself at every other end. The text must last
// as long as the program; an empty one, as at the start, is none.
void set_closing_message(std::string_view message);

}  // namespace console::interrupt

// Ending from outside on the web: there are no signals. Ctrl-C reaches the program only at the
// page's terminal, whose engine ends the run itself: it puts the terminal's settings back, writes
// the closing message on standard error and gives the status that the consoles give at a terminal
// (that of SIGINT, as a shell shows it, or 255). The program tells it which, and the message.
// A stop from outside (job control) does not exist.
#include "console/interrupt.hpp"

#include <cstddef>

extern "C" {
void console_web_ctrl_c(int exit_255);
void console_web_closing_message(const char* text, std::size_t size);
}

namespace console::interrupt {

void install_exit_handlers(CtrlC ctrl_c) { console_web_ctrl_c(ctrl_c == CtrlC::exit_255 ? 1 : 0); }

void install_stop_handlers() {}

void set_closing_message(std::string_view message) { console_web_closing_message(message.data(), message.size()); }

}  // namespace console::interrupt

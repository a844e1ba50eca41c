// Fuzzes morse-text on arbitrary input.
#include "fuzz/fuzz_program.hpp"

void morse_text(console::LineConsole& con);

FUZZ_PROGRAM(morse_text)

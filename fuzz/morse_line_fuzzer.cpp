// Fuzzes morse-line on arbitrary input.
#include "fuzz/fuzz_program.hpp"

int morse_line(console::StreamConsole& con);

FUZZ_PROGRAM(morse_line)

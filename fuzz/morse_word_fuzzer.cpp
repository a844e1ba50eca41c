// Fuzzes morse-word on arbitrary input.
#include "fuzz/fuzz_program.hpp"

int morse_word(console::StreamConsole& con);

FUZZ_PROGRAM(morse_word)

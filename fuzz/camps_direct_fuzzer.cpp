// Fuzzes camps-direct on arbitrary input.
#include "fuzz/fuzz_program.hpp"

void camps_direct(console::LineConsole& con);

FUZZ_PROGRAM(camps_direct)

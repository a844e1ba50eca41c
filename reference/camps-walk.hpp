// camps-walk as its loops read: a relation table of 105 agents, and a recursive walk that tries
// every agent as the next step. The baseline of camps-walk's benchmark and differential fuzzer.
#pragma once

#include "console/line_console.hpp"

void camps_walk_reference(console::LineConsole& con);

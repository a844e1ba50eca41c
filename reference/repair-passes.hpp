// repair-passes as plain scans, for comparison with the program.
#pragma once

#include "console/line_console.hpp"

void repair_passes_reference(console::LineConsole& con);

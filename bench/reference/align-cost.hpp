// The plain transliteration of align-cost's loops: the whole alignment table, filled cell by cell.
#pragma once

#include "console/line_console.hpp"

void align_cost_reference(console::LineConsole& con);

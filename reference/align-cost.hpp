// align-cost's reference: its loops written out plainly, the whole alignment table filled cell by cell.
#pragma once

#include "console/line_console.hpp"

void align_cost_reference(console::LineConsole& con);

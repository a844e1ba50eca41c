// fest-scan's reference: the scan written out plainly, every target trying every site over every town.
#pragma once

#include "console/line_console.hpp"

void fest_scan_reference(console::LineConsole& con);

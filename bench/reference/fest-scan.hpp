// fest-scan's plain transliteration: every target tries every site over every town.
#pragma once

#include "console/line_console.hpp"

void fest_scan_reference(console::LineConsole& con);

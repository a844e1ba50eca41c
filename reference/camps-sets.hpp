// camps-sets as plain list scans, for comparison with the program's first-position table.
#pragma once

#include "console/stream_console.hpp"

int camps_sets_reference(console::StreamConsole& con);

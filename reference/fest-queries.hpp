// fest-queries by the described loops written plainly: every candidate site sums over every town.
#pragma once

#include "console/stream_console.hpp"

int fest_queries_reference(console::StreamConsole& con);

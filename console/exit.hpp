// How a console ends the program early: it throws ProgramExit, and the program's runner
// (console/program.hpp) turns it into the exit status once the terminal is put back.
#pragma once

namespace console {

struct ProgramExit {
  int status;
};

}  // namespace console

// camps-walk-unchecked: camps-walk whose walk never checks a step, for timing the checks: the same
// reading, relations and walk, every step taken as it comes (the question's own skip of a group
// that cannot matter stays). Built for the benchmarks only.
#include <limits>

#include "camps/camps-walk.cpp"
#include "console/arguments.hpp"

namespace camps_walk_unchecked {

void camps_walk_unchecked(console::LineConsole& con) {
  camps_walk_detail::read_and_answer(con, std::numeric_limits<std::uint32_t>::max());
}

}  // namespace camps_walk_unchecked

int main(int argc, char** argv) {
  const console::Options options = console::answer_arguments(argc, argv);
  return console::run_program(options, camps_walk_unchecked::camps_walk_unchecked);
}

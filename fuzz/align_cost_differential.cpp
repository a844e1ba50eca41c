// align-cost against its reference on the fuzzer's bytes: same output, same status.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reference/align-cost.hpp"
#include "fuzz/differential.hpp"
#include "strings/align-cost.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The work grows with the product of the string lengths; libFuzzer's inputs stay small enough.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzzing::expect_same_run(align_cost, align_cost_reference, input);
  return 0;
}

// repair-passes's fast scans against the reference's plain scans (fuzz/repair_differential.hpp).
#include "fuzz/repair_differential.hpp"
#include "reference/repair-passes.hpp"
#include "strings/repair-passes.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  repair_differential::compare(repair_passes, repair_passes_reference, data, size);
  return 0;
}

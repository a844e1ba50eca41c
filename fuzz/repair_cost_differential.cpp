// repair-cost's fast scans against the reference's plain scans (fuzz/repair_differential.hpp).
#include "fuzz/repair_differential.hpp"
#include "reference/repair-cost.hpp"
#include "strings/repair-cost.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  repair_differential::compare(repair_cost, repair_cost_reference, data, size);
  return 0;
}

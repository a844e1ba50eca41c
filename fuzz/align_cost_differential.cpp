// align-cost against its reference on the fuzzer's bytes, by every path of the inner cells that this
// machine runs: same output, same status.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/differential.hpp"
#include "reference/align-cost.hpp"
#include "strings/align-cost.cpp"

namespace align_cost_differential {

template <align_cost_table::Path path>
void align_cost_by(console::LineConsole& con) {
  align_cost_detail::align_cost_by(con, path);
}

}  // namespace align_cost_differential

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace align_cost_differential;
  // The work grows with the product of the string lengths; libFuzzer's inputs stay small enough.
  using align_cost_table::Path;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (Path path : align_cost_table::supported_paths()) {
    switch (path) {
      case Path::plain: differential::expect_same_run(align_cost_by<Path::plain>, align_cost_reference, input); break;
      case Path::sse2: differential::expect_same_run(align_cost_by<Path::sse2>, align_cost_reference, input); break;
      case Path::avx2: differential::expect_same_run(align_cost_by<Path::avx2>, align_cost_reference, input); break;
      case Path::neon: differential::expect_same_run(align_cost_by<Path::neon>, align_cost_reference, input); break;
    }
  }
  return 0;
}

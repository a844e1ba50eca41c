// A libFuzzer entry point that runs one program's logic on the fuzzer's bytes as its whole input.
// Any crash, sanitizer report or hang is a finding; ordinary ends (status 0, run-time reports) are
// not. Output beyond fuzz_output_limit fails as a full disk would, which ends the run: it bounds the
// programs whose output grows without limit (camps-walk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/program.hpp"

namespace fuzz_program {
inline constexpr std::size_t fuzz_output_limit = 1 << 20;
}

#define FUZZ_PROGRAM(logic)                                                                    \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {          \
    console::run_in_memory(logic, std::string_view(reinterpret_cast<const char*>(data), size), \
                           fuzz_program::fuzz_output_limit);                                   \
    return 0;                                                                                  \
  }

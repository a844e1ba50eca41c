// A libFuzzer entry point that runs one program's logic on the fuzzer's bytes as its whole input.
// Any crash, sanitizer report or hang is a finding; ordinary ends (status 0, run-time reports) are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/program.hpp"

#define FUZZ_PROGRAM(logic)                                                                     \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {           \
    console::run_in_memory(logic, std::string_view(reinterpret_cast<const char*>(data), size)); \
    return 0;                                                                                   \
  }

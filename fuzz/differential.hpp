// What the differential fuzz targets share: a reader of the fuzzer's bytes, from which each builds
// its input, and the comparison of a program with its reference on that input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/program.hpp"

namespace fuzzing {

// The fuzzer's bytes taken one at a time; past their end every byte reads as 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool empty() const { return pos_ == size_; }
  // All the bytes not yet taken.
  std::string_view rest() {
    std::string_view r(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
    pos_ = size_;
    return r;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Runs the program and its reference on the same input and traps unless both write the same bytes
// and end with the same status.
template <typename Console, typename Status>
void expect_same_run(Status (*program)(Console&), Status (*reference)(Console&), std::string_view input,
                     std::size_t output_limit = console::unlimited) {
  const console::MemoryRun fast = console::run_in_memory(program, input, output_limit);
  const console::MemoryRun plain = console::run_in_memory(reference, input, output_limit);
  if (fast.out != plain.out || fast.status != plain.status) __builtin_trap();
}

}  // namespace fuzzing

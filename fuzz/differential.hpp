// What the differential fuzz targets share: a reader of the fuzzer's bytes, from which each builds
// its input, the comparison of a program with its reference on that input, and the plan of a
// console-read target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/program.hpp"

namespace differential {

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

// How a target that tests a console's reads takes its bytes: the size of the pieces the input is
// handed to the console in, which of four reads each step makes, and the input itself.
struct ReadPlan {
  explicit ReadPlan(Bytes& bytes)
      : piece(bytes.byte() % 16 == 0 ? std::size_t{1} << 16 : bytes.byte() % 40 + 1u),
        order(bytes.byte()),
        input(bytes.rest()) {}
  // Which read, 0 to 3, step k makes.
  unsigned read_at(std::size_t k) const { return (order >> (2 * (k % 4))) % 4u; }

  std::size_t piece;
  std::uint8_t order;
  std::string_view input;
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

}  // namespace differential

// Decimal text of a 32-bit value: a minus sign for negatives, no plus, no leading zeros, no fill.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace console {

// The longest decimal text of a 32-bit value, "-2147483648".
constexpr std::size_t widest_decimal = 11;

class Decimal {
 public:
  explicit Decimal(std::int32_t v)
      : len_(static_cast<std::size_t>(std::to_chars(buf_, buf_ + sizeof buf_, v).ptr - buf_)) {}
  std::string_view text() const { return {buf_, len_}; }

 private:
  char buf_[widest_decimal];
  std::size_t len_;
};

}  // namespace console

// Decimal text of a 32-bit value: a minus sign for negatives, no plus, no leading zeros, no fill.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

class Decimal {
 public:
  explicit Decimal(std::int32_t v) {
    // Work on the magnitude in unsigned arithmetic so the smallest value needs no special case.
    std::uint32_t m = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    char* p = buf_ + sizeof buf_;
    do {
      *--p = static_cast<char>('0' + m % 10);
      m /= 10;
    } while (m != 0);
    if (v < 0) *--p = '-';
    text_ = std::string_view(p, static_cast<std::size_t>(buf_ + sizeof buf_ - p));
  }
  std::string_view text() const { return text_; }

 private:
  char buf_[12];
  std::string_view text_;
};

}  // namespace console

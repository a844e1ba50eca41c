// The line console's reads against their rules followed a character at a time over the whole input:
// read_number (whose common token is found and converted a word at a time, up to the end of its
// buffer), read_char and skip_line, in an order the fuzzer's bytes choose, with the input handed to
// the console in pieces of a size they choose too, so that tokens and line ends straddle buffers.
// Any difference in what a read gives, or in where a malformed number stops the reading, traps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/exit.hpp"
#include "console/line_console.hpp"
#include "fuzz/differential.hpp"

namespace {

constexpr std::int64_t malformed = -(std::int64_t{1} << 40);  // a read that stopped the program

// The rules as they read: blanks are 0 to 32 but 26; the input ends at its last byte or at a 26,
// which is never consumed; a token is at most 32 characters above 32; a line ends at a carriage
// return and the line feed right after it.
class PlainReader {
 public:
  explicit PlainReader(std::string_view input) : in_(input) {}

  std::int64_t read_number() {
    while (!ended() && at() <= 32) ++pos_;
    if (ended()) return 0;
    std::string token;
    while (pos_ < in_.size() && at() > 32 && token.size() < 32) token += in_[pos_++];
    return convert(token);
  }

  std::int64_t read_char() {
    if (ended()) return 26;
    return at(pos_++);
  }

  std::int64_t skip_line() {
    while (!ended()) {
      if (at(pos_++) == '\r') {
        if (pos_ < in_.size() && at() == '\n') ++pos_;
        break;
      }
    }
    return 0;
  }

 private:
  bool ended() const { return pos_ == in_.size() || at() == 26; }
  unsigned at() const { return at(pos_); }
  unsigned at(std::size_t p) const { return static_cast<unsigned char>(in_[p]); }

  static std::int64_t convert(const std::string& token) {
    std::size_t i = 0;
    bool negative = false;
    if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
    std::int64_t value = 0;
    if (i < token.size() && token[i] == '$') {
      if (++i == token.size()) return malformed;
      for (; i < token.size(); ++i) {
        const char c = token[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return malformed;
        value = value * 16 + digit;
        if (value > 0xFFFFFFFF) return malformed;
      }
      const std::uint32_t bits = static_cast<std::uint32_t>(negative ? -value : value);  // negated in 32 bits
      return static_cast<std::int32_t>(bits);
    }
    if (i == token.size()) return malformed;
    for (; i < token.size(); ++i) {
      if (token[i] < '0' || token[i] > '9') return malformed;
      value = value * 10 + (token[i] - '0');
      if (value > std::int64_t{1} << 31) return malformed;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return malformed;
    return value;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Bytes bytes(data, size);
  const fuzzing::ReadPlan plan(bytes);
  const std::string_view input = plan.input;
  const std::size_t reads = 2 * input.size() + 8;  // enough to reach the end whatever the order

  auto read = [&](auto& reader, std::size_t k) -> std::int64_t {
    switch (plan.read_at(k)) {
      case 0:
      case 1: return reader.read_number();
      case 2: return reader.read_char();
      default: return reader.skip_line();
    }
  };

  std::vector<std::int64_t> plain;
  PlainReader reference(input);
  for (std::size_t k = 0; k < reads; ++k) {
    plain.push_back(read(reference, k));
    if (plain.back() == malformed) break;
  }

  struct ConsoleReader {
    console::LineConsole& con;
    std::int64_t read_number() { return con.read_number({1, 1}); }
    std::int64_t read_char() { return con.read_char({1, 2}); }
    std::int64_t skip_line() {
      con.skip_line({1, 3});
      return 0;
    }
  };
  console::MemorySource in(input, plan.piece);
  console::MemorySink out;
  auto con = std::make_unique<console::LineConsole>(in, out);
  ConsoleReader reader{*con};
  std::vector<std::int64_t> fast;
  try {
    for (std::size_t k = 0; k < reads; ++k) fast.push_back(read(reader, k));
  } catch (const console::ProgramExit& e) {
    if (e.status != 106) __builtin_trap();
    fast.push_back(malformed);
  }
  if (fast != plain) __builtin_trap();
  return 0;
}

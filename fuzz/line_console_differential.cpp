// The line console's reads against their rules followed a character at a time over the whole input:
// read_number (whose common token is found and converted a word at a time, up to the end of its
// buffer), read_char, skip_line, read_text and at_line_end, in an order the fuzzer's bytes choose,
// with the input handed to the console in pieces of a size they choose too, so that tokens and
// line ends straddle buffers. The fuzzer's bytes also choose the line ends: at carriage returns,
// with the warning about a first line end that is a lone line feed, or, as under --lf, at lone line
// feeds too. Any difference in what a read gives, in where a malformed number stops the reading, or
// in the read during which the warning comes, traps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/exit.hpp"
#include "console/line_console.hpp"
#include "fuzz/differential.hpp"

namespace line_console_differential {

constexpr std::int64_t malformed = -(std::int64_t{1} << 40);  // a read that stopped the program

// Under --lf, the input as the reads see it: each line feed that follows no carriage return in the
// input's bytes becomes carriage return and line feed.
std::string widened(std::string_view input) {
  std::string out;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\n' && (i == 0 || input[i - 1] != '\r')) out += '\r';
    out += input[i];
  }
  return out;
}

// The rules as they read: blanks are 0 to 32 but 26; the input ends at its last byte or at a 26,
// which is never consumed; a token is at most 32 characters above 32; a line ends at a carriage
// return and the line feed right after it. Every byte a read looks at is examined, and the first
// carriage return or line feed examined decides whether the input's line ends are lone line feeds.
class PlainReader {
 public:
  explicit PlainReader(std::string input) : in_(std::move(input)) {}

  std::int64_t read_number() {
    while (!ended() && at() <= 32) ++pos_;
    if (ended()) return 0;
    std::string token;
    while (pos_ < in_.size() && token.size() < 32 && at() > 32) token += in_[pos_++];
    return convert(token);
  }

  std::int64_t read_text(std::size_t limit) {
    std::int64_t text = std::int64_t{1} << 42;  // the length and up to three characters, in one value
    std::size_t length = 0;
    while (length < limit && !ended() && at() != '\r') text |= std::int64_t{at(pos_++)} << (8 * length++);
    return text | static_cast<std::int64_t>(length) << 32;
  }

  std::int64_t at_line_end() { return ended() || at() == '\r'; }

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

  // Whether the warning has come: the first carriage return or line feed examined was a line feed.
  bool warned() const { return line_end_ == '\n'; }

 private:
  bool ended() { return pos_ == in_.size() || at() == 26; }
  unsigned at() { return at(pos_); }
  unsigned at(std::size_t p) {
    const unsigned c = static_cast<unsigned char>(in_[p]);
    if (line_end_ == 0 && (c == '\r' || c == '\n')) line_end_ = c;
    return c;
  }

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

  std::string in_;
  std::size_t pos_ = 0;
  unsigned line_end_ = 0;  // the first carriage return or line feed examined, 0 before it
};

}  // namespace line_console_differential

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace line_console_differential;
  differential::Bytes bytes(data, size);
  const std::uint8_t mode = bytes.byte();
  const bool lone_line_feed = (mode & 1) != 0;  // as under --lf
  const bool other_reads = (mode & 2) != 0;     // read_text and at_line_end in place of read_char
  const differential::ReadPlan plan(bytes);
  const std::string_view input = plan.input;
  const std::size_t reads = 4 * input.size() + 8;  // enough to reach the end whatever the order

  auto read = [&](auto& reader, std::size_t k) -> std::int64_t {
    switch (plan.read_at(k)) {
      case 0:
      case 1: return reader.read_number();
      case 2:
        if (!other_reads) return reader.read_char();
        return k % 8 < 4 ? reader.read_text(k % 4) : reader.at_line_end();
      default: return reader.skip_line();
    }
  };

  // The reads' results, and -1 after the read during which the warning came.
  constexpr std::int64_t warning = -1;
  std::vector<std::int64_t> plain;
  PlainReader reference(lone_line_feed ? widened(input) : std::string(input));
  for (std::size_t k = 0; k < reads; ++k) {
    const bool warned_before = reference.warned();
    const std::int64_t value = read(reference, k);
    plain.push_back(value);
    if (!lone_line_feed && reference.warned() != warned_before) plain.push_back(warning);
    if (value == malformed) break;
  }

  console::MemorySource raw(input, plan.piece);
  console::LoneLineFeedSource lone_line_feeds_widened(raw);
  console::ByteSource& in = lone_line_feed ? static_cast<console::ByteSource&>(lone_line_feeds_widened) : raw;
  console::MemorySink out, warnings;
  const console::LineEnds line_ends = lone_line_feed ? console::LineEnds{} : console::LineEnds{&warnings, "warning"};
  auto con = std::make_unique<console::LineConsole>(in, out, console::ScreenClearing::writes_nothing, line_ends);
  struct ConsoleReader {
    console::LineConsole& con;
    std::int64_t read_number() { return con.read_number({1, 1}); }
    std::int64_t read_char() { return con.read_char({1, 2}); }
    std::int64_t skip_line() {
      con.skip_line({1, 3});
      return 0;
    }
    std::int64_t read_text(std::size_t limit) {
      const std::string text = con.read_text(limit, {1, 4});
      std::int64_t value = std::int64_t{1} << 42 | static_cast<std::int64_t>(text.size()) << 32;
      for (std::size_t i = 0; i < text.size(); ++i)
        value |= std::int64_t{static_cast<unsigned char>(text[i])} << (8 * i);
      return value;
    }
    std::int64_t at_line_end() { return con.at_line_end({1, 5}); }
  } reader{*con};
  std::vector<std::int64_t> fast;
  std::size_t warned_before = 0;
  try {
    for (std::size_t k = 0; k < reads; ++k) {
      warned_before = warnings.writes;
      fast.push_back(read(reader, k));
      if (warnings.writes != warned_before) fast.push_back(warning);
    }
  } catch (const console::ProgramExit& e) {
    if (e.status != 106) __builtin_trap();
    fast.push_back(malformed);
    if (warnings.writes != warned_before) fast.push_back(warning);
  }
  if (fast != plain) __builtin_trap();
  if (warnings.writes > 1 || (warnings.writes == 1 && warnings.data != "warning")) __builtin_trap();
  return 0;
}

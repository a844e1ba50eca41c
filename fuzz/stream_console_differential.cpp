// The stream console's text reads against their rules followed a character at a time over the
// whole input: read_word (whose word end is searched eight bytes at a time), read_line and get_char,
// in an order the fuzzer's bytes choose, with the input handed to the console in pieces of a size
// they choose too; the input buffer drops carriage returns and stops at a byte 26 by whole-buffer
// searches. Any difference in what a read gives traps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/stream_console.hpp"
#include "fuzz/differential.hpp"

namespace stream_console_differential {

// The rules as they read: the input is its bytes up to the first 26, without carriage returns;
// white space is space and 9 to 13; a word ends at white space or a NUL, which stays unread.
class PlainReader {
 public:
  explicit PlainReader(std::string_view input) {
    for (char c : input.substr(0, input.find('\x1A')))
      if (c != '\r') text_ += c;
  }

  std::string read_word() {
    while (pos_ < text_.size() && white(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) return "no word";
    std::string word = "word ";
    while (pos_ < text_.size() && !white(text_[pos_]) && text_[pos_] != '\0') word += text_[pos_++];
    return word;
  }

  std::string read_line() {
    if (pos_ == text_.size()) return "no line";
    std::string line = "line ";
    while (pos_ < text_.size() && text_[pos_] != '\n') line += text_[pos_++];
    if (pos_ < text_.size()) ++pos_;
    return line;
  }

  std::string get_char() {
    if (end_ || pos_ == text_.size()) {
      end_ = true;
      return "no char";
    }
    return "char " + std::to_string(static_cast<unsigned char>(text_[pos_++]));
  }

 private:
  static bool white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  std::string text_;
  std::size_t pos_ = 0;
  bool end_ = false;
};

struct ConsoleReader {
  console::StreamConsole& con;
  std::string read_word() {
    std::string w;
    return con.read_word(w) == 1 ? "word " + w : "no word";
  }
  std::string read_line() {
    std::string l;
    return con.read_line(l) ? "line " + l : "no line";
  }
  std::string get_char() {
    const int c = con.get_char();
    return c < 0 ? "no char" : "char " + std::to_string(c);
  }
};

}  // namespace stream_console_differential

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace stream_console_differential;
  differential::Bytes bytes(data, size);
  const differential::ReadPlan plan(bytes);
  const std::string_view input = plan.input;
  const std::size_t reads = input.size() + 4;  // every read but an empty word at a NUL takes a byte

  auto read = [&](auto& reader, std::size_t k) -> std::string {
    switch (plan.read_at(k)) {
      case 0:
      case 1: return reader.read_word();
      case 2: return reader.read_line();
      default: return reader.get_char();
    }
  };

  PlainReader reference(input);
  console::MemorySource in(input, plan.piece);
  console::MemorySink out;
  auto con = std::make_unique<console::StreamConsole>(in, out);
  ConsoleReader reader{*con};
  for (std::size_t k = 0; k < reads; ++k)
    if (read(reader, k) != read(reference, k)) __builtin_trap();
  return 0;
}

// The line console: numbers, characters and texts read from the current input line, the rest of a
// line skipped explicitly, and answers written untranslated through a 128-character buffer.
//
// A line ends at a carriage return, optionally followed by a line feed; a lone line feed is an
// ordinary character (a LoneLineFeedSource, console/io.hpp, hands it on as both for --lf).
// A byte 26 ends the input and is never consumed. Malformed numbers and system failures end the
// program at once with the run-time report (io_stop).
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/decimal.hpp"
#include "console/digits.hpp"
#include "console/io.hpp"
#include "console/wrap.hpp"

namespace console {

// Where in a program a console operation stands: the step of the program's input or output and
// the read or write within it, shown as SSSS:OOOO in the run-time report.
struct Site {
  std::uint16_t step;
  std::uint16_t operation;
};

// Run-time error codes of the report; each is also the exit status it ends the program with.
enum class ErrorCode : int {
  read_failure = 100,      // the system could not read standard input
  write_failure = 101,     // the system could not write standard output
  malformed_number = 106,  // read_number found no number
  stack_exhausted = 202,   // a recursive routine ran out of its stack
};

// Whether clear_screen writes anything: it clears the terminal when the console is bound to the
// terminal's keyboard and screen, and writes nothing otherwise.
enum class ScreenClearing { writes_nothing, clears_terminal };

// What the console says about the input's line ends: when the first carriage return or line feed
// that a read examines is a line feed, it writes this one line here at that moment, once. Null: it
// says nothing.
struct LineEnds {
  ByteSink* warnings = nullptr;
  std::string_view warning;
};

class LineConsole {
 public:
  LineConsole(ByteSource& in, ByteSink& out, ScreenClearing screen_clearing = ScreenClearing::writes_nothing,
              const LineEnds& line_ends = {});
  LineConsole(const LineConsole&) = delete;
  LineConsole& operator=(const LineConsole&) = delete;

  // Skip blanks over any lines and read a token of at most 32 characters as a decimal or $hex
  // number in the 32-bit signed range; 0 at the end of the input; io_stop with 106 if malformed.
  std::int32_t read_number(Site site);
  // The next character; 13 and 10 at a line end, 26 (unconsumed) at the end of the input.
  unsigned char read_char(Site site);
  // Up to max_len characters before the line's carriage return.
  std::string read_text(std::size_t max_len, Site site);
  // Discard the rest of the line and its line end.
  void skip_line(Site site);
  // True at a carriage return or at the end of the input.
  bool at_line_end(Site site);

  // The writes are defined below: their common case, output that fits the buffer and is not
  // written out at once, is a copy at the call.
  void write_number(std::int32_t v, Site site);
  void write_char(unsigned char c, Site site);
  void write_text(std::string_view text, Site site);
  void write_line_end(Site site);
  void clear_screen(Site site);

  // The rule io_stop: pending output, then "Runtime error NNN at SSSS:OOOO." and a line end, then
  // the program ends with the code as its exit status.
  [[noreturn]] void io_stop(ErrorCode code, Site site);

  // Writes out all pending output; the program's normal end calls it.
  void flush(Site site);

  // Whether a write of the output has failed, and the system's reason (errno) for the first that
  // did: a report written after it is lost with the rest of the output, so the runner says why on
  // standard error.
  bool output_failed() const { return output_failed_; }
  int output_failure() const { return output_failure_; }

  // Before a program waits for a last line of input: writes out the pending output when the
  // console is told to show it then (show_output_before_waiting), so that a reader at the other
  // end of a pipe sees it; otherwise the output waits, as usual, for a full buffer or the end.
  void write_out_before_waiting(Site site) {
    if (show_before_waiting_) flush(site);
  }
  void show_output_before_waiting() { show_before_waiting_ = true; }

  // The stack check of a recursive routine, one Frame per level entered: the program keeps a
  // 16384-byte stack budget, each level charges its size against it while it lasts, and a level
  // entered with fewer than its size plus 512 bytes left stops the program with code 202.
  class Frame {
   public:
    Frame(LineConsole& con, std::uint16_t level_size, Site site);
    ~Frame() { con_.stack_left_ += size_; }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

   private:
    LineConsole& con_;
    std::uint16_t size_;
  };
  static constexpr std::size_t stack_size = 16384;

 private:
  [[gnu::noinline]] std::int32_t read_number_slow(Site site);
  [[gnu::noinline]] void skip_rest_of_line();
  [[gnu::noinline]] void put_and_show(std::string_view bytes);
  // The first position from pos on that holds no blank: a byte above 32, a byte 26, or the byte 26
  // kept after the buffered input.
  std::size_t past_blanks(std::size_t pos) const {
    while (in_buf_[pos] <= ' ' && in_buf_[pos] != 26) ++pos;
    return pos;
  }
  int peek();
  void consume() { ++in_pos_; }
  bool ended() {
    int c = peek();
    return c < 0 || c == 26;
  }
  bool fill();
  void watch_for_lone_line_feed();
  bool write_out(const unsigned char* data, std::size_t n);  // false, the failure kept, when it fails

  ByteSource& in_;
  ByteSink& out_;
  ScreenClearing screen_clearing_;
  LineEnds line_ends_;
  bool write_at_once_;  // every write is written out at once (the output is a terminal)
  bool show_before_waiting_ = false;
  Site site_{0, 0};  // the operation under way, for a failure found deep inside it
  bool stopping_ = false;
  bool output_failed_ = false;
  int output_failure_ = 0;
  std::size_t stack_left_ = stack_size;

  // The buffered input is followed by a byte 26, which stops every scan at its end as the end of
  // the input would, and by zeros, so that eight bytes can be loaded from any position up to it.
  static constexpr std::size_t in_size = 1 << 16;
  static constexpr std::size_t in_padding = 8;
  unsigned char in_buf_[in_size + in_padding] = {26};
  std::size_t in_pos_ = 0, in_len_ = 0;
  bool data_over_ = false;

  // The warning about a lone line feed: until the first carriage return, line feed or byte 26 of
  // the input is found, each buffer read is searched for it. When it is a line feed, the buffer is
  // cut short before it (a byte 26 standing in its place, as at a buffer's end), so that the first
  // read to reach it calls fill, which puts it back and warns; no read's own path pays for this.
  bool line_end_undecided_ = false;
  std::size_t held_len_ = 0;  // the buffer's length beyond a held line feed; 0 when none is held

  static constexpr std::size_t out_size = 128;
  unsigned char out_buf_[out_size];
  std::size_t out_len_ = 0;
};

inline std::int32_t LineConsole::read_number(Site site) {
  site_ = site;
  // The common case, blanks and then a token of an optional minus sign and at most eight decimal
  // digits, all before the end of the buffer, is read here; any other is read out of line.
  std::size_t pos = past_blanks(in_pos_);
  in_pos_ = pos;
  const bool negative = in_buf_[pos] == '-';
  pos += negative ? 1 : 0;
  const LeadingDigits digits = leading_digits(in_buf_ + pos);
  pos += digits.count;
  if (digits.count == 0 || in_buf_[pos] > ' ' || pos >= in_len_) return read_number_slow(site);
  in_pos_ = pos;
  return wrap::to_signed32(negative ? 0u - digits.value : digits.value);
}

inline void LineConsole::skip_line(Site site) {
  site_ = site;
  // Most lines end right where the last read stopped.
  if (in_buf_[in_pos_] == '\r' && in_len_ - in_pos_ >= 2) {
    in_pos_ += in_buf_[in_pos_ + 1] == '\n' ? 2 : 1;
    return;
  }
  skip_rest_of_line();
}

inline void LineConsole::write_text(std::string_view text, Site site) {
  site_ = site;
  if (!write_at_once_ && text.size() <= out_size - out_len_) {
    if (!text.empty()) std::memcpy(out_buf_ + out_len_, text.data(), text.size());  // an empty text may have no data
    out_len_ += text.size();
    return;
  }
  put_and_show(text);
}

inline void LineConsole::write_char(unsigned char c, Site site) {
  const char ch = static_cast<char>(c);
  write_text(std::string_view(&ch, 1), site);
}

inline void LineConsole::write_line_end(Site site) { write_text("\r\n", site); }

inline void LineConsole::write_number(std::int32_t v, Site site) {
  if (!write_at_once_ && out_size - out_len_ >= widest_decimal) {
    site_ = site;
    char* at = reinterpret_cast<char*>(out_buf_ + out_len_);
    out_len_ += static_cast<std::size_t>(std::to_chars(at, at + widest_decimal, v).ptr - at);
    return;
  }
  write_text(Decimal(v).text(), site);
}

}  // namespace console

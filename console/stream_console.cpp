// Stream console operations.
#include "console/stream_console.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "console/decimal.hpp"
#include "console/digits.hpp"
#include "console/exit.hpp"
#include "console/messages.hpp"
#include "console/wrap.hpp"

namespace console {

namespace {

// Feeds characters, words, lines and integers to a program from one input buffer, and gathers its
// answers in one output buffer. Reads reach the buffer through peek and next, or scan it directly
// for words and lines, and fill reloads it once it is used up, cutting the data at a byte 26 and
// dropping carriage returns. Output goes through put and put_text, which add the carriage returns,
// and leaves in flush. The extract calls flush before they read, so a prompt shows before the
// program waits. Failed reads and writes end in fail_system, which throws.
constexpr int end_of_input = -1;

// The range from tab to carriage return covers bytes 9 to 13. The end marker -1 is not white, so
// loops that skip white space stop at the end of the input.
bool is_white(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The first white space or NUL from `from` on, or `to`. Every such byte is below 33, so where the
// first byte of a 64-bit word is its lowest, eight bytes at a time are searched for the first byte
// below 33 (a borrow from it can mark later bytes too, never an earlier one), and only that byte is
// looked at on its own; elsewhere, and for the last few bytes, the bytes are looked at one by one.
const unsigned char* word_end(const unsigned char* from, const unsigned char* to) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t each = 0x0101010101010101;
    while (to - from >= 8) {
      std::uint64_t word;
      std::memcpy(&word, from, sizeof word);
      // The top bit of a byte is set where subtracting 33 borrows and the byte itself was below
      // 128. A space gives 0x20 - 0x21 = 0xFF and is marked; 'A' gives 0x20 and is not; 0xC1 gives
      // 0xA0, but ~word clears its mark.
      const std::uint64_t below_33 = (word - 33 * each) & ~word & 0x80 * each;
      if (below_33 == 0) {
        from += 8;
        continue;
      }
      // The lowest mark sits at bit 7 of its byte, so a mark in the third byte gives 23 / 8 = 2
      // bytes to step over.
      from += std::countr_zero(below_33) / 8;
      if (is_white(*from) || *from == 0) return from;
      // A control character such as byte 1 is below 33 yet belongs to the word, so the search goes
      // on just past it.
      ++from;
    }
  }
  while (from < to && !is_white(*from) && *from != 0) ++from;
  return from;
}

}  // namespace

std::size_t drop_carriage_returns(unsigned char* bytes, std::size_t length) {
  unsigned char* const end = bytes + length;
  auto* const first_cr = static_cast<unsigned char*>(std::memchr(bytes, '\r', length));
  if (first_cr == nullptr) return length;
  unsigned char* kept_end = first_cr;
  for (const unsigned char* from = first_cr + 1; from < end;) {
    const auto* next_cr =
        static_cast<const unsigned char*>(std::memchr(from, '\r', static_cast<std::size_t>(end - from)));
    const unsigned char* run_end = next_cr != nullptr ? next_cr : end;
    // The run can overlap the place it moves to, which memcpy does not allow. For "a\r\nb\r", the
    // run "\nb" moves down by one and 3 bytes are kept.
    std::memmove(kept_end, from, static_cast<std::size_t>(run_end - from));
    kept_end += run_end - from;
    from = run_end + 1;
  }
  return static_cast<std::size_t>(kept_end - bytes);
}

StreamConsole::StreamConsole(ByteSource& in, ByteSink& out, Keyboard* keyboard, const FailureReports& reports)
    : in_(in),
      out_(out),
      keyboard_(keyboard),
      reports_(reports),
      // Left unfilled, as every byte is written before it is sent (not every standard library has
      // make_unique_for_overwrite).
      out_buf_(new unsigned char[out_size]) {}

// ---- input ----------------------------------------------------------------

bool StreamConsole::fill() {
  if (input_over_) return false;
  in_pos_ = 0;
  in_len_ = 0;
  // A block of nothing but carriage returns leaves no byte to hand on, so another is read: a true
  // result promises peek at least one byte.
  while (in_len_ == 0) {
    long n = in_.read(in_buf_, in_size);
    if (n < 0) {
      int err = errno;
      flush();  // what was written before the failure still goes out
      // The flush may change errno, and fail_system takes the reason for the failed read from it.
      errno = err;
      fail_system(messages::cannot_read_input);
    }
    if (n == 0) {
      input_over_ = true;
      return false;
    }
    // A byte 26 ends the input where it stands, and carriage returns are dropped.
    std::size_t length = static_cast<std::size_t>(n);
    // The cut comes first, so bytes before the 26 are still delivered; the next call to fill then
    // reports the end.
    if (const void* eof = std::memchr(in_buf_, 26, length)) {
      length = static_cast<std::size_t>(static_cast<const unsigned char*>(eof) - in_buf_);
      input_over_ = true;
    }
    in_len_ = drop_carriage_returns(in_buf_, length);
    if (in_len_ == 0 && input_over_) return false;
  }
  return true;
}

int StreamConsole::peek() {
  if (in_pos_ == in_len_ && !fill()) return end_of_input;
  return in_buf_[in_pos_];
}

int StreamConsole::next() {
  int c = peek();
  if (c != end_of_input) ++in_pos_;
  return c;
}

bool StreamConsole::skip_white() {
  while (is_white(peek())) ++in_pos_;
  return peek() != end_of_input;
}

// Takes the sign, then the base from the prefix, then digits until one does not fit the base:
// "-0x1F" gives -31, "017" gives 15, and "08" gives 0 with the 8 left unread. Characters taken
// before a malformed number is noticed are not given back. A number that runs up to the end of the
// input sets no flag; the next extraction does.
StreamConsole::Number StreamConsole::extract_integer(std::int32_t& value) {
  value = 0;
  if (!skip_white()) {
    end_ = fail_ = true;
    return Number::missing;
  }
  bool negative = false;
  if (peek() == '+' || peek() == '-') negative = next() == '-';
  unsigned base = 10;
  if (peek() == '0') {
    next();
    int d = peek();
    if (d == 'x' || d == 'X') {
      next();
      base = 16;
    } else if (d >= '0' && d <= '7') {
      base = 8;
    } else {
      return Number::read;  // a lone 0; d stays unread
    }
  }
  int first = peek();
  if (digit_value(first, base) < 0) {
    fail_ = true;
    if (first == end_of_input) end_ = true;
    return Number::malformed;
  }
  std::uint32_t magnitude = 0;
  for (int digit; (digit = digit_value(peek(), base)) >= 0; next())
    magnitude = magnitude * base + static_cast<unsigned>(digit);
  // The magnitude wraps modulo 2 to the 32nd, so 4294967295 comes out as -1.
  value = wrap::to_signed32(negative ? 0u - magnitude : magnitude);
  return Number::read;
}

void StreamConsole::extract_number(std::int16_t& v) {
  if (extraction_blocked()) return;
  flush();
  std::int32_t value;
  if (extract_integer(value) == Number::read) v = wrap::low16(value);
}

void StreamConsole::extract_long(std::int32_t& v) {
  if (extraction_blocked()) return;
  flush();
  std::int32_t value;
  // A malformed number has left 0 in value, which is stored; at the end of the input v keeps what
  // it had.
  if (extract_integer(value) != Number::missing) v = value;
}

void StreamConsole::extract_char(unsigned char& c) {
  if (extraction_blocked()) return;
  flush();
  if (!skip_white()) {
    end_ = fail_ = true;
    return;
  }
  c = static_cast<unsigned char>(next());
}

int StreamConsole::get_char() {
  if (extraction_blocked()) return end_of_input;
  if (in_pos_ == in_len_ && !input_over_) flush();  // about to wait for input
  int c = next();
  // Only the end flag is set here, but that alone blocks later extractions.
  if (c == end_of_input) end_ = true;
  return c;
}

int StreamConsole::read_word(const Piece& piece) {
  if (!skip_white()) return -1;
  while (in_pos_ < in_len_ || fill()) {
    const unsigned char* start = in_buf_ + in_pos_;
    // A word that reaches the end of the buffer is handed on in parts: stop is then the buffer's
    // end, and the loop refills and continues.
    const unsigned char* stop = word_end(start, in_buf_ + in_len_);
    in_pos_ = static_cast<std::size_t>(stop - in_buf_);
    if (stop != start)
      piece(std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(stop - start)));
    if (in_pos_ < in_len_) break;  // white space or a NUL ends the word and stays unread
  }
  return 1;
}

int StreamConsole::read_word(std::string& word) {
  // Gathered apart, so that word keeps its old text when the input is at its end.
  std::string stored;
  if (read_word([&](std::string_view part) { stored.append(part); }) < 0) return -1;
  word = std::move(stored);
  return 1;
}

bool StreamConsole::read_line(const Piece& piece) {
  // Tells an empty line, which gives true without a piece, from the end of the input. A last line
  // without a line feed still counts as a line.
  if (peek() == end_of_input) return false;
  while (in_pos_ < in_len_ || fill()) {
    const unsigned char* start = in_buf_ + in_pos_;
    const unsigned char* stop = in_buf_ + in_len_;
    const auto* found =
        static_cast<const unsigned char*>(std::memchr(start, '\n', static_cast<std::size_t>(stop - start)));
    const unsigned char* lf = found != nullptr ? found : stop;
    in_pos_ = static_cast<std::size_t>(lf - in_buf_);
    if (lf != start)
      piece(std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(lf - start)));
    if (lf != stop) {
      ++in_pos_;
      break;
    }
  }
  return true;
}

bool StreamConsole::read_line(std::string& line) {
  std::string stored;
  if (!read_line([&](std::string_view part) { stored.append(part); })) return false;
  line = std::move(stored);
  return true;
}

int StreamConsole::wait_key() {
  flush();
  if (keyboard_ == nullptr) return 0;
  int k = keyboard_->read_key();
  if (k == Keyboard::read_failed) fail_system(messages::cannot_read_input);
  return k < 0 ? 0 : k;
}

// ---- output ---------------------------------------------------------------

void StreamConsole::put(unsigned char c) {
  // The inner call makes its own check for room, so the pair may be split between two writes.
  if (c == '\n') put('\r');
  if (out_len_ == out_size) flush();
  out_buf_[out_len_++] = c;
}

void StreamConsole::put_text(std::string_view text) {
  // Runs without a line feed are copied whole; each line feed goes out as carriage return and
  // line feed.
  while (!text.empty()) {
    std::size_t run = std::min(text.find('\n'), text.size());
    while (run > 0) {
      if (out_len_ == out_size) flush();
      std::size_t n = std::min(run, out_size - out_len_);
      std::memcpy(out_buf_.get() + out_len_, text.data(), n);
      out_len_ += n;
      text.remove_prefix(n);
      run -= n;
    }
    if (!text.empty()) {
      put('\n');
      text.remove_prefix(1);
    }
  }
}

void StreamConsole::inserted() {
  if (out_.writes_at_once()) flush();
}

void StreamConsole::flush() {
  if (out_len_ == 0) return;
  std::size_t n = out_len_;
  out_len_ = 0;
  if (!out_.write(out_buf_.get(), n)) fail_system(messages::cannot_write_output);
}

void StreamConsole::insert_number(std::int16_t v) { insert_long(v); }

void StreamConsole::insert_long(std::int32_t v) { insert_text(Decimal(v).text()); }

void StreamConsole::insert_text(std::string_view text) {
  put_text(text.substr(0, text.find('\0')));  // a text ends at its NUL
  inserted();
}

void StreamConsole::insert_char(unsigned char c) {
  put(c);
  inserted();
}

void StreamConsole::insert_end_line() {
  put('\n');
  flush();
}

void StreamConsole::fail_system(std::string_view what) {
  // Saved first, since later calls may change errno before the message is made.
  int err = errno;
  out_len_ = 0;
  if (reports_.messages != nullptr) {
    const std::string message = messages::system_failure(reports_.program_name, what, std::strerror(err));
    reports_.messages->write(reinterpret_cast<const unsigned char*>(message.data()), message.size());
  }
  throw ProgramExit{1};
}

}  // namespace console

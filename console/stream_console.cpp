// Stream console operations.
#include "console/stream_console.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/decimal.hpp"
#include "console/exit.hpp"
#include "console/wrap.hpp"

namespace console {

namespace {

constexpr int end_of_input = -1;

bool is_white(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The digit's value in the base, or -1 when c is no digit of it.
int digit_value(int c, unsigned base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v >= 0 && static_cast<unsigned>(v) < base ? v : -1;
}

}  // namespace

StreamConsole::StreamConsole(ByteSource& in, ByteSink& out, Keyboard* keyboard)
    : in_(in), out_(out), keyboard_(keyboard) {}

// ---- input ----------------------------------------------------------------

bool StreamConsole::fill() {
  if (input_over_) return false;
  in_pos_ = 0;
  in_len_ = 0;
  while (in_len_ == 0) {
    long n = in_.read(in_buf_, in_size);
    if (n < 0) {
      int err = errno;
      flush();  // what was written before the failure still goes out
      errno = err;
      fail_system("cannot read standard input");
    }
    if (n == 0) {
      input_over_ = true;
      return false;
    }
    // Carriage returns are dropped; a byte 26 ends the input where it stands.
    std::size_t kept = 0;
    for (long i = 0; i < n; ++i) {
      unsigned char c = in_buf_[i];
      if (c == 26) {
        input_over_ = true;
        break;
      }
      if (c != '\r') in_buf_[kept++] = c;
    }
    in_len_ = kept;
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
  std::uint32_t v = 0;
  for (int d; (d = digit_value(peek(), base)) >= 0; next()) v = v * base + static_cast<unsigned>(d);
  if (negative) v = 0u - v;
  value = wrap::to_signed32(v);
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
  if (c == end_of_input) end_ = true;
  return c;
}

int StreamConsole::read_word(const Piece& piece) {
  if (!skip_white()) return -1;
  while (in_pos_ < in_len_ || fill()) {
    const unsigned char* start = in_buf_ + in_pos_;
    const unsigned char* stop =
        std::find_if(start, static_cast<const unsigned char*>(in_buf_ + in_len_), [](unsigned char c) { return is_white(c) || c == 0; });
    in_pos_ = static_cast<std::size_t>(stop - in_buf_);
    if (stop != start) piece(std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(stop - start)));
    if (in_pos_ < in_len_) break;  // white space or a NUL ends the word and stays unread
  }
  return 1;
}

int StreamConsole::read_word(std::string& word) {
  std::string w;
  if (read_word([&](std::string_view p) { w.append(p); }) < 0) return -1;
  word = std::move(w);
  return 1;
}

bool StreamConsole::read_line(const Piece& piece) {
  if (peek() == end_of_input) return false;
  while (in_pos_ < in_len_ || fill()) {
    const unsigned char* start = in_buf_ + in_pos_;
    const unsigned char* stop = in_buf_ + in_len_;
    const unsigned char* lf = std::find(start, stop, '\n');
    in_pos_ = static_cast<std::size_t>(lf - in_buf_);
    if (lf != start) piece(std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(lf - start)));
    if (lf != stop) {
      ++in_pos_;
      break;
    }
  }
  return true;
}

bool StreamConsole::read_line(std::string& line) {
  std::string l;
  if (!read_line([&](std::string_view p) { l.append(p); })) return false;
  line = std::move(l);
  return true;
}

int StreamConsole::wait_key() {
  flush();
  if (keyboard_ == nullptr) return 0;
  int k = keyboard_->read_key();
  return k < 0 ? 0 : k;
}

// ---- output ---------------------------------------------------------------

void StreamConsole::put(unsigned char c) {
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
      std::memcpy(out_buf_ + out_len_, text.data(), n);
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
  if (out_.is_screen()) flush();
}

void StreamConsole::flush() {
  if (out_len_ == 0) return;
  std::size_t n = out_len_;
  out_len_ = 0;
  if (!out_.write(out_buf_, n)) fail_system("cannot write standard output");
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

void StreamConsole::fail_system(const char* what) {
  int err = errno;
  out_len_ = 0;
  std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what, std::strerror(err));
  throw ProgramExit{1};
}

}  // namespace console

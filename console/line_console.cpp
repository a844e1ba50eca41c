// Line console operations and the run-time report.
#include "console/line_console.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/digits.hpp"
#include "console/exit.hpp"
#include "console/wrap.hpp"

namespace console {

namespace {

constexpr std::size_t max_token = 32;

// Converts a whole token; false when it is malformed.
bool convert(std::string_view token, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  std::uint64_t magnitude = 0;
  if (i < token.size() && token[i] == '$') {
    if (++i == token.size()) return false;
    for (; i < token.size(); ++i) {
      int digit = digit_value(static_cast<unsigned char>(token[i]), 16);
      if (digit < 0) return false;
      magnitude = magnitude * 16 + static_cast<unsigned>(digit);
      if (magnitude > 0xFFFFFFFFu) return false;
    }
  } else {
    if (i == token.size()) return false;
    for (; i < token.size(); ++i) {
      if (token[i] < '0' || token[i] > '9') return false;
      magnitude = magnitude * 10 + static_cast<unsigned>(token[i] - '0');
      if (magnitude > 0x80000000u) return false;  // beyond the range whatever the sign
    }
    if (!negative && magnitude > 0x7FFFFFFFu) return false;
  }
  const std::uint32_t low32 = static_cast<std::uint32_t>(magnitude);
  value = wrap::to_signed32(negative ? 0u - low32 : low32);
  return true;
}

}  // namespace

LineConsole::LineConsole(ByteSource& in, ByteSink& out, ScreenClearing screen_clearing, const LineEnds& line_ends)
    : in_(in),
      out_(out),
      screen_clearing_(screen_clearing),
      line_ends_(line_ends),
      write_at_once_(out.writes_at_once()),
      line_end_undecided_(line_ends.warnings != nullptr) {}

// ---- input ----------------------------------------------------------------

// Called when every buffered byte has been read (in_pos_ == in_len_) and a read needs the next.
bool LineConsole::fill() {
  if (held_len_ == 0) {
    if (data_over_) return false;
    long n = in_.read(in_buf_, in_size);
    if (n < 0) io_stop(ErrorCode::read_failure, site_);
    if (n == 0) {
      data_over_ = true;
      return false;
    }
    in_pos_ = 0;
    in_len_ = static_cast<std::size_t>(n);
    in_buf_[in_len_] = 26;
    if (line_end_undecided_) watch_for_lone_line_feed();
    if (in_len_ > 0) return true;  // unless the held line feed is the first byte, which is wanted now
  }
  // A read has reached the held line feed, the input's first line end.
  in_buf_[in_len_] = '\n';
  in_len_ = held_len_;
  held_len_ = 0;
  const std::string_view warning = line_ends_.warning;
  line_ends_.warnings->write(reinterpret_cast<const unsigned char*>(warning.data()), warning.size());
  return true;
}

void LineConsole::watch_for_lone_line_feed() {
  for (std::size_t i = 0; i < in_len_; ++i) {
    const unsigned char c = in_buf_[i];
    if (c == '\n') {
      held_len_ = in_len_;
      in_len_ = i;
      in_buf_[i] = 26;
    }
    if (c == '\n' || c == '\r' || c == 26) {
      line_end_undecided_ = false;
      return;
    }
  }
}

int LineConsole::peek() {
  if (in_pos_ == in_len_ && !fill()) return -1;
  return in_buf_[in_pos_];
}

// Whatever the common case in read_number leaves: blanks that run to the end of the buffer, the end
// of the input, and any token other than a short decimal one. A token is converted where it stands
// in the buffer; only one that runs on into the next buffer is gathered first.
std::int32_t LineConsole::read_number_slow(Site site) {
  std::size_t pos = in_pos_;
  for (;;) {  // blanks, over any number of lines; the byte 26 is the end of the input
    pos = past_blanks(pos);
    in_pos_ = pos;
    if (pos < in_len_) break;
    if (!fill()) return 0;
    pos = in_pos_;
  }
  if (in_buf_[pos] == 26) return 0;
  const std::size_t start = pos;
  const std::size_t stop = std::min(in_len_, start + max_token);
  while (pos < stop && in_buf_[pos] > ' ') ++pos;
  in_pos_ = pos;
  std::string_view token(reinterpret_cast<const char*>(in_buf_ + start), pos - start);
  char gathered[max_token];
  if (pos == in_len_ && token.size() < max_token) {
    std::size_t length = token.size();
    std::memcpy(gathered, token.data(), length);
    while (length < max_token && (in_pos_ < in_len_ || fill()) && in_buf_[in_pos_] > ' ')
      gathered[length++] = static_cast<char>(in_buf_[in_pos_++]);
    token = std::string_view(gathered, length);
  }
  std::int32_t value = 0;
  if (!convert(token, value)) io_stop(ErrorCode::malformed_number, site);
  return value;
}

unsigned char LineConsole::read_char(Site site) {
  site_ = site;
  if (ended()) return 26;
  int c = peek();
  consume();
  return static_cast<unsigned char>(c);
}

std::string LineConsole::read_text(std::size_t max_len, Site site) {
  site_ = site;
  std::string text;
  while (text.size() < max_len && !ended() && peek() != '\r') {
    text.push_back(static_cast<char>(peek()));
    consume();
  }
  return text;
}

void LineConsole::skip_rest_of_line() {
  // A buffer at a time: up to the carriage return, or up to a byte 26, which ends the input and
  // stays unread.
  while (in_pos_ < in_len_ || fill()) {
    const unsigned char* start = in_buf_ + in_pos_;
    const std::size_t left = in_len_ - in_pos_;
    const auto* cr = static_cast<const unsigned char*>(std::memchr(start, '\r', left));
    const std::size_t scanned = cr != nullptr ? static_cast<std::size_t>(cr - start) : left;
    if (const void* end = std::memchr(start, 26, scanned); end != nullptr) {
      in_pos_ += static_cast<std::size_t>(static_cast<const unsigned char*>(end) - start);
      return;
    }
    in_pos_ += scanned;
    if (cr != nullptr) {
      consume();
      if (peek() == '\n') consume();
      return;
    }
  }
}

bool LineConsole::at_line_end(Site site) {
  site_ = site;
  return ended() || peek() == '\r';
}

// ---- output ---------------------------------------------------------------

void LineConsole::put_and_show(std::string_view bytes) {
  while (!bytes.empty()) {
    if (out_len_ == out_size) flush(site_);
    const std::size_t n = std::min(bytes.size(), out_size - out_len_);
    std::memcpy(out_buf_ + out_len_, bytes.data(), n);
    out_len_ += n;
    bytes.remove_prefix(n);
  }
  if (write_at_once_) flush(site_);
}

void LineConsole::flush(Site site) {
  site_ = site;
  if (out_len_ == 0) return;
  std::size_t n = out_len_;
  out_len_ = 0;
  if (!write_out(out_buf_, n)) io_stop(ErrorCode::write_failure, site);
}

bool LineConsole::write_out(const unsigned char* data, std::size_t n) {
  if (out_.write(data, n)) return true;
  if (!output_failed_) {
    output_failed_ = true;
    output_failure_ = errno;
  }
  return false;
}

void LineConsole::clear_screen(Site site) {
  // Home the cursor, then blank the whole screen.
  if (screen_clearing_ == ScreenClearing::clears_terminal) write_text("\x1b[H\x1b[2J", site);
}

// ---- stopping -------------------------------------------------------------

void LineConsole::io_stop(ErrorCode code, Site site) {
  if (!stopping_) {
    stopping_ = true;
    std::size_t n = out_len_;
    out_len_ = 0;
    if (n > 0) write_out(out_buf_, n);
    char report[64];
    int len = std::snprintf(report, sizeof report, "Runtime error %03d at %04X:%04X.\r\n", static_cast<int>(code),
                            static_cast<unsigned>(site.step), static_cast<unsigned>(site.operation));
    write_out(reinterpret_cast<const unsigned char*>(report), static_cast<std::size_t>(len));
  }
  throw ProgramExit{static_cast<int>(code)};
}

LineConsole::Frame::Frame(LineConsole& con, std::uint16_t level_size, Site site) : con_(con), size_(0) {
  if (con.stack_left_ < std::size_t{level_size} + 512) con.io_stop(ErrorCode::stack_exhausted, site);
  con.stack_left_ -= level_size;
  size_ = level_size;
}

}  // namespace console

// The screen line editor's rules, the same on every system: what a typed key does to the line.
#include "console/terminal.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/descriptors.hpp"

namespace console::terminal {

void LineEditor::echo(const char* s, std::size_t n) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(s);
  shown(bytes, n);
  // What cannot be shown is lost: the line is still gathered and handed on.
  descriptors::write_all(terminal_.screen, bytes, n);
}

void LineEditor::shown(const unsigned char* data, std::size_t n) {
  if (!width_asked_) {
    width_ = static_cast<std::size_t>(std::max(screen_columns(terminal_), 0));
    width_asked_ = true;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char b = data[i];
    if (shown_escape_ == 1) {  // after ESC: a control sequence, or a sequence of two bytes
      shown_escape_ = b == '[' ? 2 : 0;
      shown_number_ = 0;
      shown_second_ = false;
      continue;
    }
    if (shown_escape_ == 2) {  // a control sequence's parameters, then its final byte
      if (b >= '0' && b <= '9') {
        shown_number_ = std::min<std::size_t>(shown_number_ * 10 + static_cast<std::size_t>(b - '0'), 100000);
      } else if (b == ';') {
        shown_second_ = true;
        shown_number_ = 0;
      } else if (b >= 0x40 && b <= 0x7E) {
        shown_escape_ = 0;
        const std::size_t count = std::max<std::size_t>(shown_number_, 1);
        if (b == 'H' || b == 'f') column_ = shown_second_ ? count - 1 : 0;  // row;column, both from 1
        if (b == 'G') column_ = count - 1;
        if (b == 'C') column_ += count;
        if (b == 'D') column_ -= std::min(column_, count);
        if (width_ > 0 && column_ >= width_ && (b == 'H' || b == 'f' || b == 'G' || b == 'C'))
          column_ = width_ - 1;  // a cursor moved by a sequence stops at the last column
      }
      continue;
    }
    if (b == 27) {
      shown_escape_ = 1;
    } else if (b == '\r' || b == '\n') {
      column_ = 0;
    } else if (b == '\b') {
      if (column_ > 0) --column_;
    } else if (b == '\t') {
      column_ = (column_ / 8 + 1) * 8;
      if (width_ > 0 && column_ >= width_) column_ = width_ - 1;
    } else if (b >= 32 && b != 127 && (b & 0xC0U) != 0x80U) {  // a character; UTF-8's later bytes add none
      // After a character in the last column, the next goes to the start of the next row.
      column_ = width_ > 0 && column_ >= width_ ? 1 : column_ + 1;
    }
  }
}

void LineEditor::put_character(unsigned char k) {
  line_.push_back(static_cast<char>(k));
  echo(reinterpret_cast<const char*>(&k), 1);
  // The cursor stands at the last column, or already at the start of the next row: a blank and a
  // carriage return put it at the start of the next row on either kind of terminal.
  if (width_ > 0 && column_ == width_) echo(" \r", 2);
}

void LineEditor::erase_character() {
  line_.pop_back();
  if (width_ > 0 && column_ == 0) {
    // At the start of a row, the character erased is the last of the row above.
    const std::string up = "\x1b[A\x1b[" + std::to_string(width_) + "G\x1b[K";
    echo(up.data(), up.size());
  } else {
    echo("\b \b", 3);
  }
}

bool LineEditor::gather_line() {
  for (;;) {
    if (keys_pos_ == keys_len_) {
      const long n = read_keys();
      if (n <= 0) return false;
      keys_len_ = n;
      keys_pos_ = 0;
      // The screen may have been resized while the editor waited.
      width_ = static_cast<std::size_t>(std::max(screen_columns(terminal_), 0));
      width_asked_ = true;
    }
    unsigned char k = keys_[keys_pos_++];
    if (escape_ == 1) {  // after ESC: a CSI or SS3 introducer, or a lone ESC
      escape_ = (k == '[' || k == 'O') ? 2 : 0;
      continue;
    }
    if (escape_ == 2) {  // parameters until the final byte of the sequence
      if (k >= 0x40 && k <= 0x7E) escape_ = 0;
      continue;
    }
    if (k == 27) {
      escape_ = 1;
    } else if (k == '\r' || k == '\n') {
      echo("\r\n", 2);
      ready_ = line_ + "\r\n";
      ready_pos_ = 0;
      line_.clear();
      return true;
    } else if (k == 8 || k == 127) {
      if (!line_.empty()) erase_character();
    } else if (k >= 32 && k < 127 && line_.size() < max_line) {
      put_character(k);
    }
  }
}

long LineEditor::read(unsigned char* buf, std::size_t cap) {
  if (ready_pos_ == ready_.size() && !gather_line()) return 0;
  std::size_t n = std::min(cap, ready_.size() - ready_pos_);
  std::memcpy(buf, ready_.data() + ready_pos_, n);
  ready_pos_ += n;
  return static_cast<long>(n);
}

}  // namespace console::terminal

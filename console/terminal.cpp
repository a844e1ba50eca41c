// The screen line editor's rules, the same on every system: what a typed key does to the line.
#include "console/terminal.hpp"

#include <algorithm>
#include <cstring>

#include "console/descriptors.hpp"

namespace console::terminal {

void LineEditor::echo(const char* s, std::size_t n) {
  // What cannot be shown is lost: the line is still gathered and handed on.
  descriptors::write_all(terminal_.screen, reinterpret_cast<const unsigned char*>(s), n);
}

bool LineEditor::gather_line() {
  for (;;) {
    if (keys_pos_ == keys_len_) {
      const long n = read_keys();
      if (n <= 0) return false;
      keys_len_ = n;
      keys_pos_ = 0;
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
      if (!line_.empty()) {
        line_.pop_back();
        echo("\b \b", 3);
      }
    } else if (k >= 32 && k < 127 && line_.size() < max_line) {
      line_.push_back(static_cast<char>(k));
      echo(reinterpret_cast<const char*>(&k), 1);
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

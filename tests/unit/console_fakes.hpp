// Sources and sinks for console tests that fail, or that show what was written before each read.
#pragma once

#include <string>
#include <vector>

#include "console/io.hpp"

namespace fakes {

// Records the output already written out each time the console reads input.
class SnoopSource : public console::ByteSource {
 public:
  SnoopSource(std::string data, const console::MemorySink& sink) : data_(std::move(data)), sink_(sink) {}
  long read(unsigned char* buf, std::size_t cap) override {
    seen.push_back(sink_.data);
    if (pos_ == data_.size()) return 0;
    buf[0] = static_cast<unsigned char>(data_[pos_++]);  // one byte per read, so every read shows
    (void)cap;
    return 1;
  }
  std::vector<std::string> seen;

 private:
  std::string data_;
  std::size_t pos_ = 0;
  const console::MemorySink& sink_;
};

class FailingSource : public console::ByteSource {
 public:
  long read(unsigned char*, std::size_t) override {
    errno = EIO;
    return -1;
  }
};

class FailingSink : public console::ByteSink {
 public:
  bool write(const unsigned char*, std::size_t) override {
    errno = ENOSPC;
    return false;
  }
  bool writes_at_once() const override { return false; }
};

}  // namespace fakes

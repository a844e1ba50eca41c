// File-descriptor and in-memory byte sources and sinks.
#include "console/io.hpp"

#include <algorithm>
#include <cstring>

#include "console/descriptors.hpp"

namespace console {

namespace {

// Reads at most half of cap from raw, so that each line feed read can be widened in place, and
// widens to carriage return and line feed every line feed at whose position widen holds. widen(i)
// may look at the bytes before position i as they were read. Gives the widened length, or what raw
// gave when it is not positive. A cap below 2 leaves no room to widen: the byte is handed on as
// read (no console asks for so little).
template <class Widen>
long read_widening_line_feeds(ByteSource& raw, unsigned char* buf, std::size_t cap, Widen widen) {
  if (cap < 2) return raw.read(buf, cap);
  const long n = raw.read(buf, cap / 2);
  if (n <= 0) return n;
  const std::size_t length = static_cast<std::size_t>(n);
  std::size_t widened_count = 0;
  for (std::size_t i = 0; i < length; ++i) widened_count += buf[i] == '\n' && widen(i);
  const std::size_t widened = length + widened_count;
  // From the back, each byte moves up by the line feeds widened before it; every place written is
  // above every byte still to be moved or looked at.
  for (std::size_t from = length, to = widened; widened_count > 0;) {
    const unsigned char c = buf[--from];
    const bool widen_here = c == '\n' && widen(from);
    buf[--to] = c;
    if (widen_here) {
      buf[--to] = '\r';
      --widened_count;
    }
  }
  return static_cast<long>(widened);
}

}  // namespace

long FdSource::read(unsigned char* buf, std::size_t cap) { return descriptors::read(fd_, buf, cap); }

long TerminalLineSource::read(unsigned char* buf, std::size_t cap) {
  // A typed line ends in a line feed alone: every one is widened.
  return read_widening_line_feeds(raw_, buf, cap, [](std::size_t) { return true; });
}

long LoneLineFeedSource::read(unsigned char* buf, std::size_t cap) {
  const bool first_after_carriage_return = after_carriage_return_;
  const long n = read_widening_line_feeds(
      raw_, buf, cap, [&](std::size_t i) { return i == 0 ? !first_after_carriage_return : buf[i - 1] != '\r'; });
  if (n > 0) after_carriage_return_ = buf[n - 1] == '\r';
  return n;
}

bool FdSink::write(const unsigned char* data, std::size_t n) { return descriptors::write_all(fd_, data, n); }

bool MessageSink::write(const unsigned char* data, std::size_t n) {
  return descriptors::write_all_without_pipe_signal(descriptors::standard_error, data, n);
}

void write_message(std::string_view message) {
  MessageSink sink;
  sink.write(reinterpret_cast<const unsigned char*>(message.data()), message.size());
}

long MemorySource::read(unsigned char* buf, std::size_t cap) {
  std::size_t n = std::min({cap, chunk_, data_.size() - pos_});
  std::memcpy(buf, data_.data() + pos_, n);
  pos_ += n;
  return static_cast<long>(n);
}

bool MemorySink::write(const unsigned char* data, std::size_t n) {
  if (n > limit_ - this->data.size()) return false;
  this->data.append(reinterpret_cast<const char*>(data), n);
  ++writes;
  return true;
}

}  // namespace console

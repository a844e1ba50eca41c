// File-descriptor and in-memory byte sources and sinks.
#include "console/io.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace console {

namespace {

// Waits until fd is ready for the given events; used when a descriptor was left non-blocking.
void wait_ready(int fd, short events) {
  pollfd p{fd, events, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

long FdSource::read(unsigned char* buf, std::size_t cap) {
  for (;;) {
    ssize_t n = ::read(fd_, buf, cap);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_ready(fd_, POLLIN);
      continue;
    }
    return -1;
  }
}

long TerminalLineSource::read(unsigned char* buf, std::size_t cap) {
  // Half the room is read, so that every line feed can be widened in place.
  if (cap < 2) return raw_.read(buf, cap);
  std::size_t half = cap / 2;
  long n = raw_.read(buf, half);
  if (n <= 0) return n;
  long lf = std::count(buf, buf + n, '\n');
  long out = n + lf;
  for (long from = n, to = out; from > 0;) {
    unsigned char c = buf[--from];
    buf[--to] = c;
    if (c == '\n') buf[--to] = '\r';
  }
  return out;
}

bool FdSink::write(const unsigned char* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd_, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        wait_ready(fd_, POLLOUT);
        continue;
      }
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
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

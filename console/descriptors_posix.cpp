// The program's descriptors on POSIX systems.
#include "console/descriptors.hpp"

#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>

namespace console::descriptors {

namespace {

enum class Direction { in, out };

// Waits until fd is ready for reading or writing; used when a descriptor was left non-blocking.
// A terminal is waited on with select, which every system answers for terminals (poll does not
// on macOS and some BSDs); anything else, and a descriptor past select's range, with poll.
void wait_ready(int fd, Direction direction) {
  if (fd < FD_SETSIZE && isatty(fd) == 1) {
    for (;;) {
      fd_set ready;
      FD_ZERO(&ready);
      FD_SET(fd, &ready);
      fd_set* const reading = direction == Direction::in ? &ready : nullptr;
      fd_set* const writing = direction == Direction::out ? &ready : nullptr;
      if (select(fd + 1, reading, writing, nullptr, nullptr) >= 0 || errno != EINTR) return;
    }
  }
  pollfd p{fd, static_cast<short>(direction == Direction::in ? POLLIN : POLLOUT), 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {}
}

}  // namespace

long read(int fd, unsigned char* buf, std::size_t cap) {
  for (;;) {
    const ssize_t n = ::read(fd, buf, cap);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_ready(fd, Direction::in);
      continue;
    }
    return -1;
  }
}

bool write_all(int fd, const unsigned char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        wait_ready(fd, Direction::out);
        continue;
      }
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool is_terminal(int fd) { return isatty(fd) == 1; }

}  // namespace console::descriptors

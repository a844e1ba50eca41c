// The program's descriptors on POSIX systems.
#include "console/descriptors.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/stat.h>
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

bool write_all_without_pipe_signal(int fd, const unsigned char* data, std::size_t n) {
  sigset_t pipe_signal, before, pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  // Blocked, the signal that a write into a pipe without reader raises stays pending instead of
  // being delivered; taken back before it is unblocked, it is never delivered at all.
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
  sigpending(&pending);
  const bool pending_before = sigismember(&pending, SIGPIPE) == 1;
  const bool written = write_all(fd, data, n);
  const int error = errno;
  if (!pending_before) {
    sigpending(&pending);
    int taken = 0;
    if (sigismember(&pending, SIGPIPE) == 1) sigwait(&pipe_signal, &taken);  // returns at once: it is pending
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return written;
}

bool is_terminal(int fd) { return isatty(fd) == 1; }

bool is_file_or_pipe(int fd) {
  struct stat st {};
  if (fstat(fd, &st) < 0) return false;
  return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

}  // namespace console::descriptors

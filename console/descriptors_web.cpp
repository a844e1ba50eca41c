// The program's descriptors on the web (WebAssembly under emscripten). Standard input, output and
// error are byte devices of the program's host (console/streams_web.js): the page's engine or, run
// by node, the process's own descriptors. The host says what each leads to; a pipe has no signal
// here, so a write into a pipe whose reader has gone fails (EPIPE) like any other failure.
#include <unistd.h>

#include <cerrno>

#include "console/descriptors.hpp"

extern "C" {
// What fd leads to, as the host knows it: 0 nothing (not open), 1 a file or pipe, 2 a terminal,
// 3 anything else (the null device).
int console_web_stream_kind(int fd);
}

namespace console::descriptors {

namespace {

constexpr int kind_file_or_pipe = 1, kind_terminal = 2;

}  // namespace

long read(int fd, unsigned char* buf, std::size_t cap) {
  for (;;) {
    const ssize_t n = ::read(fd, buf, cap);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    return -1;
  }
}

bool write_all(int fd, const unsigned char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool write_all_without_pipe_signal(int fd, const unsigned char* data, std::size_t n) { return write_all(fd, data, n); }

bool is_terminal(int fd) { return console_web_stream_kind(fd) == kind_terminal; }

bool is_file_or_pipe(int fd) { return console_web_stream_kind(fd) == kind_file_or_pipe; }

}  // namespace console::descriptors

// The program's descriptors on Windows: the C runtime's descriptors, in binary mode.
#include "console/descriptors.hpp"

#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace console::descriptors {

namespace {

// A C runtime function handed a descriptor that is not open (a standard stream the program was
// started without) then fails with EBADF, as on POSIX systems, instead of ending the program.
void fail_invalid_parameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, std::uintptr_t) {}

// Before main, so that --help and every message carry their bytes as written, too.
struct UntranslatedStandardStreams {
  UntranslatedStandardStreams() {
    _set_invalid_parameter_handler(fail_invalid_parameter);
    for (int fd : {standard_input, standard_output, standard_error}) _setmode(fd, _O_BINARY);
  }
};
const UntranslatedStandardStreams untranslated_standard_streams;

// The C runtime counts a read's or write's bytes in an int.
constexpr std::size_t largest_transfer = INT_MAX;

}  // namespace

// Windows has no non-blocking descriptors of the C runtime's kind: a read or write waits by itself.
long read(int fd, unsigned char* buf, std::size_t cap) {
  const auto count = static_cast<unsigned>(std::min(cap, largest_transfer));
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const int n = _read(fd, buf, count);
    // Ctrl-C at the console ends the console's read of a line with nothing and
    // ERROR_OPERATION_ABORTED, while the control handler ends the program on a thread of its own.
    // That is no end of the input: the read is made again (and goes on where Ctrl-C is ignored).
    if (n == 0 && GetLastError() == ERROR_OPERATION_ABORTED && is_terminal(fd)) continue;
    return n;
  }
}

bool write_all(int fd, const unsigned char* data, std::size_t n) {
  while (n > 0) {
    const int w = _write(fd, data, static_cast<unsigned>(std::min(n, largest_transfer)));
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;  // nothing written and no reason given: the C runtime's full disk
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// No signal comes from a pipe whose reader has gone: the write fails, and that is all.
bool write_all_without_pipe_signal(int fd, const unsigned char* data, std::size_t n) { return write_all(fd, data, n); }

bool is_terminal(int fd) {
  const std::intptr_t handle = _get_osfhandle(fd);
  DWORD mode = 0;
  // The C runtime hands the handle out as an integer.
  return handle != -1 &&
         GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;  // NOLINT(performance-no-int-to-ptr)
}

bool is_file_or_pipe(int fd) {
  const std::intptr_t handle = _get_osfhandle(fd);
  if (handle == -1) return false;
  const DWORD type = GetFileType(reinterpret_cast<HANDLE>(handle));  // NOLINT(performance-no-int-to-ptr)
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

}  // namespace console::descriptors

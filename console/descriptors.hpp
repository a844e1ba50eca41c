// The program's descriptors: raw reads and writes, and whether a descriptor leads to a terminal.
// One source per system family: descriptors_posix.cpp, descriptors_windows.cpp.
//
// On Windows, standard input, output and error carry their bytes untranslated (binary mode) from
// before main on, so a carriage return or line feed reaches the program and the output exactly as
// on any other system; and a descriptor that is not open fails its reads and writes (EBADF) rather
// than ending the program.
#pragma once

#include <cstddef>

namespace console::descriptors {

constexpr int standard_input = 0, standard_output = 1, standard_error = 2;

// Reads up to cap bytes of fd into buf: the count, 0 at the end of the input, -1 on a failure with
// errno telling why. Interruptions are waited out, and so is a descriptor left non-blocking.
long read(int fd, unsigned char* buf, std::size_t cap);

// Writes all n bytes to fd, waiting out interruptions and a descriptor left non-blocking; false on
// a failure, with errno telling why.
bool write_all(int fd, const unsigned char* data, std::size_t n);

// Writes all n bytes to fd as write_all does, for a message on standard error, which must never
// cost the program its output or its exit status: a pipe whose reader has gone fails the write
// (EPIPE) as any other failure does, instead of ending the program by the pipe signal. A pipe
// signal that was pending before stays pending; the one this write raises is taken back. On
// Windows, which has no such signal, it is write_all.
bool write_all_without_pipe_signal(int fd, const unsigned char* data, std::size_t n);

// Whether fd leads to a terminal: a terminal device on POSIX systems, a console on Windows (where
// the NUL device and files are none, whatever the C runtime's isatty says).
bool is_terminal(int fd);

// Whether fd leads to a file or a pipe (a FIFO or a socket on POSIX systems): input that holds
// data, unlike a terminal, the null device or a descriptor that is not open.
bool is_file_or_pipe(int fd);

}  // namespace console::descriptors

// Byte sources and sinks under the consoles: file descriptors for the programs, memory for tests and fuzzing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// Where input bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to cap bytes into buf; gives the count, 0 at the end of the input, -1 on a failure.
  virtual long read(unsigned char* buf, std::size_t cap) = 0;
};

// Where output bytes go.
// Whether output goes to a screen, which wants every write shown at once, or to a file or pipe.
enum class Output { file, screen };

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all n bytes; false on a failure.
  virtual bool write(const unsigned char* data, std::size_t n) = 0;
  // True when the output is a screen, which wants every write shown at once.
  virtual bool is_screen() const = 0;
};

// Reads a file descriptor, waiting out interruptions and non-blocking descriptors.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  long read(unsigned char* buf, std::size_t cap) override;

 private:
  int fd_;
};

// Reads a terminal in line mode and hands each typed line end on as carriage return and line feed,
// the line end that the line console expects.
class TerminalLineSource : public ByteSource {
 public:
  explicit TerminalLineSource(int fd) : raw_(fd) {}
  long read(unsigned char* buf, std::size_t cap) override;

 private:
  FdSource raw_;
};

class FdSink : public ByteSink {
 public:
  FdSink(int fd, Output output) : fd_(fd), output_(output) {}
  bool write(const unsigned char* data, std::size_t n) override;
  bool is_screen() const override { return output_ == Output::screen; }

 private:
  int fd_;
  Output output_;
};

// Input held in memory, handed out at most chunk bytes per read (to exercise buffer boundaries).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view data, std::size_t chunk = 1 << 16) : data_(data), chunk_(chunk ? chunk : 1) {}
  long read(unsigned char* buf, std::size_t cap) override;
  std::size_t consumed() const { return pos_; }

 private:
  std::string data_;
  std::size_t pos_ = 0;
  std::size_t chunk_;
};

// Output collected in memory; each write call is counted so tests can see when output was written out.
// A write that would take the total past limit fails, as on a full disk.
class MemorySink : public ByteSink {
 public:
  explicit MemorySink(Output output = Output::file, std::size_t limit = static_cast<std::size_t>(-1))
      : output_(output), limit_(limit) {}
  bool write(const unsigned char* data, std::size_t n) override;
  bool is_screen() const override { return output_ == Output::screen; }

  std::string data;
  std::size_t writes = 0;

 private:
  Output output_;
  std::size_t limit_;
};

}  // namespace console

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

// When output is written out: at once after every write when it goes to a terminal, where the
// user must see each write as it is made; otherwise buffered, as each console's rules say.
enum class WriteOut { buffered, at_once };

// Where output bytes go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all n bytes; false on a failure.
  virtual bool write(const unsigned char* data, std::size_t n) = 0;
  // True when every write is to be written out at once (the output is a terminal).
  virtual bool writes_at_once() const = 0;
};

// Reads a file descriptor, waiting out interruptions and non-blocking descriptors.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  long read(unsigned char* buf, std::size_t cap) override;

 private:
  int fd_;
};

// Reads a terminal in line mode whose typed lines end in a line feed alone (a POSIX terminal's; see
// terminal::typed_lines_end_in_line_feed) and hands each line end on as carriage return and line
// feed, the line end that the line console expects.
class TerminalLineSource : public ByteSource {
 public:
  explicit TerminalLineSource(int fd) : raw_(fd) {}
  long read(unsigned char* buf, std::size_t cap) override;

 private:
  FdSource raw_;
};

// Reads another source and hands each line feed that follows no carriage return on as carriage
// return and line feed, so that a file whose lines end in a line feed alone reads as one whose
// lines end in both (--lf). Whether a line feed follows a carriage return is decided on the
// source's bytes, however they are divided between reads.
class LoneLineFeedSource : public ByteSource {
 public:
  explicit LoneLineFeedSource(ByteSource& raw) : raw_(raw) {}
  long read(unsigned char* buf, std::size_t cap) override;

 private:
  ByteSource& raw_;
  bool after_carriage_return_ = false;  // the source's last byte so far was a carriage return
};

class FdSink : public ByteSink {
 public:
  FdSink(int fd, WriteOut write_out) : fd_(fd), write_out_(write_out) {}
  bool write(const unsigned char* data, std::size_t n) override;
  bool writes_at_once() const override { return write_out_ == WriteOut::at_once; }

 private:
  int fd_;
  WriteOut write_out_;
};

// Standard error, for messages (console/messages.hpp): a write that fails, a pipe whose reader has
// gone included, fails only itself and never ends the program. Messages are written as they are
// made, each at once.
class MessageSink : public ByteSink {
 public:
  bool write(const unsigned char* data, std::size_t n) override;
  bool writes_at_once() const override { return true; }
};

// Writes message on standard error through a MessageSink: a message that cannot be written is lost,
// and nothing else is.
void write_message(std::string_view message);

// Input held in memory, handed out at most chunk bytes per read (to exercise buffer boundaries).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view data, std::size_t chunk = 1 << 16) : data_(data), chunk_(chunk ? chunk : 1) {}
  long read(unsigned char* buf, std::size_t cap) override;

 private:
  std::string data_;
  std::size_t pos_ = 0;
  std::size_t chunk_;
};

// Output collected in memory; each write call is counted so tests can see when output was written out.
// A write that would take the total past limit fails, as on a full disk.
class MemorySink : public ByteSink {
 public:
  explicit MemorySink(WriteOut write_out = WriteOut::buffered, std::size_t limit = static_cast<std::size_t>(-1))
      : write_out_(write_out), limit_(limit) {}
  bool write(const unsigned char* data, std::size_t n) override;
  bool writes_at_once() const override { return write_out_ == WriteOut::at_once; }

  std::string data;
  std::size_t writes = 0;

 private:
  WriteOut write_out_;
  std::size_t limit_;
};

}  // namespace console

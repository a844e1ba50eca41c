// The stream console: numbers, characters, words and lines taken from standard input one after
// another whatever the line breaks, and answers written through one output buffer.
//
// Input: every carriage return is dropped, and a byte 26 ends the input for good. Extractions share
// an end flag and a fail flag that are never cleared; while either is set they do nothing.
// Output: every line feed goes out as carriage return and line feed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "console/io.hpp"

namespace console {

// Removes every carriage return from the length bytes at bytes, in place: the runs between them
// move down over them, in order. Gives the count of bytes kept at the start.
std::size_t drop_carriage_returns(unsigned char* bytes, std::size_t length);

// The keyboard that wait_key reads; absent when standard input is not a terminal.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The key's byte; no_key when the terminal gives none (it has gone), read_failed when the system
  // could not read it (errno tells why).
  virtual int read_key() = 0;
  static constexpr int no_key = -1, read_failed = -2;
};

// Where the console says why it ends the program when the system fails to read its input or write
// its output (console/messages.hpp), and the program name the message gives. Without a sink it
// says nothing and ends the program all the same.
struct FailureReports {
  ByteSink* messages = nullptr;
  std::string_view program_name;
};

class StreamConsole {
 public:
  StreamConsole(ByteSource& in, ByteSink& out, Keyboard* keyboard = nullptr, const FailureReports& reports = {});
  StreamConsole(const StreamConsole&) = delete;
  StreamConsole& operator=(const StreamConsole&) = delete;

  // Skip white space and read an integer (sign, octal after 0, hexadecimal after 0x), wrapping in
  // 32 bits. extract_number keeps the low 16 bits and leaves v alone on a malformed number;
  // extract_long stores 0 then.
  void extract_number(std::int16_t& v);
  void extract_long(std::int32_t& v);
  // Skip white space and store the next character.
  void extract_char(unsigned char& c);
  // The next character (0 to 255) without skipping anything, or -1 at the end.
  int get_char();

  // Skip white space and store one word (up to white space or NUL); 1, or -1 at the end.
  int read_word(std::string& word);
  // Store the rest of the line without its line feed; false, with line untouched, at the end.
  bool read_line(std::string& line);
  // The same reads for words and lines of any length: the text is handed to piece a buffer at a
  // time instead of being stored, so memory stays bounded.
  using Piece = std::function<void(std::string_view)>;
  int read_word(const Piece& piece);
  bool read_line(const Piece& piece);

  // Wait for one key at the keyboard, without echo or Enter; 0 at once when there is no keyboard,
  // and 0 when the terminal gives no key. A failed read of the key fails as a failed read of the
  // input does.
  int wait_key();

  void insert_number(std::int16_t v);
  void insert_long(std::int32_t v);
  void insert_text(std::string_view text);
  void insert_char(unsigned char c);
  void insert_end_line();
  // Writes a text built in place, in the output buffer itself: fill is given room for most bytes
  // and in_place_spare more, which it may write over, and gives how many it keeps, at most most.
  // What it keeps must hold no line feed and no NUL; most is at most most_in_place.
  static constexpr std::size_t in_place_spare = 8;
  template <class Fill>
  void insert_in_place(std::size_t most, Fill&& fill);

  bool end_flag() const { return end_; }
  bool fail_flag() const { return fail_; }

  // Writes out all pending output; the program's end calls it.
  void flush();

 private:
  enum class Number { read, malformed, missing };
  Number extract_integer(std::int32_t& value);
  bool extraction_blocked() const { return end_ || fail_; }
  bool skip_white();  // false at the end of the input

  int peek();
  int next();
  bool fill();
  void put(unsigned char c);
  void put_text(std::string_view text);
  void inserted();
  [[noreturn]] void fail_system(std::string_view what);

  ByteSource& in_;
  ByteSink& out_;
  Keyboard* keyboard_;
  FailureReports reports_;

  bool end_ = false;
  bool fail_ = false;

  static constexpr std::size_t in_size = 1 << 16;
  unsigned char in_buf_[in_size];
  std::size_t in_pos_ = 0, in_len_ = 0;
  bool input_over_ = false;  // end of data, or a byte 26 seen

 public:
  // The output buffer's size. Output that goes to a file or a pipe is written out when it is full,
  // and at each moment the rules above name besides; to a terminal, at every insertion.
  static constexpr std::size_t out_size = std::size_t{1} << 20;
  static constexpr std::size_t most_in_place = out_size - in_place_spare;

 private:
  std::unique_ptr<unsigned char[]> out_buf_;
  std::size_t out_len_ = 0;
};

template <class Fill>
void StreamConsole::insert_in_place(std::size_t most, Fill&& fill) {
  if (most > most_in_place) most = most_in_place;
  if (out_size - out_len_ < most + in_place_spare) flush();
  const std::size_t kept = fill(out_buf_.get() + out_len_);
  out_len_ += kept < most ? kept : most;
  inserted();
}

}  // namespace console

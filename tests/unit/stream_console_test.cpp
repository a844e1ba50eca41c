// The stream console on in-memory input: number syntax, the two flags, text reads and output rules.
#include "console/stream_console.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "console/exit.hpp"
#include "tests/unit/console_fakes.hpp"

using namespace std::literals;
using console::MemorySink;
using console::MemorySource;
using console::StreamConsole;

namespace {

// Runs a StreamConsole over in-memory sources and sinks and checks what reaches the caller: stored
// values, return codes, the two flags and the exact bytes written. A console is built on a source
// and a sink that are declared before it, and it carries its flags and its place in the input from
// one call to the next, so the order of calls within a test matters. Failure tests swap in a
// source or sink that fails and expect a ProgramExit. No number in the tables reads as 999, so a
// variable still holding it was never stored to.
constexpr std::int16_t untouched = 999;

// The length of values also sets how many extractions run, and the flags are compared only after
// the last one. A repeated value marks a read that stored nothing: for "12abc" the first read
// gives 12, the second stops at the a and leaves 12.
struct NumberCase {
  const char* name;
  std::string_view input;
  std::vector<int> values;  // the variable after each extract_number, starting from 999
  bool fail = false;
  bool end = false;
};

}  // namespace

// The prefix picks the base, and a digit outside that base ends the number without an error: in
// "09" the 0 selects octal, 9 is no octal digit, so 0 is stored and 9 waits for the next read.
// Values too large are cut, not refused: 70000 - 65536 = 4464. Running out of input after a digit
// sets no flag, which is why "010" expects both to be false.
TEST(StreamConsoleNumbers, ExtractNumber) {
  // clang-format off
  const NumberCase cases[] = {
      {"octal after a leading 0", "010", {8}},
      {"hexadecimal after 0x", "0x1A", {26}},
      {"hexadecimal after 0X, either case of digit", "0X1a", {26}},
      {"negative octal", "-010", {-8}},
      {"a lone 0", "0", {0}},
      {"09 reads as 0, then 9", "09", {0, 9}},
      {"08 reads as 0, then 8", "08 ", {0, 8}},
      {"plus sign", "+7", {7}},
      {"minus zero", "-0", {0}},
      {"white space over lines, CR LF like LF", " \t\r\n\v\f 42\r\n43", {42, 43}},
      {"sign then blank is malformed, the blank stays", "- 7", {untouched, untouched}, true},
      {"12abc: 12, then the next read fails", "12abc", {12, 12}, true},
      {"malformed keeps the old value", "abc", {untouched}, true},
      {"a high byte is no digit", "\x80", {untouched}, true},
      {"70000 keeps its low 16 bits", "70000", {4464}},
      {"32768 wraps to -32768", "32768", {-32768}},
      {"-32769 wraps to 32767", "-32769", {32767}},
      {"beyond 32 bits wraps modulo 2^32", "4294967297", {1}},
      {"5 at the very end: no flag, then the end", "5", {5, 5}, true, true},
      {"a lone sign at the end sets both flags", "-", {untouched}, true, true},
      {"0x at the end sets both flags", "0x", {untouched}, true, true},
      {"0x then a non-digit sets only the fail flag", "0xg", {untouched}, true},
      {"byte 26 ends the input for good", "1 \x1A 2", {1, 1}, true, true},
      {"carriage returns are dropped inside numbers", "1\r2", {12}},
      {"empty input", "", {untouched}, true, true},
  };
  // clang-format on
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs its own console, because flags are never cleared and one malformed row would
    // block the rows after it.
    MemorySource in(c.input);
    MemorySink out;
    StreamConsole con(in, out);
    // Declared outside the inner loop so that a failed read shows the value left by the read
    // before it.
    std::int16_t v = untouched;
    for (int expected : c.values) {
      con.extract_number(v);
      EXPECT_EQ(v, expected);
    }
    EXPECT_EQ(con.fail_flag(), c.fail);
    EXPECT_EQ(con.end_flag(), c.end);
  }
}

// Unlike extract_number, a malformed number overwrites the variable with 0. A lone sign counts as
// malformed even at the end of the input, while input with nothing at all leaves the variable as
// it was. 2147483648 is 2^31, which wraps to 2^31 - 2^32 = -2147483648.
TEST(StreamConsoleNumbers, ExtractLong) {
  struct {
    std::string_view input;
    std::int32_t value;
  } const cases[] = {
      {"4294967297", 1},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MIN},  // wraps silently
      {"0x7fffffff", INT32_MAX},
      {"abc", 0},  // malformed stores 0
      {"-", 0},
      {"", 77},  // the end keeps the value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    MemorySource in(c.input);
    MemorySink out;
    StreamConsole con(in, out);
    // 77 differs from 0, so the empty row can tell a kept value from a stored 0.
    std::int32_t v = 77;
    con.extract_long(v);
    EXPECT_EQ(v, c.value);
  }
}

// The x fails the first read, and the 5 and 6 behind it must then stay out of reach. The long
// keeps its 2 here instead of becoming 0, since a blocked extraction stores nothing, unlike a
// malformed one.
TEST(StreamConsoleFlags, NeverClearedAndBlockEveryExtraction) {
  MemorySource in("x 5 6");
  MemorySink out;
  StreamConsole con(in, out);
  std::int16_t n = 1;
  std::int32_t l = 2;
  unsigned char ch = 'q';
  con.extract_number(n);
  ASSERT_TRUE(con.fail_flag());
  con.extract_char(ch);
  con.extract_long(l);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(l, 2);
  EXPECT_EQ(ch, 'q');
  // Here -1 comes from the fail flag, not from the end of the input, as the end flag checked next
  // is still false.
  EXPECT_EQ(con.get_char(), -1);
  EXPECT_FALSE(con.end_flag());
}

TEST(StreamConsoleChars, ExtractCharTakesAnythingButWhiteSpace) {
  MemorySource in("12abc \n -");
  MemorySink out;
  StreamConsole con(in, out);
  std::int16_t n = 0;
  unsigned char c = 0;
  // Stops after 12 and leaves the a as the next character.
  con.extract_number(n);
  con.extract_char(c);
  EXPECT_EQ(c, 'a');
  con.extract_char(c);
  con.extract_char(c);
  // Third call of this row of three: they take b, then c, then skip blank, line feed and blank to
  // reach the minus sign.
  con.extract_char(c);
  EXPECT_EQ(c, '-');
  // With no character left the variable keeps its value and both flags go up, whereas get_char at
  // the end sets only the end flag.
  con.extract_char(c);
  EXPECT_EQ(c, '-');
  EXPECT_TRUE(con.end_flag());
  EXPECT_TRUE(con.fail_flag());
}

TEST(StreamConsoleChars, GetCharSkipsNothingAndSetsOnlyTheEndFlag) {
  MemorySource in("7 A\r\nB");
  MemorySink out;
  StreamConsole con(in, out);
  std::int16_t n = 0;
  con.extract_number(n);
  std::vector<int> got;
  got.reserve(6);
  for (int i = 0; i < 6; ++i) got.push_back(con.get_char());
  // The blank that ended the 7 comes first, the carriage return is dropped, and the two calls past
  // the end both give -1.
  EXPECT_EQ(got, (std::vector<int>{' ', 'A', '\n', 'B', -1, -1}));
  EXPECT_TRUE(con.end_flag());
  EXPECT_FALSE(con.fail_flag());
}

TEST(StreamConsoleText, ReadWord) {
  // The sv suffix keeps the length of the literal, so the NUL and the x after it are part of the
  // input. Pieces of three bytes split both words.
  MemorySource in("  hello world\n\t\x00x"sv, 3);
  MemorySink out;
  StreamConsole con(in, out);
  std::string w = "old";
  EXPECT_EQ(con.read_word(w), 1);
  EXPECT_EQ(w, "hello");
  EXPECT_EQ(con.read_word(w), 1);
  EXPECT_EQ(w, "world");
  EXPECT_EQ(con.read_word(w), 1);  // a NUL ends a word, even an empty one
  EXPECT_EQ(w, "");
}

// Words are searched for their end eight bytes at a time: each case is read whole and in pieces
// that split it anywhere.
TEST(StreamConsoleText, WordsEndAtWhiteSpaceOrNulOnly) {
  struct {
    const char* name;
    std::string_view input;
    std::vector<std::string> words;  // and then the end of the input, unless more
    bool more = false;
  } const cases[] = {
      {"long words", "abcdefghijklmnop qrstuvwxyz0123456789\tEND", {"abcdefghijklmnop", "qrstuvwxyz0123456789", "END"}},
      {"other bytes below 33 and bytes above 127 are word bytes",
       "a\x01"
       "b\x1F\x80\xFF c",
       {"a\x01"
        "b\x1F\x80\xFF",
        "c"}},
      {"every white space ends a word", "abcdefgh\vij\fkl\nmn op", {"abcdefgh", "ij", "kl", "mn", "op"}},
      {"a NUL ends a word and stays, so every later word is empty", "abcdefg\0hij"sv, {"abcdefg", "", ""}, true},
      {"carriage returns are dropped", "ab\rcd\r\r\ref gh\r", {"abcdef", "gh"}},
      {"a byte 26 ends the input",
       "abc de\x1A"
       "fg",
       {"abc", "de"}},
  };
  for (const auto& c : cases) {
    // The first size hands over each input whole. Pieces of 1, 3 and 7 bytes are shorter than the
    // eight-byte search step, so words and their ends fall across refills.
    for (std::size_t chunk : {std::size_t{1} << 16, std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
      SCOPED_TRACE(std::string(c.name) + ", in pieces of " + std::to_string(chunk));
      MemorySource in(c.input, chunk);
      MemorySink out;
      StreamConsole con(in, out);
      // The loop below is bounded by the expected count, because a NUL that stays in the input
      // would yield empty words without end.
      std::vector<std::string> words;
      std::string w;
      while (words.size() < c.words.size() && con.read_word(w) == 1) words.push_back(w);
      EXPECT_EQ(words, c.words);
      // One read past the listed words tells the two endings apart: 1 while the NUL is still
      // there, -1 once the input is used up.
      EXPECT_EQ(con.read_word(w), c.more ? 1 : -1);
    }
  }
}

// Skipping white space alone finds no word, so the call must report the end before it touches the
// caller's string.
TEST(StreamConsoleText, ReadWordAtTheEndLeavesTheBufferAlone) {
  MemorySource in(" \t\n\v\f\r ");
  MemorySink out;
  StreamConsole con(in, out);
  std::string w = "old";
  EXPECT_EQ(con.read_word(w), -1);
  EXPECT_EQ(w, "old");
}

// The line feed ends a line but is not stored, and an empty line still counts as a line. Text
// after the last line feed is returned as a line too; only the call after it gives false, leaving
// "last" in place.
TEST(StreamConsoleText, ReadLine) {
  const std::string long_line(100000, 'z');
  MemorySource in("\nabc\r\n" + long_line + "\nlast", 7);  // lines cross many buffer refills
  MemorySink out;
  StreamConsole con(in, out);
  std::string line = "old";
  ASSERT_TRUE(con.read_line(line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(con.read_line(line));
  EXPECT_EQ(line, "abc");
  ASSERT_TRUE(con.read_line(line));
  EXPECT_EQ(line, long_line);
  ASSERT_TRUE(con.read_line(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(con.read_line(line));
  EXPECT_EQ(line, "last");
}

// The function packs the kept bytes to the front of the same buffer and returns their count. In
// the last row only "a\rb\r" is handed over, giving "ab", and "cd\re" must survive with its
// carriage return.
TEST(StreamConsoleInput, DropCarriageReturnsInPlace) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t length;  // how many of the bytes are handed over; the rest must stay as they are
    std::string kept;
  };
  // clang-format off
  const Case cases[] = {
      {"nothing", "", 0, ""},
      {"no carriage return", "abc\n", 4, "abc\n"},
      {"only carriage returns", "\r\r\r", 3, ""},
      {"CR LF line ends become LF", "ab\r\ncd\r\n", 8, "ab\ncd\n"},
      {"at the start", "\rabc", 4, "abc"},
      {"at the end", "abc\r", 4, "abc"},
      {"a run of them between two runs", "a\r\r\rb", 5, "ab"},
      {"one-byte runs between them", "\ra\rb\rc\r", 7, "abc"},
      {"a lone line feed stays", "a\nb\rc", 5, "a\nbc"},
      {"bytes past the length are neither read nor moved", "a\rb\rcd\re", 4, "ab"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Works on a copy, since the call rewrites the buffer and the original is needed to compare
    // the tail.
    std::string bytes = c.bytes;
    const std::size_t kept = console::drop_carriage_returns(reinterpret_cast<unsigned char*>(bytes.data()), c.length);
    // Bytes between the kept count and the length are leftovers and are deliberately not compared.
    EXPECT_EQ(bytes.substr(0, kept), c.kept) << c.name;
    EXPECT_EQ(bytes.substr(c.length), c.bytes.substr(c.length)) << c.name;
  }
}

// The lowest values matter because their magnitude does not fit the same signed type: 32768
// exceeds INT16_MAX. Each line feed, from a character or inside a text, goes out as CR LF.
TEST(StreamConsoleOutput, DecimalAndLineFeeds) {
  MemorySource in("");
  MemorySink out;
  StreamConsole con(in, out);
  con.insert_number(-1);
  con.insert_char(' ');
  con.insert_long(0);
  con.insert_char(' ');
  con.insert_number(INT16_MIN);
  con.insert_char(' ');
  con.insert_long(INT32_MIN);
  con.insert_text("a\nb");
  con.insert_char('\n');
  con.insert_text("");
  con.insert_text("c\0d"sv);  // a text ends at its NUL
  con.insert_end_line();
  // No flush is needed before this check, as insert_end_line has already written the buffer out.
  EXPECT_EQ(out.data, "-1 0 -32768 -2147483648a\r\nb\r\nc\r\n");
}

TEST(StreamConsoleOutput, WrittenOutOnlyAtTheListedMoments) {
  MemorySink out;
  fakes::SnoopSource in("5 xy", out);
  StreamConsole con(in, out);
  con.insert_text("n? ");
  EXPECT_EQ(out.data, "");  // buffered output, not a terminal: held back
  std::int16_t n = 0;
  con.extract_number(n);  // the prompt is out before the first read
  // Stops the test here if no read was recorded, because front() on an empty vector is undefined.
  ASSERT_FALSE(in.seen.empty());
  EXPECT_EQ(in.seen.front(), "n? ");
  con.insert_text("[");
  EXPECT_EQ(con.get_char(), ' ');  // already in the input buffer: nothing written out
  EXPECT_EQ(out.data, "n? ");
  EXPECT_EQ(con.get_char(), 'x');  // has to wait for input: written out first
  EXPECT_EQ(in.seen.back(), "n? [");
  con.insert_end_line();
  EXPECT_EQ(out.data, "n? [\r\n");
  con.insert_text("z");
  con.flush();
  EXPECT_EQ(out.data, "n? [\r\nz");
}

TEST(StreamConsoleOutput, TerminalSeesEveryInsertionAtOnce) {
  MemorySource in("");
  // With this mode the data must show up after each insertion, without a flush or an end of line.
  MemorySink terminal(console::WriteOut::at_once);
  StreamConsole con(in, terminal);
  con.insert_text("ab");
  EXPECT_EQ(terminal.data, "ab");
  con.insert_char('\n');
  EXPECT_EQ(terminal.data, "ab\r\n");
}

TEST(StreamConsoleOutput, LargeOutputKeepsEveryByteInOrder) {
  MemorySource in("");
  MemorySink out;
  StreamConsole con(in, out);
  std::string expected;
  // Texts longer than the buffer, with line feeds on both sides of its boundaries.
  constexpr std::size_t buffer = StreamConsole::out_size;
  const std::string long_text = std::string(buffer + 4464, 'x') + "\n" + std::string(buffer - 1, 'y') + "\n\n";
  for (int i = 0; i < 20000; ++i) {
    con.insert_number(static_cast<std::int16_t>(i));
    con.insert_char('\n');
    expected += std::to_string(i) + "\r\n";
    if (i % 5000 == 0) {
      con.insert_text(long_text);
      expected += std::string(buffer + 4464, 'x') + "\r\n" + std::string(buffer - 1, 'y') + "\r\n\r\n";
    }
  }
  con.flush();
  EXPECT_EQ(out.data, expected);
  EXPECT_GT(out.writes, 1u);
}

// A text built in the buffer itself: what the builder keeps goes out in order after what was
// inserted before, the bytes it wrote past that are not written, a buffer without room for it is
// written out first and never overflows, and a terminal sees it at once.
TEST(StreamConsoleOutput, TextBuiltInPlace) {
  constexpr std::size_t spare = StreamConsole::in_place_spare, size = StreamConsole::out_size;
  // Fills the room with `kept` copies of c, then writes '!' over the spare bytes past the room,
  // which stay out.
  auto build = [](std::size_t room, std::size_t kept, char c) {
    return [room, kept, c](unsigned char* at) {
      std::memset(at, c, kept);
      std::memset(at + room, '!', spare);
      return kept;
    };
  };
  struct {
    const char* name;
    std::size_t before;  // bytes inserted first
    std::size_t room, kept;
    std::size_t writes;  // once the console is flushed at the end
  } const cases[] = {
      {"room for it: one write", 10, 5, 5, 1},
      {"less kept than the room", 10, 6, 2, 1},
      {"the room and its spare end the buffer: one write", size - spare - 5, 5, 5, 1},
      {"one byte short of room: written out first", size - spare - 4, 5, 5, 2},
      {"the widest text on an empty buffer", 0, StreamConsole::most_in_place, StreamConsole::most_in_place, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySource in("");
    MemorySink out;
    StreamConsole con(in, out);
    con.insert_text(std::string(c.before, 'a'));
    con.insert_in_place(c.room, build(c.room, c.kept, 'b'));
    con.flush();
    EXPECT_EQ(out.data, std::string(c.before, 'a') + std::string(c.kept, 'b'));
    EXPECT_EQ(out.writes, c.writes);
  }
  MemorySource in("");
  MemorySink terminal(console::WriteOut::at_once);
  StreamConsole con(in, terminal);
  con.insert_in_place(4, build(4, 2, 'c'));
  EXPECT_EQ(terminal.data, "cc");
}

TEST(StreamConsoleKeys, WaitKeyWithoutKeyboardReturnsAtOnceAfterWritingOut) {
  MemorySource in("k");
  MemorySink out;
  StreamConsole con(in, out);
  con.insert_text("press a key");
  EXPECT_EQ(con.wait_key(), 0);
  EXPECT_EQ(out.data, "press a key");
  EXPECT_EQ(con.get_char(), 'k');  // nothing was taken from the input
}

// After the 5 is read, the blank is next in the input. Getting that blank after wait_key shows
// that the key came from the keyboard alone.
TEST(StreamConsoleKeys, WaitKeyReadsTheKeyboardNotTheInputBuffer) {
  struct OneKey : console::Keyboard {
    int read_key() override { return 'K'; }
  } keyboard;
  MemorySource in("5 x");
  MemorySink out;
  StreamConsole con(in, out, &keyboard);
  std::int16_t n = 0;
  con.extract_number(n);
  EXPECT_EQ(con.wait_key(), 'K');
  EXPECT_EQ(con.get_char(), ' ');
}

TEST(StreamConsoleFailures, ReadFailureWritesOutThenExitsWithStatus1) {
  fakes::FailingSource in;
  MemorySink out;
  StreamConsole con(in, out);
  con.insert_text("before");
  std::string line;
  try {
    con.read_line(line);
    // Reached only if read_line returns normally; FAIL then leaves the test at once, so the checks
    // below do not run.
    FAIL() << "no exit";
  } catch (const console::ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(out.data, "before");
}

TEST(StreamConsoleFailures, WriteFailureExitsWithStatus1) {
  MemorySource in("");
  fakes::FailingSink out;
  StreamConsole con(in, out);
  // This text only goes into the buffer, so the failing sink is not noticed until the end of line
  // forces a write.
  con.insert_text("lost");
  EXPECT_THROW(con.insert_end_line(), console::ProgramExit);
}

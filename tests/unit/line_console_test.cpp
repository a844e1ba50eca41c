// The line console on in-memory input: number tokens, characters and texts at line ends and at the
// end of the input, the output buffer, and the run-time report.
#include "console/line_console.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "console/digits.hpp"
#include "console/exit.hpp"
#include "tests/unit/console_fakes.hpp"

using namespace std::literals;
using console::LineConsole;
using console::MemorySink;
using console::MemorySource;
using console::Site;

namespace {

constexpr Site here{0x12, 0xAB};

// Runs body on a console over input and gives the exit status it stopped with (-1: no stop)
// and everything written.
struct Outcome {
  int status = -1;
  std::string out;
};
Outcome run(std::string_view input, const std::function<void(LineConsole&)>& body, std::size_t chunk = 1 << 16) {
  MemorySource in(input, chunk);
  MemorySink out;
  LineConsole con(in, out);
  Outcome o;
  try {
    body(con);
    con.flush(here);
  } catch (const console::ProgramExit& e) {
    o.status = e.status;
  }
  o.out = out.data;
  return o;
}

// The numbers read, the same whether the input comes whole or in pieces of 1, 2, 3 or 7 bytes
// (a token may then run on into the next buffer).
std::vector<std::int32_t> numbers(std::string_view input, int count) {
  std::vector<std::int32_t> whole;
  for (std::size_t chunk : {std::size_t{1} << 16, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
    std::vector<std::int32_t> got;
    Outcome o = run(
        input,
        [&](LineConsole& con) {
          for (int i = 0; i < count; ++i) got.push_back(con.read_number(here));
        },
        chunk);
    EXPECT_EQ(o.status, -1) << o.out;
    if (chunk == std::size_t{1} << 16) whole = got;
    EXPECT_EQ(got, whole) << "in pieces of " << chunk;
  }
  return whole;
}

}  // namespace

TEST(LineConsoleNumbers, WellFormed) {
  struct {
    const char* name;
    std::string_view input;
    std::vector<std::int32_t> values;
  } const cases[] = {
      {"blanks and line ends are skipped alike", "12 34\r\n\r\n\t56", {12, 34, 56}},
      {"every control character but 26 is a blank",
       "\x01\x00\x1F"
       "7"sv,
       {7}},
      {"a lone line feed is a blank too", "1\n2", {1, 2}},
      {"dollar hexadecimal, either case", "$1F $ff", {31, 255}},
      {"negative hexadecimal", "-$10", {-16}},
      {"hexadecimal takes all 32 bits", "$FFFFFFFF $80000000", {-1, INT32_MIN}},
      {"leading zeros are decimal", "007", {7}},
      {"plus sign", "+5", {5}},
      {"the 32-bit edges", "2147483647 -2147483648", {INT32_MAX, INT32_MIN}},
      {"wider than 16 bits is given whole", "40000", {40000}},
      {"a number at the very end", "5", {5}},
      {"only blanks: 0 and no stop", "  \r\n  ", {0, 0}},
      {"byte 26 ends the input",
       "\x1A"
       "5",
       {0, 0}},
      {"byte 26 ends a token",
       "4\x1A"
       "5",
       {4, 0}},
      {"a 32-character token is cut, the rest read next",
       "00000000000000000000000000000005"
       "7",
       {5, 7}},
      {"nine and ten digits, signed", "-123456789 1234567890 -0 -1\r\n", {-123456789, 1234567890, 0, -1}},
      // Up to eight digits are found and converted as one word: every length, and every kind of
      // byte that can end them.
      {"one to ten digits",
       "7 65 432 1098 76543 210987 6543210 98765432 109876543 2109876543",
       {7, 65, 432, 1098, 76543, 210987, 6543210, 98765432, 109876543, 2109876543}},
      {"eight digits ended by 26, a line end, a tab", "12345678\x1A", {12345678, 0}},
      {"digits ended by a line end or a tab", "-87654321\r\n00000009\t", {-87654321, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(numbers(c.input, static_cast<int>(c.values.size())), c.values);
  }
}

TEST(LineConsoleNumbers, MalformedStopsWithTheReport) {
  // clang-format off
  const std::string_view cases[] = {
      "12a", "3,4", "+", "-", "$", "-$", "+-1", "1.5", "$G", "$100000000", "2147483648", "-2147483649",
      "111111111111111111111111111111111",  // 33 digits: the first 32 are out of range
      "\x80",
      // bytes beside the digits, and those that carry or borrow into the next byte of a word
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): "\xFF" "3" keeps the 3 out of the escape
      "12345678:", "1/", "9:", "1234\xFA", "12\xFF" "3", "-12345678a", "00000000" "1a",
      // the bytes just outside each range of hexadecimal digits
      "$/", "$:", "$@", "$`", "$g",
  };
  // clang-format on
  for (std::string_view input : cases) {
    SCOPED_TRACE(std::string(input));
    Outcome o = run(input, [](LineConsole& con) { con.read_number(here); });
    EXPECT_EQ(o.status, 106);
    EXPECT_EQ(o.out, "Runtime error 106 at 0012:00AB.\r\n");
  }
}

TEST(LineConsoleNumbers, PendingOutputComesBeforeTheReport) {
  Outcome o = run("1 12a", [](LineConsole& con) {
    con.write_text("partial ", here);
    con.write_number(con.read_number(Site{1, 1}), here);
    con.read_number(Site{3, 0x2F});
    con.write_text("never", here);
  });
  EXPECT_EQ(o.status, 106);
  EXPECT_EQ(o.out, "partial 1Runtime error 106 at 0003:002F.\r\n");
}

// read_number's short tokens are found by leading_digits: a word at a time on little-endian
// targets, a byte at a time elsewhere. Both ways must count and convert alike, whatever byte ends
// the digits (the neighbours of '0' and '9', and bytes whose carry would run into the next byte).
TEST(LineConsoleNumbers, LeadingDigitsAlikeByWordAndByByte) {
  struct Row {
    std::string_view bytes;
    unsigned count;
    std::uint32_t value;
  };
  // clang-format off
  const Row rows[] = {
      {"12345678",                     8, 12345678},
      {"99999999",                     8, 99999999},
      {"00000000",                     8, 0},
      {"7/000000",                     1, 7},
      {"5:123456",                     1, 5},
      {"12\xFA\xFF\xFF\xFF\xFF\xFF",   2, 12},
      {"0000001 ",                     7, 1},
      {" 1234567",                     0, 0},
      {"\0" "9999999"sv,               0, 0},
  };
  // clang-format on
  for (const Row& row : rows) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(row.bytes.data());
    const console::LeadingDigits by_byte = console::leading_digits_by_byte(bytes);
    EXPECT_EQ(by_byte.count, row.count) << row.bytes;
    EXPECT_EQ(by_byte.value, row.value) << row.bytes;
    if constexpr (std::endian::native == std::endian::little) {
      const console::LeadingDigits by_word = console::leading_digits_by_word(bytes);
      EXPECT_EQ(by_word.count, row.count) << row.bytes;
      EXPECT_EQ(by_word.value, row.value) << row.bytes;
    }
  }
  if constexpr (std::endian::native == std::endian::little) {
    // Every byte after every run of digits, with digits after it that must not be counted.
    for (unsigned run = 0; run < 8; ++run) {
      for (unsigned stop = 0; stop < 256; ++stop) {
        unsigned char bytes[8];
        for (unsigned i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>('1' + (i % 9));
        bytes[run] = static_cast<unsigned char>(stop);
        const console::LeadingDigits by_byte = console::leading_digits_by_byte(bytes);
        const console::LeadingDigits by_word = console::leading_digits_by_word(bytes);
        EXPECT_EQ(by_word.count, by_byte.count) << run << " digits, then " << stop;
        EXPECT_EQ(by_word.value, by_byte.value) << run << " digits, then " << stop;
      }
    }
  }
}

TEST(LineConsoleChars, ReadCharAtLineEndsAndAtTheEnd) {
  std::vector<int> got;
  run("AB\r\n\n\x1AZ", [&](LineConsole& con) {
    for (int i = 0; i < 7; ++i) got.push_back(con.read_char(here));
  });
  EXPECT_EQ(got, (std::vector<int>{'A', 'B', 13, 10, 10, 26, 26}));
}

TEST(LineConsoleText, ReadTextStopsAtTheCarriageReturnOrTheLimit) {
  const std::string line300(300, 'x');
  std::vector<std::string> got;
  run(
      line300 +
          "\r\nA\nB\r\n\r\nC\x1A"
          "D",
      [&](LineConsole& con) {
        got.push_back(con.read_text(255, here));
        got.push_back(con.read_text(255, here));  // the rest of the long line
        con.skip_line(here);
        got.push_back(con.read_text(255, here));  // a lone line feed is stored
        con.skip_line(here);
        got.push_back(con.read_text(255, here));  // at a line end: empty
        con.skip_line(here);
        got.push_back(con.read_text(255, here));  // stops before byte 26
        got.push_back(con.read_text(255, here));
      },
      7);
  EXPECT_EQ(got, (std::vector<std::string>{std::string(255, 'x'), std::string(45, 'x'), "A\nB", "", "C", ""}));
}

TEST(LineConsoleText, SkipLineAndAtLineEnd) {
  std::vector<int> got;
  Outcome o = run("ab\rc\r\n\r\nd", [&](LineConsole& con) {
    got.push_back(con.at_line_end(here));  // before a: false
    con.skip_line(here);                   // a carriage return without line feed ends the line too
    got.push_back(con.read_char(here));    // c
    got.push_back(con.at_line_end(here));  // true, nothing consumed
    got.push_back(con.at_line_end(here));
    con.skip_line(here);
    got.push_back(con.at_line_end(here));  // empty line: true
    con.skip_line(here);
    con.skip_line(here);                   // d and the end
    got.push_back(con.at_line_end(here));  // the end: true
    con.skip_line(here);                   // at the end: nothing, no error
    got.push_back(con.read_char(here));
  });
  EXPECT_EQ(o.status, -1);
  EXPECT_EQ(got, (std::vector<int>{0, 'c', 1, 1, 1, 1, 26}));
}

// skip_line takes the input a buffer at a time: its line end, the line feed after it and a byte 26
// may each stand in another buffer than the text before them.
TEST(LineConsoleText, SkipLineAcrossBufferBoundaries) {
  for (std::size_t chunk : {1u, 2u, 3u, 5u, 64u}) {
    std::vector<int> got;
    Outcome o = run(
        "abc\r\nde\nf\r\rg\r\nhi\x1a"
        "jk\r\nl",
        [&](LineConsole& con) {
          con.skip_line(here);
          got.push_back(con.read_char(here));  // d
          con.skip_line(here);                 // a lone line feed does not end the line
          got.push_back(con.read_char(here));  // the empty line's carriage return
          got.push_back(con.read_char(here));  // g
          con.skip_line(here);
          con.skip_line(here);  // stops at the byte 26, which stays
          got.push_back(con.read_char(here));
          got.push_back(con.read_char(here));
        },
        chunk);
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(got, (std::vector<int>{'d', '\r', 'g', 26, 26})) << "chunk " << chunk;
  }
}

TEST(LineConsoleOutput, DecimalAndNoTranslation) {
  Outcome o = run("", [](LineConsole& con) {
    con.write_number(0, here);
    con.write_char(' ', here);
    con.write_number(-32768, here);
    con.write_char(' ', here);
    con.write_number(INT32_MIN, here);
    con.write_text("a\nb", here);
    con.write_line_end(here);
    con.clear_screen(here);  // not bound to a screen: nothing
  });
  EXPECT_EQ(o.out, "0 -32768 -2147483648a\nb\r\n");
}

TEST(LineConsoleOutput, FileOutputGoesOutIn128ByteBlocks) {
  MemorySource in("");
  MemorySink out;
  LineConsole con(in, out);
  for (int i = 0; i < 128; ++i) con.write_char('a', here);
  EXPECT_EQ(out.writes, 0u);
  con.write_char('b', here);
  EXPECT_EQ(out.writes, 1u);
  EXPECT_EQ(out.data, std::string(128, 'a'));
  con.flush(here);
  EXPECT_EQ(out.data, std::string(128, 'a') + "b");
}

TEST(LineConsoleOutput, TerminalOutputGoesOutAfterEveryWrite) {
  MemorySource in("");
  MemorySink terminal(console::WriteOut::at_once);
  LineConsole con(in, terminal, console::ScreenClearing::clears_terminal);
  con.clear_screen(here);
  EXPECT_EQ(terminal.data, "\x1b[H\x1b[2J");
  con.write_text("ab", here);
  EXPECT_EQ(terminal.data,
            "\x1b[H\x1b[2J"
            "ab");
}

TEST(LineConsoleFailures, SystemFailuresStopWithTheirCodes) {
  {
    fakes::FailingSource in;
    MemorySink out;
    LineConsole con(in, out);
    con.write_text("kept ", here);
    try {
      con.read_number(Site{2, 5});
      FAIL() << "no stop";
    } catch (const console::ProgramExit& e) {
      EXPECT_EQ(e.status, 100);
    }
    EXPECT_EQ(out.data, "kept Runtime error 100 at 0002:0005.\r\n");
    EXPECT_FALSE(con.output_failed()) << "the report of a failed read was written";
  }
  {
    MemorySource in("");
    fakes::FailingSink out;
    LineConsole con(in, out);
    con.write_text("lost", here);
    try {
      con.flush(Site{0, 0});
      FAIL() << "no stop";
    } catch (const console::ProgramExit& e) {
      EXPECT_EQ(e.status, 101);
    }
    EXPECT_TRUE(con.output_failed());
    EXPECT_EQ(con.output_failure(), ENOSPC);
  }
}

// The output can fail first where the report is written: the report of a malformed number keeps its
// code, and the failure is kept all the same, so that the runner can say why the report is missing.
TEST(LineConsoleFailures, AFailedWriteOfTheReportIsKept) {
  MemorySource in("x");
  fakes::FailingSink out;
  LineConsole con(in, out);
  con.write_text("pending", here);
  try {
    con.read_number(Site{1, 1});
    FAIL() << "no stop";
  } catch (const console::ProgramExit& e) {
    EXPECT_EQ(e.status, 106);
  }
  EXPECT_TRUE(con.output_failed());
  EXPECT_EQ(con.output_failure(), ENOSPC);
}

TEST(LineConsoleStack, RecursionStopsWith202BeforeTheStackRunsOut) {
  int deepest = 0;
  std::function<void(LineConsole&, int)> descend = [&](LineConsole& con, int depth) {
    LineConsole::Frame frame(con, 100, Site{7, 1});
    deepest = depth;
    descend(con, depth + 1);
  };
  Outcome o = run("", [&](LineConsole& con) { descend(con, 1); });
  EXPECT_EQ(o.status, 202);
  EXPECT_EQ(o.out, "Runtime error 202 at 0007:0001.\r\n");
  // Frame k is entered with 16384 - 100 (k - 1) bytes left and needs 100 + 512 of them.
  EXPECT_EQ(deepest, 158);
}

TEST(LineConsoleStack, LeavingAFrameGivesItsRoomBack) {
  Outcome o = run("", [](LineConsole& con) {
    for (int i = 0; i < 1000; ++i) LineConsole::Frame frame(con, 8000, Site{1, 1});
  });
  EXPECT_EQ(o.status, -1);
}

// ---- line feeds that follow no carriage return ----------------------------------------------

namespace {

// What each read gives, as text, on a console over input handed over chunk bytes at a time, its
// lone line feeds widened as under --lf or else watched for the warning (written to a sink of the
// test's own); and after which reads, by index, the warning had been written so far.
struct LineEndsRun {
  std::vector<std::string> reads;
  std::vector<std::size_t> warned_by;  // the warning's writes: the index of the read during which each came
  std::string warnings;
};
using Read = std::function<std::string(LineConsole&)>;
LineEndsRun run_reads(std::string_view input, bool lone_line_feed, const std::vector<Read>& reads, std::size_t chunk) {
  MemorySource raw(input, chunk);
  console::LoneLineFeedSource widened(raw);
  MemorySink out, warnings;
  console::ByteSource& in = lone_line_feed ? static_cast<console::ByteSource&>(widened) : raw;
  const console::LineEnds line_ends = lone_line_feed ? console::LineEnds{} : console::LineEnds{&warnings, "W\n"};
  LineConsole con(in, out, console::ScreenClearing::writes_nothing, line_ends);
  LineEndsRun r;
  for (std::size_t k = 0; k < reads.size(); ++k) {
    const std::size_t before = warnings.writes;
    r.reads.push_back(reads[k](con));
    for (std::size_t w = before; w < warnings.writes; ++w) r.warned_by.push_back(k);
  }
  r.warnings = warnings.data;
  return r;
}

const Read number = [](LineConsole& con) { return std::to_string(con.read_number(here)); };
const Read character = [](LineConsole& con) { return std::to_string(con.read_char(here)); };
const Read text2 = [](LineConsole& con) { return con.read_text(2, here); };
const Read text = [](LineConsole& con) { return con.read_text(255, here); };
const Read skip = [](LineConsole& con) {
  con.skip_line(here);
  return std::string("skip");
};
const Read line_end = [](LineConsole& con) { return std::string(con.at_line_end(here) ? "end" : "more"); };

constexpr std::size_t chunks[] = {std::size_t{1} << 16, 1, 2, 3, 7};

}  // namespace

// Under --lf a line feed that follows no carriage return reads, for every read, as carriage return
// and line feed; one that follows a carriage return stays the line end's own, even when the two
// come in separate pieces.
TEST(LineConsoleLoneLineFeeds, EndLinesAsCarriageReturnAndLineFeed) {
  struct {
    const char* name;
    std::string_view input;
    std::vector<Read> reads;
    std::vector<std::string> expected;
  } const cases[] = {
      {"read_char gives 13 then 10",
       "AB\nC\r\nD\n\n\r\r\n\x1a\n",
       {character, character, character, character, character, character, character, character, character, character,
        character, character, character, character, character, character, character},
       {"65", "66", "13", "10", "67", "13", "10", "68", "13", "10", "13", "10", "13", "13", "10", "26", "26"}},
      {"a line feed first of all", "\nA", {character, character, character}, {"13", "10", "65"}},
      {"read_text stops before it, skip_line takes it, at_line_end is true before it",
       "ab\ncd\n\nef",
       {text, line_end, skip, text, skip, line_end, skip, line_end, text, line_end},
       {"ab", "end", "skip", "cd", "skip", "end", "skip", "more", "ef", "end"}},
      {"read_text up to its limit, the rest left",
       "abc\nd",
       {text2, text2, line_end, skip, text},
       {"ab", "c", "end", "skip", "d"}},
      {"read_number skips it as a blank", "1\n\n2\n-3", {number, number, number, number}, {"1", "2", "-3", "0"}},
      {"byte 26 still ends the input",
       "1\x1a\n2",
       {number, number, character, skip, character},
       {"1", "0", "26", "skip", "26"}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : chunks) {
      SCOPED_TRACE(std::string(c.name) + ", in pieces of " + std::to_string(chunk));
      const LineEndsRun r = run_reads(c.input, true, c.reads, chunk);
      EXPECT_EQ(r.reads, c.expected);
      EXPECT_EQ(r.warnings, "") << "under --lf there is nothing to warn of";
    }
  }
}

// Far more lone line feeds than a buffer holds, so that every buffer is widened.
TEST(LineConsoleLoneLineFeeds, EveryBufferOfAFileIsWidened) {
  std::string input;
  for (int i = 0; i < 100000; ++i) input += "x\n";
  MemorySource raw(input);
  console::LoneLineFeedSource in(raw);
  MemorySink out;
  LineConsole con(in, out);
  std::size_t lines = 0;
  while (con.read_char(here) == 'x') {
    EXPECT_TRUE(con.at_line_end(here));
    con.skip_line(here);
    ++lines;
  }
  EXPECT_EQ(lines, 100000u);
}

// Without --lf, the first carriage return or line feed that a read examines decides: a line feed
// is told once, during that read; a carriage return, a byte 26 first, or a line feed never reached
// tells nothing.
TEST(LineConsoleLoneLineFeeds, TheFirstLineEndExaminedDecidesTheWarning) {
  struct {
    const char* name;
    std::string_view input;
    std::vector<Read> reads;
    std::vector<std::size_t> warned_by;
  } const cases[] = {
      {"a number's blanks", "12 34\n5 6\n", {number, number, number, number, number}, {1}},
      {"the byte that ends a token", "12\n", {number, number}, {0}},
      {"a line feed first of all, for read_char", "\nA", {character, character}, {0}},
      {"a line feed first of all, for at_line_end", "\n", {line_end, line_end}, {0}},
      {"a text that takes it", "ABC\nD", {text2, text2, text2}, {1}},
      {"at_line_end looks at the next character only", "AB\n", {line_end, character, character, line_end}, {3}},
      {"skip_line passes over it", "abc\ndef\r\n", {skip, text}, {0}},
      {"a carriage return first", "1\r\n2\n3\n", {number, number, number, skip, skip}, {}},
      {"a lone carriage return first", "1\r2\n3", {number, number, number}, {}},
      {"bytes after a byte 26 do not count", "1\x1a\n2\n", {number, number, character, skip}, {}},
      {"a line feed never reached", "ABCDEF\n", {text2, text2}, {}},
      {"a token cut at 32 characters leaves its end unexamined", "+0000000000000000000000000000001\n", {number}, {}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : chunks) {
      SCOPED_TRACE(std::string(c.name) + ", in pieces of " + std::to_string(chunk));
      const LineEndsRun r = run_reads(c.input, false, c.reads, chunk);
      EXPECT_EQ(r.warned_by, c.warned_by);
      EXPECT_EQ(r.warnings, c.warned_by.empty() ? "" : "W\n");
      // What the reads give is as without the warning.
      MemorySource in(c.input, chunk);
      MemorySink out;
      LineConsole plain(in, out);
      for (std::size_t k = 0; k < c.reads.size(); ++k) EXPECT_EQ(r.reads[k], c.reads[k](plain)) << "read " << k;
    }
  }
}

TEST(LineConsoleOutput, PendingOutputGoesOutBeforeWaitingOnlyWhenAsked) {
  for (bool asked : {false, true}) {
    MemorySource in("");
    MemorySink out;
    LineConsole con(in, out);
    if (asked) con.show_output_before_waiting();
    con.write_text("answers", here);
    con.write_out_before_waiting(here);
    EXPECT_EQ(out.data, asked ? "answers" : "");
  }
}

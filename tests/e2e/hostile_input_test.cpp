// Every program of the build on input that no user should send: nothing, white space, random bytes,
// a 10 MB line, a million lines of numbers, numbers at and past every width, and every example cut
// short at each of its bytes. Each run must end by itself, without a signal, with status 0 or the
// run-time report's 106 (and nothing on standard error but, from a line-style program, the warning
// about input whose first line end is a line feed alone), or with another status that it explains
// on standard error, and within the memory bound stated below (not measured under an emulator).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/support/messages.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using testing_support::visible;

using testing_support::sanitized;

// Memory a run may use: a fixed allowance for the program and its buffers, plus twice its input
// (a program may keep what it reads); the sanitizers' shadow memory takes several times more.
long memory_bound_kib(std::size_t input_size) {
  long bound = 32L * 1024 + static_cast<long>(2 * input_size / 1024);
  return sanitized ? 4 * bound + 512L * 1024 : bound;
}

struct Input {
  std::string name;
  std::string bytes;
};

std::vector<Input> hostile_inputs() {
  std::vector<Input> inputs = {
      {"empty", ""},
      {"white space only", std::string(1000, ' ') + "\r\n\t\n\f\v\r\n   "},
      {"a lone byte 26", "\x1a"},
      {"number edges",
       "32767 -32768 32768 65535 65536 2147483647 -2147483648 4294967295\r\n"
       "$7FFF $8000 $FFFF $FFFFFFFF -$80000000 0x7fffffff 0XFFFFFFFF 017777777777\r\n"},
      {"past 32 bits", "2147483648 -2147483649 $100000000 111111111111111111111111111111111\r\n"},
      {"counts at their widest, then nothing", "32767\r\n32767\r\n32767\r\n32767\r\n"},
      {"negative counts", "-1\r\n-32768\r\n-1\r\n-1\r\n"},
  };
  std::mt19937 rng(2026);
  std::string random(1 << 16, '\0');
  for (char& c : random) c = static_cast<char>(rng() & 0xFF);
  inputs.push_back({"random bytes", random});
  std::string digits(1 << 16, '\0');
  const char alphabet[] = "0123456789 \r\n-+$x";
  for (char& c : digits) c = alphabet[rng() % (sizeof alphabet - 1)];
  inputs.push_back({"random digits, signs and line ends", digits});
  inputs.push_back({"a 10 MB line", std::string(10 << 20, 'A') + "\r\n"});
  std::string lines;
  for (int i = 0; i < 1000000; ++i) lines += "1 2 0\r\n";
  inputs.push_back({"a million lines of numbers", lines});
  return inputs;
}

void expect_clean_end(const std::string& program, const Input& input) {
  SCOPED_TRACE(program + " on " + input.name);
  auto r = testing_support::run_binary(testing_support::program_path(program), input.bytes);
  ASSERT_FALSE(r.hung);
  ASSERT_EQ(r.signal, 0) << strsignal(r.signal) << "\nstderr: " << r.err;
  if (r.status == 0 || r.status == 106) {
    const std::vector<std::string> line_style = testing_support::line_programs();
    if (r.err != "" && std::find(line_style.begin(), line_style.end(), program) != line_style.end())
      EXPECT_EQ(r.err, testing_support::lone_line_feed_warning(program));
    else EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err, "") << "status " << r.status << " with no explanation";
  }
  // Under an emulator the peak memory measured is the emulator's own as well as the program's:
  // the bound holds for the program, and the native suite checks it.
  if (!testing_support::programs_emulated()) {
    EXPECT_LE(r.peak_kib, memory_bound_kib(input.bytes.size()));
  }
}

class Hostile : public testing::TestWithParam<std::string> {};

TEST_P(Hostile, EndsCleanlyOnHostileInput) {
  for (const Input& input : hostile_inputs()) expect_clean_end(GetParam(), input);
}

TEST_P(Hostile, EndsCleanlyOnItsExampleCutShortAnywhere) {
  auto example = testing_support::file_contents(testing_support::example_path(GetParam(), ".txt"));
  ASSERT_TRUE(example);
  for (std::size_t cut = 0; cut < example->size(); ++cut)
    expect_clean_end(GetParam(), {"the example cut after " + std::to_string(cut) + " bytes", example->substr(0, cut)});
}

INSTANTIATE_TEST_SUITE_P(Programs, Hostile, testing::ValuesIn(testing_support::all_programs()),
                         [](const auto& info) { return testing_support::test_name(info.param); });

}  // namespace

// camps-sets' first-position table against the reference's plain list scans, on the same input:
// any difference in output or exit status traps.
//
// The first byte picks the layout. Generated: up to 63 records and 63 questions over a handful of
// agent numbers (negative ones among them), so agents meet again and again, enemy records find
// their agents at every kind of position, and agents come to stand in both lists; now and then an
// agent is a malformed number or a byte 26, and the input may end early. As they are: the bytes
// after the first make the whole input; they must be short and hold no run of more than three
// digits, which keeps every count below 4096, since the reference scans the lists for every record
// and question and the counts run on after the input has ended. Even so, a few such inputs make
// tens of thousands of records (a record that cannot be read is the friend record (0, 0), which
// writes "LOL"), and the reference then takes over ten seconds under the sanitizers, past the fuzz
// script's time limit: inputs on which the program writes more than 8 KB are left to its own
// fuzzer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reference/camps-sets.hpp"
#include "fuzz/differential.hpp"
#include "camps/camps-sets.cpp"

namespace {

using fuzzing::Bytes;

// An agent among -2 to 5, now and then written in octal or hexadecimal or replaced by something
// that stops the reading; a kind among -1 to 3 (0 and 1 most often).
std::string agent(Bytes& in) {
  std::uint8_t b = in.byte();
  static constexpr const char* odd[] = {"x", "-", "0x", "\x1a", "010", "0x5", "-0", "+3"};
  if (b >= 248) return odd[b - 248];
  return std::to_string(static_cast<int>(b % 8) - 2);
}
std::string kind(Bytes& in) {
  static constexpr int kinds[] = {0, 1, 0, 1, 0, 1, 2, -1, 3, 0, 1, 1};
  return std::to_string(kinds[in.byte() % std::size(kinds)]);
}

std::string generated(Bytes& in) {
  int m = in.byte() % 64, q = in.byte() % 64;
  std::string text = "9 " + std::to_string(m) + "\n";
  for (int k = 0; k < m && !in.empty(); ++k) {
    text += agent(in) + ' ';
    text += agent(in) + ' ';
    text += kind(in) + '\n';
  }
  if (in.empty()) return text;
  text += std::to_string(q) + '\n';
  for (int k = 0; k < q && !in.empty(); ++k) {
    text += agent(in) + ' ';
    text += agent(in) + '\n';
  }
  return text;
}

bool small_enough(std::string_view input) {
  if (input.size() > 1024) return false;
  int run = 0;
  for (char c : input) {
    bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    run = digit ? run + 1 : 0;
    if (run > 3) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  std::string input;
  if (in.byte() % 2 == 0) {
    input = generated(in);
  } else {
    input = in.rest();
    if (!small_enough(input)) return 0;
    if (console::run_in_memory(camps_sets, input).out.size() > 8192) return 0;
  }
  fuzzing::expect_same_run(camps_sets, camps_sets_reference, input);
  return 0;
}

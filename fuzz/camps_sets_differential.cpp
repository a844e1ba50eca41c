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

#include "camps/camps-sets.cpp"
#include "fuzz/differential.hpp"
#include "reference/camps-sets.hpp"

namespace camps_sets_differential {

using differential::Bytes;

// An agent among -2 to 5, now and then written in octal or hexadecimal or replaced by something
// that stops the reading; a kind among -1 to 3 (0 and 1 most often).
constexpr std::size_t longest_raw_input = 1024, longest_digit_run = 3;
constexpr std::size_t largest_compared_output = 8192;

std::string agent(Bytes& bytes) {
  const std::uint8_t byte = bytes.byte();
  static constexpr const char* odd[] = {"x", "-", "0x", "\x1a", "010", "0x5", "-0", "+3"};
  constexpr auto first_odd = static_cast<std::uint8_t>(256 - std::size(odd));
  if (byte >= first_odd) return odd[byte - first_odd];
  return std::to_string(static_cast<int>(byte % 8) - 2);
}
std::string kind(Bytes& bytes) {
  static constexpr int kinds[] = {0, 1, 0, 1, 0, 1, 2, -1, 3, 0, 1, 1};
  return std::to_string(kinds[bytes.byte() % std::size(kinds)]);
}

std::string generated(Bytes& bytes) {
  const int record_count = bytes.byte() % 64, question_count = bytes.byte() % 64;
  std::string text = "9 " + std::to_string(record_count) + "\n";
  for (int k = 0; k < record_count && !bytes.empty(); ++k) {
    text += agent(bytes) + ' ';
    text += agent(bytes) + ' ';
    text += kind(bytes) + '\n';
  }
  if (bytes.empty()) return text;
  text += std::to_string(question_count) + '\n';
  for (int k = 0; k < question_count && !bytes.empty(); ++k) {
    text += agent(bytes) + ' ';
    text += agent(bytes) + '\n';
  }
  return text;
}

bool small_enough(std::string_view input) {
  if (input.size() > longest_raw_input) return false;
  std::size_t run = 0;
  for (char c : input) {
    bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    run = digit ? run + 1 : 0;
    if (run > longest_digit_run) return false;
  }
  return true;
}

}  // namespace camps_sets_differential

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace camps_sets_differential;
  Bytes bytes(data, size);
  std::string input;
  if (bytes.byte() % 2 == 0) {
    input = generated(bytes);
  } else {
    input = bytes.rest();
    if (!small_enough(input)) return 0;
    if (console::run_in_memory(camps_sets, input).out.size() > largest_compared_output) return 0;
  }
  differential::expect_same_run(camps_sets, camps_sets_reference, input);
  return 0;
}

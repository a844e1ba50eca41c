// camps-walk beside its reference on small graphs built from the fuzzer's bytes: the same output
// bytes and exit status, or a trap. The graphs keep to a dozen relations so that every run stays
// fast although the number of chains grows exponentially with the relations; agents reach past
// 0 to n - 1 on both sides, and n reaches past the reference's 105-agent table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reference/camps-walk.hpp"
#include "fuzz/differential.hpp"
#include "camps/camps-walk.cpp"
#include "console/program.hpp"

namespace {

using fuzzing::Bytes;

constexpr std::size_t output_limit = 1 << 16;
constexpr int most_relations = 12;
constexpr int most_questions = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const std::uint8_t shape = bytes.byte();
  const bool wide = shape & 0x80;  // n about the size of the reference's table
  const int agent_count = wide ? 100 + shape % 10 : shape % 16 - 2;
  auto agent = [&] {
    const std::uint8_t byte = bytes.byte();
    return wide ? byte % 120 - 5 : byte % 20 - 3;
  };
  // Kinds as typed: 257 enters as enemies, 258 as no relation, -1 as friends.
  static constexpr int kinds[] = {0, 1, 2, 3, 0, 1, 257, 258, -1, 1};
  const int record_count = bytes.byte() % (most_relations + 1);
  std::string input = std::to_string(agent_count) + "\r\n" + std::to_string(record_count) + "\r\n";
  for (int record = 0; record < record_count; ++record) {
    const int first = agent(), second = agent();
    input += std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(kinds[bytes.byte() % 10]) + "\r\n";
  }
  const int question_count = bytes.byte() % (most_questions + 1);
  input += std::to_string(question_count) + "\r\n";
  for (int question = 0; question < question_count; ++question) {
    const int start = agent(), target = agent();
    input += std::to_string(start) + " " + std::to_string(target) + "\r\n";
  }
  // An input that ends early reads the missing numbers as 0 in both.
  if (shape & 0x40) input.resize(input.size() - bytes.byte() % (input.size() + 1));

  fuzzing::expect_same_run(camps_walk, camps_walk_reference, input, output_limit);
  return 0;
}

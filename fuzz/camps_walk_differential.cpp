// camps-walk beside its reference on small graphs built from the fuzzer's bytes: the same output
// bytes and exit status, or a trap. The graphs are random ones of up to a dozen relations, or rows
// of up to six diamonds with a few relations more, so that every run stays fast although the
// number of chains grows exponentially with the relations; agents reach past 0 to n - 1 on both
// sides, and n reaches past the reference's 105-agent table. The walk takes a number of unchecked
// steps after each line drawn from the bytes too, mostly a few, so that the checked walk, the
// unchecked one and the switches between them all meet the reference.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "camps/camps-walk.cpp"
#include "console/program.hpp"
#include "fuzz/differential.hpp"
#include "reference/camps-walk.hpp"

namespace camps_walk_differential {

using differential::Bytes;

constexpr std::size_t output_limit = 1 << 16;
constexpr int most_relations = 12;
constexpr int most_questions = 4;
constexpr int most_diamonds = 6;
constexpr int most_extra_relations = 5;

// The question count and the questions, their agents drawn by agent.
template <typename Agent>
std::string questions(Bytes& bytes, Agent& agent) {
  const int question_count = bytes.byte() % (most_questions + 1);
  std::string text = std::to_string(question_count) + "\r\n";
  for (int question = 0; question < question_count; ++question) {
    const int start = agent(), target = agent();
    text += std::to_string(start) + " " + std::to_string(target) + "\r\n";
  }
  return text;
}

// A row of diamonds, the shape where most chains lead nowhere: from each entry agent a, with the
// next three agents x, x + 1 and x + 2, the records (a, x), (x, x + 2), (a, x + 1), (x + 1, x + 2), and
// x + 2 the next diamond's entry. Then a few records among the row's agents, and the questions.
std::string diamond_input(Bytes& bytes, const int* kinds) {
  const int diamonds = bytes.byte() % most_diamonds + 1;
  const int first_entry = bytes.byte() % 3;
  const int row_end = first_entry + 3 * diamonds;      // the last diamond's exit
  const int agent_count = row_end + bytes.byte() % 4;  // the exit and one more agent may be outside
  auto agent = [&] { return bytes.byte() % (agent_count + 4) - 2; };
  std::string records;
  int record_count = 0;
  auto add = [&](int first, int second, int kind) {
    records += std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(kind) + "\r\n";
    ++record_count;
  };
  for (int entry = first_entry; entry < row_end; entry += 3) {
    // Mostly friends and enemies, now and then a kind that removes the relation.
    auto kind = [&] { return bytes.byte() % 8 == 0 ? kinds[bytes.byte() % 10] : bytes.byte() % 2; };
    add(entry, entry + 1, kind());
    add(entry + 1, entry + 3, kind());
    add(entry, entry + 2, kind());
    add(entry + 2, entry + 3, kind());
  }
  for (int extra = bytes.byte() % (most_extra_relations + 1); extra > 0; --extra)
    add(agent(), agent(), kinds[bytes.byte() % 10]);
  std::string input = std::to_string(agent_count) + "\r\n" + std::to_string(record_count) + "\r\n" + records;
  return input + questions(bytes, agent);
}

std::string random_input(Bytes& bytes, std::uint8_t shape, const int* kinds) {
  const bool wide = shape & 0x80;  // n about the size of the reference's table
  const int agent_count = wide ? 100 + shape % 10 : shape % 16 - 2;
  auto agent = [&] {
    const std::uint8_t byte = bytes.byte();
    return wide ? byte % 120 - 5 : byte % 20 - 3;
  };
  const int record_count = bytes.byte() % (most_relations + 1);
  std::string input = std::to_string(agent_count) + "\r\n" + std::to_string(record_count) + "\r\n";
  for (int record = 0; record < record_count; ++record) {
    const int first = agent(), second = agent();
    input +=
        std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(kinds[bytes.byte() % 10]) + "\r\n";
  }
  return input + questions(bytes, agent);
}

// The steps the walk takes unchecked after each line, for the run at hand.
std::uint32_t unchecked_steps = camps_walk_detail::unchecked_steps_after_line;

void camps_walk_with_unchecked_steps(console::LineConsole& con) {
  camps_walk_detail::read_and_answer(con, unchecked_steps);
}

}  // namespace camps_walk_differential

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace camps_walk_differential;
  Bytes bytes(data, size);
  const std::uint8_t shape = bytes.byte();
  const std::uint8_t budget = bytes.byte();
  unchecked_steps = budget < 0xF0 ? budget % 8 : camps_walk_detail::unchecked_steps_after_line;
  // Kinds as typed: 257 enters as enemies, 258 as no relation, -1 as friends.
  static constexpr int kinds[] = {0, 1, 2, 3, 0, 1, 257, 258, -1, 1};
  std::string input = shape % 4 == 0 ? diamond_input(bytes, kinds) : random_input(bytes, shape, kinds);
  // An input that ends early reads the missing numbers as 0 in both.
  if (shape & 0x40) input.resize(input.size() - bytes.byte() % (input.size() + 1));

  differential::expect_same_run(camps_walk_with_unchecked_steps, camps_walk_reference, input, output_limit);
  return 0;
}

// camps-walk beside its reference on small graphs built from the fuzzer's bytes: the same output
// bytes and exit status, or a trap. The graphs are random ones of up to a dozen relations, rows
// of up to six diamonds with a few relations more, or small cliques behind a bridge, so that every
// run stays fast although the number of chains grows exponentially with the relations; agents
// reach past 0 to n - 1 on both sides, and n reaches past the reference's 105-agent table. Beside
// a clique a long path may bring the relations within reach near the levels the stack allows; on
// such a path the reference is too slow, and the walk that checks nothing stands in for it. The
// walk takes a number of unchecked steps after each line drawn from the bytes too, mostly a few,
// sometimes hundreds, so that the checked walk, the unchecked one, the levels entered unchecked
// and checked later, and the switches between them all meet the reference; and the checks' share
// is now and then so small that the walk, checking, takes steps unchecked when it runs out.
#include <cstddef>
#include <cstdint>
#include <limits>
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
constexpr int levels_the_stack_allows = 1322;  // of 12 bytes each, 512 bytes of the 16384 kept free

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

// Records as typed, and how many.
struct Records {
  std::string text;
  int count = 0;
  void add(int first, int second, int kind) {
    text += std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(kind) + "\r\n";
    ++count;
  }
};

// A dead end that holds many chains: from agent 0 a bridge of one to three relations to a clique of
// three to five agents (now and then one relation short), which leads nowhere else. The target is
// reached from agent 0 by another route, directly or through one agent, or by none; the blocks
// stand in an order drawn from the bytes, so that the walk tries the clique before the target's
// route or after it. A few agents with one relation, and now and then a relation more, hang among
// them. A long path beside the clique, from agent 0 or from the bridge, may bring the relations
// within reach of agent 0 near the levels the stack allows, on either side of the bound. Most
// questions are from agent 0 to the target.
std::string clique_input(Bytes& bytes, const int* kinds, bool& long_path) {
  Records records;
  auto kind = [&] { return bytes.byte() % 8 == 0 ? kinds[bytes.byte() % 10] : bytes.byte() % 2; };
  const std::uint8_t layout = bytes.byte();
  int next_agent = 1;
  int bridge_first = 0, clique_first = 0, target = 0;
  auto add_clique = [&] {
    const int bridge = 1 + bytes.byte() % 3, size = 3 + bytes.byte() % 3;
    bridge_first = next_agent;
    int from = 0;
    for (int step = 1; step < bridge; ++step, from = next_agent++) records.add(from, next_agent, kind());
    const int clique = clique_first = next_agent;
    records.add(from, clique + bytes.byte() % size, kind());
    const int missing = bytes.byte() % 4 == 0 ? bytes.byte() % (size * (size - 1) / 2) : -1;
    for (int a = 0, pair = 0; a < size; ++a)
      for (int b = a + 1; b < size; ++b, ++pair)
        if (pair != missing) records.add(clique + a, clique + b, kind());
    next_agent += size;
  };
  auto add_route = [&] {
    const int route = layout % 3;  // 0: no route, the target has no relation
    int from = 0;
    for (int step = 1; step < route; ++step, from = next_agent++) records.add(from, next_agent, kind());
    target = next_agent++;
    if (route != 0) records.add(from, target, kind());
  };
  if (layout & 0x04) {
    add_route();
    add_clique();
  } else {
    add_clique();
    add_route();
  }
  // Leaves and relations more among the agents so far: a cycle through a long path would make
  // the reference walk the path once for each of the clique's chains.
  const int small_agents = next_agent;
  for (int leaf = bytes.byte() % 4; leaf > 0; --leaf) records.add(bytes.byte() % small_agents, next_agent++, kind());
  for (int extra = bytes.byte() % 8 == 0 ? 1 + bytes.byte() % 2 : 0; extra > 0; --extra)
    records.add(bytes.byte() % small_agents, bytes.byte() % small_agents, kinds[bytes.byte() % 10]);
  // The reference tries every agent 0 to n - 1 at each level of the path, most of them in its map
  // beyond the 105-agent table, and takes a second or more for one question under the sanitizers:
  // so the path comes seldom, with one question, and the walk taking every step unchecked stands
  // in for the reference (it meets the reference on every other shape).
  long_path = (layout & 0x38) == 0x38;
  if (long_path) {
    // Its length brings the relations within reach of agent 0 to 1317 to 1332. From the bridge's
    // first agent when that is not the clique's, where the walk comes once for each chain.
    const int length = levels_the_stack_allows - 5 - records.count + bytes.byte() % 16;
    int from = layout & 0x40 && bridge_first != clique_first ? bridge_first : 0;
    const std::uint8_t enemies = bytes.byte();  // the kinds of every eight relations, one a bit
    for (int step = 0; step < length; ++step, from = next_agent++)
      records.add(from, next_agent, enemies >> step % 8 & 1);
  }
  const int agent_count = next_agent - (layout & 0x80 ? 1 : 0);  // the last agent may be outside

  std::string input = std::to_string(agent_count) + "\r\n" + std::to_string(records.count) + "\r\n" + records.text;
  const int question_count = long_path ? 1 : 1 + bytes.byte() % most_questions;
  input += std::to_string(question_count) + "\r\n";
  for (int question = 0; question < question_count; ++question) {
    const std::uint8_t which = bytes.byte();
    const int start = which % 4 != 3 ? 0 : bytes.byte() % (agent_count + 4) - 2;
    const int to = which % 4 != 3 ? target : bytes.byte() % (agent_count + 4) - 2;
    input += std::to_string(start) + " " + std::to_string(to) + "\r\n";
  }
  return input;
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

// The steps the walk takes unchecked after each line, and the checks' share, for the run at hand.
std::uint32_t unchecked_steps = camps_walk_detail::unchecked_steps_after_line;
camps_walk_detail::CheckShare check_share = camps_walk_detail::check_share;

void camps_walk_with_unchecked_steps(console::LineConsole& con) {
  camps_walk_detail::read_and_answer(con, unchecked_steps, check_share);
}
void camps_walk_checking_nothing(console::LineConsole& con) {
  camps_walk_detail::read_and_answer(con, std::numeric_limits<std::uint32_t>::max());
}

}  // namespace camps_walk_differential

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace camps_walk_differential;
  Bytes bytes(data, size);
  const std::uint8_t shape = bytes.byte();
  const std::uint8_t budget = bytes.byte();
  // Mostly a few; sometimes enough that the walk enters levels unchecked deep in a clique or a row.
  unchecked_steps = budget < 0xC0   ? budget % 8
                    : budget < 0xF0 ? (budget - 0xC0u) * 37
                                    : camps_walk_detail::unchecked_steps_after_line;
  // Mostly the program's share for the checks; sometimes one so small that the walk, checking,
  // takes most steps unchecked, or none at all at first.
  const std::uint8_t share = bytes.byte();
  check_share = share < 0xA0 ? camps_walk_detail::check_share
                             : camps_walk_detail::CheckShare{share % 3 == 0 ? 0u : share % 64u,
                                                             share % 5 == 0 ? 0u : 8u, share % 2 == 0 ? 1u : 1000u,
                                                             share % 7 == 0 ? 0u : 100u, share % 11 == 0 ? 1u : 0u};
  // Kinds as typed: 257 enters as enemies, 258 as no relation, -1 as friends.
  static constexpr int kinds[] = {0, 1, 2, 3, 0, 1, 257, 258, -1, 1};
  bool long_path = false;
  std::string input = shape % 4 == 0   ? diamond_input(bytes, kinds)
                      : shape % 4 == 1 ? clique_input(bytes, kinds, long_path)
                                       : random_input(bytes, shape, kinds);
  // An input that ends early reads the missing numbers as 0 in both.
  if (shape & 0x40) input.resize(input.size() - bytes.byte() % (input.size() + 1));

  differential::expect_same_run(camps_walk_with_unchecked_steps,
                                long_path ? camps_walk_checking_nothing : camps_walk_reference, input, output_limit);
  return 0;
}

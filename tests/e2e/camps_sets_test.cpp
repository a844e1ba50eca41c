// camps-sets end to end: camps built record by record, "LOL" for friend records that find camp A,
// the answer codes on lines of their own, and the stream console's silent stop on bad input.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_binary.hpp"

using namespace std::literals;
using testing_support::check_cases;

TEST(CampsSets, Answers) {
  // clang-format off
  check_cases("camps-sets", {
      {"friends, an opposite camp and an open question",
       "6 5\n1 2 1\n2 3 0\n1 4 0\n3 5 1\n4 6 0\n6\n1 4\n1 3\n5 2\n6 3\n1 6\n1 7\n",
       "LOLLOL1\r\n0\r\n0\r\n0\r\n1\r\n2\r\n"},
      {"first record of enemies: A and B hold one each", "5 1\n1 2 1\n3\n1 2\n2 1\n1 1\n", "0\r\n0\r\n1\r\n"},
      {"first record: any kind but 1 means friends", "5 1\n3 4 2\n1\n3 4\n", "1\r\n"},
      {"first record of negative kind: friends", "5 1\n3 4 -1\n1\n4 3\n", "1\r\n"},
      {"friend record finding A writes LOL", "5 2\n1 2 0\n2 3 0\n1\n1 3\n", "LOL1\r\n"},
      {"friend record finding B writes nothing", "5 2\n1 2 1\n2 3 0\n2\n2 3\n1 3\n", "1\r\n0\r\n"},
      {"enemy found in B: its partner joins A", "5 2\n1 2 1\n3 2 1\n3\n1 2\n2 3\n3 1\n", "1\r\n1\r\n0\r\n"},
      {"enemy found as second agent in A: the first joins A too", "5 2\n1 2 1\n3 1 1\n1\n1 3\n", "1\r\n"},
      {"later record of kind 2 changes nothing", "5 2\n1 2 1\n1 3 2\n1\n1 3\n", "2\r\n"},
      {"question about an agent in no list", "5 1\n1 2 0\n2\n1 9\n9 9\n", "2\r\n2\r\n"},
      {"one agent of A asked twice", "5 1\n1 2 1\n1\n1 1\n", "1\r\n"},
      {"codes only after the last question, LOL texts first", "5 3\n1 2 0\n2 3 0\n2 4 1\n3\n1 3\n1 4\n1 5\n",
       "LOL1\r\n0\r\n2\r\n"},
      {"no questions: only the LOL texts", "5 2\n1 2 0\n2 3 0\n0\n", "LOL"},
  });
  // clang-format on
}

TEST(CampsSets, Quirks) {
  // clang-format off
  check_cases("camps-sets", {
      {"m of 0: the first record is read all the same", "5 0\n1 2 1\n2\n1 2\n2 1\n", "0\r\n0\r\n"},
      {"m of 1: the next number is q", "5 1\n1 2 0\n1\n1 2\n", "1\r\n"},
      {"m of -32768 reads no further record (no 16-bit m - 1)", "5 -32768\n1 2 1\n1\n1 2\n", "0\r\n"},
      {"m keeps its low 16 bits: 65538 is 2", "5 65538\n1 2 0\n2 3 0\n1\n1 3\n", "LOL1\r\n"},
      {"agents keep their low 16 bits", "5 1\n65537 2 0\n1\n1 2\n", "1\r\n"},
      {"010 is octal 8, 0x10 hexadecimal 16", "5 1\n010 0x10 0\n1\n8 16\n", "1\r\n"},
      {"09 reads as 0, then 9", "5 1 09 0 1 9 0", "1\r\n"},
      // Scan order A[0], B[0], A[1], ... decides, not which agent matched: 2 in B at position 0
      // comes before 4 in A at position 2, so 2 joins A.
      {"enemy rule: the earlier position wins over the first agent",
       "5 4\n1 2 1\n2 3 0\n1 4 0\n4 2 1\n1\n1 2\n", "LOL1\r\n"},
      {"enemy rule: at one position A comes before B", "5 2\n1 2 1\n2 1 1\n1\n1 2\n", "1\r\n"},
      // Agents already in a list are appended again, which moves later agents' positions: 4 stands
      // at A[4], 3 at B[2], so B is met first and 3 joins A.
      {"both agents appended even when already there",
       "5 5\n1 2 1\n1 1 0\n2 3 0\n1 4 0\n4 3 1\n1\n1 3\n", "LOLLOL1\r\n"},
      // 2 stands in A and in B, so every question about it sets three marks.
      {"agent in both lists: rules 1 and 2 come before 3 and 4", "5 2\n1 2 1\n3 2 1\n3\n1 2\n2 3\n3 2\n",
       "1\r\n1\r\n1\r\n"},
      {"CR LF line ends read alike", "5 2\r\n1 2 0\r\n2 3 0\r\n1\r\n1 3\r\n", "LOL1\r\n"},
      {"numbers divided into lines any way", "5\n2 1\n2\n0 2 3\n0 1\n1\n3\n", "LOL1\r\n"},
      {"negative q: no answers", "5 1\n1 2 0\n-1\n1 2\n", ""},
  });
  // clang-format on
}

TEST(CampsSets, UnreadableInput) {
  // clang-format off
  check_cases("camps-sets", {
      {"empty input: nothing", ""},
      {"only n: the first record is agent 0 twice, no questions", "5", ""},
      {"unreadable n: every variable stays 0, so no question", "x 1 2 3\n", ""},
      {"unreadable record after the first is the friend record (0, 0)", "5 2\n0 5 1\nx\n", "LOL"},
      {"missing record after the first with 0 in no list: no LOL", "5 2\n1 2 0\n", ""},
      {"missing first question keeps the last record's agents", "5 2\n1 2 1\n2 1 5\n2\n", "0\r\n0\r\n"},
      {"missing questions keep the agents of the one before", "5 1\n1 2 0\n3\n1 2\n", "1\r\n1\r\n1\r\n"},
      {"a malformed question keeps the agents before it", "5 1\n1 2 1\n3\n2 1\nx 2\n1 1\n", "0\r\n0\r\n0\r\n"},
      {"a lone minus sign stops every later read", "5 1\n1 2 0\n2\n1 - 3\n3 3\n", "1\r\n1\r\n"},
      {"a byte 26 ends the input", "5 1\n1 2 0\n2\n1 2\x1a 3 4\n", "1\r\n1\r\n"},
      {"a NUL byte is no digit", "5 1\n1 2 0\n2\n1 3\0 1 2\n"sv, "2\r\n2\r\n"},
  });
  // clang-format on
}

namespace {

// A chain of enemies 0-1, 1-2, ..., 32766-32767 and questions (0, k) for every k: even agents stand
// with 0, odd agents against it. Scanning the lists for every record and question would be slow.
std::string long_chain_input() {
  std::string in = "32768 32767\n0 1 1\n";
  for (int k = 1; k < 32767; ++k) in += std::to_string(k) + ' ' + std::to_string(k + 1) + " 1\n";
  in += "32767\n";
  for (int k = 1; k <= 32767; ++k) in += "0 " + std::to_string(k) + '\n';
  return in;
}

std::string long_chain_output() {
  std::string out;
  for (int k = 1; k <= 32767; ++k) out += k % 2 == 0 ? "1\r\n" : "0\r\n";
  return out;
}

// 200 friend records, each joining the chain in A: far more than 100 list entries and questions.
std::string many_friends_input() {
  std::string in = "300 201\n0 1 0\n";
  for (int k = 1; k <= 200; ++k) in += std::to_string(k) + ' ' + std::to_string(k + 1) + " 0\n";
  in += "203\n";
  for (int k = 0; k <= 201; ++k) in += std::to_string(k) + " 0\n";
  in += "0 300\n";
  return in;
}

std::string many_friends_output() {
  std::string out;
  for (int k = 0; k < 200; ++k) out += "LOL";
  for (int k = 0; k <= 201; ++k) out += "1\r\n";
  return out + "2\r\n";
}

std::string repeat(std::string_view s, int times) {
  std::string r;
  for (int i = 0; i < times; ++i) r += s;
  return r;
}

}  // namespace

TEST(CampsSets, PastCapacity) {
  const std::string chain_in = long_chain_input(), chain_out = long_chain_output();
  const std::string friends_in = many_friends_input(), friends_out = many_friends_output();
  const std::string all_ones = repeat("1\r\n", 32767);
  // clang-format off
  check_cases("camps-sets", {
      {"32767 records and 32767 questions, without quadratic scans", chain_in, chain_out},
      {"more than 100 entries in A and more than 100 questions", friends_in, friends_out},
      {"32767 questions that cannot be read: one answer each", "5 1\n1 2 0\n32767\n", all_ones},
  });
  // clang-format on
}

// Every rule asks about both agents: an agent in no list leaves the question open, whichever place
// it takes in the question and whichever list holds the other.
TEST(CampsSets, OneAgentPlacedAndOneNot) {
  // clang-format off
  check_cases("camps-sets", {
      {"an unplaced agent, then one in A", "5 1\n1 2 0\n1\n9 1\n", "2\r\n"},
      {"an unplaced agent, then one in B", "5 1\n1 2 1\n1\n9 2\n", "2\r\n"},
      {"one in B, then an unplaced agent", "5 1\n1 2 1\n1\n2 9\n", "2\r\n"},
  });
  // clang-format on
}

// Records after the first, each rule with the case no other row shows: a friend record joins B
// with its first agent too, an enemy record about two agents in no list places neither, and the
// scan meets B[0] before A[1].
TEST(CampsSets, RecordsAfterTheFirst) {
  // clang-format off
  check_cases("camps-sets", {
      {"friend record finding B by its second agent: the first joins B", "5 2\n1 2 1\n3 2 0\n1\n3 2\n", "1\r\n"},
      {"enemy record naming no placed agent changes nothing", "5 2\n1 2 0\n3 4 1\n2\n3 4\n3 1\n", "2\r\n2\r\n"},
      {"enemy rule: B[0] comes before A[1]", "5 3\n3 2 1\n1 3 0\n1 2 1\n1\n3 2\n", "LOL1\r\n"},
  });
  // clang-format on
}

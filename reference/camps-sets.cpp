// camps-sets as its loops are described: the camp lists A and B kept entry by entry and searched
// from the start for every record and question (lists and answers grow instead of holding 100).
#include "reference/camps-sets.hpp"

#include <cstdint>
#include <vector>

#include "console/program.hpp"

namespace camps_sets_reference_detail {

bool holds(const std::vector<std::int16_t>& list, std::int16_t agent) {
  for (std::int16_t entry : list)
    if (entry == agent) return true;
  return false;
}

}  // namespace camps_sets_reference_detail

int camps_sets_reference(console::StreamConsole& con) {
  using namespace camps_sets_reference_detail;
  std::int16_t agent_count = 0, record_count = 0, question_count = 0;
  std::int16_t first_agent = 0, second_agent = 0, kind = 0;
  std::vector<std::int16_t> A, B, answer_codes;  // camps A and B

  con.extract_number(agent_count);
  con.extract_number(record_count);
  con.extract_number(first_agent);
  con.extract_number(second_agent);
  con.extract_number(kind);
  // The first record is read whatever record_count says, and it seeds the lists: later records are
  // kept only if one of their agents is already listed. Kind 1 splits the two agents, any other
  // value puts both in A.
  if (kind == 1) {
    A.push_back(first_agent);
    B.push_back(second_agent);
  } else {
    A.push_back(first_agent);
    A.push_back(second_agent);
  }

  for (int k = 1; k < record_count; ++k) {
    // Cleared so that a read that stores nothing leaves zeros, not the previous record's values.
    first_agent = second_agent = kind = 0;
    con.extract_number(first_agent);
    con.extract_number(second_agent);
    con.extract_number(kind);
    if (kind == 0) {
      bool in_a = false, in_b = false;
      for (std::int16_t entry : A)
        if (entry == first_agent || entry == second_agent) in_a = true;
      // B is searched only when A holds neither agent, so A wins when both lists match. A record
      // with no match in either list adds nothing.
      if (!in_a)
        for (std::int16_t entry : B)
          if (entry == first_agent || entry == second_agent) in_b = true;
      if (in_a) {
        con.insert_text("LOL");
        A.push_back(first_agent);
        A.push_back(second_agent);
      } else if (in_b) {
        B.push_back(first_agent);
        B.push_back(second_agent);
      }
    } else if (kind == 1) {
      // Both lists are scanned in step, A before B at each position, and the earliest match
      // decides. With A = {1} and B = {2}, the record 2 3 matches B[0], so 3 joins A and 2 joins B
      // again. Each break is needed: without it the scan would reach the entries just added, match
      // them and keep growing the lists.
      for (std::size_t i = 0; i < A.size() || i < B.size(); ++i) {
        if (i < A.size() && (A[i] == first_agent || A[i] == second_agent)) {
          A.push_back(first_agent);
          B.push_back(second_agent);
          break;
        }
        if (i < B.size() && (B[i] == first_agent || B[i] == second_agent)) {
          A.push_back(second_agent);
          B.push_back(first_agent);
          break;
        }
      }
    }
  }

  con.extract_number(question_count);
  for (int k = 0; k < question_count; ++k) {
    con.extract_number(first_agent);
    con.extract_number(second_agent);
    const bool first_in_a = holds(A, first_agent), second_in_a = holds(A, second_agent);
    const bool first_in_b = holds(B, first_agent), second_in_b = holds(B, second_agent);
    // The same-camp tests come first, so they win for an agent listed in both camps. With A = {1,
    // 3} and B = {2}, the question 1 3 gives 1, 1 2 gives 0 and 1 4 gives 2.
    if (first_in_a && second_in_a) answer_codes.push_back(1);
    else if (first_in_b && second_in_b) answer_codes.push_back(1);
    else if (first_in_a && second_in_b) answer_codes.push_back(0);
    else if (second_in_a && first_in_b) answer_codes.push_back(0);
    else answer_codes.push_back(2);
  }

  for (std::int16_t code : answer_codes) {
    con.insert_number(code);
    con.insert_text("\n");
  }
  con.wait_key();
  return 0;
}

CONSOLE_PROGRAM(camps_sets_reference)

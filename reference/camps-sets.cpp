// camps-sets as its loops are described: the camp lists A and B kept entry by entry and searched
// from the start for every record and question (lists and answers grow instead of holding 100).
#include "reference/camps-sets.hpp"

#include <cstdint>
#include <vector>

#include "console/program.hpp"

namespace {

bool holds(const std::vector<std::int16_t>& list, std::int16_t agent) {
  for (std::int16_t entry : list)
    if (entry == agent) return true;
  return false;
}

}  // namespace

int camps_sets_reference(console::StreamConsole& con) {
  std::int16_t n = 0, m = 0, a = 0, b = 0, s = 0, q = 0;
  std::vector<std::int16_t> A, B, ss;

  con.extract_number(n);
  con.extract_number(m);
  con.extract_number(a);
  con.extract_number(b);
  con.extract_number(s);
  if (s == 1) {
    A.push_back(a);
    B.push_back(b);
  } else {
    A.push_back(a);
    A.push_back(b);
  }

  for (int k = 1; k < m; ++k) {
    a = b = s = 0;
    con.extract_number(a);
    con.extract_number(b);
    con.extract_number(s);
    if (s == 0) {
      bool in_a = false, in_b = false;
      for (std::int16_t entry : A)
        if (entry == a || entry == b) in_a = true;
      if (!in_a)
        for (std::int16_t entry : B)
          if (entry == a || entry == b) in_b = true;
      if (in_a) {
        con.insert_text("LOL");
        A.push_back(a);
        A.push_back(b);
      } else if (in_b) {
        B.push_back(a);
        B.push_back(b);
      }
    } else if (s == 1) {
      for (std::size_t i = 0; i < A.size() || i < B.size(); ++i) {
        if (i < A.size() && (A[i] == a || A[i] == b)) {
          A.push_back(a);
          B.push_back(b);
          break;
        }
        if (i < B.size() && (B[i] == a || B[i] == b)) {
          A.push_back(b);
          B.push_back(a);
          break;
        }
      }
    }
  }

  con.extract_number(q);
  for (int k = 0; k < q; ++k) {
    con.extract_number(a);
    con.extract_number(b);
    int l = 0, ll = 0, h = 0, hh = 0;
    if (holds(A, a)) l = 5;
    if (holds(A, b)) ll = 6;
    if (holds(B, a)) h = 7;
    if (holds(B, b)) hh = 8;
    if (l == 5 && ll == 6) ss.push_back(1);
    else if (h == 7 && hh == 8) ss.push_back(1);
    else if (l == 5 && hh == 8) ss.push_back(0);
    else if (ll == 6 && h == 7) ss.push_back(0);
    else ss.push_back(2);
  }

  for (std::int16_t code : ss) {
    con.insert_number(code);
    con.insert_text("\n");
  }
  con.wait_key();
  return 0;
}

CONSOLE_PROGRAM(camps_sets_reference)

// camps-sets: builds two camps A and B from friend and enemy records and answers whether two agents
// stand in the same camp. Input (stream style): n m, the first record "a b s", m - 1 further
// records "a b s" (kind 0 friends, 1 enemies), q, q questions "a b". Output: "LOL" for each friend
// record that finds an agent in A, then each answer code (1 same camp, 0 opposite, 2 open) on a line
// of its own; then it waits for one key.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "console/program.hpp"

namespace {

// Camp lists A and B as far as the records and questions look at them: for every agent placed, its
// first position in each list. The lists themselves are never read back, so only their counts are
// kept.
class Camps {
 public:
  bool in_a(std::int16_t agent) const { return first(agent).in_a != absent; }
  bool in_b(std::int16_t agent) const { return first(agent).in_b != absent; }

  void append_a(std::int16_t agent) { append(first_[agent].in_a, j_); }
  void append_b(std::int16_t agent) { append(first_[agent].in_b, p_); }

  // The list in which an interleaved scan (A[0], B[0], A[1], B[1], ...) first meets a or b.
  enum class Found { in_a, in_b, nowhere };
  Found first_of(std::int16_t a, std::int16_t b) const {
    std::int32_t at_a = std::min(first(a).in_a, first(b).in_a);
    std::int32_t at_b = std::min(first(a).in_b, first(b).in_b);
    if (at_a == absent && at_b == absent) return Found::nowhere;
    return at_a <= at_b ? Found::in_a : Found::in_b;  // at one position A's entry comes first
  }

 private:
  static constexpr std::int32_t absent = std::numeric_limits<std::int32_t>::max();
  struct Positions {
    std::int32_t in_a = absent, in_b = absent;
  };

  Positions first(std::int16_t agent) const {
    auto it = first_.find(agent);
    return it == first_.end() ? Positions{} : it->second;
  }
  static void append(std::int32_t& first, std::int32_t& count) {
    if (first == absent) first = count;
    ++count;  // at most two entries a record: far below the 32-bit range
  }

  std::unordered_map<std::int16_t, Positions> first_;
  std::int32_t j_ = 0, p_ = 0;  // entries in A and in B
};

}  // namespace

int camps_sets(console::StreamConsole& con) {
  std::int16_t n = 0, m = 0, a = 0, b = 0, s = 0, q = 0;
  Camps camps;

  con.extract_number(n);
  (void)n;  // read to keep the input layout; the camps do not need it
  con.extract_number(m);

  con.extract_number(a);
  con.extract_number(b);
  con.extract_number(s);
  if (s == 1) {
    camps.append_a(a);
    camps.append_b(b);
  } else {
    camps.append_a(a);
    camps.append_a(b);
  }

  for (int k = 1; k < m; ++k) {
    a = b = s = 0;  // so a record that cannot be read is a friend record between agent 0 and 0
    con.extract_number(a);
    con.extract_number(b);
    con.extract_number(s);
    if (s == 0) {
      // A friend record joins the camp that already holds one of its agents.
      if (camps.in_a(a) || camps.in_a(b)) {
        con.insert_text("LOL");
        camps.append_a(a);
        camps.append_a(b);
      } else if (camps.in_b(a) || camps.in_b(b)) {
        camps.append_b(a);
        camps.append_b(b);
      }
    } else if (s == 1) {
      switch (camps.first_of(a, b)) {
        case Camps::Found::in_a:
          camps.append_a(a);
          camps.append_b(b);
          break;
        case Camps::Found::in_b:
          camps.append_a(b);
          camps.append_b(a);
          break;
        case Camps::Found::nowhere:
          break;
      }
    }
  }

  con.extract_number(q);
  std::vector<std::int16_t> ss;  // the answer codes, written after the last question
  for (int k = 0; k < q; ++k) {
    con.extract_number(a);  // a question that cannot be read keeps the agents from before
    con.extract_number(b);
    bool l = camps.in_a(a), ll = camps.in_a(b), h = camps.in_b(a), hh = camps.in_b(b);
    if ((l && ll) || (h && hh)) ss.push_back(1);
    else if ((l && hh) || (ll && h)) ss.push_back(0);
    else ss.push_back(2);
  }

  for (std::int16_t code : ss) {
    con.insert_number(code);
    con.insert_text("\n");
  }
  con.wait_key();
  return 0;
}

CONSOLE_PROGRAM(camps_sets)

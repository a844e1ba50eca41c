// fest-queries, transliterated loop by loop: a linear search of the towns for every add, and a pass
// over all towns for every candidate site. Tables grow as entries arrive. The yardstick for the
// program's own computation, in benchmarks and in the differential fuzzer.
#include "reference/fest-queries.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using wrap::abs32;
using wrap::add32;
using wrap::mul32;
using wrap::neg32;
using wrap::sub32;

std::vector<std::array<std::int32_t, 2>> g;  // position, weight
std::int32_t cnt;
std::vector<std::array<std::int32_t, 2>> o;  // site, difference
std::int32_t ocnt;
std::int32_t ms, bs, scnt;

std::int32_t total_at(std::int32_t y) {
  std::int32_t total = 0;
  for (std::int32_t i = 0; i <= cnt; ++i) total = add32(total, mul32(g[i][1], abs32(sub32(g[i][0], y))));
  return total;
}

void adr(std::int32_t p, std::int32_t l) {
  for (std::int32_t i = 0; i <= cnt; ++i) {
    if (g[i][0] == p) {
      g[i][1] = add32(g[i][1], l);
      return;
    }
  }
  ++cnt;
  g.push_back({p, l});
}

void zad(std::int32_t t) {
  const std::int32_t bp = 0;
  ms = total_at(bp);
  bs = 0;
  std::int32_t s = 1;
  for (;;) {
    std::int32_t ts = total_at(s);
    std::int32_t ts1 = total_at(neg32(s));
    if (abs32(sub32(ts, t)) < abs32(sub32(ms, t))) {
      ms = ts;
      bs = s;
    } else {
      ++scnt;
    }
    if (abs32(sub32(ts1, t)) < abs32(sub32(ms, t))) {
      ms = ts1;
      bs = neg32(s);
    } else {
      ++scnt;
    }
    if (abs32(sub32(ms, t)) <= 3 || scnt > 500) break;
    s = add32(s, 1);
  }
  scnt = 0;
  o.push_back({bs, abs32(sub32(ms, t))});
  ++ocnt;
}

}  // namespace

int fest_queries_reference(console::StreamConsole& con) {
  g.clear();
  o.clear();
  ocnt = 0;
  ms = bs = scnt = 0;
  unsigned char c = 0;
  std::int32_t p = 0, l = 0;
  cnt = -1;
  for (;;) {
    con.extract_char(c);
    if (con.end_flag() || con.fail_flag()) break;
    if (c == '1') {
      con.extract_long(p);
      con.extract_long(l);
      adr(p, l);
    } else if (c == '2') {
      con.extract_long(p);
      zad(p);
    }
  }
  for (std::int32_t t = 0; t < ocnt; ++t) {
    con.insert_long(o[t][0]);
    con.insert_text(" ");
    con.insert_long(o[t][1]);
    con.insert_end_line();
  }
  return 0;
}

CONSOLE_PROGRAM(fest_queries_reference)

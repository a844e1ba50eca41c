// fest-queries: adds inhabitants to towns and answers queries for the festival site whose total
// comes nearest to a target, walking out from site 0. Input (stream style): commands "1 position
// weight" and "2 target"; any other character is a command that does nothing. Output, once the
// input has ended: "site difference" and a line end per query, in query order.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"

namespace {

using wrap::abs32;
using wrap::sub32;
using wrap::to_signed32;

// Sums over the towns are kept modulo 2^32, in unsigned arithmetic; every product, difference and
// sum of the totals wraps there.
using Ring = std::uint32_t;
constexpr Ring ring(std::int32_t v) { return static_cast<Ring>(v); }
constexpr Ring half_turn = Ring{1} << 31;

// The sign of a town's term as the site y steps to y + 1: its 32-bit distance abs32(p - y) grows
// while y - p, wrapped, is 0 or positive, and shrinks otherwise. So a town's term is piecewise linear
// in the site, with breaks only at its own position and at the opposite point of the 32-bit circle.
constexpr bool grows_from(std::int32_t y, std::int32_t p) { return sub32(y, p) >= 0; }

// The towns, kept in position order, and what the walk of every query starts from.
struct Towns {
  std::map<std::int32_t, Ring> weight;
  Ring total_at_0 = 0;         // the total at site 0
  Ring step_up_from_0 = 0;     // total(1) - total(0)
  Ring step_up_from_m1 = 0;    // total(0) - total(-1)
};

// A weight's part in a slope: plus or minus the weight.
constexpr Ring signed_weight(bool grows, Ring w) { return grows ? w : 0u - w; }

void adr(Towns& towns, std::int32_t p, std::int32_t l) {
  towns.weight[p] += ring(l);  // a new position starts at weight 0
  towns.total_at_0 += ring(l) * ring(abs32(p));
  towns.step_up_from_0 += signed_weight(grows_from(0, p), ring(l));
  towns.step_up_from_m1 += signed_weight(grows_from(-1, p), ring(l));
}

// One side of a query's walk: the sites 1, 2, 3, ... or -1, -2, -3, ..., with the total at the
// current site and the change to the next one. The change moves by twice a town's weight where the
// walk reaches the town (its distance starts to grow) and where it reaches the town's opposite
// point (its distance starts to shrink).
class Side {
 public:
  using Town = std::map<std::int32_t, Ring>::const_iterator;

  Side(const Towns& towns, bool upwards) : upwards_(upwards) {
    const auto& w = towns.weight;
    total_ = towns.total_at_0;
    if (upwards) {
      slope_ = towns.step_up_from_0;
      reached_ = Stream{w.lower_bound(1), w.end(), false, true};                    // at distance p
      opposite_ = Stream{w.lower_bound(INT32_MIN + 1), w.lower_bound(0), false, false};  // p + 2^31
    } else {
      slope_ = 0u - towns.step_up_from_m1;
      reached_ = Stream{w.lower_bound(0), w.begin(), true, true};                    // at distance -p
      opposite_ = Stream{w.end(), w.lower_bound(1), true, false};                    // 2^31 - p
    }
    next_break_ = std::min(distance_of(reached_), distance_of(opposite_));
  }

  Ring total() const { return total_; }
  Ring slope() const { return slope_; }
  // Steps that may be taken before the slope changes.
  std::uint64_t room() const { return next_break_ - distance_; }

  // Moves k sites on, k <= room(), and takes up the slope changes at the site reached.
  void advance(std::uint64_t k) {
    total_ += slope_ * static_cast<Ring>(k);
    distance_ += k;
    if (distance_ != next_break_) return;
    while (distance_of(reached_) == distance_) slope_ += 2 * take(reached_);
    while (distance_of(opposite_) == distance_) slope_ -= 2 * take(opposite_);
    next_break_ = std::min(distance_of(reached_), distance_of(opposite_));
  }

 private:
  // Towns in the order the walk meets their breaks: ascending or descending from a start.
  struct Stream {
    Town next, stop;
    bool descending;
    bool direct;  // breaks at the towns themselves, or at their opposite points
  };
  static constexpr std::uint64_t never = std::uint64_t{1} << 32;

  std::uint64_t distance_of(const Stream& st) const {
    if (st.next == st.stop) return never;
    Ring p = ring(st.descending ? std::prev(st.next)->first : st.next->first);
    Ring d = upwards_ ? (st.direct ? p : p + half_turn) : (st.direct ? 0u - p : half_turn - p);
    return d;
  }
  static Ring take(Stream& st) {
    if (st.descending) return (--st.next)->second;
    return (st.next++)->second;
  }

  bool upwards_;
  Ring total_ = 0, slope_ = 0;
  std::uint64_t distance_ = 0, next_break_ = never;
  Stream reached_{}, opposite_{};
};

// ---- skipping a run of steps in which both candidates improve ------------------------------------

// Linear functions of the step j, exact in 64 bits: c + d * j.
struct Line {
  std::int64_t c, d;
  std::int64_t at(std::int64_t j) const { return c + d * j; }
  // The first j >= 0 at which the line's sign (value >= 0 or not) differs from its sign at 0, or
  // -1 when it never does.
  std::int64_t sign_change() const {
    if (d == 0) return -1;
    if (c < 0 && d > 0) return (-c + d - 1) / d;  // first j with c + d j >= 0
    if (c >= 0 && d < 0) return c / -d + 1;       // first j with c + d j < 0
    return -1;
  }
};

// The first j in [from, to) with a + g * (j - from) < 0, or none (no_step).
constexpr std::int64_t no_step = INT64_MAX;
std::int64_t first_below_zero(std::int64_t a, std::int64_t g, std::int64_t from, std::int64_t to) {
  if (a < 0) return from;
  if (g >= 0) return no_step;
  std::int64_t j = from + a / -g + 1;
  return j < to ? j : no_step;
}

// The number of steps, at most limit, from the current one on in which both candidates improve
// and the walk goes on, given the differences u(j) = total at s + j minus target and v(j) = total
// at -(s + j) minus target as exact lines (no 32-bit wrap within limit steps) and the best
// difference m so far. Within each stretch where u(j), u(j + 1) and v(j) keep their signs, every
// condition is linear in j and its first failure is found by one division.
std::int64_t improving_run(Line u, Line v, std::int64_t m, std::int64_t limit) {
  if (limit <= 0 || (u.c < 0 ? -u.c : u.c) >= m) return 0;
  const Line u_next{u.c + u.d, u.d};
  std::vector<std::int64_t> cuts{0, limit};
  for (const Line& h : {u, u_next, v}) {
    std::int64_t k = h.sign_change();
    if (k > 0 && k < limit) cuts.push_back(k);
  }
  std::sort(cuts.begin(), cuts.end());
  std::int64_t run = limit;
  for (std::size_t i = 0; i + 1 < cuts.size() && cuts[i] < run; ++i) {
    const std::int64_t a = cuts[i], b = std::min(cuts[i + 1], run);
    if (a >= b) continue;
    const std::int64_t su = u.at(a) >= 0 ? 1 : -1, sn = u_next.at(a) >= 0 ? 1 : -1, sv = v.at(a) >= 0 ? 1 : -1;
    const std::int64_t au = su * u.at(a), an = sn * u_next.at(a), av = sv * v.at(a);
    const std::int64_t gu = su * u.d, gn = sn * u.d, gv = sv * v.d;
    // v's candidate beats u's; the walk goes on (difference 4 or more); the next u beats v.
    run = std::min(run, first_below_zero(au - av - 1, gu - gv, a, b));
    run = std::min(run, first_below_zero(av - 4, gv, a, b));
    const std::int64_t c = first_below_zero(av - an - 1, gv - gn, a, b);
    if (c != no_step) run = std::min(run, c + 1);
  }
  return run;
}

// Steps j in [0, result) for which c + d * j stays within -(2^31 - 1) .. 2^31 - 1.
std::int64_t unwrapped_steps(Line h, std::int64_t limit) {
  constexpr std::int64_t edge = (std::int64_t{1} << 31) - 1;
  if (h.c < -edge) return 0;
  if (h.d > 0) return std::min(limit, (edge - h.c) / h.d + 1);
  if (h.d < 0) return std::min(limit, (h.c + edge) / -h.d + 1);
  return limit;
}

struct Answer {
  std::int32_t site, difference;
};

void zad(const Towns& towns, std::int32_t t, std::vector<Answer>& o) {
  auto key = [t](Ring total) { return abs32(sub32(to_signed32(total), t)); };
  Ring ms = towns.total_at_0;
  std::int32_t bs = 0;
  std::int32_t scnt = 0;
  Side up(towns, true), down(towns, false);
  up.advance(1);
  down.advance(1);
  // The walk stays below 2^30 + 252 sites: every step but the last improves at least once or adds
  // to the 502 failures, and every improvement lowers a difference of at most 2^31 - 1 by 1 or
  // more, two a step. So s never wraps.
  std::int32_t s = 1;
  bool both_improved = false;
  for (;;) {
    if (both_improved && up.room() > 2 && down.room() > 2) {
      std::int64_t limit = static_cast<std::int64_t>(std::min(up.room(), down.room()));
      const Line u{sub32(to_signed32(up.total()), t), to_signed32(up.slope())};
      const Line v{sub32(to_signed32(down.total()), t), to_signed32(down.slope())};
      limit = unwrapped_steps(v, unwrapped_steps(u, limit));
      const std::int64_t run = improving_run(u, v, key(ms), limit);
      if (run > 0) {
        ms = down.total() + down.slope() * static_cast<Ring>(run - 1);
        bs = -(s + static_cast<std::int32_t>(run) - 1);
        s += static_cast<std::int32_t>(run);
        up.advance(static_cast<std::uint64_t>(run));
        down.advance(static_cast<std::uint64_t>(run));
      }
    }
    const Ring ts = up.total(), ts1 = down.total();
    const bool first = key(ts) < key(ms);
    if (first) {
      ms = ts;
      bs = s;
    } else {
      ++scnt;
    }
    const bool second = key(ts1) < key(ms);
    if (second) {
      ms = ts1;
      bs = -s;
    } else {
      ++scnt;
    }
    if (key(ms) <= 3 || scnt > 500) break;
    both_improved = first && second;
    ++s;
    up.advance(1);
    down.advance(1);
  }
  o.push_back({bs, key(ms)});
}

}  // namespace

int fest_queries(console::StreamConsole& con) {
  Towns towns;
  std::vector<Answer> o;
  // Every variable starts at 0, so a command cut short before any command set its number runs
  // with 0.
  unsigned char c = 0;
  std::int32_t p = 0, l = 0;
  for (;;) {
    con.extract_char(c);
    if (con.end_flag() || con.fail_flag()) break;
    if (c == '1') {
      con.extract_long(p);
      con.extract_long(l);
      adr(towns, p, l);
    } else if (c == '2') {
      con.extract_long(p);
      zad(towns, p, o);
    }
  }
  for (const Answer& answer : o) {
    con.insert_long(answer.site);
    con.insert_text(" ");
    con.insert_long(answer.difference);
    con.insert_end_line();
  }
  return 0;
}

CONSOLE_PROGRAM(fest_queries)

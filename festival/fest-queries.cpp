// fest-queries: adds inhabitants to towns and answers queries for the festival site whose total
// comes nearest to a target, walking out from site 0. Input (stream style): commands "1 position
// weight" and "2 target"; any other character is a command that does nothing. Output, once the
// input has ended: "site difference" and a line end per query, in query order.
#include <algorithm>
#include <array>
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
  using Map = std::map<std::int32_t, Ring>;
  Towns() = default;
  Towns(const Towns&) = delete;  // the iterators below point into this map
  Towns& operator=(const Towns&) = delete;

  Map weight;
  // The first towns at or above 1, at or above 0, and above -2^31, where the walks' breaks begin.
  Map::const_iterator from_1 = weight.end(), from_0 = weight.end(), above_bottom = weight.end();
  Ring total_at_0 = 0;         // the total at site 0
  Ring step_up_from_0 = 0;     // total(1) - total(0)
  Ring step_up_from_m1 = 0;    // total(0) - total(-1)
};

// A weight's part in a slope: plus or minus the weight.
constexpr Ring signed_weight(bool grows, Ring w) { return grows ? w : 0u - w; }

void adr(Towns& towns, std::int32_t p, std::int32_t l) {
  const auto inserted = towns.weight.try_emplace(p, 0);
  const Towns::Map::const_iterator town = inserted.first;
  inserted.first->second += ring(l);
  if (inserted.second) {
    auto first_from = [&](Towns::Map::const_iterator& first, std::int32_t bound) {
      if (p >= bound && (first == towns.weight.end() || p < first->first)) first = town;
    };
    first_from(towns.from_1, 1);
    first_from(towns.from_0, 0);
    first_from(towns.above_bottom, INT32_MIN + 1);
  }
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
  Side(const Towns& towns, bool upwards) {
    const auto& w = towns.weight;
    total_ = towns.total_at_0;
    if (upwards) {
      slope_ = towns.step_up_from_0;
      reached_ = Stream(towns.from_1, w.end(), false, [](Ring p) { return p; });
      opposite_ = Stream(towns.above_bottom, towns.from_0, false, [](Ring p) { return p + half_turn; });
    } else {
      slope_ = 0u - towns.step_up_from_m1;
      reached_ = Stream(towns.from_0, w.begin(), true, [](Ring p) { return 0u - p; });
      opposite_ = Stream(w.end(), towns.from_1, true, [](Ring p) { return half_turn - p; });
    }
    next_break_ = std::min(reached_.distance, opposite_.distance);
  }

  Ring total() const { return total_; }
  Ring slope() const { return slope_; }
  // Steps that may be taken before the slope changes.
  std::uint64_t room() const { return next_break_ - distance_; }

  // Moves k sites on, k <= room(), and takes up the slope changes at the site reached.
  void advance(std::uint64_t k) {
    total_ += slope_ * static_cast<Ring>(k);
    distance_ += k;
    if (distance_ == next_break_) cross();
  }

 private:
  using Town = std::map<std::int32_t, Ring>::const_iterator;
  static constexpr std::uint64_t never = std::uint64_t{1} << 32;

  // Towns in the order the walk meets their breaks, ascending or descending from a start, with the
  // distance from site 0 of the coming break.
  struct Stream {
    Stream() = default;
    Stream(Town from, Town stop, bool descending, Ring (*distance_of)(Ring))
        : next(from), stop(stop), descending(descending), distance_of(distance_of) {
      load();
    }
    void load() {
      if (next == stop) {
        distance = never;
        return;
      }
      at = descending ? std::prev(next) : next;
      distance = distance_of(ring(at->first));
    }
    Ring take() {
      Ring w = at->second;
      next = descending ? at : std::next(at);
      load();
      return w;
    }
    Town next{}, stop{}, at{};  // descending: next is one past the coming town
    bool descending = false;
    Ring (*distance_of)(Ring) = nullptr;
    std::uint64_t distance = never;
  };

  void cross() {
    while (reached_.distance == distance_) slope_ += 2 * reached_.take();
    while (opposite_.distance == distance_) slope_ -= 2 * opposite_.take();
    next_break_ = std::min(reached_.distance, opposite_.distance);
  }

  Ring total_ = 0, slope_ = 0;
  std::uint64_t distance_ = 0, next_break_ = never;
  Stream reached_, opposite_;  // breaks at the towns, and at their opposite points
};

// ---- skipping runs of alike steps ---------------------------------------------------------------
//
// Between two breaks both sides' totals are linear in the step, and so, while no 32-bit wrap
// intervenes, are the differences from the target: u(j) at site s + j and v(j) at site -(s + j).
// Where a step turns out as the one before it (both candidates improve, only one does, or neither),
// the run of further steps that turn out the same way is found at once: each condition of such a
// run is a sum of |u(j)|, |u(j + 1)|, |v(j)| and |v(j + 1)|, linear in j wherever those four keep
// their signs, and its first failure in such a stretch takes one division.

// Linear functions of the step j, exact in 64 bits: c + d * j.
struct Line {
  std::int64_t c, d;
  std::int64_t at(std::int64_t j) const { return c + d * j; }
  // The first j >= 1 at which the line's sign (value >= 0 or not) differs from its sign at 0, or
  // 0 when it never does.
  std::int64_t sign_change() const {
    if (c < 0 && d > 0) return (-c + d - 1) / d;  // first j with c + d j >= 0
    if (c >= 0 && d < 0) return c / -d + 1;       // first j with c + d j < 0
    return 0;
  }
};

// Which candidates of a step improved on the best.
enum class Outcome { both, first_only, second_only, neither };

Outcome outcome_of(bool first, bool second) {
  if (first) return second ? Outcome::both : Outcome::first_only;
  return second ? Outcome::second_only : Outcome::neither;
}

// One condition on the step j of a run: the sum of the weights times |u(j)|, |u(j + 1)|, |v(j)|,
// |v(j + 1)|, plus the constant (less the best difference m where asked), is 0 or more. A condition
// about the next step (shifted) binds only steps before the run's last.
struct Condition {
  std::array<std::int8_t, 4> weights;
  std::int8_t constant;
  bool minus_m;
  bool shifted;
};

// The first j in [from, to) with a + g * (j - from) < 0, or none (no_step).
constexpr std::int64_t no_step = INT64_MAX;
std::int64_t first_below_zero(std::int64_t a, std::int64_t g, std::int64_t from, std::int64_t to) {
  if (a < 0) return from;
  if (g >= 0) return no_step;
  std::int64_t j = from + a / -g + 1;
  return j < to ? j : no_step;
}

// The longest run, at most limit steps, in which every condition holds.
template <std::size_t count>
std::int64_t run_length(Line u, Line v, const std::array<Condition, count>& conditions, std::int64_t m,
                        std::int64_t limit) {
  const std::array<Line, 4> lines{u, Line{u.c + u.d, u.d}, v, Line{v.c + v.d, v.d}};
  std::array<std::int64_t, 6> cuts{0};
  std::size_t n = 1;
  for (const Line& h : lines) {
    std::int64_t k = h.sign_change();
    if (k > 0 && k < limit) cuts[n++] = k;
  }
  cuts[n++] = limit;
  for (std::size_t i = 1; i < n; ++i) {
    for (std::size_t k = i; k > 0 && cuts[k - 1] > cuts[k]; --k) std::swap(cuts[k - 1], cuts[k]);
  }
  std::int64_t run = limit;
  for (std::size_t i = 0; i + 1 < n && cuts[i] < run; ++i) {
    const std::int64_t a = cuts[i], b = std::min(cuts[i + 1], run);
    if (a >= b) continue;
    std::array<std::int64_t, 4> value, slope;  // of |h(j)| at a, and its change per step
    for (std::size_t k = 0; k < 4; ++k) {
      const std::int64_t sign = lines[k].at(a) >= 0 ? 1 : -1;
      value[k] = sign * lines[k].at(a);
      slope[k] = sign * lines[k].d;
    }
    for (const Condition& cond : conditions) {
      std::int64_t at_a = cond.minus_m ? cond.constant - m : cond.constant, g = 0;
      for (std::size_t k = 0; k < 4; ++k) {
        at_a += cond.weights[k] * value[k];
        g += cond.weights[k] * slope[k];
      }
      const std::int64_t j = first_below_zero(at_a, g, a, b);
      if (j != no_step) run = std::min(run, cond.shifted ? j + 1 : j);
    }
  }
  return run;
}

// The number of further steps that turn out as outcome and leave the walk going on, given the best
// difference m and the failure count scnt before them, and at most limit steps.
std::int64_t alike_steps(Outcome outcome, Line u, Line v, std::int64_t m, std::int64_t scnt, std::int64_t limit) {
  // Weights of |u(j)|, |u(j + 1)|, |v(j)|, |v(j + 1)|.
  static constexpr std::array<Condition, 3> both{{
      {{1, 0, -1, 0}, -1, false, false},   // v's candidate beats u's
      {{0, 0, 1, 0}, -4, false, false},    // the walk goes on
      {{0, -1, 1, 0}, -1, false, true},    // the next u beats v
  }};
  static constexpr std::array<Condition, 3> first_only{{
      {{-1, 0, 1, 0}, 0, false, false},    // v's candidate does not beat u's
      {{1, 0, 0, 0}, -4, false, false},    // the walk goes on
      {{1, -1, 0, 0}, -1, false, true},    // the next u beats this one
  }};
  static constexpr std::array<Condition, 3> second_only{{
      {{0, 0, 1, 0}, -4, false, false},    // the walk goes on
      {{0, 1, -1, 0}, 0, false, true},     // the next u does not beat v
      {{0, 0, 1, -1}, -1, false, true},    // the next v beats this one
  }};
  static constexpr std::array<Condition, 2> neither{{
      {{1, 0, 0, 0}, 0, true, false},      // u's candidate does not beat the best
      {{0, 0, 1, 0}, 0, true, false},      // nor does v's
  }};
  const std::int64_t u0 = u.c < 0 ? -u.c : u.c, v0 = v.c < 0 ? -v.c : v.c;
  const std::int64_t failures_left = 500 - scnt;  // failures the walk may still add and go on
  switch (outcome) {
    case Outcome::both:
      return u0 < m ? run_length(u, v, both, m, limit) : 0;
    case Outcome::first_only:
      return u0 < m ? run_length(u, v, first_only, m, std::min(limit, failures_left)) : 0;
    case Outcome::second_only:
      return u0 >= m && v0 < m ? run_length(u, v, second_only, m, std::min(limit, failures_left)) : 0;
    case Outcome::neither:
      return run_length(u, v, neither, m, std::min(limit, failures_left / 2));
  }
  return 0;
}

// Steps j in [0, result) for which c + d * j stays within -(2^31 - 1) .. 2^31 - 1.
std::int64_t unwrapped_steps(Line h, std::int64_t limit) {
  constexpr std::int64_t edge = (std::int64_t{1} << 31) - 1;
  if (h.c < -edge) return 0;
  if ((h.c < 0 ? -h.c : h.c) + (h.d < 0 ? -h.d : h.d) * limit <= edge) return limit;  // no division needed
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
  Outcome last = Outcome::both;
  bool alike = false;  // the last two steps turned out the same way
  for (;;) {
    if (alike && up.room() > 2 && down.room() > 2) {
      const Line u{sub32(to_signed32(up.total()), t), to_signed32(up.slope())};
      const Line v{sub32(to_signed32(down.total()), t), to_signed32(down.slope())};
      const auto room = static_cast<std::int64_t>(std::min({up.room(), down.room(), std::uint64_t{1} << 31}));
      const std::int64_t limit = unwrapped_steps(v, unwrapped_steps(u, room));
      const std::int64_t run = limit > 0 ? alike_steps(last, u, v, key(ms), scnt, limit) : 0;
      if (run > 0) {
        const auto steps = static_cast<std::int32_t>(run);
        const Ring last_step = static_cast<Ring>(run - 1);
        switch (last) {
          case Outcome::both:
          case Outcome::second_only:
            ms = down.total() + down.slope() * last_step;
            bs = -(s + steps - 1);
            break;
          case Outcome::first_only:
            ms = up.total() + up.slope() * last_step;
            bs = s + steps - 1;
            break;
          case Outcome::neither:
            break;
        }
        scnt += last == Outcome::both ? 0 : last == Outcome::neither ? 2 * steps : steps;
        s += steps;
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
    const Outcome now = outcome_of(first, second);
    alike = now == last;
    last = now;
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

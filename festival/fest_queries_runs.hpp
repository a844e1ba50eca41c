// fest-queries' skipping of alike steps. Between two breaks both sides' totals are linear in the
// step, and so, while no 32-bit wrap intervenes, are the differences from the target: u(j) at site
// s + j and v(j) at site -(s + j). Where a step turns out as the one before it (both candidates
// improve, only the first does, only the second, or neither), the run of further steps that turn
// out the same way is found at once instead of step by step.
//
// How: every condition such a run must meet is derived below from the walk's own rules as a linear
// inequality in |u(j)|, |u(j + 1)|, |v(j)|, |v(j + 1)| and the best difference m before the run.
// Wherever u(j), u(j + 1), v(j) and v(j + 1) keep their signs, each absolute value is linear in j,
// so each inequality is linear in j there and its first failure takes one division.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace fest_queries_detail {

// The walk's stop rule: after a whole step it stops once the best difference is close_enough or
// less, or once more than max_failures candidates of the query have failed to improve on the best.
constexpr std::int32_t close_enough = 3;
constexpr std::int32_t max_failures = 500;

// A linear function of the step j, exact in 64 bits: at_0 + per_step * j.
struct Linear {
  std::int64_t at_0, per_step;
  constexpr std::int64_t at(std::int64_t j) const { return at_0 + per_step * j; }
  constexpr Linear shifted() const { return {at_0 + per_step, per_step}; }  // j -> j + 1
  // The first j >= 1 at which the sign (value >= 0 or not) differs from the sign at 0, or 0 when
  // it never does.
  constexpr std::int64_t sign_change() const {
    if (at_0 < 0 && per_step > 0) return (-at_0 + per_step - 1) / per_step;  // first j with value >= 0
    if (at_0 >= 0 && per_step < 0) return at_0 / -per_step + 1;              // first j with value < 0
    return 0;
  }
};

// Which candidates of a step improved on the best.
enum class Outcome { both, first_only, second_only, neither };

constexpr Outcome outcome_of(bool first_improves, bool second_improves) {
  if (first_improves) return second_improves ? Outcome::both : Outcome::first_only;
  return second_improves ? Outcome::second_only : Outcome::neither;
}
constexpr bool first_improves(Outcome outcome) { return outcome == Outcome::both || outcome == Outcome::first_only; }
constexpr bool second_improves(Outcome outcome) { return outcome == Outcome::both || outcome == Outcome::second_only; }
// Each candidate that does not improve adds one to the query's failures.
constexpr std::int64_t failures_per_step(Outcome outcome) {
  return !first_improves(outcome) + !second_improves(outcome);
}

// ---- the conditions of a run, derived --------------------------------------------------------

// A linear form in the quantities a run's conditions speak of at its step j: U = |u(j)|,
// U' = |u(j + 1)|, V = |v(j)|, V' = |v(j + 1)|, the best difference m before the run, and 1.
struct Form {
  std::array<std::int64_t, 4> of_abs{};  // the coefficients of U, U', V, V'
  std::int64_t of_best = 0, constant = 0;
};
constexpr Form operator-(const Form& a, const Form& b) {
  Form d;
  for (std::size_t k = 0; k < 4; ++k) d.of_abs[k] = a.of_abs[k] - b.of_abs[k];
  d.of_best = a.of_best - b.of_best;
  d.constant = a.constant - b.constant;
  return d;
}
constexpr Form up_now{{1, 0, 0, 0}}, up_next{{0, 1, 0, 0}}, down_now{{0, 0, 1, 0}}, down_next{{0, 0, 0, 1}};
constexpr Form best_before_run{{}, 1, 0};
constexpr Form number(std::int64_t value) { return {{}, 0, value}; }

// A condition holds where its form is 0 or more. Differences are integers, so a < b is
// b - a - 1 >= 0, and a >= b is a - b >= 0.
struct Condition {
  Form form;
};
constexpr Condition less(const Form& a, const Form& b) { return {b - a - number(1)}; }
constexpr Condition not_less(const Form& a, const Form& b) { return {a - b}; }

// What one step with the given outcome requires, its first candidate's difference being up, its
// second's down and the best before it best, as the walk's rules say:
//   the first candidate improves when up < best; the best is then up, else still best;
//   the second improves when down < that best; the best is then down, else unchanged;
//   the walk goes on when the best after the step is more than close_enough. (The failure count
//   is kept to max_failures by the run's limit, below.)
struct StepRule {
  std::array<Condition, 3> conditions;
  Form best_after;
};
constexpr StepRule step_rule(Outcome outcome, const Form& up, const Form& down, const Form& best) {
  StepRule rule;
  rule.conditions[0] = first_improves(outcome) ? less(up, best) : not_less(up, best);
  const Form between = first_improves(outcome) ? up : best;
  rule.conditions[1] = second_improves(outcome) ? less(down, between) : not_less(down, between);
  rule.best_after = second_improves(outcome) ? down : between;
  rule.conditions[2] = less(number(close_enough), rule.best_after);
  return rule;
}

// A run of k steps with one outcome: its step 0 meets step_rule with the best m; every later step
// j + 1 meets it with the best that step j left, which step_rule gives as a form in U, V and m
// (the best only ever becomes a difference of the run's own steps, or stays m). Written at the
// step j, the conditions of step j + 1 speak of U', V' and that best, and bind only j < k - 1.
// For both, say: step 0 needs U < m, V < U and V > 3 and leaves the best V; step j + 1 then needs
// U' < V, V' < U' and V' > 3. For neither the best stays m: U >= m, V >= m, m > 3 at every step.
struct RunRule {
  std::array<Condition, 3> first_step, next_step;
};
constexpr RunRule run_rule(Outcome outcome) {
  const StepRule first = step_rule(outcome, up_now, down_now, best_before_run);
  return {first.conditions, step_rule(outcome, up_next, down_next, first.best_after).conditions};
}

// The first j in [from, to) with value + slope * (j - from) < 0, or none (no_step).
constexpr std::int64_t no_step = INT64_MAX;
constexpr std::int64_t first_below_zero(std::int64_t value, std::int64_t slope, std::int64_t from, std::int64_t to) {
  if (value < 0) return from;
  if (slope >= 0) return no_step;
  const std::int64_t j = from + value / -slope + 1;
  return j < to ? j : no_step;
}

// The number of further steps, at most limit, that turn out as outcome and leave the walk going
// on, given the lines u and v of the two candidates' differences from the target, the best
// difference before them (m above), and the failures of the query so far. Every u(j) and v(j) for
// j below limit must be exact, within -(2^31 - 1) .. 2^31 - 1, and best more than close_enough.
template <Outcome outcome>
constexpr std::int64_t alike_steps_of(Linear u, Linear v, std::int64_t best, std::int64_t failures,
                                      std::int64_t limit) {
  constexpr RunRule rule = run_rule(outcome);  // worked out as the program is compiled
  const std::int64_t per_step = failures_per_step(outcome);
  if (per_step > 0) limit = std::min(limit, (max_failures - failures) / per_step);
  if (limit <= 0) return 0;

  const std::array<Linear, 4> lines{u, u.shifted(), v, v.shifted()};
  auto value_of = [&](const Form& form, const std::array<std::int64_t, 4>& abs_values) {
    std::int64_t value = form.constant + form.of_best * best;
    for (std::size_t k = 0; k < 4; ++k) value += form.of_abs[k] * abs_values[k];
    return value;
  };

  // Step 0, by its values.
  std::array<std::int64_t, 4> at_0{};
  for (std::size_t k = 0; k < 4; ++k) at_0[k] = lines[k].at_0 < 0 ? -lines[k].at_0 : lines[k].at_0;
  for (const Condition& c : rule.first_step) {
    if (value_of(c.form, at_0) < 0) return 0;
  }

  // The later steps, stretch by stretch of constant signs: the bounds are 0, every sign change
  // below limit, and limit.
  std::array<std::int64_t, 6> bounds{0};
  std::size_t count = 1;
  for (const Linear& line : lines) {
    const std::int64_t j = line.sign_change();
    if (j > 0 && j < limit) bounds[count++] = j;
  }
  bounds[count++] = limit;
  for (std::size_t i = 1; i < count; ++i) {  // insertion sort of at most six
    for (std::size_t k = i; k > 0 && bounds[k - 1] > bounds[k]; --k) std::swap(bounds[k - 1], bounds[k]);
  }
  std::int64_t run = limit;
  for (std::size_t i = 0; i + 1 < count && bounds[i] < run; ++i) {
    const std::int64_t start = bounds[i], end = std::min(bounds[i + 1], run);
    if (start >= end) continue;
    std::array<std::int64_t, 4> value, slope;  // of each absolute value at start, and its change per step
    for (std::size_t k = 0; k < 4; ++k) {
      const std::int64_t sign = lines[k].at(start) >= 0 ? 1 : -1;
      value[k] = sign * lines[k].at(start);
      slope[k] = sign * lines[k].per_step;
    }
    for (const Condition& c : rule.next_step) {
      std::int64_t form_slope = 0;
      for (std::size_t k = 0; k < 4; ++k) form_slope += c.form.of_abs[k] * slope[k];
      const std::int64_t j = first_below_zero(value_of(c.form, value), form_slope, start, end);
      if (j != no_step) run = std::min(run, j + 1);  // step j + 1 fails: steps 0 to j make the run
    }
  }
  return run;
}

// The same for an outcome known only as the walk runs; each outcome's conditions stay constants.
constexpr std::int64_t alike_steps(Outcome outcome, Linear u, Linear v, std::int64_t best, std::int64_t failures,
                                   std::int64_t limit) {
  switch (outcome) {
    case Outcome::both: return alike_steps_of<Outcome::both>(u, v, best, failures, limit);
    case Outcome::first_only: return alike_steps_of<Outcome::first_only>(u, v, best, failures, limit);
    case Outcome::second_only: return alike_steps_of<Outcome::second_only>(u, v, best, failures, limit);
    case Outcome::neither: return alike_steps_of<Outcome::neither>(u, v, best, failures, limit);
  }
  return 0;
}

// Steps j in [0, result), result <= limit, for which line(j) stays within -(2^31 - 1) .. 2^31 - 1.
constexpr std::int64_t unwrapped_steps(Linear line, std::int64_t limit) {
  constexpr std::int64_t edge = (std::int64_t{1} << 31) - 1;
  const std::int64_t c = line.at_0, d = line.per_step;
  if (c < -edge) return 0;
  if ((c < 0 ? -c : c) + (d < 0 ? -d : d) * limit <= edge) return limit;  // no division needed
  if (d > 0) return std::min(limit, (edge - c) / d + 1);
  if (d < 0) return std::min(limit, (c + edge) / -d + 1);
  return limit;
}

}  // namespace fest_queries_detail

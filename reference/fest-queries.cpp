// fest-queries by the described loops written plainly: a linear search of the towns for every add,
// and a pass over all towns for every candidate site. Tables grow as entries arrive. The yardstick
// for the program's own computation, in benchmarks and in the differential fuzz target.
#include "reference/fest-queries.hpp"

#include <cstdint>
#include <vector>

#include "console/program.hpp"
#include "console/wrap.hpp"

namespace fest_queries_reference_detail {

using wrap::abs32;
using wrap::add32;
using wrap::mul32;
using wrap::neg32;
using wrap::sub32;

struct Town {
  std::int32_t position, weight;
};
struct Answer {
  std::int32_t site, difference;
};

std::vector<Town> towns;  // in the order their positions first appeared
std::vector<Answer> answers;
std::int32_t best_total, best_site, failures;

std::int32_t total_at(std::int32_t site) {
  std::int32_t total = 0;
  for (const Town& town : towns) total = add32(total, mul32(town.weight, abs32(sub32(town.position, site))));
  return total;
}

void add_inhabitants(std::int32_t position, std::int32_t weight) {
  for (Town& town : towns) {
    if (town.position == position) {
      town.weight = add32(town.weight, weight);
      return;
    }
  }
  towns.push_back({position, weight});
}

void answer_query(std::int32_t target) {
  best_total = total_at(0);
  best_site = 0;
  std::int32_t step = 1;
  for (;;) {
    const std::int32_t up_total = total_at(step);
    const std::int32_t down_total = total_at(neg32(step));
    if (abs32(sub32(up_total, target)) < abs32(sub32(best_total, target))) {
      best_total = up_total;
      best_site = step;
    } else {
      ++failures;
    }
    if (abs32(sub32(down_total, target)) < abs32(sub32(best_total, target))) {
      best_total = down_total;
      best_site = neg32(step);
    } else {
      ++failures;
    }
    if (abs32(sub32(best_total, target)) <= 3 || failures > 500) break;
    step = add32(step, 1);
  }
  failures = 0;
  answers.push_back({best_site, abs32(sub32(best_total, target))});
}

}  // namespace fest_queries_reference_detail

int fest_queries_reference(console::StreamConsole& con) {
  using namespace fest_queries_reference_detail;
  towns.clear();
  answers.clear();
  best_total = best_site = failures = 0;
  unsigned char command = 0;
  std::int32_t position_or_target = 0, weight = 0;
  for (;;) {
    con.extract_char(command);
    if (con.end_flag() || con.fail_flag()) break;
    if (command == '1') {
      con.extract_long(position_or_target);
      con.extract_long(weight);
      add_inhabitants(position_or_target, weight);
    } else if (command == '2') {
      con.extract_long(position_or_target);
      answer_query(position_or_target);
    }
  }
  for (const Answer& answer : answers) {
    con.insert_long(answer.site);
    con.insert_text(" ");
    con.insert_long(answer.difference);
    con.insert_end_line();
  }
  return 0;
}

CONSOLE_PROGRAM(fest_queries_reference)

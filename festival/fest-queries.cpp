// fest-queries: adds inhabitants to towns and answers queries for the festival site whose total
// comes nearest to a target, walking out from site 0. Input (stream style): commands "1 position
// weight" and "2 target"; any other character is a command that does nothing. Output, once the
// input has ended: "site difference" and a line end per query, in query order.
//
// The town table and one side of the walk: fest_queries_towns.hpp, over the index of the towns by
// position (fest_queries_index.hpp) and their ordered view (fest_queries_view.hpp); the skipping of
// alike steps: fest_queries_runs.hpp; a query's walk: fest_queries_query.hpp. This file is the
// command loop.
#include <cstdint>
#include <vector>

#include "console/program.hpp"
#include "festival/fest_queries_query.hpp"
#include "festival/fest_queries_towns.hpp"

int fest_queries(console::StreamConsole& con) {
  using namespace fest_queries_detail;
  Towns towns;
  std::vector<Answer> answers;
  // Every variable starts at 0, so a command cut short before any command set its number runs
  // with 0. An add's position and a query's target are one variable: a query cut short takes the
  // position of the last add.
  unsigned char command = 0;
  std::int32_t position_or_target = 0, weight = 0;
  for (;;) {
    con.extract_char(command);
    if (con.end_flag() || con.fail_flag()) break;
    if (command == '1') {
      con.extract_long(position_or_target);
      con.extract_long(weight);
      towns.add(position_or_target, weight);
    } else if (command == '2') {
      con.extract_long(position_or_target);
      answers.push_back(answer_query(towns, position_or_target));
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

CONSOLE_PROGRAM(fest_queries)

// camps-stub: reads a camps input and answers "1" whatever it holds. Input (stream style): the
// agent count and the record count, that many records "kind agent agent", the question count, that
// many questions "agent agent". Output: "1" and a line end; then it takes two more characters (at a
// terminal: the rest of the last line and one more line).
#include <cstdint>

#include "console/program.hpp"

int camps_stub(console::StreamConsole& con) {
  std::int16_t agent_count = 0, record_count = 0, question_count = 0;
  // Nothing read enters the answer, so records and questions are read into scratch and not kept.
  std::int16_t kind = 0, first_agent = 0, second_agent = 0;

  con.extract_number(agent_count);
  con.extract_number(record_count);
  for (int i = 0; i < record_count; ++i) {
    con.extract_number(kind);
    con.extract_number(first_agent);
    con.extract_number(second_agent);
  }
  con.extract_number(question_count);
  for (int i = 0; i < question_count; ++i) {
    con.extract_number(first_agent);
    con.extract_number(second_agent);
  }

  con.insert_text("1");
  con.insert_end_line();
  con.get_char();
  con.get_char();
  return 0;
}

CONSOLE_PROGRAM(camps_stub)

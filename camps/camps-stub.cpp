// camps-stub: reads a camps input and answers "1" whatever it holds. Input (stream style): n m,
// m records "kind a b", q, q questions "a b". Output: "1" and a line end; then it takes two more
// characters (at a terminal: the rest of the last line and one more line).
#include <cstdint>

#include "console/program.hpp"

int camps_stub(console::StreamConsole& con) {
  std::int16_t n = 0, m = 0, q = 0;
  // Nothing read enters the answer, so records and questions are read into scratch and not kept.
  std::int16_t link = 0, a = 0, b = 0, quest1 = 0, quest2 = 0;

  con.extract_number(n);
  con.extract_number(m);
  for (int i = 0; i < m; ++i) {
    con.extract_number(link);
    con.extract_number(a);
    con.extract_number(b);
  }
  con.extract_number(q);
  for (int i = 0; i < q; ++i) {
    con.extract_number(quest1);
    con.extract_number(quest2);
  }

  con.insert_text("1");
  con.insert_end_line();
  con.get_char();
  con.get_char();
  return 0;
}

CONSOLE_PROGRAM(camps_stub)

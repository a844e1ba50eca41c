// fest-prompt: a prompted income calculation for one town. Input (stream style): inhabitants,
// settlers, leavers, the mayor's wanted sum and the festival's place, as five numbers. Output: nine
// prompts and labels, each computed value right after its label; no separators and no line end.
#include <cstdint>

#include "console/program.hpp"
#include "console/wrap.hpp"

int fest_prompt(console::StreamConsole& con) {
  // A value whose extraction fails keeps its starting 0.
  std::int16_t b = 0, c = 0, s = 0, k = 0, j = 0;
  con.insert_text("Broi na horata v grada: ");
  con.extract_number(b);
  con.insert_text("ako nqma zazselvane natisnete0");
  con.extract_number(c);
  const std::int16_t v = wrap::add16(b, c);
  con.insert_text("momenten broi hora v grada");
  con.insert_number(v);
  con.insert_text("ako nqma izselvane molq natisnete 0");
  con.extract_number(s);
  const std::int16_t g = wrap::sub16(v, s);
  con.insert_text("momenten broi hora sled zaselvane");
  con.insert_number(g);
  con.insert_text("jelana suma ot kmeta");
  con.extract_number(k);
  con.insert_text("mqsto na praznika :");
  con.extract_number(j);
  const std::int16_t m = wrap::low16(wrap::mul32(g, j));
  con.insert_text("prihodi ot praznika    ob6to=");
  con.insert_number(m);
  const std::int16_t q = wrap::sub16(m, k);
  con.insert_text("razlika ejdu jelanite i polu4enite pari:  ");
  con.insert_number(q);
  return 0;
}

CONSOLE_PROGRAM(fest_prompt)

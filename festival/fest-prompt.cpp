// fest-prompt: a prompted income calculation for one town. Input (stream style): inhabitants,
// settlers, leavers, the mayor's wanted sum and the festival's place, as five numbers. Output: nine
// prompts and labels, each computed value right after its label; no separators and no line end.
#include <cstdint>

#include "console/program.hpp"
#include "console/wrap.hpp"

int fest_prompt(console::StreamConsole& con) {
  // A value whose extraction fails keeps its starting 0.
  std::int16_t inhabitants = 0, settlers = 0, leavers = 0, wanted_sum = 0, place = 0;
  con.insert_text("Broi na horata v grada: ");
  con.extract_number(inhabitants);
  con.insert_text("ako nqma zazselvane natisnete0");
  con.extract_number(settlers);
  const std::int16_t after_settling = wrap::add16(inhabitants, settlers);
  con.insert_text("momenten broi hora v grada");
  con.insert_number(after_settling);
  con.insert_text("ako nqma izselvane molq natisnete 0");
  con.extract_number(leavers);
  const std::int16_t after_leaving = wrap::sub16(after_settling, leavers);
  con.insert_text("momenten broi hora sled zaselvane");
  con.insert_number(after_leaving);
  con.insert_text("jelana suma ot kmeta");
  con.extract_number(wanted_sum);
  con.insert_text("mqsto na praznika :");
  con.extract_number(place);
  const std::int16_t income = wrap::low16(wrap::mul32(after_leaving, place));
  con.insert_text("prihodi ot praznika    ob6to=");
  con.insert_number(income);
  const std::int16_t difference = wrap::sub16(income, wanted_sum);
  con.insert_text("razlika ejdu jelanite i polu4enite pari:  ");
  con.insert_number(difference);
  return 0;
}

CONSOLE_PROGRAM(fest_prompt)

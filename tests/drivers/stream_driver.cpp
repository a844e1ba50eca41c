// stream-driver: a test program on the stream console. Reads numbers until an extraction meets the
// end of the input or fails, echoing each, then waits for one key and shows its code.
// Output: "number? " before each extraction, "got N" for each number, "end" or "fail",
// "key? ", "key K", "done", each on its own line.
#include <cstdint>

#include "console/program.hpp"

int stream_driver(console::StreamConsole& con) {
  std::int16_t n = 0;
  for (;;) {
    con.insert_text("number? ");
    con.extract_number(n);
    if (con.end_flag() || con.fail_flag()) break;
    con.insert_text("got ");
    con.insert_number(n);
    con.insert_end_line();
  }
  con.insert_text(con.end_flag() ? "end" : "fail");
  con.insert_end_line();
  con.insert_text("key? ");
  int key = con.wait_key();
  con.insert_text("key ");
  con.insert_long(key);
  con.insert_end_line();
  con.insert_text("done");
  con.insert_end_line();
  return 0;
}

CONSOLE_PROGRAM(stream_driver)

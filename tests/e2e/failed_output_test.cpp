// Standard output that cannot be written: neither console style ends with status 0 when its output
// was lost. The stream style says why on standard error and ends with status 1; the line style
// ends with the run-time report's code 101, whose report is lost with the rest.
#include <gtest/gtest.h>

#include "tests/support/run_binary.hpp"

namespace {

using testing_support::program_path;
using testing_support::run_binary;

TEST(FailedOutput, StreamStyleReportsOnStandardError) {
  auto r = run_binary(program_path("morse-line"), "SOS\n", "/dev/full");
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "morse-line: cannot write standard output: No space left on device\n");
}

TEST(FailedOutput, LineStyleEndsWithTheWriteFailureCode) {
  auto r = run_binary(program_path("camps-direct"), "5\r\n1\r\n2 5 1\r\n1\r\n5 2\r\n", "/dev/full");
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 101);
  EXPECT_EQ(r.err, "");
}

}  // namespace

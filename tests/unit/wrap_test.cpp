// The wrapping helpers at their edges.
#include "console/wrap.hpp"

#include <gtest/gtest.h>

// Pins how the helpers wrap where a result leaves its type: 40000 - 65536 = -25536 in 16 bits, 300
// - 256 = 44 in 8.
TEST(Wrap, LowBits) {
  EXPECT_EQ(wrap::low16(40000), -25536);
  EXPECT_EQ(wrap::low16(70000), 4464);
  EXPECT_EQ(wrap::low16(-32769), 32767);
  EXPECT_EQ(wrap::low8(300), 44);
  EXPECT_EQ(wrap::low8(-1), 255);
}

// The lowest value has no positive counterpart, so abs16 and neg32 give it back unchanged.
TEST(Wrap, Arithmetic) {
  EXPECT_EQ(wrap::add16(32767, 1), -32768);
  EXPECT_EQ(wrap::sub16(-32768, 1), 32767);
  EXPECT_EQ(wrap::abs16(-32768), -32768);
  EXPECT_EQ(wrap::abs16(-5), 5);
  EXPECT_EQ(wrap::add32(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(wrap::mul32(65536, 65536), 0);
  EXPECT_EQ(wrap::neg32(INT32_MIN), INT32_MIN);
}

/*
 * Converts integers to floating point and back and compares the results with tables of exact
 * values. In the first direction a parsed literal is converted and compared with plain equality,
 * which works because the expected numbers are exactly representable. In the other direction the
 * result must match a literal in width, signedness and every bit. The tables concentrate on ties,
 * wraparound, and values wider than a word or than the mantissa.
 */
#include "SVIntTesting.h"

#include <cmath>
#include <limits>

using namespace slang;
using namespace numeric_testing;

namespace {

struct ToRealCase {
  const char *value;
  double expected;
};

TEST(SVIntRealTest, IntegerToDoubleRoundsToNearestEven) {
  const ToRealCase cases[] = {
      {"8'd200", 200.0},
      {"8'sd200", -56.0},
      {"-64'sd9223372036854775808", -0x1p63},
      {"64'hffffffffffffffff", 0x1p64},
      {"54'h20000000000001", 0x1p53},
      {"54'h20000000000003", 0x1p53 + 4},
      {"101'h1_0000_0000_0000_0000_0000_0000", 0x1p96},
      // Past 64 bits the bits below the window still decide halfway cases.
      {"81'h100000000000008000001", 0x1p80 + 0x1p28},
      {"81'h100000000000008000000", 0x1p80},
      {"81'h100000000000018000000", 0x1p80 + 0x1p29},
      {"-82'sh100000000000008000001", -(0x1p80 + 0x1p28)},
      // Unknown bits count as zero.
      {"8'b1x1", 5.0},
      {"8'bz", 0.0},
  };
  // Doubles just above 2^53 are 2 apart, so 2^53 + 1 is a tie that goes down to 2^53, while 2^53 +
  // 3 is a tie that goes up to 2^53 + 4.
  for (const ToRealCase &c : cases)
    EXPECT_EQ(lit(c.value).toDouble(), c.expected) << c.value;
}

TEST(SVIntRealTest, IntegerToFloatRoundsOnce) {
  EXPECT_EQ(lit("32'd16777217").toFloat(), 16777216.0f);
  EXPECT_EQ(lit("32'd16777219").toFloat(), 16777220.0f);
  EXPECT_EQ(lit("-32'sd16777219").toFloat(), -16777220.0f);
  // This is 2^70 + 2^46 + 1, and floats there are 2^47 apart. The final 1 lifts it above the tie,
  // so it rounds up. Going through double first would drop that 1 and the tie would then round
  // down to 2^70.
  EXPECT_EQ(lit("71'h400000400000000001").toFloat(), 0x1p70f + 0x1p47f);
  EXPECT_EQ(lit("71'h400000400000000000").toFloat(), 0x1p70f);
  // The value rounds to 2^200, which is beyond the float range.
  EXPECT_TRUE(std::isinf(SVInt::allOnes(200).toFloat()));
}

// With round false the fraction is dropped toward zero, so -2.7 becomes -2.
struct FromRealCase {
  bitwidth_t bits;
  double value;
  bool isSigned;
  bool round;
  const char *expected;
};

TEST(SVIntRealTest, DoubleToInteger) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const FromRealCase cases[] = {
      // Halves round away from zero.
      {8, 2.5, true, true, "8'sd3"},
      {8, -2.5, true, true, "-8'sd3"},
      {8, 0.5, false, true, "8'd1"},
      {8, -0.5, true, true, "-8'sd1"},
      {8, 1.4999, false, true, "8'd1"},
      {8, 2.7, false, false, "8'd2"},
      {8, -2.7, true, false, "-8'sd2"},
      // Results wrap modulo 2^width.
      {8, 300.0, false, true, "8'd44"},
      {8, -1.0, false, true, "8'd255"},
      {100, -1.0, true, true, "-100'sd1"},
      {64, 9.3e18, false, true, "64'd9300000000000000000"},
      {100, 0x1p80, false, true, "100'h100000000000000000000"},
      {70, -0x1p65, true, true, "-70'sd36893488147419103232"},
      {8, 0x1p80, false, true, "8'd0"},
      {3, 1e300, false, true, "3'd0"},
      {32, nan, true, true, "32'sd0"},
      {32, inf, true, true, "32'sd0"},
      {32, -inf, false, true, "32'd0"},
  };
  // Wrapping keeps the low bits: 300 - 256 = 44, and 2^80 leaves nothing in 8 bits. NaN and the
  // infinities give 0.
  for (const FromRealCase &c : cases)
    EXPECT_TRUE(sameAs(SVInt::fromDouble(c.bits, c.value, c.isSigned, c.round),
                       c.expected))
        << c.value;
  // No rounding argument is passed here, and -3.5 still goes to -4, so rounding is the default.
  EXPECT_TRUE(sameAs(SVInt::fromFloat(16, -3.5f, true), "-16'sd4"));
}

} // namespace

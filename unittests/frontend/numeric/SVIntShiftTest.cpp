#include "SVIntTesting.h"

using namespace slang;
using namespace numeric_testing;

namespace {

struct ShiftCase {
  const char *value;
  const char *op;
  const char *amount;
  const char *expected;
};

SVInt apply(const SVInt &value, std::string_view op, const SVInt &amount) {
  if (op == "<<")
    return value.shl(amount);
  if (op == ">>")
    return value.lshr(amount);
  if (op == ">>>")
    return value.ashr(amount);
  ADD_FAILURE() << "unknown operator " << op;
  return SVInt();
}

TEST(SVIntShiftTest, Shifts) {
  const ShiftCase cases[] = {
      {"8'b1001_0110", "<<", "2", "8'b0101_1000"},
      {"8'b1001_0110", ">>", "3", "8'b0001_0010"},
      {"8'sb1001_0110", ">>>", "3", "8'sb1111_0010"},
      {"8'sb0101_0110", ">>>", "3", "8'sb0000_1010"},
      // An unsigned value shifts logically even with >>>.
      {"8'b1001_0110", ">>>", "3", "8'b0001_0010"},
      // Shifting by the width or more clears the value or fills the sign.
      {"8'b1001_0110", "<<", "8", "8'd0"},
      {"8'b1001_0110", "<<", "100", "8'd0"},
      {"8'b1001_0110", ">>", "64'hffffffffffffffff", "8'd0"},
      {"8'sb1001_0110", ">>>", "200", "-8'sd1"},
      {"8'sb0111_0000", ">>>", "200", "8'sd0"},
      {"64'sh8000000000000000", ">>>", "64", "-64'sd1"},
      {"64'h8000000000000000", ">>", "63", "64'd1"},
      {"8'd1", "<<", "100'h1_0000_0000_0000_0000_0000_0000", "8'd0"},
      // The amount is unsigned: -1 is a large shift.
      {"8'd1", "<<", "-4'sd1", "8'd0"},
      // An unknown amount makes the whole result X.
      {"8'd1", "<<", "4'b00x1", "8'bxxxxxxxx"},
      {"8'sd1", ">>>", "4'bz", "8'sbxxxxxxxx"},
      // X and Z bits move with the value; an unknown sign bit fills as
      // itself.
      {"8'sbx001_0110", ">>>", "2", "8'sbxxx0_0101"},
      {"8'sbz001_0110", ">>>", "2", "8'sbzzz0_0101"},
      {"8'b1z01_0110", "<<", "1", "8'bz010_1100"},
      {"8'b1z01_0110", ">>", "1", "8'b01z0_1011"},
      // Multi-word values.
      {"100'h1", "<<", "99", "100'h8000000000000000000000000"},
      {"100'h8000000000000000000000000", ">>", "99", "100'h1"},
      {"-100'sd1", ">>>", "70", "-100'sd1"},
      {"100'sh8000000000000000000000000", ">>>", "96",
       "100'shffffffffffffffffffffffff8"},
      {"100'h3", "<<", "63", "100'h1_8000_0000_0000_0000"},
  };
  for (const ShiftCase &c : cases)
    EXPECT_TRUE(sameAs(apply(lit(c.value), c.op, lit(c.amount)), c.expected))
        << c.value << " " << c.op << " " << c.amount;
}

TEST(SVIntShiftTest, ShiftByCount) {
  EXPECT_TRUE(sameAs(lit("8'd3").shl(4u), "8'd48"));
  EXPECT_TRUE(sameAs(lit("64'd1").shl(64u), "64'd0"));
  EXPECT_TRUE(sameAs(lit("-8'sd64").ashr(3u), "-8'sd8"));
  EXPECT_TRUE(sameAs(lit("8'sb1x00_0000").lshr(6u), "8'sb0000_001x"));
}

} // namespace

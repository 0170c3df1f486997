/*
 * Checks four-state integer arithmetic against tables of literals: the binary operators, power,
 * negation, stepping by one and compound assignment. A row names its operands and operator as
 * text; a dispatcher runs the matching SVInt operation, and the result is compared with the
 * expected literal. The expected values were chosen for wrap-around, mixed widths and signs,
 * unknown bits and values longer than one 64-bit word.
 */
#include "SVIntTesting.h"

using namespace slang;
using namespace numeric_testing;

namespace {

struct BinaryCase {
  const char *lhs;
  // A single character selects the operation, with 'p' standing for power because ** does not fit
  // in a char.
  char op;
  const char *rhs;
  const char *expected;
};

// Maps the operator column of a row to the SVInt operation. An unknown character records a failure
// and returns a default value, so the loop can go on with the next row.
SVInt apply(const SVInt &lhs, char op, const SVInt &rhs) {
  switch (op) {
  case '+':
    return lhs + rhs;
  case '-':
    return lhs - rhs;
  case '*':
    return lhs * rhs;
  case '/':
    return lhs / rhs;
  case '%':
    return lhs % rhs;
  case 'p':
    return lhs.pow(rhs);
  }
  ADD_FAILURE() << "unknown operator " << op;
  return SVInt();
}

TEST(SVIntArithmeticTest, ArithmeticOperators) {
  // Results are reduced modulo 2^width: 300 * 300 = 90000, less 65536, is 24464. A mixed-sign row
  // works on unsigned values: -8'sd7 next to 8'd2 is read as 249, and 249 / 2 truncates to 124.
  const BinaryCase cases[] = {
      // Wrap-around at the width.
      {"8'd200", '+', "8'd100", "8'd44"},
      {"8'sd100", '+', "8'sd100", "-8'sd56"},
      {"8'd7", '-', "8'd9", "8'd254"},
      {"16'd300", '*', "16'd300", "16'd24464"},
      {"-8'sd3", '*', "8'sd5", "-8'sd15"},
      // Width and signedness of mixed operands: sign extension only when
      // both are signed.
      {"4'd3", '+', "8'd250", "8'd253"},
      {"4'sb1111", '+', "8'sd1", "8'sd0"},
      {"4'sb1111", '+', "8'd1", "8'd16"},
      {"-4'sd1", '*', "70'sd3", "-70'sd3"},
      // Any unknown bit makes the whole result X.
      {"4'b1x01", '+', "4'd1", "4'bxxxx"},
      {"4'd1", '-', "4'bz000", "4'bxxxx"},
      {"8'sd2", '*', "8'sb0000000x", "8'sbxxxxxxxx"},
      // Division truncates toward zero, the remainder has the dividend's
      // sign.
      {"8'd200", '/', "8'd7", "8'd28"},
      {"8'd200", '%', "8'd7", "8'd4"},
      {"-8'sd7", '/', "8'sd2", "-8'sd3"},
      {"-8'sd7", '%', "8'sd2", "-8'sd1"},
      {"8'sd7", '%', "-8'sd2", "8'sd1"},
      {"-8'sd7", '/', "-8'sd2", "8'sd3"},
      {"-8'sd7", '/', "8'd2", "8'd124"},
      // The most negative value divided by -1 wraps to itself.
      {"-8'sd128", '/', "-8'sd1", "-8'sd128"},
      {"-8'sd128", '%', "-8'sd1", "8'sd0"},
      {"-64'sd9223372036854775808", '/', "-64'sd1",
       "-64'sd9223372036854775808"},
      {"-100'sd633825300114114700748351602688", '/', "-100'sd1",
       "-100'sd633825300114114700748351602688"},
      // Division by zero is X.
      {"8'd5", '/', "8'd0", "8'bxxxxxxxx"},
      {"8'sd5", '%', "8'sd0", "8'sbxxxxxxxx"},
      {"100'd5", '/', "100'd0", "100'bx"},
      {"8'd5", '/', "8'bx", "8'bxxxxxxxx"},
      // Multi-word values.
      {"128'hffffffffffffffffffffffffffffffff", '/', "128'd3",
       "128'h55555555555555555555555555555555"},
      {"128'hffffffffffffffffffffffffffffffff", '+', "128'd1", "128'd0"},
      {"65'h1_0000_0000_0000_0000", '-', "65'd1", "65'hffffffffffffffff"},
      {"-100'sd1000000000000000000000", '%', "100'sd7", "-100'sd6"},
  };
  // EXPECT does not stop the test, so one bad row does not hide the others; the streamed text
  // tells which row failed.
  for (const BinaryCase &c : cases)
    EXPECT_TRUE(sameAs(apply(lit(c.lhs), c.op, lit(c.rhs)), c.expected))
        << c.lhs << " " << c.op << " " << c.rhs;
}

TEST(SVIntArithmeticTest, Power) {
  // Small rows wrap as usual: 3^6 = 729, less 512, is 217. In the 64-bit row the exponent 2^128 -
  // 1 acts like -1, so the result is the inverse of 3: three times 0xaaaaaaaaaaaaaaab is 2^65 + 1,
  // which is 1 modulo 2^64. The huge power of 6 is 0 because it contains more than 100 factors of
  // 2.
  const BinaryCase cases[] = {
      {"8'd3", 'p', "8'd4", "8'd81"},
      {"8'd3", 'p', "8'd6", "8'd217"},
      {"8'd2", 'p', "8'd7", "8'd128"},
      {"8'd2", 'p', "8'd8", "8'd0"},
      {"8'd0", 'p', "8'd0", "8'd1"},
      {"8'd5", 'p', "8'd0", "8'd1"},
      // An unsigned exponent is never negative; 3^255 = 171 mod 256.
      {"8'd3", 'p', "8'hff", "8'd171"},
      {"8'd2", 'p', "8'hff", "8'd0"},
      // Negative exponents (IEEE 1800-2017 table 11-4).
      {"8'sd0", 'p', "-8'sd1", "8'sbxxxxxxxx"},
      {"8'sd2", 'p', "-8'sd1", "8'sd0"},
      {"8'sd1", 'p', "-8'sd3", "8'sd1"},
      {"-8'sd1", 'p', "-8'sd3", "-8'sd1"},
      {"-8'sd1", 'p', "-8'sd2", "8'sd1"},
      {"-8'sd2", 'p', "-8'sd1", "8'sd0"},
      {"8'sd3", 'p', "8'sb11111111", "8'sd0"},
      {"1'sb1", 'p', "-2'sd1", "1'sb1"},
      // Negative bases with positive exponents.
      {"-8'sd1", 'p', "8'd5", "-8'sd1"},
      {"-8'sd2", 'p', "8'd3", "-8'sd8"},
      // The result keeps the base's width and signedness.
      {"8'sd2", 'p', "32'd3", "8'sd8"},
      {"4'd3", 'p', "4'bx000", "4'bxxxx"},
      {"4'bz011", 'p', "4'd1", "4'bxxxx"},
      // Wide bases and exponents too large to loop over.
      {"100'd3", 'p', "100'd70", "100'ha43a7ef901fd29f05f9e837d9"},
      {"64'd3", 'p', "128'hffffffffffffffffffffffffffffffff",
       "64'haaaaaaaaaaaaaaab"},
      {"100'd6", 'p', "128'hffffffffffffffffffffffffffffffff", "100'd0"},
  };
  for (const BinaryCase &c : cases)
    EXPECT_TRUE(sameAs(apply(lit(c.lhs), c.op, lit(c.rhs)), c.expected))
        << c.lhs << " ** " << c.rhs;
}

TEST(SVIntArithmeticTest, NegationAndIncrement) {
  EXPECT_TRUE(sameAs(-lit("8'd1"), "8'd255"));
  // +128 does not fit in 8 signed bits, so negation gives the same value back.
  EXPECT_TRUE(sameAs(-lit("-8'sd128"), "-8'sd128"));
  EXPECT_TRUE(sameAs(-lit("70'd1"), "70'h3fffffffffffffffff"));
  EXPECT_TRUE(sameAs(-lit("4'b1z00"), "4'bxxxx"));

  // Steps over the boundary and back: 255 + 1 wraps to 0, and 0 - 1 returns to 255.
  SVInt counter = lit("8'd255");
  ++counter;
  EXPECT_TRUE(sameAs(counter, "8'd0"));
  --counter;
  EXPECT_TRUE(sameAs(counter, "8'd255"));
  // One unknown bit is enough to turn all eight bits into X.
  SVInt unknown = lit("8'b1x");
  ++unknown;
  EXPECT_TRUE(sameAs(unknown, "8'bxxxxxxxx"));
}

TEST(SVIntArithmeticTest, CompoundAssignmentKeepsTheWiderWidth) {
  SVInt value = lit("4'd15");
  // The left side grows to 8 bits before the sum is stored; in 4 bits, 15 + 1 would wrap to 0.
  value += lit("8'd1");
  EXPECT_TRUE(sameAs(value, "8'd16"));
  // 16 * 16 = 256 needs a ninth bit, so 8 bits hold 0.
  value *= lit("8'd16");
  EXPECT_TRUE(sameAs(value, "8'd0"));
}

} // namespace

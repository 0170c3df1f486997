/*
 * Checks how four-state integers combine bit by bit and as truth values: single-bit tables, the
 * vector operators, reductions, logical operators and the conditional operator. Expected bits are
 * spelled as the characters 0, 1, x and z, so a row reads like a truth table. A recurring rule is
 * that a known bit which decides the result alone beats an unknown one, and otherwise the outcome
 * is x. The single-bit tables come first, and the vector tests expect the same results at each
 * position.
 */
#include "SVIntTesting.h"

using namespace slang;
using namespace numeric_testing;

namespace {

struct BitwiseCase {
  const char *lhs;
  // Text and not a char, because the xnor operator ~^ has two characters.
  const char *op;
  const char *rhs;
  const char *expected;
};

// Picks the SVInt operation for the operator text of a row. Unknown text records a failure and
// yields a default value instead of ending the test.
SVInt apply(const SVInt &lhs, std::string_view op, const SVInt &rhs) {
  if (op == "&")
    return lhs & rhs;
  if (op == "|")
    return lhs | rhs;
  if (op == "^")
    return lhs ^ rhs;
  if (op == "~^")
    return lhs.xnor(rhs);
  ADD_FAILURE() << "unknown operator " << op;
  return SVInt();
}

// Rows are the left operand 0 1 x z, columns the right operand 0 1 x z.
TEST(SVIntBitwiseTest, SingleBitTruthTables) {
  // The order 0, 1, x, z fixes the meaning of the rows and columns in the four tables below;
  // changing it means reordering those strings too.
  const logic_t bits[] = {logic_t(0), logic_t(1), logic_t::x, logic_t::z};
  const char *andRows[] = {"0000", "01xx", "0xxx", "0xxx"};
  const char *orRows[] = {"01xx", "1111", "x1xx", "x1xx"};
  const char *xorRows[] = {"01xx", "10xx", "xxxx", "xxxx"};
  // Comparison with == is itself four-state, so even x against x yields x and not 1.
  const char *equalRows[] = {"10xx", "01xx", "xxxx", "xxxx"};
  for (int l = 0; l < 4; ++l) {
    std::string andRow, orRow, xorRow, equalRow;
    for (int r = 0; r < 4; ++r) {
      andRow += (bits[l] & bits[r]).toChar();
      orRow += (bits[l] | bits[r]).toChar();
      xorRow += (bits[l] ^ bits[r]).toChar();
      equalRow += (bits[l] == bits[r]).toChar();
      // equivalentTo() is the two-state counterpart of ==: it asks for the same state, so x
      // matches x and z matches z, and only the diagonal is true.
      EXPECT_EQ(bits[l].equivalentTo(bits[r]), l == r);
    }
    EXPECT_EQ(andRow, andRows[l]) << bits[l].toChar();
    EXPECT_EQ(orRow, orRows[l]) << bits[l].toChar();
    EXPECT_EQ(xorRow, xorRows[l]) << bits[l].toChar();
    EXPECT_EQ(equalRow, equalRows[l]) << bits[l].toChar();
  }
  std::string inverted;
  for (logic_t bit : bits)
    inverted += (!bit).toChar();
  EXPECT_EQ(inverted, "10xx");
  EXPECT_TRUE(bool(logic_t(1)));
  // Conversion to bool treats x as not true, so a false result does not prove that the bit is 0.
  EXPECT_FALSE(bool(logic_t::x));
}

// Each row pairs the four bit values 0 1 x z against one column of the
// truth table.
TEST(SVIntBitwiseTest, FourStateTruthTables) {
  // The left operand 01xz runs through all four states at once. Against zzzz, AND gives 0xxx: the
  // 0 decides its position alone, while 1, x and z next to z stay open. In the 72-bit rows the
  // high digits lie in a second 64-bit word.
  const BitwiseCase cases[] = {
      {"4'b01xz", "&", "4'b0000", "4'b0000"},
      {"4'b01xz", "&", "4'b1111", "4'b01xx"},
      {"4'b01xz", "&", "4'bxxxx", "4'b0xxx"},
      {"4'b01xz", "&", "4'bzzzz", "4'b0xxx"},
      {"4'b01xz", "|", "4'b0000", "4'b01xx"},
      {"4'b01xz", "|", "4'b1111", "4'b1111"},
      {"4'b01xz", "|", "4'bxxxx", "4'bx1xx"},
      {"4'b01xz", "|", "4'bzzzz", "4'bx1xx"},
      {"4'b01xz", "^", "4'b0000", "4'b01xx"},
      {"4'b01xz", "^", "4'b1111", "4'b10xx"},
      {"4'b01xz", "^", "4'bxxxx", "4'bxxxx"},
      {"4'b01xz", "~^", "4'b0000", "4'b10xx"},
      {"4'b01xz", "~^", "4'b1111", "4'b01xx"},
      {"4'b01xz", "~^", "4'bzzzz", "4'bxxxx"},
      // Two-state and multi-word operands.
      {"8'b1100_1010", "&", "8'b1010_0110", "8'b1000_0010"},
      {"8'b1100_1010", "~^", "8'b1010_0110", "8'b1001_0011"},
      {"72'hff_0000_0000_0000_00f0", "|", "72'h0f",
       "72'hff_0000_0000_0000_00ff"},
      {"72'hz0_0000_0000_0000_0001", "&", "72'hff_ffff_ffff_ffff_ffff",
       "72'hx0_0000_0000_0000_0001"},
      // Extension of the narrower operand: sign extension only when both
      // are signed.
      {"4'sb1000", "&", "8'sb11111111", "8'sb11111000"},
      {"4'sb1000", "&", "8'b11111111", "8'b00001000"},
      {"4'sbx000", "|", "8'sd0", "8'sbxxxxx000"},
  };
  for (const BitwiseCase &c : cases)
    EXPECT_TRUE(sameAs(apply(lit(c.lhs), c.op, lit(c.rhs)), c.expected))
        << c.lhs << " " << c.op << " " << c.rhs;
}

TEST(SVIntBitwiseTest, NotTurnsZIntoX) {
  EXPECT_TRUE(sameAs(~lit("4'b01xz"), "4'b10xx"));
  EXPECT_TRUE(sameAs(~lit("8'sd0"), "-8'sd1"));
  // The result has 65 ones and nothing above them, so inverting must not set the unused bits of
  // the top word.
  EXPECT_TRUE(sameAs(~lit("65'd0"), "65'h1ffffffffffffffff"));
}

TEST(SVIntBitwiseTest, KnownResultDropsTheUnknownPlane) {
  // Each 0 on the right forces a 0, so the x in the left operand leaves no trace. The result must
  // then count as fully known and fit in a single word again.
  SVInt result = lit("4'b1x00") & lit("4'b0000");
  EXPECT_FALSE(result.hasUnknown());
  EXPECT_TRUE(result.isSingleWord());
  EXPECT_TRUE(sameAs(result, "4'b0000"));
}

// Results are characters because a reduction can also be x.
struct ReductionCase {
  const char *value;
  char andResult, orResult, xorResult;
};

TEST(SVIntBitwiseTest, Reductions) {
  // One 0 settles AND and one 1 settles OR, but XOR needs each bit: 0x11 gives 0, 1 and x. XOR is
  // the parity, so three ones give 1 and a hundred give 0. The lone 1 of the 65-bit row sits in
  // the second word and is missed if only the first is read.
  const ReductionCase cases[] = {
      {"4'b0000", '0', '0', '0'},
      {"4'b1111", '1', '1', '0'},
      {"4'b1011", '0', '1', '1'},
      {"4'b1x11", 'x', '1', 'x'},
      {"4'b0x11", '0', '1', 'x'},
      {"4'b000x", '0', 'x', 'x'},
      {"4'bzzzz", 'x', 'x', 'x'},
      {"100'h0", '0', '0', '0'},
      {"100'hfffffffffffffffffffffffff", '1', '1', '0'},
      {"65'h1_0000_0000_0000_0000", '0', '1', '1'},
      {"64'hffffffffffffffff", '1', '1', '0'},
  };
  for (const ReductionCase &c : cases) {
    SVInt value = lit(c.value);
    EXPECT_EQ(bitChar(value.reductionAnd()), c.andResult) << c.value;
    EXPECT_EQ(bitChar(value.reductionOr()), c.orResult) << c.value;
    EXPECT_EQ(bitChar(value.reductionXor()), c.xorResult) << c.value;
  }
}

// Holds the two operands and the outcome of all four logical operators as 0, 1 or x.
struct LogicalCase {
  const char *lhs;
  const char *rhs;
  char andResult, orResult, implies, equivalent;
};

TEST(SVIntBitwiseTest, LogicalOperators) {
  const LogicalCase cases[] = {
      {"4'd0", "4'd0", '0', '0', '1', '1'},
      {"4'd0", "4'd2", '0', '1', '1', '0'},
      {"4'd3", "8'd0", '0', '1', '0', '0'},
      {"4'd3", "8'd9", '1', '1', '1', '1'},
      {"4'b0x00", "4'd0", '0', 'x', 'x', 'x'},
      {"4'b0x00", "4'd1", 'x', '1', '1', 'x'},
      // A known 1 bit makes the value true whatever else is unknown.
      {"4'b01x0", "4'd1", '1', '1', '1', '1'},
      {"4'd0", "4'bz", '0', 'x', '1', 'x'},
  };
  for (const LogicalCase &c : cases) {
    SVInt lhs = lit(c.lhs), rhs = lit(c.rhs);
    // An overloaded && evaluates both sides, with no short circuit. That does no harm here, since
    // both operands already exist.
    EXPECT_EQ(bitChar(lhs && rhs), c.andResult) << c.lhs << " && " << c.rhs;
    EXPECT_EQ(bitChar(lhs || rhs), c.orResult) << c.lhs << " || " << c.rhs;
    // Implication is "not lhs, or rhs": a false left side gives 1 even when the right side is
    // unknown, while an unknown left side with a false right side stays x.
    EXPECT_EQ(bitChar(lhs.implies(rhs)), c.implies) << c.lhs << " -> " << c.rhs;
    EXPECT_EQ(bitChar(lhs.equivalent(rhs)), c.equivalent)
        << c.lhs << " <-> " << c.rhs;
  }
  EXPECT_EQ(bitChar(!lit("4'b0000")), '1');
  // A value with a known 1 is true, so its negation is 0; with only zeros and unknowns the
  // negation is x.
  EXPECT_EQ(bitChar(!lit("4'b0010")), '0');
  EXPECT_EQ(bitChar(!lit("4'b00x0")), 'x');
  EXPECT_EQ(bitChar(!lit("4'b01x0")), '0');
}

// The condition may have more than one bit, and a known 1 anywhere in it selects lhs.
struct ConditionalCase {
  const char *condition;
  const char *lhs;
  const char *rhs;
  const char *expected;
};

TEST(SVIntBitwiseTest, ConditionalOperator) {
  // Merging keeps a bit only where both sides have the same known value: 1010 with 0110 gives
  // xx10. The operand that is not chosen still shapes the result: 8'd1 makes it unsigned and 8
  // bits wide, so -4'sd1 is extended with zeros to 15 and not to 255.
  const ConditionalCase cases[] = {
      {"1'b1", "4'b1010", "4'b0110", "4'b1010"},
      {"4'b0100", "4'b1010", "4'b0110", "4'b1010"},
      {"1'b0", "4'b1010", "4'b0110", "4'b0110"},
      // A true condition with unknown bits still selects.
      {"2'b1x", "4'b1010", "4'b0110", "4'b1010"},
      // An unknown condition merges bit by bit; Z never survives.
      {"1'bx", "4'b1010", "4'b0110", "4'bxx10"},
      {"1'bz", "4'b1z0x", "4'b1z0x", "4'b1x0x"},
      // The result has the common width and signedness.
      {"1'b0", "8'sd1", "-4'sd1", "-8'sd1"},
      {"1'b0", "8'd1", "-4'sd1", "8'd15"},
      {"1'bx", "-8'sd1", "-4'sd1", "-8'sd1"},
  };
  for (const ConditionalCase &c : cases)
    EXPECT_TRUE(
        sameAs(SVInt::conditional(lit(c.condition), lit(c.lhs), lit(c.rhs)),
               c.expected))
        << c.condition << " ? " << c.lhs << " : " << c.rhs;
}

TEST(SVIntBitwiseTest, WidthsAreClampedToTheSupportedRange) {
  // A width of 0 is raised to 1 and one beyond the maximum is lowered to it, so no integer ends up
  // without bits.
  EXPECT_EQ(SVInt(0).getBitWidth(), 1u);
  EXPECT_EQ(SVInt(SVInt::MAX_BITS + 5).getBitWidth(), SVInt::MAX_BITS);
  EXPECT_EQ(SVInt::createFillX(0, false).getBitWidth(), 1u);
}

} // namespace

/*
 * Checks the conversion between SVInt and literal text in both directions. Parsing is tested
 * through whole literals and through arrays of already split digits, printing through an explicit
 * base and through the form that picks its own. The last test feeds printed text back into the
 * parser and expects an identical value. Sized text carries width and signedness, which is why
 * these tests can compare strings and still catch an error in either.
 */
#include "SVIntTesting.h"

using namespace slang;
using namespace numeric_testing;

namespace {

struct ParseCase {
  const char *text;
  const char *expected; // sized binary or hex text of the exact result
};

// Narrow values print in binary because a hex digit with only some bits unknown collapses to one
// letter and hides which ones. Fully known text omits leading zeros, so 8'd300, which wraps to 44,
// appears as 8'b101100.
std::string exact(const SVInt &value) {
  return value.getBitWidth() > 16 ? value.toString(LiteralBase::Hex, true)
                                  : value.toString(LiteralBase::Binary, true);
}

TEST(SVIntTextTest, LiteralSizingRules) {
  const ParseCase cases[] = {
      {"8'hff", "8'b11111111"},
      {"16'b1010_1010_1111_0000", "16'b1010101011110000"},
      {"9'o7x5", "9'b111xxx101"},
      {"6'o7x", "6'b111xxx"},
      // Truncation of sized literals.
      {"4'hff", "4'b1111"},
      {"3'b10101", "3'b101"},
      {"8'd300", "8'b101100"},
      // Padding: zeros, or X / Z after a leading X / Z digit.
      {"12'hx1", "12'bxxxxxxxx0001"},
      {"12'h?", "12'bzzzzzzzzzzzz"},
      {"12'h1x", "12'b1xxxx"},
      {"8'dx", "8'bxxxxxxxx"},
      {"8'dz", "8'bzzzzzzzz"},
      {"8'sd?", "8'sbzzzzzzzz"},
      // Unsized literals are at least 32 bits.
      {"'hff", "32'hff"},
      {"'hx", "32'hxxxxxxxx"},
      {"'hz1", "32'hzzzzzzz1"},
      {"'h1z", "32'h1z"},
      {"'sd5", "32'sh5"},
      {"'d4294967296", "33'h100000000"},
      {"'h1_0000_0000_0", "37'h1000000000"},
      // Plain decimal numbers are signed.
      {"42", "32'sh2a"},
      {"-1", "32'shffffffff"},
      {"4294967296", "34'sh100000000"},
      {"-8'sd5", "8'sb11111011"},
      {"-8'd5", "8'b11111011"},
      // Unbased unsized literals are single bits.
      {"'0", "1'b0"},
      {"'1", "1'b1"},
      {"'x", "1'bx"},
      {"'Z", "1'bz"},
  };
  // An unsized literal grows past 32 bits when its digits need it. 4294967296 is 2^32 and takes 33
  // bits with an unsigned base, but 34 as a plain decimal, which is signed and needs a sign bit. A
  // leading minus negates after sizing: -8'd5 is 256 - 5 = 251, still unsigned.
  for (const ParseCase &c : cases) {
    std::optional<SVInt> value = SVInt::fromString(c.text);
    // Ends the test on a failed parse, because the next line dereferences the optional.
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(exact(*value), c.expected) << c.text;
  }
}

TEST(SVIntTextTest, MalformedLiteralsAreRejected) {
  // The whole string has to be a literal; a valid start such as 8'd1 in 8'd1x is not enough. The
  // list also covers missing digits, digits outside the base, zero and oversized widths, and a
  // separator with no digit before it.
  for (const char *text : {"", "-", "8'", "8'h", "8'hg", "0'h1", "8'b102",
                           "abc", "8'q1", "'s", "'sh", "8'd1x", "8'd_", "_1",
                           "x'h1", "99999999'h1", "'2", "-'1", "1 2"}) {
    EXPECT_EQ(SVInt::fromString(text), std::nullopt) << '"' << text << '"';
  }
}

// Here a logic_t holds a whole digit rather than one bit, most significant digit first, and an X
// digit fills all the bits of its place. The fourth argument of fromDigits is true in the one call
// whose digits include an X.
TEST(SVIntTextTest, DigitsInterface) {
  const logic_t hexDigits[] = {logic_t(0xa), logic_t::x, logic_t(3)};
  EXPECT_EQ(SVInt::getDigitsWidth(LiteralBase::Hex, hexDigits), 12u);
  EXPECT_TRUE(
      sameAs(SVInt::fromDigits(12, LiteralBase::Hex, false, true, hexDigits),
             "12'b1010xxxx0011"));
  const logic_t leadingZeros[] = {logic_t(0), logic_t(0), logic_t(5)};
  // Leading zero digits add no width: 0, 0, 5 in octal needs only the three bits of 101.
  EXPECT_EQ(SVInt::getDigitsWidth(LiteralBase::Octal, leadingZeros), 3u);
  const logic_t decimal[] = {logic_t(2), logic_t(5), logic_t(6)};
  // 256 is 2^8 and needs 9 bits, so building it at 8 bits below keeps only zeros.
  EXPECT_EQ(SVInt::getDigitsWidth(LiteralBase::Decimal, decimal), 9u);
  EXPECT_TRUE(
      sameAs(SVInt::fromDigits(8, LiteralBase::Decimal, false, false, decimal),
             "8'd0"));
  // Thirty decimal digits span several 18-digit chunks.
  std::vector<logic_t> big;
  for (char c : std::string("123456789012345678901234567890"))
    big.push_back(logic_t(uint8_t(c - '0')));
  EXPECT_EQ(SVInt::fromDigits(100, LiteralBase::Decimal, false, false, big)
                .toString(LiteralBase::Decimal),
            "123456789012345678901234567890");
  // The number, about 1.23e29, lies between 2^96 (7.9e28) and 2^97 (1.58e29), hence 97 bits.
  EXPECT_EQ(SVInt::getDigitsWidth(LiteralBase::Decimal, big), 97u);
  // Only the low bits are kept: 123456789012345678901234567890 mod 2^64.
  EXPECT_TRUE(
      sameAs(SVInt::fromDigits(64, LiteralBase::Decimal, false, false, big),
             "64'd14083847773837265618"));
  EXPECT_TRUE(
      sameAs(SVInt::fromDigits(70, LiteralBase::Decimal, false, false, big),
             "70'h36c373e0ee4e3f0ad2"));
  // A decimal literal too long for any width reports the widest one.
  std::vector<logic_t> huge(6'000'000, logic_t(9));
  // Each decimal digit carries about 3.32 bits, so six million nines would need nearly 20 million.
  EXPECT_EQ(SVInt::getDigitsWidth(LiteralBase::Decimal, huge), SVInt::MAX_BITS);
  std::vector<logic_t> zeros(40, logic_t(0));
  zeros.push_back(logic_t(5));
  // Leading zeros must be skipped before the width is worked out; counting all 41 digits would
  // give far more than the 3 bits that 5 needs.
  EXPECT_EQ(SVInt::getDigitsWidth(LiteralBase::Decimal, zeros), 3u);
}

// includeBase adds the size, the signedness mark and the base letter; without it only the digits
// and a minus sign appear.
struct PrintCase {
  const char *value;
  LiteralBase base;
  bool includeBase;
  const char *expected;
};

TEST(SVIntTextTest, PrintingInEachBase) {
  const PrintCase cases[] = {
      {"8'd200", LiteralBase::Decimal, false, "200"},
      {"8'sd200", LiteralBase::Decimal, false, "-56"},
      {"8'sd200", LiteralBase::Decimal, true, "-8'sd56"},
      {"8'sd200", LiteralBase::Hex, true, "8'shc8"},
      {"8'sd200", LiteralBase::Octal, true, "8'so310"},
      {"8'sd200", LiteralBase::Binary, true, "8'sb11001000"},
      {"8'h0f", LiteralBase::Hex, true, "8'hf"},
      {"8'h0f", LiteralBase::Binary, false, "1111"},
      {"8'h00", LiteralBase::Hex, false, "0"},
      // Hex and octal digits: x / z when all bits are, X / Z when some are.
      {"8'b0000_x101", LiteralBase::Hex, true, "8'h0X"},
      {"8'bzzzz_x1x1", LiteralBase::Hex, true, "8'hzX"},
      {"8'b0000_zzz1", LiteralBase::Hex, true, "8'h0Z"},
      {"12'bxxxx_zzzz_0000", LiteralBase::Hex, true, "12'hxz0"},
      {"6'b0x0z00", LiteralBase::Octal, false, "XZ"},
      {"5'b1_0000", LiteralBase::Hex, false, "10"},
      // Decimal with unknowns collapses to one character.
      {"8'bx", LiteralBase::Decimal, false, "x"},
      {"8'bz", LiteralBase::Decimal, false, "z"},
      {"8'b1x", LiteralBase::Decimal, true, "8'dX"},
      {"8'b1z", LiteralBase::Decimal, false, "Z"},
      // Extremes and multi-word values.
      {"-64'sd9223372036854775808", LiteralBase::Decimal, true,
       "-64'sd9223372036854775808"},
      {"-64'sd9223372036854775808", LiteralBase::Decimal, false,
       "-9223372036854775808"},
      {"64'hffffffffffffffff", LiteralBase::Decimal, false,
       "18446744073709551615"},
      {"100'hffffffffffffffffffffffff", LiteralBase::Decimal, false,
       "79228162514264337593543950335"},
      {"-100'sd5", LiteralBase::Decimal, false, "-5"},
      {"-100'sd5", LiteralBase::Decimal, true, "-100'sd5"},
      {"70'bx0", LiteralBase::Hex, true, "70'hxxxxxxxxxxxxxxxxxX"},
  };
  // Only decimal output shows a negative value with a minus, placed before the size: 200 in 8
  // signed bits is 200 - 256 = -56, while hex shows the pattern c8. Leading zeros are dropped from
  // known values but kept beside unknown digits, as in 8'h0X, since a leading X would be read back
  // as X padding.
  for (const PrintCase &c : cases)
    EXPECT_EQ(lit(c.value).toString(c.base, c.includeBase), c.expected)
        << c.value;
}

// The first argument is a width limit in bits: a 128-bit value still prints in full, while 5 in
// 200 bits becomes 200'h5. The second asks for exact unknown bits and keeps a wide value in
// binary, where it would otherwise shrink to one hex digit per four bits.
TEST(SVIntTextTest, DefaultTextIsUsableAsAName) {
  // The form generate-block entry names use.
  EXPECT_EQ(lit("32'sd3").toString(128, false), "3");
  EXPECT_EQ(lit("-32'sd1").toString(128, false), "-1");
  EXPECT_EQ(lit("32'd4000000000").toString(128, false), "4000000000");
  EXPECT_EQ(lit("128'hffffffffffffffffffffffffffffffff").toString(128, false),
            "340282366920938463463374607431768211455");
  // Beyond the threshold values abbreviate to sized hex.
  EXPECT_EQ(lit("200'd5").toString(128, false), "200'h5");
  // Unknown bits print in binary, or hex past the threshold unless exact.
  EXPECT_EQ(lit("4'b1x0z").toString(128, false), "4'b1x0z");
  EXPECT_EQ(lit("200'bx").toString(128, false), "200'h" + std::string(50, 'x'));
  EXPECT_EQ(lit("200'bx").toString(128, true), "200'b" + std::string(200, 'x'));
  EXPECT_EQ(lit("32'd7").toString(), "7");
}

// Passing true for the base matters here, because without the size and sign mark the parser could
// not restore the same width and signedness.
TEST(SVIntTextTest, SizedTextRoundTrips) {
  for (const char *text : {"8'sb1x0z0011", "70'h2x_0000_0000_0000_z001", "1'bz",
                           "33'sd7", "100'o7x7", "64'hffffffffffffffff"}) {
    SVInt value = lit(text);
    for (LiteralBase base :
         {LiteralBase::Binary, LiteralBase::Octal, LiteralBase::Hex}) {
      // Octal and hex merge a partly unknown digit into one letter: the bits 1x0z would come back
      // different. Values with unknown bits are therefore only required to survive in binary.
      if (base != LiteralBase::Binary && value.hasUnknown())
        continue;
      std::optional<SVInt> back = SVInt::fromString(value.toString(base, true));
      ASSERT_TRUE(back.has_value()) << value.toString(base, true);
      EXPECT_TRUE(exactlyEqual(*back, value)) << value.toString(base, true);
    }
  }
}

} // namespace

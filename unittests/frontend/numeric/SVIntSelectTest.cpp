/*
 * Exercises the bit-level side of SVInt with fixed inputs: picking and writing ranges, joining and
 * resizing values, counting bits, and reading values out as native integers or raw words. Most
 * cases parse a literal, apply one operation and compare with a second literal. That comparison
 * covers width and signedness too, so an "s" in an expected literal is part of the check. Many
 * inputs are wider than 64 bits or reach outside the value, because storage then spans several
 * words or the range has to be clipped.
 */
#include "SVIntTesting.h"

using namespace slang;
using namespace numeric_testing;

namespace {

// The bounds are inclusive and may be negative or past the top bit. The flag picks what outside
// positions read as: X when true, 0 when false.
struct SliceCase {
  const char *value;
  int32_t msb, lsb;
  bool unknownOutside;
  const char *expected;
};

TEST(SVIntSelectTest, Slices) {
  const SliceCase cases[] = {
      {"8'b1011_0110", 5, 2, true, "4'b1101"},
      {"8'sb1011_0110", 7, 7, true, "1'b1"},
      // Bits outside the value read as X, or 0 for two-state reads.
      {"8'b1011_0110", 9, 6, true, "4'bxx10"},
      {"8'b1011_0110", 9, 6, false, "4'b0010"},
      {"8'b1011_0110", -1, -2, true, "2'bxx"},
      {"8'b1011_0110", 1, -2, true, "4'b10xx"},
      {"4'b1x0z", 2, 0, true, "3'bx0z"},
      {"128'h0123456789abcdef_fedcba9876543210", 71, 56, true, "16'heffe"},
      {"128'h0123456789abcdef_fedcba9876543210", 130, 124, true, "7'bxxx0000"},
  };
  // The result has msb - lsb + 1 bits and is unsigned even when the source is signed. Bits 71 to
  // 56 of the 128-bit value join the low byte of the upper word, ef, to the high byte of the lower
  // word, fe, giving effe.
  for (const SliceCase &c : cases)
    EXPECT_TRUE(
        sameAs(lit(c.value).slice(c.msb, c.lsb, c.unknownOutside), c.expected))
        << c.value << "[" << c.msb << ":" << c.lsb << "]";
}

struct SetCase {
  const char *value;
  int32_t msb, lsb;
  const char *part;
  const char *expected;
};

TEST(SVIntSelectTest, PartSets) {
  const SetCase cases[] = {
      {"8'b0000_0000", 5, 2, "4'b1x1z", "8'b001x_1z00"},
      {"8'b0000_0000", 9, 6, "4'b1111", "8'b1100_0000"},
      {"8'b0000_0000", 1, -2, "4'b1011", "8'b0000_0010"},
      {"8'sb0000_0000", 20, 10, "4'b1111", "8'sb0000_0000"},
      {"8'b1x1x_0000", 7, 4, "4'b0101", "8'b0101_0000"},
      {"70'd0", 67, 60, "8'hff", "70'h0ff000000000000000"},
  };
  // Bit 0 of the part lines up with lsb even when lsb lies outside the value. Writing 1011 to
  // [1:-2] loses its two low bits at -2 and -1, and the remaining 10 lands in bits 1 and 0.
  for (const SetCase &c : cases) {
    SVInt value = lit(c.value);
    value.set(c.msb, c.lsb, lit(c.part));
    EXPECT_TRUE(sameAs(value, c.expected))
        << c.value << "[" << c.msb << ":" << c.lsb << "] = " << c.part;
  }
  // Ranges reaching far outside the value touch only the bits inside it.
  SVInt wide = lit("8'd0");
  // This range is 2^32 bits long, which does not fit in an int32_t, so its length cannot be
  // computed in the type of the bounds. Both part bits fall far below bit 0 and the value stays 0.
  wide.set(INT32_MAX, INT32_MIN, lit("2'b11"));
  EXPECT_TRUE(sameAs(wide, "8'd0"));
  // Part bits 0 and 1 fall at -2 and -1; bits 2 and 3 reach bits 0 and 1.
  wide.set(INT32_MAX, -2, lit("4'b1111"));
  EXPECT_TRUE(sameAs(wide, "8'b0000_0011"));
  EXPECT_TRUE(sameAs(lit("8'd5").slice(INT32_MIN + 2, INT32_MIN), "3'bxxx"));
  // The requested 2^32 bits exceed the widest value, so the result is capped at that width.
  EXPECT_EQ(lit("8'd5").slice(INT32_MAX, INT32_MIN).getBitWidth(),
            SVInt::MAX_BITS);

  // Overwriting the last unknown bits must also end the unknown state; comparing bits alone would
  // not show a stale one.
  SVInt cleared = lit("8'b1x1x_0000");
  cleared.set(7, 4, lit("4'd0"));
  EXPECT_FALSE(cleared.hasUnknown());
}

TEST(SVIntSelectTest, BitAccess) {
  SVInt value = lit("4'b1x0z");
  std::string bits;
  // Indices 4 and -1 lie just outside the 4-bit value and read as X.
  for (int32_t index : {4, 3, 2, 1, 0, -1})
    bits += bitChar(value[index]);
  EXPECT_EQ(bits, "x1x0zx");

  SVInt ones = lit("4'b1111");
  // Storing an X in a fully known value and then replacing it must lead back to a value equal to
  // the original.
  ones.setBit(0, logic_t::x);
  EXPECT_TRUE(sameAs(ones, "4'b111x"));
  ones.setBit(0, logic_t(1));
  EXPECT_TRUE(sameAs(ones, "4'b1111"));
  EXPECT_FALSE(ones.hasUnknown());
  // A write outside the value is ignored.
  ones.setBit(9, logic_t(0));
  EXPECT_TRUE(sameAs(ones, "4'b1111"));
}

// Operands are listed most significant first. Both operations return an unsigned result, even for
// a single signed operand or a count of 1, and an empty concatenation gives a single 0 bit.
TEST(SVIntSelectTest, ConcatenationAndReplication) {
  EXPECT_TRUE(
      sameAs(SVInt::concat({lit("4'b1010"), lit("4'bx01z"), lit("8'hff")}),
             "16'b1010_x01z_1111_1111"));
  EXPECT_TRUE(sameAs(SVInt::concat({lit("4'sd1")}), "4'd1"));
  // The 1-bit operand pushes the 64 ones up by one place, so the top one moves into a second word.
  EXPECT_TRUE(sameAs(SVInt::concat({lit("64'hffffffffffffffff"), lit("1'b0")}),
                     "65'h1fffffffffffffffe"));
  EXPECT_TRUE(sameAs(SVInt::concat({lit("32'd1"), lit("32'd2")}),
                     "64'h0000000100000002"));
  EXPECT_TRUE(sameAs(SVInt::concat({}), "1'b0"));

  EXPECT_TRUE(sameAs(lit("3'b10x").replicate(3), "9'b10x_10x_10x"));
  EXPECT_TRUE(sameAs(lit("2'b10").replicate(40), "80'haaaaaaaaaaaaaaaaaaaa"));
  EXPECT_TRUE(sameAs(lit("64'd1").replicate(2),
                     "128'h00000000000000010000000000000001"));
  EXPECT_TRUE(sameAs(lit("4'sd5").replicate(1), "4'd5"));
}

// Sign extension repeats the top bit as it is, so X and Z spread too, while zero extension pads
// with known zeros. Neither changes the signedness. resize extends according to the value's own
// signedness: signed 1010 is -6 and stays -6 at 70 bits.
TEST(SVIntSelectTest, ExtensionAndTruncation) {
  EXPECT_TRUE(sameAs(lit("4'sb1010").sext(8), "8'sb1111_1010"));
  EXPECT_TRUE(sameAs(lit("4'sb1010").zext(8), "8'sb0000_1010"));
  EXPECT_TRUE(sameAs(lit("4'sbx010").sext(8), "8'sbxxxx_x010"));
  EXPECT_TRUE(sameAs(lit("4'sbz010").sext(8), "8'sbzzzz_z010"));
  EXPECT_TRUE(sameAs(lit("4'b1010").resize(8), "8'b0000_1010"));
  EXPECT_TRUE(sameAs(lit("4'sb1010").resize(70), "-70'sd6"));
  EXPECT_TRUE(sameAs(lit("4'sb1010").resize(2), "2'sb10"));
  EXPECT_TRUE(sameAs(lit("70'h3f_ffff_ffff_ffff_ffff").trunc(4), "4'hf"));
  EXPECT_TRUE(sameAs(lit("70'bx1").trunc(2), "2'bx1"));
  EXPECT_TRUE(sameAs(lit("70'bz").trunc(64).zext(66), "66'h0zzzzzzzzzzzzzzzz"));
  // Extension never narrows and truncation never widens.
  EXPECT_TRUE(sameAs(lit("8'd5").extend(4, true), "8'd5"));
  EXPECT_TRUE(sameAs(lit("8'd5").trunc(12), "8'd5"));

  EXPECT_TRUE(sameAs(lit("4'b1x0z").reverse(), "4'bz0x1"));
  // Flattening turns X and Z into 0 and keeps the known bits.
  EXPECT_TRUE(sameAs(lit("4'b1x0z").flattenUnknowns(), "4'b1000"));
}

// activeBits is the width less the leading zeros. minBits is the smallest width that still holds
// the value, with a sign bit for signed ones: 5 needs 0101, so 4, and -3 needs 101, so 3. Zero
// still needs 1, and a value with unknown bits reports its full width.
struct BitCountCase {
  const char *value;
  bitwidth_t activeBits, minBits, leadingZeros, ones, xs, zs;
};

TEST(SVIntSelectTest, BitCounts) {
  const BitCountCase cases[] = {
      {"8'd0", 0, 1, 8, 0, 0, 0},    {"8'd1", 1, 1, 7, 1, 0, 0},
      {"8'd200", 8, 8, 0, 3, 0, 0},  {"8'sd5", 3, 4, 5, 2, 0, 0},
      {"-8'sd1", 8, 1, 0, 8, 0, 0},  {"-8'sd128", 8, 8, 0, 1, 0, 0},
      {"-8'sd3", 8, 3, 0, 7, 0, 0},  {"8'b0000_1x0z", 4, 8, 4, 1, 1, 1},
      {"100'h1", 1, 1, 99, 1, 0, 0}, {"-100'sd2", 100, 2, 0, 99, 0, 0},
  };
  for (const BitCountCase &c : cases) {
    SVInt value = lit(c.value);
    EXPECT_EQ(value.getActiveBits(), c.activeBits) << c.value;
    EXPECT_EQ(value.getMinRepresentedBits(), c.minBits) << c.value;
    EXPECT_EQ(value.countLeadingZeros(), c.leadingZeros) << c.value;
    EXPECT_EQ(value.countOnes(), c.ones) << c.value;
    EXPECT_EQ(value.countXs(), c.xs) << c.value;
    EXPECT_EQ(value.countZs(), c.zs) << c.value;
    // Each bit is exactly one of 0, 1, X or Z, so the four counts add up to the width. For
    // 0000_1x0z that leaves 8 - 1 - 1 - 1 = 5 zeros.
    EXPECT_EQ(value.countZeros(), value.getBitWidth() - c.ones - c.xs - c.zs)
        << c.value;
  }
  EXPECT_EQ(lit("-8'sd3").countLeadingOnes(), 6u);
  EXPECT_EQ(lit("-100'sd3").countLeadingOnes(), 98u);
}

TEST(SVIntSelectTest, SystemFunctionHelpers) {
  const std::pair<const char *, bitwidth_t> clog2Cases[] = {
      {"8'd0", 0},
      {"8'd1", 0},
      {"8'd2", 1},
      {"8'd3", 2},
      {"8'd4", 2},
      {"8'd5", 3},
      {"65'h1_0000_0000_0000_0000", 64},
      {"65'h1_0000_0000_0000_0001", 65},
  };
  // The result is the smallest n with 2^n at least the value, so 4 gives 2 and 5 gives 3. Zero is
  // a special case that gives 0.
  for (auto [text, expected] : clog2Cases)
    EXPECT_EQ(lit(text).clog2(), expected) << text;

  struct OneHotCase {
    const char *value;
    bool oneHot, oneHot0;
  };
  const OneHotCase oneHotCases[] = {
      {"8'd0", false, true},
      {"8'd8", true, true},
      {"8'd6", false, false},
      {"4'b0x00", false, false},
      {"100'h1_0000_0000_0000_0000", true, true},
  };
  // The two checks differ only for zero, which has no set bit: isOneHot rejects it and isOneHot0
  // accepts it. The lone X satisfies neither.
  for (const OneHotCase &c : oneHotCases) {
    EXPECT_EQ(lit(c.value).isOneHot(), c.oneHot) << c.value;
    EXPECT_EQ(lit(c.value).isOneHot0(), c.oneHot0) << c.value;
  }
}

TEST(SVIntSelectTest, NativeIntegerReads) {
  struct ReadCase {
    const char *value;
    std::optional<int32_t> as32;
    std::optional<int64_t> as64;
    std::optional<uint8_t> asU8;
  };
  const ReadCase cases[] = {
      {"-8'sd3", -3, -3, 0xfd},
      // A 32-bit pattern is read as a signed 32-bit integer.
      {"32'hffffffff", -1, 0xffffffff, std::nullopt},
      {"-40'sd5", -5, -5, 0xfb},
      {"40'd7", 7, 7, 7},
      {"8'sd127", 127, 127, 127},
      {"33'h100000000", std::nullopt, 0x100000000, std::nullopt},
      {"64'hffffffffffffffff", std::nullopt, -1, std::nullopt},
      {"-100'sd7", -7, -7, 0xf9},
      {"100'h1_0000_0000_0000_0000", std::nullopt, std::nullopt, std::nullopt},
      {"4'bx", std::nullopt, std::nullopt, std::nullopt},
      {"40'b1z", std::nullopt, std::nullopt, std::nullopt},
  };
  // A read succeeds when the value fits in as many bits as the target has, and the pattern is then
  // taken in the target's own signedness. So -3 reads as 0xfd in a uint8_t, and 64 ones read as -1
  // in an int64_t. A value that needs more bits, or has an unknown one, gives nullopt.
  for (const ReadCase &c : cases) {
    SVInt value = lit(c.value);
    EXPECT_EQ(value.as<int32_t>(), c.as32) << c.value;
    EXPECT_EQ(value.as<int64_t>(), c.as64) << c.value;
    EXPECT_EQ(value.as<uint8_t>(), c.asU8) << c.value;
  }
  EXPECT_EQ(lit("64'hffffffffffffffff").as<uint64_t>(), ~uint64_t(0));
}

// Code that indexes the raw words relies on this layout. At 70 bits each plane takes two words, so
// the unknown plane starts at index 2. A fully known value has no second plane.
TEST(SVIntSelectTest, RawWordsListValuePlaneThenUnknownPlane) {
  SVInt value = lit("70'b0z0x1");
  ASSERT_TRUE(value.hasUnknown());
  // Two planes of two words each.
  ASSERT_EQ(value.getNumWords(), 4u);
  EXPECT_EQ(value.getValueWords().size(), 2u);
  EXPECT_EQ(value.getUnknownWords().size(), 2u);
  const uint64_t *raw = value.getRawPtr();
  // Value plane: z=1 at bit 3, x=0 at bit 1, 1 at bit 0. Unknown plane:
  // bits 3 and 1.
  EXPECT_EQ(raw[0], 0b1001u);
  EXPECT_EQ(raw[1], 0u);
  EXPECT_EQ(raw[2], 0b1010u);
  EXPECT_EQ(raw[3], 0u);

  SVInt known = lit("8'hab");
  EXPECT_TRUE(known.isSingleWord());
  EXPECT_EQ(known.getNumWords(), 1u);
  EXPECT_EQ(known.getRawPtr()[0], 0xabu);
  EXPECT_TRUE(known.getUnknownWords().empty());

  // The width is passed separately because two words alone cannot tell 70 bits from any other
  // width between 65 and 128.
  SVInt rebuilt = SVInt::fromPlanes(70, value.getValueWords(),
                                    value.getUnknownWords(), false);
  EXPECT_TRUE(exactlyEqual(rebuilt, value));
}

} // namespace

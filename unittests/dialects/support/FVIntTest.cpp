//===- FVIntTest.cpp - Tests of the four-valued integer -------------------===//

#include "support/FVInt.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/Hashing.h"

#include <gtest/gtest.h>

using namespace orvix;
using llvm::APInt;

namespace {

// Exercises a four-valued integer that keeps two bit planes of equal width, one for values and one
// marking unknown bits. The helper turns text into such a number, and the tests use it wherever X
// or Z digits are needed. When parsing fails it records a failure but returns zero, so the test
// goes on instead of reading an empty optional. Tests cover construction, arithmetic, ordering,
// equality, text conversion and hashing, with most expected values following from the width limit
// or from how the two planes combine.
FVInt parsed(llvm::StringRef text, unsigned width) {
  std::optional<FVInt> v = FVInt::parse(text, width);
  EXPECT_TRUE(v.has_value()) << text.str();
  return v.value_or(FVInt::getZero(width));
}

TEST(FVIntTest, PlanesEncodeXAndZ) {
  // Bits from the least significant: 0, 1, X, Z.
  FVInt v(APInt(4, 0b1010), APInt(4, 0b1100));
  // The first plane holds values and the second marks unknowns. Bit 2 has value 0 and unknown 1,
  // which is X; bit 3 has 1 and 1, which is Z. Text puts the highest bit first, hence "zx10".
  EXPECT_EQ(v.getBit(0), FVBit::Zero);
  EXPECT_EQ(v.getBit(1), FVBit::One);
  EXPECT_EQ(v.getBit(2), FVBit::X);
  EXPECT_EQ(v.getBit(3), FVBit::Z);
  EXPECT_TRUE(v.hasUnknown());
  EXPECT_EQ(v.toString(), "bzx10");

  // Copying bit by bit has to write both planes; if `setBit` left the unknown plane alone, X would
  // come out as 0 and Z as 1.
  FVInt set = FVInt::getZero(4);
  for (unsigned i = 0; i < 4; ++i)
    set.setBit(i, v.getBit(i));
  EXPECT_EQ(set, v);
}

TEST(FVIntTest, ConstructionFromIntegers) {
  // Values wider than the type lose their upper bits: 0x1ff is 511, and its low 8 bits are 255.
  // Text is unsigned, so a signed -1 in 32 bits prints as 4294967295. Width 0 is allowed and
  // prints "0".
  struct Case {
    unsigned width;
    uint64_t value;
    bool isSigned;
    const char *text;
  } cases[] = {
      {32, static_cast<uint64_t>(-1), true, "4294967295"},
      {64, static_cast<uint64_t>(-1), true, "18446744073709551615"},
      {8, 0x1ff, false, "255"}, // truncated to the width
      {1, 1, false, "1"},
      {0, 0, false, "0"},
      {32, 4294967295u, false, "4294967295"},
  };
  for (const Case &c : cases) {
    FVInt v(c.width, c.value, c.isSigned);
    EXPECT_EQ(v.getBitWidth(), c.width);
    EXPECT_FALSE(v.hasUnknown());
    EXPECT_EQ(v.toString(), c.text) << c.width << " " << c.value;
  }
  // A signed -1 fills a width above 64 bits.
  EXPECT_TRUE(
      FVInt(129, static_cast<uint64_t>(-1), true).getValue().isAllOnes());
}

TEST(FVIntTest, ZeroTest) {
  EXPECT_TRUE(FVInt::getZero(16).isZero());
  EXPECT_TRUE(FVInt::getZero(0).isZero());
  EXPECT_FALSE(FVInt(16, 4).isZero());
  // An X bit whose value bit is 0 is not a zero.
  EXPECT_FALSE(FVInt::getAllX(3).isZero());
  // The value plane is all zero here as well, so `isZero` has to look at the unknown plane too.
  EXPECT_FALSE(parsed("b0x0", 3).isZero());
}

TEST(FVIntTest, AddWrapsAndPropagatesUnknowns) {
  // Sums are taken modulo 2^width: 255 + 1 = 256 gives 0 in 8 bits, and 200 + 100 = 300 gives 300
  // - 256 = 44.
  EXPECT_EQ(FVInt(8, 255) + 1, FVInt::getZero(8));
  EXPECT_EQ(FVInt(8, 200) + FVInt(8, 100), FVInt(8, 44));
  EXPECT_EQ(FVInt(70, 0, false) + ~0ull, FVInt(70, ~0ull));
  // A single unknown bit on either side makes every bit X.
  EXPECT_EQ(parsed("b00z0", 4) + 1, FVInt::getAllX(4));
  EXPECT_EQ(FVInt(4, 1) + parsed("bx000", 4), FVInt::getAllX(4));

  // Two bits count 0, 1, 2, 3 and return to 0 on the fourth increment.
  FVInt counter = FVInt::getZero(2);
  for (unsigned i = 0; i < 4; ++i)
    counter += 1;
  EXPECT_TRUE(counter.isZero());
}

TEST(FVIntTest, UnsignedOrderIgnoresUnknownBits) {
  EXPECT_TRUE(FVInt(8, 3).ult(FVInt(8, 200)));
  EXPECT_FALSE(FVInt(8, 200).ult(FVInt(8, 3)));
  EXPECT_TRUE(FVInt(8, 128).ugt(FVInt(8, 127))); // no sign interpretation
  EXPECT_TRUE(FVInt(8, 5).ule(FVInt(8, 5)));
  EXPECT_TRUE(FVInt(8, 5).uge(FVInt(8, 5)));
  // X has value bit 0 and Z value bit 1, so x orders like 0 and z like 1.
  EXPECT_FALSE(parsed("bx", 1).ult(FVInt(1, 0)));
  // Neither `x < 0` nor `0 < x` holds, yet the two are not equal under ==. Ordering and equality
  // therefore disagree on unknown bits and cannot replace one another.
  EXPECT_FALSE(FVInt(1, 0).ult(parsed("bx", 1)));
  EXPECT_TRUE(FVInt(1, 0).ult(parsed("bz", 1)));
}

TEST(FVIntTest, EqualityComparesBothPlanes) {
  EXPECT_EQ(parsed("b1x", 2), parsed("b1x", 2));
  EXPECT_NE(parsed("b1x", 2), parsed("b1z", 2));
  EXPECT_NE(parsed("b10", 2), parsed("bx0", 2));
  EXPECT_NE(FVInt(8, 1), FVInt(9, 1)); // widths differ
  EXPECT_NE(FVInt::getAllX(4), FVInt::getAllZ(4));
}

TEST(FVIntTest, ParseAndPrintRoundTrip) {
  // Printing picks the base by content: a fully known number comes out in decimal whatever base it
  // was read in, while one with unknown bits comes out in binary with one digit per bit. One hex x
  // covers four bits, so "hx" at width 8 becomes 0000xxxx.
  struct Case {
    const char *text;
    unsigned width;
    const char *printed;
  } cases[] = {
      {"0", 1, "0"},
      {"42", 8, "42"},
      {"255", 8, "255"},
      {"b1010", 4, "10"},
      {"b10", 4, "2"}, // fewer digits than bits: zero-filled
      {"bxz01", 4, "bxz01"},
      {"hff", 8, "255"},
      {"hx", 8, "b0000xxxx"},
      {"HZf", 8, "bzzzz1111"},
      {"o17", 6, "15"},
      {"oz", 3, "bzzz"},
      {"0", 0, "0"},
      {"340282366920938463463374607431768211455", 128,
       "340282366920938463463374607431768211455"},
  };
  for (const Case &c : cases) {
    FVInt v = parsed(c.text, c.width);
    EXPECT_EQ(v.getBitWidth(), c.width);
    EXPECT_EQ(v.toString(), c.printed) << c.text;
    // The printed text has to give the same number when read back at the same width, even where it
    // differs from the original text.
    EXPECT_EQ(parsed(v.toString(), c.width), v) << c.text;
  }
}

TEST(FVIntTest, ParseRejectsMalformedOrOverwideText) {
  // Besides bad digits and empty digit lists, text is refused when it needs more bits than the
  // width: 256 needs 9, "b111" needs 3, and "hx" brings four unknown bits into 2. A minus sign is
  // not accepted either.
  struct Case {
    const char *text;
    unsigned width;
  } cases[] = {
      {"", 8},    {"256", 8},  {"b", 4},  {"b102", 4}, {"o8", 8}, {"hg", 8},
      {"12a", 8}, {"b111", 2}, {"hx", 2}, {"-1", 8},   {"1", 0},  {"o7", 2},
  };
  for (const Case &c : cases)
    EXPECT_FALSE(FVInt::parse(c.text, c.width).has_value()) << c.text;
  // Leading zero digits beyond the width are accepted.
  EXPECT_EQ(parsed("b0001", 1), FVInt(1, 1));
}

TEST(FVIntTest, FitsParsedIntegers) {
  // With the signed flag set, the range at 8 bits reaches down to -128, stored as its two's
  // complement pattern: -1 becomes 255 and -128 becomes 128, while -129 needs a ninth bit. Without
  // the flag the limit is 255.
  EXPECT_EQ(FVInt::fromParsedInteger(APInt(64, -1, true), true, 8),
            FVInt(8, 255));
  EXPECT_EQ(FVInt::fromParsedInteger(APInt(64, -128, true), true, 8),
            FVInt(8, 128));
  EXPECT_FALSE(FVInt::fromParsedInteger(APInt(64, -129, true), true, 8));
  EXPECT_EQ(FVInt::fromParsedInteger(APInt(64, 255), false, 8), FVInt(8, 255));
  EXPECT_FALSE(FVInt::fromParsedInteger(APInt(64, 256), false, 8));
}

TEST(FVIntTest, HashFollowsEquality) {
  EXPECT_EQ(hash_value(parsed("b1x", 2)), hash_value(parsed("b1x", 2)));
  // Equal numbers must hash alike for use as map keys. The inequalities show that the unknown
  // plane and the width enter the hash, though unequal hashes are not guaranteed for unequal
  // values in general.
  EXPECT_NE(hash_value(parsed("b1x", 2)), hash_value(parsed("b1z", 2)));
  EXPECT_NE(hash_value(FVInt(8, 1)), hash_value(FVInt(16, 1)));
}

} // namespace

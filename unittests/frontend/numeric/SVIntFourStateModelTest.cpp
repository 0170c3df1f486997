// Four-state SVInt operators checked against a bit-by-bit model built from
// logic_t on random vectors with X and Z bits, at widths on both sides of
// the word boundaries.

#include "SVIntTesting.h"

#include <random>
#include <vector>

using namespace slang;
using numeric_testing::bin;

namespace {

/// Bits least significant first.
using Bits = std::vector<logic_t>;

// The bit at index 0 is the least significant one and goes in first. Reading through the index
// operator keeps the model apart from the operators under test, so an error in them cannot hide
// itself here.
Bits toBits(const SVInt &value) {
  Bits bits;
  for (bitwidth_t i = 0; i < value.getBitWidth(); ++i)
    bits.push_back(value[int32_t(i)]);
  return bits;
}

// The vector's length becomes the width, and each bit of the zero start value is then overwritten,
// X and Z included. Together with toBits this must be an exact round trip, which the test asserts
// before it compares an operator.
SVInt fromBits(const Bits &bits, bool isSigned) {
  SVInt value(bitwidth_t(bits.size()), 0, isSigned);
  for (size_t i = 0; i < bits.size(); ++i)
    value.setBit(int32_t(i), bits[i]);
  return value;
}

// Walks the vector backwards so that the text reads most significant bit first, like a literal.
// The test compares these strings because X and Z have different characters in them, so a Z that
// turned into X counts as a mismatch.
std::string text(const Bits &bits) {
  std::string result;
  for (auto it = bits.rbegin(); it != bits.rend(); ++it)
    result += it->toChar();
  return result;
}

// Both vectors must have the same length: the first sets the loop bound and the second is indexed
// without a check.
template <typename Op> Bits zipBits(const Bits &a, const Bits &b, Op op) {
  Bits result;
  for (size_t i = 0; i < a.size(); ++i)
    result.push_back(op(a[i], b[i]));
  return result;
}

// A known mismatch decides the result even when unknown bits were seen before it, so an unknown
// bit may only be remembered, not returned at once. For 1x against 0x, bit 0 sets the flag but bit
// 1 differs, giving 0; 1x against 1x gives X.
logic_t modelEquality(const Bits &a, const Bits &b) {
  bool unknown = false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].isUnknown() || b[i].isUnknown())
      unknown = true;
    else if (a[i].value != b[i].value)
      return logic_t(0);
  }
  return unknown ? logic_t::x : logic_t(1);
}

// Only unknown bits of the second operand are wildcards, so swapping the operands can change the
// result. With a = 1x and b = 11, bit 0 leaves the answer at X; with a = 11 and b = 1x, that
// position is skipped and the answer is 1.
logic_t modelWildcard(const Bits &a, const Bits &b) {
  bool unknown = false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (b[i].isUnknown())
      continue;
    if (a[i].isUnknown())
      unknown = true;
    else if (a[i].value != b[i].value)
      return logic_t(0);
  }
  return unknown ? logic_t::x : logic_t(1);
}

// Positions that no source bit reaches keep the initial fill. Shifting 1011 right by 1 with fill 1
// leaves bit 3 untouched and gives 1101.
Bits modelShift(const Bits &bits, size_t amount, bool left, logic_t fill) {
  Bits result(bits.size(), fill);
  for (size_t i = 0; i < bits.size(); ++i) {
    if (left && i >= amount)
      result[i] = bits[i - amount];
    if (!left && i + amount < bits.size())
      result[i] = bits[i + amount];
  }
  // The vacated low bits of a left shift become 0 whatever the fill is. The minimum matters
  // because the amount can exceed the width, and the loop would then write past the end.
  if (left)
    for (size_t i = 0; i < std::min(amount, bits.size()); ++i)
      result[i] = logic_t(0);
  return result;
}

class Generator {
public:
  // A fixed seed makes a run repeatable. The methods all draw from the one engine, so adding,
  // removing or reordering a draw changes the vectors that follow.
  explicit Generator(uint64_t seed) : engine(seed) {}

  // About half the draws take a width next to a word boundary; the rest spread over 1 to 150. Zero
  // never comes out, so a vector always has a last bit to serve as the sign.
  bitwidth_t width() {
    static constexpr bitwidth_t interesting[] = {1, 2, 63, 64, 65, 128, 129};
    if (engine() % 2)
      return interesting[engine() % std::size(interesting)];
    return bitwidth_t(engine() % 150 + 1);
  }

  Bits bits(bitwidth_t width) {
    // Some vectors are entirely known so the two-state paths take part.
    unsigned unknownShare = engine() % 3 == 0 ? 0 : unsigned(engine() % 50);
    Bits result;
    for (bitwidth_t i = 0; i < width; ++i) {
      unsigned roll = unsigned(engine() % 100);
      // The roll decides both whether the bit is unknown and which kind it is. With a share of 5,
      // rolls 0, 2 and 4 give Z, 1 and 3 give X, and 5 to 99 give a known bit.
      if (roll < unknownShare)
        result.push_back(roll % 2 ? logic_t::x : logic_t::z);
      else
        result.push_back(logic_t(uint8_t(engine() % 2)));
    }
    return result;
  }

  uint64_t next() { return engine(); }

private:
  std::mt19937_64 engine;
};

TEST(SVIntFourStateModelTest, OperatorsMatchTheBitModel) {
  Generator gen(0xf0f0);
  for (int iteration = 0; iteration < 3000; ++iteration) {
    bitwidth_t width = gen.width();
    bool isSigned = gen.next() % 2;
    Bits a = gen.bits(width), b = gen.bits(width);
    SVInt x = fromBits(a, isSigned), y = fromBits(b, isSigned);
    std::string operands = text(a) + ", " + text(b);
    // These two checks stop the test on failure, since the later comparisons read their results
    // through the same helpers.
    ASSERT_EQ(text(toBits(x)), text(a));
    ASSERT_EQ(x.hasUnknown(), std::any_of(a.begin(), a.end(), [](logic_t bit) {
                return bit.isUnknown();
              }));

    EXPECT_EQ(text(toBits(x & y)), text(zipBits(a, b, std::bit_and<>())))
        << "& " << operands;
    EXPECT_EQ(text(toBits(x | y)), text(zipBits(a, b, std::bit_or<>())))
        << "| " << operands;
    EXPECT_EQ(text(toBits(x ^ y)), text(zipBits(a, b, std::bit_xor<>())))
        << "^ " << operands;
    EXPECT_EQ(
        text(toBits(x.xnor(y))),
        text(zipBits(a, b, [](logic_t l, logic_t r) { return ~(l ^ r); })))
        << "~^ " << operands;
    Bits inverted;
    for (logic_t bit : a)
      inverted.push_back(~bit);
    EXPECT_EQ(text(toBits(~x)), text(inverted)) << "~ " << operands;

    // Folding from the identities also turns a lone Z into X.
    logic_t andAll(1), orAll(0), xorAll(0);
    for (logic_t bit : a) {
      andAll = andAll & bit;
      orAll = orAll | bit;
      xorAll = xorAll ^ bit;
    }
    EXPECT_EQ(x.reductionAnd().toChar(), andAll.toChar()) << operands;
    EXPECT_EQ(x.reductionOr().toChar(), orAll.toChar()) << operands;
    EXPECT_EQ(x.reductionXor().toChar(), xorAll.toChar()) << operands;

    EXPECT_EQ((x == y).toChar(), modelEquality(a, b).toChar()) << operands;
    // Case equality treats X and Z as ordinary symbols and so yields a plain bool, which matches
    // comparing the two texts.
    EXPECT_EQ(x.caseEquals(y), text(a) == text(b)) << operands;
    EXPECT_EQ(x.wildcardEqual(y).toChar(), modelWildcard(a, b).toChar())
        << operands;

    // The amount runs from 0 to width + 1, which covers no shift, a shift by exactly the width and
    // one beyond it.
    size_t amount = size_t(gen.next() % (width + 2));
    SVInt count(32, amount, false);
    EXPECT_EQ(text(toBits(x.shl(count))),
              text(modelShift(a, amount, true, logic_t(0))))
        << "<< " << amount << " " << operands;
    EXPECT_EQ(text(toBits(x.lshr(count))),
              text(modelShift(a, amount, false, logic_t(0))))
        << ">> " << amount << " " << operands;
    // The last element is the most significant bit, so a signed value fills with its own sign bit,
    // even when that is X or Z.
    EXPECT_EQ(
        text(toBits(x.ashr(count))),
        text(modelShift(a, amount, false, isSigned ? a.back() : logic_t(0))))
        << ">>> " << amount << " " << operands;

    // The first operand of a concatenation is the most significant, so in this order its bits
    // follow those of the second.
    Bits joined = b;
    joined.insert(joined.end(), a.begin(), a.end());
    EXPECT_EQ(text(toBits(SVInt::concat({x, y}))), text(joined)) << operands;

    // The low end runs from -2 to width + 1 and the slice is 1 to 70 bits long, so slices can hang
    // over either end, miss the value altogether or span more than one word.
    int32_t lsb = int32_t(gen.next() % (width + 4)) - 2;
    int32_t msb = lsb + int32_t(gen.next() % 70);
    Bits slice;
    for (int32_t i = lsb; i <= msb; ++i)
      slice.push_back(i >= 0 && i < int32_t(width) ? a[size_t(i)] : logic_t::x);
    EXPECT_EQ(text(toBits(x.slice(msb, lsb))), text(slice))
        << "[" << msb << ":" << lsb << "] " << operands;

    bool anyUnknown = x.hasUnknown() || y.hasUnknown();
    // A single unknown bit in either operand makes the whole sum and product X. The compared text
    // also holds the width and signedness.
    if (anyUnknown) {
      EXPECT_EQ(x.countXs() + y.countXs() + x.countZs() + y.countZs() > 0,
                true);
      EXPECT_EQ(bin(x + y), bin(SVInt::createFillX(width, isSigned)));
      EXPECT_EQ(bin(x * y), bin(SVInt::createFillX(width, isSigned)));
    }
  }
}

} // namespace

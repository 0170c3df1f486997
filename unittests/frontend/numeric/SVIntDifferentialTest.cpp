// Two-state SVInt arithmetic checked against llvm::APInt on random operands,
// covering the inline single-word paths, the multi-word paths and the
// boundary between them.

#include "SVIntTesting.h"

#include "llvm/ADT/SmallString.h"

#include <random>

using namespace slang;
using llvm::APInt;

namespace {

// Source of random widths and operands. The engine's sequence is fixed by its seed, so a failure
// shows up again on the next run as long as the order of the draws stays the same.
class Generator {
public:
  explicit Generator(uint64_t seed) : engine(seed) {}

  bitwidth_t width() {
    // Favour the widths around word boundaries.
    static constexpr bitwidth_t interesting[] = {
        1, 2, 7, 8, 31, 32, 33, 63, 64, 65, 127, 128, 129, 200};
    // About half the draws come from the table; the rest are spread over 1 to 260, so widths of up
    // to five words occur.
    if (engine() % 2)
      return interesting[engine() % std::size(interesting)];
    return bitwidth_t(engine() % 260 + 1);
  }

  // Builds an operand word by word, rounding the word count up: 65 bits need (65 + 63) / 64 = 2
  // words. Bits beyond the requested width are cut off by the APInt constructor.
  APInt value(bitwidth_t bits) {
    llvm::SmallVector<uint64_t, 8> words((bits + 63) / 64);
    for (uint64_t &word : words) {
      // Mix dense random words with sparse and saturated ones, which reach
      // carries, sign bits and zero divisors.
      switch (engine() % 4) {
      case 0:
        word = 0;
        break;
      case 1:
        word = ~uint64_t(0);
        break;
      default:
        word = engine();
        break;
      }
    }
    // One draw in eight replaces the lowest word with 0 to 3, which makes small operands more
    // frequent, such as the divisors 1 and 2.
    if (engine() % 8 == 0)
      words[0] = engine() % 4;
    return APInt(bits, words);
  }

  uint64_t next() { return engine(); }

private:
  std::mt19937_64 engine;
};

// Formats an operand as an unsigned hex literal with its width, for example 8'hFF, for the failure
// messages.
std::string describe(const APInt &value) {
  llvm::SmallString<64> text;
  value.toString(text, 16, false);
  return std::to_string(value.getBitWidth()) + "'h" + std::string(text.str());
}

::testing::AssertionResult matches(const SVInt &actual, const APInt &expected,
                                   bool isSigned) {
  // The width test must stay ahead of the last one: APInt requires equal widths when comparing,
  // and || stops at the first difference.
  if (actual.hasUnknown() || actual.getBitWidth() != expected.getBitWidth() ||
      actual.isSigned() != isSigned || actual.getValuePlane() != expected)
    return ::testing::AssertionFailure()
           << "got " << actual.toString(LiteralBase::Hex, true) << ", expected "
           << describe(expected);
  return ::testing::AssertionSuccess();
}

TEST(SVIntDifferentialTest, ArithmeticMatchesAPInt) {
  // A constant seed, not a random one, keeps the 20000 iterations the same from run to run.
  Generator gen(0x5eed1234);
  for (int iteration = 0; iteration < 20000; ++iteration) {
    bitwidth_t bits = gen.width();
    // One flag serves both operands, so this test covers equal widths and equal signedness only;
    // mixed pairs have their own test.
    bool isSigned = gen.next() % 2;
    APInt a = gen.value(bits), b = gen.value(bits);
    SVInt x = SVInt::fromAPInt(a, isSigned), y = SVInt::fromAPInt(b, isSigned);
    std::string operands =
        describe(a) + ", " + describe(b) + (isSigned ? " signed" : " unsigned");

    EXPECT_TRUE(matches(x + y, a + b, isSigned)) << "+ " << operands;
    EXPECT_TRUE(matches(x - y, a - b, isSigned)) << "- " << operands;
    EXPECT_TRUE(matches(x * y, a * b, isSigned)) << "* " << operands;
    EXPECT_TRUE(matches(x & y, a & b, isSigned)) << "& " << operands;
    EXPECT_TRUE(matches(x | y, a | b, isSigned)) << "| " << operands;
    EXPECT_TRUE(matches(x ^ y, a ^ b, isSigned)) << "^ " << operands;
    EXPECT_TRUE(matches(~x, ~a, isSigned)) << "~ " << operands;
    EXPECT_TRUE(matches(-x, -a, isSigned)) << "neg " << operands;
    // APInt does not define division by zero, so there is nothing to compare with when b is 0.
    if (!b.isZero()) {
      EXPECT_TRUE(matches(x / y, isSigned ? a.sdiv(b) : a.udiv(b), isSigned))
          << "/ " << operands;
      EXPECT_TRUE(matches(x % y, isSigned ? a.srem(b) : a.urem(b), isSigned))
          << "% " << operands;
    }

    // Runs from 0 to bits + 2, so shifts by exactly the width and by more than the width both
    // occur.
    unsigned amount = unsigned(gen.next() % (bits + 3));
    // APInt accepts shift amounts only up to its width, so the reference is clamped: at 8 bits, an
    // amount of 10 becomes 8. SVInt receives the full amount and must give the same result.
    unsigned clamped = std::min(amount, bits);
    SVInt count(32, amount, false);
    EXPECT_TRUE(matches(x.shl(count), a.shl(clamped), isSigned))
        << "<< " << amount << " " << operands;
    EXPECT_TRUE(matches(x.lshr(count), a.lshr(clamped), isSigned))
        << ">> " << amount << " " << operands;
    // An arithmetic right shift copies the sign bit only for signed values; for unsigned ones it
    // must equal the logical shift.
    EXPECT_TRUE(matches(x.ashr(count),
                        isSigned ? a.ashr(clamped) : a.lshr(clamped), isSigned))
        << ">>> " << amount << " " << operands;

    // Converting the four-state answer to bool loses nothing here, because neither operand has
    // unknown bits.
    EXPECT_EQ(bool(x == y), a == b) << "== " << operands;
    EXPECT_EQ(bool(x < y), isSigned ? a.slt(b) : a.ult(b)) << "< " << operands;
    EXPECT_EQ(bool(x <= y), isSigned ? a.sle(b) : a.ule(b))
        << "<= " << operands;
    EXPECT_EQ(x.countOnes(), a.popcount()) << operands;
    EXPECT_EQ(x.getActiveBits(), a.getActiveBits()) << operands;
    // The floor of 1 matters for zero, which has no active bits but still takes one bit to
    // represent.
    EXPECT_EQ(x.getMinRepresentedBits(),
              isSigned ? std::max(a.getSignificantBits(), 1u)
                       : std::max(a.getActiveBits(), 1u))
        << operands;

    llvm::SmallString<64> decimal;
    a.toString(decimal, 10, isSigned);
    EXPECT_EQ(x.toString(LiteralBase::Decimal), std::string(decimal.str()))
        << operands;
    // The APInt conversion is exact only up to 64 bits; wider roundings have
    // their own table.
    if (bits <= 64)
      EXPECT_EQ(x.toDouble(),
                isSigned ? a.signedRoundToDouble() : a.roundToDouble())
          << operands;

    // Resizing and power run in one iteration out of 16. The extra draws happen inside this
    // branch, so changing the interval also changes all later operands.
    if (iteration % 16 == 0) {
      bitwidth_t other = gen.width();
      EXPECT_TRUE(matches(
          x.resize(other),
          isSigned ? a.sextOrTrunc(other) : a.zextOrTrunc(other), isSigned))
          << "resize to " << other << " " << operands;
      // The exponent stays below 40 and fits its 8 bits. Only the width of the power is checked
      // here; its value is compared in a separate test.
      SVInt power = x.pow(SVInt(8, gen.next() % 40, false));
      EXPECT_EQ(power.getBitWidth(), bits);
    }
  }
}

TEST(SVIntDifferentialTest, MixedWidthsExtendByTheCommonSignedness) {
  Generator gen(0xabcdef);
  for (int iteration = 0; iteration < 5000; ++iteration) {
    // The declarators are evaluated from left to right, so the order of the draws is well defined.
    bitwidth_t leftBits = gen.width(), rightBits = gen.width();
    bool leftSigned = gen.next() % 2, rightSigned = gen.next() % 2;
    APInt a = gen.value(leftBits), b = gen.value(rightBits);
    SVInt x = SVInt::fromAPInt(a, leftSigned);
    SVInt y = SVInt::fromAPInt(b, rightSigned);

    // The reference applies the rule by hand: both operands are widened to the larger width, with
    // sign extension only if both are signed. A signed 4-bit 1111 next to an unsigned 8-bit value
    // therefore counts as 15, not as -1.
    bool isSigned = leftSigned && rightSigned;
    bitwidth_t width = std::max(leftBits, rightBits);
    APInt ea = isSigned ? a.sext(width) : a.zext(width);
    APInt eb = isSigned ? b.sext(width) : b.zext(width);
    std::string operands = describe(a) + (leftSigned ? "s, " : "u, ") +
                           describe(b) + (rightSigned ? "s" : "u");

    EXPECT_TRUE(matches(x + y, ea + eb, isSigned)) << "+ " << operands;
    EXPECT_TRUE(matches(x - y, ea - eb, isSigned)) << "- " << operands;
    EXPECT_TRUE(matches(x * y, ea * eb, isSigned)) << "* " << operands;
    EXPECT_TRUE(matches(x ^ y, ea ^ eb, isSigned)) << "^ " << operands;
    // Tests the extended divisor, the one that APInt divides by.
    if (!eb.isZero())
      EXPECT_TRUE(
          matches(x / y, isSigned ? ea.sdiv(eb) : ea.udiv(eb), isSigned))
          << "/ " << operands;
    EXPECT_EQ(bool(x == y), ea == eb) << "== " << operands;
    EXPECT_EQ(bool(x < y), isSigned ? ea.slt(eb) : ea.ult(eb))
        << "< " << operands;
    // Case equality must widen its operands in the same way before it compares bits.
    EXPECT_EQ(x.caseEquals(y), ea == eb) << "=== " << operands;
  }
}

TEST(SVIntDifferentialTest, PowerMatchesRepeatedMultiplication) {
  Generator gen(42);
  for (int iteration = 0; iteration < 2000; ++iteration) {
    bitwidth_t bits = gen.width();
    APInt base = gen.value(bits);
    // Exponents run from 0 to 69, low enough for the reference to multiply step by step.
    unsigned exponent = unsigned(gen.next() % 70);
    // Starting from 1 makes an exponent of 0 give 1 for any base, zero included.
    APInt expected(bits, 1);
    // Each product wraps at the operand width, so the loop gives the power modulo 2^bits without
    // using the pow() under test.
    for (unsigned i = 0; i < exponent; ++i)
      expected *= base;
    SVInt result =
        SVInt::fromAPInt(base, false).pow(SVInt(16, exponent, false));
    EXPECT_TRUE(matches(result, expected, false))
        << describe(base) << " ** " << exponent;
  }
}

} // namespace

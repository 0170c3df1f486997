//===- SVInt.h - Arbitrary-width four-state integers ------------*- C++ -*-===//
//
// `SVInt` is the integer value of SystemVerilog: any width from 1 to MAX_BITS,
// signed or unsigned, two-state or four-state. Each bit has a value bit and an
// unknown bit: 0 and 1 have a clear unknown bit, X is value 0 / unknown 1 and
// Z is value 1 / unknown 1.
//
// Storage: a two-state value of at most 64 bits lives inline. Anything else
// lives in a heap array holding the value plane's words followed, when the
// value has unknown bits, by the unknown plane's words. Bits above the width
// are kept zero in both planes, and a value whose unknown plane becomes all
// zero drops it, so `hasUnknown()` is exact.
//
// Binary operators extend both operands to the wider width first; the result
// is signed only when both operands are signed, and extension is a sign
// extension only in that case (IEEE 1800-2017 11.8.1).
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_NUMERIC_SVINT_H
#define SLANG_NUMERIC_SVINT_H

#include "slang/numeric/Logic.h"

#include "llvm/ADT/APInt.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/Hashing.h"

#include <bit>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace slang {

using bitwidth_t = uint32_t;

/// The radix of an integer literal or of a printed integer.
enum class LiteralBase : uint8_t { Binary, Octal, Decimal, Hex };

class SVInt {
public:
  static constexpr bitwidth_t BITS_PER_WORD = 64;
  /// The widest value; wider requests are clamped to it.
  static constexpr bitwidth_t MAX_BITS = (1u << 24) - 1;
  /// The abbreviation threshold `toString()` uses by default.
  static constexpr bitwidth_t DefaultStringAbbreviationThresholdBits = 64;

  static const SVInt Zero;
  static const SVInt One;

  /// A 1-bit unsigned zero.
  SVInt() : val(0), bitWidth(1), signFlag(false), unknownFlag(false) {}

  /// An unsigned zero of the given width.
  explicit SVInt(bitwidth_t bits) : SVInt(bits, 0, false) {}

  /// `value` truncated to `bits`; for wider widths a signed value is sign
  /// extended from 64 bits.
  SVInt(bitwidth_t bits, uint64_t value, bool isSigned)
      : bitWidth(clampWidth(bits)), signFlag(isSigned), unknownFlag(false) {
    if (bitWidth <= BITS_PER_WORD)
      val = value & maskFor(bitWidth);
    else
      initWide(value);
  }

  /// A two-state value from its words, least significant first. Missing words
  /// are zero and extra words are ignored.
  SVInt(bitwidth_t bits, llvm::ArrayRef<uint64_t> words, bool isSigned);

  /// A 1-bit unsigned value holding `bit`.
  explicit SVInt(logic_t bit);

  SVInt(const SVInt &other)
      : bitWidth(other.bitWidth), signFlag(other.signFlag),
        unknownFlag(other.unknownFlag) {
    if (other.isSingleWord())
      val = other.val;
    else
      copyWide(other);
  }
  SVInt(SVInt &&other) noexcept
      : val(other.val), bitWidth(other.bitWidth), signFlag(other.signFlag),
        unknownFlag(other.unknownFlag) {
    other.bitWidth = 1;
    other.unknownFlag = false;
    other.val = 0;
  }
  SVInt &operator=(const SVInt &other) {
    if (this != &other) {
      if (isSingleWord() && other.isSingleWord()) {
        val = other.val;
        bitWidth = other.bitWidth;
        signFlag = other.signFlag;
      } else {
        SVInt copy(other);
        *this = std::move(copy);
      }
    }
    return *this;
  }
  SVInt &operator=(SVInt &&other) noexcept {
    if (this != &other) {
      release();
      val = other.val;
      bitWidth = other.bitWidth;
      signFlag = other.signFlag;
      unknownFlag = other.unknownFlag;
      other.bitWidth = 1;
      other.unknownFlag = false;
      other.val = 0;
    }
    return *this;
  }
  ~SVInt() { release(); }

  //===--- Factories --------------------------------------------------===//

  static SVInt createFillX(bitwidth_t bits, bool isSigned);
  static SVInt createFillZ(bitwidth_t bits, bool isSigned);
  /// Every bit set to `bit` (the value of an unbased unsized literal).
  static SVInt fill(bitwidth_t bits, logic_t bit, bool isSigned);
  static SVInt allOnes(bitwidth_t bits, bool isSigned = false);

  /// A value from its two planes; unknown words may be empty for a two-state
  /// value. Value bits under unknown bits select X (0) or Z (1).
  static SVInt fromPlanes(bitwidth_t bits, llvm::ArrayRef<uint64_t> value,
                          llvm::ArrayRef<uint64_t> unknown, bool isSigned);
  static SVInt fromAPInt(const llvm::APInt &value, bool isSigned);

  /// The value of a literal's digits (IEEE 1800-2017 5.7.1). Each digit is a
  /// logic_t holding 0..base-1, X or Z, most significant first. The result
  /// has `bits` bits: a longer value is truncated, a shorter one is padded
  /// with zeros, or with X / Z when its leftmost digit is X / Z. A decimal
  /// literal with an unknown digit is entirely X or Z.
  static SVInt fromDigits(bitwidth_t bits, LiteralBase base, bool isSigned,
                          bool anyUnknown, llvm::ArrayRef<logic_t> digits);

  /// The bits the digits need without truncation (at least 1).
  static bitwidth_t getDigitsWidth(LiteralBase base,
                                   llvm::ArrayRef<logic_t> digits);

  /// Parses literal text: a decimal number ("42", "-7", signed 32-bit at
  /// least) or a based literal ("8'hFF", "'sb1x", "4'd?"), with underscores
  /// and an optional leading '-'. Unsized based literals are at least 32
  /// bits. Gives nothing for malformed text.
  static std::optional<SVInt> fromString(std::string_view text);

  /// `value` rounded to the nearest integer (halves away from zero), modulo
  /// 2^bits. NaN and infinities give zero.
  static SVInt fromDouble(bitwidth_t bits, double value, bool isSigned,
                          bool round = true);
  static SVInt fromFloat(bitwidth_t bits, float value, bool isSigned,
                         bool round = true);

  //===--- Queries ----------------------------------------------------===//

  bitwidth_t getBitWidth() const { return bitWidth; }
  bool isSigned() const { return signFlag; }
  bool hasUnknown() const { return unknownFlag; }
  void setSigned(bool isSigned) { signFlag = isSigned; }

  /// True for a two-state value of at most 64 bits, which lives inline.
  bool isSingleWord() const {
    return !unknownFlag && bitWidth <= BITS_PER_WORD;
  }
  /// Words of storage: one plane's worth, two when there are unknown bits.
  uint32_t getNumWords() const { return getNumWords(bitWidth, unknownFlag); }
  static uint32_t getNumWords(bitwidth_t bits, bool unknown) {
    return wordsFor(bits) * (unknown ? 2 : 1);
  }
  /// The value plane's words, followed by the unknown plane's words when the
  /// value has unknown bits.
  const uint64_t *getRawPtr() const { return isSingleWord() ? &val : pVal; }
  llvm::ArrayRef<uint64_t> getValueWords() const {
    return {getRawPtr(), planeWords()};
  }
  /// Empty for a two-state value.
  llvm::ArrayRef<uint64_t> getUnknownWords() const {
    if (!unknownFlag)
      return {};
    return {pVal + planeWords(), planeWords()};
  }

  /// The value plane (X reads as 0 and Z as 1).
  llvm::APInt getValuePlane() const;
  /// The unknown plane (zero for a two-state value).
  llvm::APInt getUnknownPlane() const;

  /// The value as a native integer when it holds no X or Z bit and needs at
  /// most as many bits as T (see getMinRepresentedBits). A signed value is
  /// sign extended and the bits are then read as T, so an unsigned 32-bit
  /// 0xffffffff reads as int32_t -1 and a 40-bit -5 as -5.
  template <std::integral T> std::optional<T> as() const {
    if (unknownFlag || getMinRepresentedBits() > sizeof(T) * 8)
      return std::nullopt;
    uint64_t low = getRawPtr()[0];
    if (isNegative() && bitWidth < BITS_PER_WORD)
      low |= ~uint64_t(0) << bitWidth;
    return T(low);
  }

  bool isNegative() const { return signFlag && topBitSet(); }
  bool isOdd() const { return (getRawPtr()[0] & 1) && !bitUnknown(0); }
  bool isZero() const;
  bool isAllOnes() const;

  /// The bit at `index`; X when out of range.
  logic_t operator[](int32_t index) const;
  void setBit(int32_t index, logic_t bit);

  /// Bits up to and including the highest set value bit (0 for zero).
  bitwidth_t getActiveBits() const;
  /// The fewest bits that hold the value in its signedness: active bits for
  /// unsigned values, active bits plus a sign bit for signed ones (1 for 0
  /// and -1). A value with unknown bits needs its whole width.
  bitwidth_t getMinRepresentedBits() const;
  /// Known zero bits above the highest bit that is not a known zero.
  bitwidth_t countLeadingZeros() const;
  /// Known one bits at the top.
  bitwidth_t countLeadingOnes() const;
  bitwidth_t countOnes() const;
  bitwidth_t countZeros() const;
  bitwidth_t countXs() const;
  bitwidth_t countZs() const;
  /// ceil(log2(v)) with the value unsigned, 0 for 0 and 1 ($clog2).
  bitwidth_t clog2() const;
  /// Exactly one known 1 bit and no unknown bit ($onehot).
  bool isOneHot() const;
  /// At most one known 1 bit and no unknown bit ($onehot0).
  bool isOneHot0() const;

  //===--- Size and sign ----------------------------------------------===//

  /// Widens to `bits` with a sign or zero extension (an X or Z sign bit
  /// extends as itself); never narrows.
  SVInt extend(bitwidth_t bits, bool signExtend) const;
  SVInt zext(bitwidth_t bits) const { return extend(bits, false); }
  SVInt sext(bitwidth_t bits) const { return extend(bits, true); }
  /// Keeps the low `bits` bits; never widens.
  SVInt trunc(bitwidth_t bits) const;
  /// Truncates or extends (by its own signedness) to exactly `bits`.
  SVInt resize(bitwidth_t bits) const;
  /// Every unknown bit replaced by 0 (the two-state view of the value).
  SVInt flattenUnknowns() const;

  //===--- Selects, concatenation, replication ------------------------===//

  /// Bits [msb:lsb] as an unsigned value (msb >= lsb). Bits outside the
  /// value read as X, or as 0 when `unknownOutside` is false.
  SVInt slice(int32_t msb, int32_t lsb, bool unknownOutside = true) const;
  /// Overwrites bits [msb:lsb] with the low bits of `value`; bits outside the
  /// value are dropped.
  void set(int32_t msb, int32_t lsb, const SVInt &value);

  /// Operands first to last, the first ending up most significant. Unsigned.
  /// No operands give a 1-bit zero.
  static SVInt concat(llvm::ArrayRef<SVInt> operands);
  /// `times` copies of the value next to each other; unsigned. Zero copies
  /// (only meaningful inside a larger concatenation) give a 1-bit zero.
  SVInt replicate(bitwidth_t times) const;
  /// The bit order reversed.
  SVInt reverse() const;

  //===--- Arithmetic (X when any operand bit is unknown) -------------===//

  SVInt operator-() const;
  SVInt operator+(const SVInt &rhs) const {
    if (fastPair(rhs))
      return SVInt(bitWidth, val + rhs.val, signFlag && rhs.signFlag);
    return add(rhs);
  }
  SVInt operator-(const SVInt &rhs) const {
    if (fastPair(rhs))
      return SVInt(bitWidth, val - rhs.val, signFlag && rhs.signFlag);
    return sub(rhs);
  }
  SVInt operator*(const SVInt &rhs) const {
    if (fastPair(rhs))
      return SVInt(bitWidth, val * rhs.val, signFlag && rhs.signFlag);
    return mul(rhs);
  }
  /// Truncating division; division by zero gives X.
  SVInt operator/(const SVInt &rhs) const;
  /// Remainder with the sign of the dividend; zero divisor gives X.
  SVInt operator%(const SVInt &rhs) const;
  /// Power (IEEE 1800-2017 11.4.3): the result has this value's width and
  /// signedness; the exponent is negative only when it is signed.
  SVInt pow(const SVInt &exponent) const;

  SVInt &operator+=(const SVInt &rhs) { return *this = *this + rhs; }
  SVInt &operator-=(const SVInt &rhs) { return *this = *this - rhs; }
  SVInt &operator*=(const SVInt &rhs) { return *this = *this * rhs; }
  SVInt &operator/=(const SVInt &rhs) { return *this = *this / rhs; }
  SVInt &operator%=(const SVInt &rhs) { return *this = *this % rhs; }
  SVInt &operator++();
  SVInt &operator--();

  //===--- Bitwise (four-state truth tables) --------------------------===//

  SVInt operator~() const {
    if (isSingleWord())
      return SVInt(bitWidth, ~val, signFlag);
    return bitwiseNot();
  }
  SVInt operator&(const SVInt &rhs) const {
    if (fastPair(rhs))
      return SVInt(bitWidth, val & rhs.val, signFlag && rhs.signFlag);
    return bitwise(rhs, BitOp::And);
  }
  SVInt operator|(const SVInt &rhs) const {
    if (fastPair(rhs))
      return SVInt(bitWidth, val | rhs.val, signFlag && rhs.signFlag);
    return bitwise(rhs, BitOp::Or);
  }
  SVInt operator^(const SVInt &rhs) const {
    if (fastPair(rhs))
      return SVInt(bitWidth, val ^ rhs.val, signFlag && rhs.signFlag);
    return bitwise(rhs, BitOp::Xor);
  }
  SVInt xnor(const SVInt &rhs) const {
    if (fastPair(rhs))
      return SVInt(bitWidth, ~(val ^ rhs.val), signFlag && rhs.signFlag);
    return bitwise(rhs, BitOp::Xnor);
  }
  SVInt &operator&=(const SVInt &rhs) { return *this = *this & rhs; }
  SVInt &operator|=(const SVInt &rhs) { return *this = *this | rhs; }
  SVInt &operator^=(const SVInt &rhs) { return *this = *this ^ rhs; }

  logic_t reductionAnd() const;
  logic_t reductionOr() const;
  logic_t reductionXor() const;

  /// `condition ? lhs : rhs` (IEEE 1800-2017 11.4.11). An unknown condition
  /// merges the operands: bits that are the same known value in both keep
  /// it, every other bit is X.
  static SVInt conditional(const SVInt &condition, const SVInt &lhs,
                           const SVInt &rhs);

  //===--- Shifts (an unknown amount gives X) -------------------------===//

  SVInt shl(const SVInt &amount) const;
  SVInt shl(bitwidth_t amount) const {
    if (isSingleWord())
      return SVInt(bitWidth, amount >= bitWidth ? 0 : val << amount, signFlag);
    return shiftPlanes(amount, ShiftKind::Left);
  }
  SVInt lshr(const SVInt &amount) const;
  SVInt lshr(bitwidth_t amount) const {
    if (isSingleWord())
      return SVInt(bitWidth, amount >= bitWidth ? 0 : val >> amount, signFlag);
    return shiftPlanes(amount, ShiftKind::Logical);
  }
  /// Arithmetic right shift: fills with the sign bit when the value is signed
  /// and with zeros otherwise (IEEE 1800-2017 11.4.10).
  SVInt ashr(const SVInt &amount) const;
  SVInt ashr(bitwidth_t amount) const {
    if (!signFlag)
      return lshr(amount);
    return shiftPlanes(amount, ShiftKind::Arithmetic);
  }

  //===--- Comparisons ------------------------------------------------===//

  /// Logical equality: 0 when some pair of known bits differs, else X when
  /// any bit is unknown, else 1.
  logic_t operator==(const SVInt &rhs) const {
    if (fastPair(rhs))
      return logic_t(val == rhs.val);
    return equalsSlow(rhs);
  }
  logic_t operator!=(const SVInt &rhs) const { return !(*this == rhs); }
  /// Relational operators; X when any bit is unknown. Signed only when both
  /// operands are signed.
  logic_t operator<(const SVInt &rhs) const {
    if (fastPair(rhs))
      return logic_t(lessFast(rhs));
    return lessSlow(rhs, false);
  }
  logic_t operator<=(const SVInt &rhs) const {
    if (fastPair(rhs))
      return logic_t(!rhs.lessFast(*this));
    return lessSlow(rhs, true);
  }
  logic_t operator>(const SVInt &rhs) const { return rhs < *this; }
  logic_t operator>=(const SVInt &rhs) const { return rhs <= *this; }

  /// Case equality `===`: bit for bit, X and Z included, after extension.
  bool caseEquals(const SVInt &rhs) const;
  /// Wildcard equality `==?`: X and Z bits of `rhs` match anything; an X or Z
  /// bit of this value at another position gives X unless a known bit
  /// mismatches.
  logic_t wildcardEqual(const SVInt &rhs) const;
  /// casex / casez matching: unknown bits (casex) or Z bits (casez) on either
  /// side are don't-care.
  bool caseXEquals(const SVInt &rhs) const;
  bool caseZEquals(const SVInt &rhs) const;

  /// Logical operators on the truth values (IEEE 1800-2017 11.4.7).
  logic_t operator!() const;
  logic_t operator&&(const SVInt &rhs) const;
  logic_t operator||(const SVInt &rhs) const;
  logic_t implies(const SVInt &rhs) const;
  logic_t equivalent(const SVInt &rhs) const;

  //===--- Conversions ------------------------------------------------===//

  /// The value as a double, correctly rounded; unknown bits count as 0.
  double toDouble() const;
  float toFloat() const;

  /// Text in the given base, e.g. "8'shf3" with `includeBase`. Unknown
  /// digits: binary prints x / z per bit; octal and hex print x / z for a
  /// digit whose bits are all X / all Z and X / Z when only some are; decimal
  /// does the same for the whole value (IEEE 1800-2017 21.2.1.3).
  std::string toString(LiteralBase base, bool includeBase = false) const;
  /// Default text: a two-state value up to the threshold prints as an
  /// unsized decimal ("42", "-3"), a wider one as sized hex; a value with
  /// unknown bits prints as sized binary, or as sized hex when wider than
  /// the threshold unless `exactUnknowns` asks to keep every bit.
  std::string toString(bitwidth_t abbreviateThresholdBits =
                           DefaultStringAbbreviationThresholdBits,
                       bool exactUnknowns = false) const;

  size_t hash() const;

  friend bool exactlyEqual(const SVInt &lhs, const SVInt &rhs);

  /// A strict total order for ordered containers: by value (signed only when
  /// both are signed), then unknown bits, then width and signedness.
  static bool lessForOrdering(const SVInt &lhs, const SVInt &rhs);

private:
  enum class BitOp { And, Or, Xor, Xnor };
  enum class ShiftKind { Left, Logical, Arithmetic };
  struct Uninit {};

  SVInt(bitwidth_t bits, bool isSigned, bool unknown, Uninit);

  static constexpr bitwidth_t clampWidth(bitwidth_t bits) {
    return bits == 0 ? 1 : (bits > MAX_BITS ? MAX_BITS : bits);
  }
  static constexpr uint32_t wordsFor(bitwidth_t bits) {
    return (bits + BITS_PER_WORD - 1) / BITS_PER_WORD;
  }
  static constexpr uint64_t maskFor(bitwidth_t bits) {
    return bits % BITS_PER_WORD == 0
               ? ~uint64_t(0)
               : (uint64_t(1) << (bits % BITS_PER_WORD)) - 1;
  }
  bool fastPair(const SVInt &rhs) const {
    return isSingleWord() && rhs.isSingleWord() && bitWidth == rhs.bitWidth;
  }
  /// Both operands two-state, of one width and more than a word: the
  /// multi-word loops need no extension.
  bool sameWidthTwoState(const SVInt &rhs) const {
    return !unknownFlag && !rhs.unknownFlag && bitWidth == rhs.bitWidth &&
           bitWidth > BITS_PER_WORD;
  }
  bool lessFast(const SVInt &rhs) const {
    if (signFlag && rhs.signFlag)
      return signExtended64() < rhs.signExtended64();
    return val < rhs.val;
  }
  int64_t signExtended64() const {
    unsigned shift = BITS_PER_WORD - bitWidth;
    return int64_t(val << shift) >> shift;
  }
  uint32_t planeWords() const { return wordsFor(bitWidth); }
  uint64_t *words() { return isSingleWord() ? &val : pVal; }
  bool topBitSet() const {
    return (getRawPtr()[(bitWidth - 1) / BITS_PER_WORD] >>
            ((bitWidth - 1) % BITS_PER_WORD)) &
           1;
  }
  bool bitUnknown(bitwidth_t index) const {
    return unknownFlag && ((pVal[planeWords() + index / BITS_PER_WORD] >>
                            (index % BITS_PER_WORD)) &
                           1);
  }
  void release() {
    if (!isSingleWord())
      delete[] pVal;
  }

  void initWide(uint64_t value);
  void copyWide(const SVInt &other);
  void clearUnusedBits();
  static SVInt fromPlaneAPInts(const llvm::APInt &value,
                               const llvm::APInt &unknown, bool isSigned);

  SVInt add(const SVInt &rhs) const;
  SVInt sub(const SVInt &rhs) const;
  SVInt mul(const SVInt &rhs) const;
  SVInt bitwiseNot() const;
  SVInt bitwise(const SVInt &rhs, BitOp op) const;
  SVInt shiftPlanes(bitwidth_t amount, ShiftKind kind) const;
  SVInt shiftBy(const SVInt &amount, ShiftKind kind) const;
  logic_t equalsSlow(const SVInt &rhs) const;
  logic_t lessSlow(const SVInt &rhs, bool orEqual) const;
  SVInt divRem(const SVInt &rhs, bool remainder) const;

  union {
    uint64_t val;
    uint64_t *pVal;
  };
  bitwidth_t bitWidth;
  bool signFlag;
  bool unknownFlag;
};

bool exactlyEqual(const SVInt &lhs, const SVInt &rhs);

inline llvm::hash_code hash_value(const SVInt &value) { return value.hash(); }

} // namespace slang

template <> struct std::hash<slang::SVInt> {
  size_t operator()(const slang::SVInt &value) const { return value.hash(); }
};

/// Hashed containers compare keys bit for bit, since `==` yields a logic_t.
template <> struct std::equal_to<slang::SVInt> {
  bool operator()(const slang::SVInt &lhs, const slang::SVInt &rhs) const {
    return exactlyEqual(lhs, rhs);
  }
};

#endif // SLANG_NUMERIC_SVINT_H

//===- FVInt.cpp - Four-valued fixed-width integer ------------------------===//

#include "support/FVInt.h"

#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/raw_ostream.h"

#include <cassert>

using namespace orvix;
using llvm::APInt;

// Implements arithmetic, printing and parsing for integers held as two equally wide bit planes,
// value and unknown. Text enters through parse, which sends radix forms to parseRadixDigits, where
// setBit fills the planes bit by bit, and decimal forms to fromParsedInteger; print reads the
// planes back through getBit. Addition gives up as soon as one side has an unknown bit, while ult
// looks at the value planes alone. The helper here drops bits beyond the width instead of tripping
// APInt's range assertion.
static APInt truncatingAPInt(unsigned width, uint64_t value, bool isSigned) {
  return APInt(width, value, isSigned, /*implicitTrunc=*/true);
}

FVInt::FVInt(unsigned width, uint64_t value, bool isSigned)
    : value(truncatingAPInt(width, value, isSigned)),
      unknown(APInt::getZero(width)) {}

FVInt::FVInt(const APInt &value)
    : value(value), unknown(APInt::getZero(value.getBitWidth())) {}

FVInt::FVInt(const APInt &value, const APInt &unknown)
    : value(value), unknown(unknown) {
  assert(value.getBitWidth() == unknown.getBitWidth() &&
         "planes of different widths");
}

FVInt FVInt::getAllX(unsigned width) {
  return FVInt(APInt::getZero(width), APInt::getAllOnes(width));
}

FVInt FVInt::getAllZ(unsigned width) {
  return FVInt(APInt::getAllOnes(width), APInt::getAllOnes(width));
}

// The pair (value, unknown) picks the result: (0,0) is Zero, (1,0) One, (0,1) X and (1,1) Z. The
// index must be below the width.
FVBit FVInt::getBit(unsigned index) const {
  bool valueBit = value[index];
  if (!unknown[index])
    return valueBit ? FVBit::One : FVBit::Zero;
  return valueBit ? FVBit::Z : FVBit::X;
}

void FVInt::setBit(unsigned index, FVBit bit) {
  // One and Z share a set value bit, X and Z a set unknown bit. Both planes are written each time,
  // so nothing of the bit's former state remains.
  value.setBitVal(index, bit == FVBit::One || bit == FVBit::Z);
  unknown.setBitVal(index, bit == FVBit::X || bit == FVBit::Z);
}

FVInt FVInt::operator+(const FVInt &rhs) const {
  assert(getBitWidth() == rhs.getBitWidth() && "adding different widths");
  if (hasUnknown() || rhs.hasUnknown())
    return getAllX(getBitWidth());
  return FVInt(value + rhs.value);
}

FVInt FVInt::operator+(uint64_t rhs) const {
  // The operand is cut to this width first: adding 17 to a 4-bit integer adds 1, which leaves the
  // sum modulo 16 unchanged.
  return *this + FVInt(getBitWidth(), rhs);
}

bool FVInt::ult(const FVInt &rhs) const {
  assert(getBitWidth() == rhs.getBitWidth() && "comparing different widths");
  return value.ult(rhs.value);
}

void FVInt::print(llvm::raw_ostream &os) const {
  if (!hasUnknown()) {
    os << llvm::toString(value, 10, /*Signed=*/false);
    return;
  }
  os << 'b';
  // Indexed by the numeric value of FVBit, so the order must follow its enumerators. Value 0110
  // with unknown 0010 prints as b01z0.
  static constexpr char digits[] = {'0', '1', 'x', 'z'};
  for (unsigned i = getBitWidth(); i-- > 0;)
    os << digits[static_cast<unsigned>(getBit(i))];
}

llvm::SmallString<16> FVInt::toString() const {
  llvm::SmallString<16> text;
  llvm::raw_svector_ostream os(text);
  print(os);
  return text;
}

std::optional<FVInt> FVInt::fromParsedInteger(const APInt &number,
                                              bool isNegative, unsigned width) {
  // The signed count includes the sign bit: -8 needs 4 bits and -9 needs 5, while unsigned 15
  // still fits in 4.
  unsigned needed =
      isNegative ? number.getSignificantBits() : number.getActiveBits();
  if (needed > width)
    return std::nullopt;
  return FVInt(isNegative ? number.sextOrTrunc(width)
                          : number.zextOrTrunc(width));
}

/// Reads digits of `bitsPerDigit` bits each, where x and z fill a digit with
/// unknown bits.
static std::optional<FVInt> parseRadixDigits(llvm::StringRef digits,
                                             unsigned bitsPerDigit,
                                             unsigned width) {
  if (digits.empty())
    return std::nullopt;
  FVInt result = FVInt::getZero(width);
  unsigned bit = 0;
  // Starts at the last, least significant digit, so that `bit` grows from 0 upwards.
  for (char c : llvm::reverse(digits)) {
    char lower = llvm::toLower(c);
    std::optional<FVBit> fill;
    unsigned digitValue = 0;
    // x and z are tested first because they are not hex digits. Other characters must be below
    // 2^bitsPerDigit, so 8 is refused in an octal number.
    if (lower == 'x')
      fill = FVBit::X;
    else if (lower == 'z')
      fill = FVBit::Z;
    else if (!llvm::isHexDigit(c) ||
             (digitValue = llvm::hexDigitValue(c)) >= (1u << bitsPerDigit))
      return std::nullopt;
    for (unsigned i = 0; i < bitsPerDigit; ++i, ++bit) {
      FVBit b =
          fill ? *fill : (((digitValue >> i) & 1) ? FVBit::One : FVBit::Zero);
      // Excess bits may only be zero: at width 3, h7 fits, but hf and hx fail on their fourth bit.
      if (bit < width)
        result.setBit(bit, b);
      else if (b != FVBit::Zero)
        return std::nullopt;
    }
  }
  return result;
}

std::optional<FVInt> FVInt::parse(llvm::StringRef text, unsigned width) {
  if (text.empty())
    return std::nullopt;
  char radix = llvm::toLower(text.front());
  if (radix == 'b')
    return parseRadixDigits(text.drop_front(), 1, width);
  if (radix == 'o')
    return parseRadixDigits(text.drop_front(), 3, width);
  if (radix == 'h')
    return parseRadixDigits(text.drop_front(), 4, width);
  // Admits digits only, so a sign, space or separator makes the text malformed.
  if (!llvm::all_of(text, llvm::isDigit))
    return std::nullopt;
  APInt number;
  if (text.getAsInteger(10, number))
    return std::nullopt;
  return fromParsedInteger(number, /*isNegative=*/false, width);
}

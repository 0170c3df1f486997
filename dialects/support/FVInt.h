//===- FVInt.h - Four-valued fixed-width integer ----------------*- C++ -*-===//
//
// An integer of fixed bit width whose bits are 0, 1, X or Z. It keeps two
// planes of bits: the value plane and the unknown plane. A bit with a clear
// unknown bit is 0 or 1 as its value bit says; a bit with a set unknown bit
// is X when its value bit is 0 and Z when its value bit is 1.
//
//===----------------------------------------------------------------------===//

#ifndef SUPPORT_FVINT_H
#define SUPPORT_FVINT_H

#include "llvm/ADT/APInt.h"
#include "llvm/ADT/Hashing.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringRef.h"

#include <cstdint>
#include <optional>

namespace llvm {
class raw_ostream;
} // namespace llvm

namespace orvix {

/// The four values a single bit of an `FVInt` can take.
enum class FVBit : uint8_t { Zero, One, X, Z };

class FVInt {
public:
  /// A two-valued integer of `width` bits holding `value`, truncated to the
  /// width. With `isSigned`, `value` is read as a signed number, so -1 sets
  /// every bit of a wider integer.
  FVInt(unsigned width, uint64_t value, bool isSigned = false);

  /// A two-valued integer with the bits of `value`.
  explicit FVInt(const llvm::APInt &value);

  /// An integer built from its two planes, which must have the same width.
  FVInt(const llvm::APInt &value, const llvm::APInt &unknown);

  static FVInt getZero(unsigned width) { return FVInt(width, 0); }
  static FVInt getAllX(unsigned width);
  static FVInt getAllZ(unsigned width);

  unsigned getBitWidth() const { return value.getBitWidth(); }
  const llvm::APInt &getValue() const { return value; }
  const llvm::APInt &getUnknown() const { return unknown; }

  /// True when some bit is X or Z.
  bool hasUnknown() const { return !unknown.isZero(); }
  /// True when every bit is a known 0 (a zero-width integer included).
  bool isZero() const { return value.isZero() && unknown.isZero(); }

  FVBit getBit(unsigned index) const;
  void setBit(unsigned index, FVBit bit);

  /// The sum modulo 2^width. When either side has an X or Z bit the whole
  /// result is X, as in a four-valued addition.
  FVInt operator+(const FVInt &rhs) const;
  FVInt operator+(uint64_t rhs) const;
  FVInt &operator+=(uint64_t rhs) { return *this = *this + rhs; }

  /// Unsigned comparisons of the value planes alone: the unknown bits take no
  /// part, so values can be put in a total order whatever their X and Z bits.
  bool ult(const FVInt &rhs) const;
  bool ule(const FVInt &rhs) const { return !rhs.ult(*this); }
  bool ugt(const FVInt &rhs) const { return rhs.ult(*this); }
  bool uge(const FVInt &rhs) const { return !ult(rhs); }

  /// Equality of width, value bits and unknown bits (X and Z compare as
  /// themselves, as in a case equality).
  bool operator==(const FVInt &rhs) const {
    return getBitWidth() == rhs.getBitWidth() && value == rhs.value &&
           unknown == rhs.unknown;
  }
  bool operator!=(const FVInt &rhs) const { return !(*this == rhs); }

  /// The textual form: an unsigned decimal number when no bit is unknown,
  /// otherwise "b" followed by one digit per bit (0, 1, x, z), most
  /// significant first. A zero-width integer prints as 0.
  void print(llvm::raw_ostream &os) const;
  llvm::SmallString<16> toString() const;

  /// Reads a value of `width` bits written as an unsigned decimal number or as
  /// a radix letter (b, o, h) followed by digits, where x and z stand for as
  /// many unknown bits as one digit has. Digits beyond the width must be zero.
  /// Returns nothing for malformed text or a value that does not fit.
  static std::optional<FVInt> parse(llvm::StringRef text, unsigned width);

  /// Fits an arbitrary-precision number, as a parser reads it, into `width`
  /// bits. A negative number must fit as a signed value, any other as an
  /// unsigned one.
  static std::optional<FVInt>
  fromParsedInteger(const llvm::APInt &number, bool isNegative, unsigned width);

  friend llvm::hash_code hash_value(const FVInt &v) {
    return llvm::hash_combine(v.value, v.unknown);
  }

private:
  llvm::APInt value;
  llvm::APInt unknown;
};

inline llvm::raw_ostream &operator<<(llvm::raw_ostream &os, const FVInt &v) {
  v.print(os);
  return os;
}

} // namespace orvix

#endif // SUPPORT_FVINT_H

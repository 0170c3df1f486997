//===- ConstantRange.h - A range of packed or unpacked dimension -*- C++
//-*-===//
//
// The [left:right] bounds of a dimension as written. Bounds are signed and may
// be negative; a range is little endian (descending) when left >= right.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_NUMERIC_CONSTANTRANGE_H
#define SLANG_NUMERIC_CONSTANTRANGE_H

#include "slang/numeric/SVInt.h"

#include <cstdint>
#include <string>

namespace slang {

struct ConstantRange {
  int32_t left = 0;
  int32_t right = 0;

  constexpr ConstantRange() = default;
  constexpr ConstantRange(int32_t left, int32_t right)
      : left(left), right(right) {}

  /// The number of elements; a range spanning more than MAX_BITS elements
  /// still reports its true size.
  constexpr uint64_t fullWidth() const {
    return uint64_t(int64_t(upper()) - int64_t(lower())) + 1;
  }
  /// The number of elements, saturated at the widest SVInt.
  constexpr bitwidth_t width() const {
    uint64_t full = fullWidth();
    return full > SVInt::MAX_BITS ? SVInt::MAX_BITS : bitwidth_t(full);
  }
  constexpr int32_t lower() const { return left < right ? left : right; }
  constexpr int32_t upper() const { return left < right ? right : left; }
  constexpr bool isLittleEndian() const { return left >= right; }

  /// The same elements with the direction flipped.
  constexpr ConstantRange reverse() const { return {right, left}; }
  constexpr bool containsPoint(int32_t index) const {
    return index >= lower() && index <= upper();
  }
  constexpr bool fullyContains(ConstantRange other) const {
    return other.lower() >= lower() && other.upper() <= upper();
  }
  constexpr bool overlaps(ConstantRange other) const {
    return lower() <= other.upper() && upper() >= other.lower();
  }

  /// The zero-based offset of `index` from the right bound: index - right
  /// for a descending range, right - index for an ascending one. The result
  /// is 64-bit so that no pair of 32-bit bounds overflows it.
  constexpr int64_t translateIndex(int32_t index) const {
    return isLittleEndian() ? int64_t(index) - right : int64_t(right) - index;
  }

  /// The range of `width` elements a `[base +: width]` (`isUp`) or
  /// `[base -: width]` select names, in this range's direction; nothing when
  /// the bounds overflow 32 bits.
  std::optional<ConstantRange> getIndexedRange(int32_t base, int32_t width,
                                               bool isUp) const;

  /// "[left:right]".
  std::string toString() const;

  constexpr bool operator==(const ConstantRange &) const = default;
};

} // namespace slang

#endif // SLANG_NUMERIC_CONSTANTRANGE_H

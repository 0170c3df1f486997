//===- ConstantRange.cpp - Dimension ranges -------------------------------===//

#include "slang/numeric/ConstantRange.h"

namespace slang {

// With base 8 and width 4, going up covers 8 to 11 and going down covers 5 to 8.
std::optional<ConstantRange>
ConstantRange::getIndexedRange(int32_t base, int32_t width, bool isUp) const {
  if (width <= 0)
    return std::nullopt;
  // 64-bit bounds keep the sums from overflowing before the range check.
  int64_t low, high;
  if (isUp) {
    low = base;
    high = int64_t(base) + width - 1;
  } else {
    high = base;
    low = int64_t(base) - width + 1;
  }
  if (low < INT32_MIN || high > INT32_MAX)
    return std::nullopt;
  // The higher bound goes left here: [11:8] rather than [8:11].
  if (isLittleEndian())
    return ConstantRange(int32_t(high), int32_t(low));
  return ConstantRange(int32_t(low), int32_t(high));
}

std::string ConstantRange::toString() const {
  return "[" + std::to_string(left) + ":" + std::to_string(right) + "]";
}

} // namespace slang

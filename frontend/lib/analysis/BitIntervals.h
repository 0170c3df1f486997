//===- BitIntervals.h - Sets of bit positions -------------------*- C++ -*-===//
//
// The parts of a variable that assignments write, as sorted disjoint
// closed intervals of positions in the variable's flattened bits.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_ANALYSIS_BITINTERVALS_H
#define SLANG_LIB_ANALYSIS_BITINTERVALS_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallVector.h"

#include <cstdint>
#include <utility>

namespace slang::analysis {

class BitIntervals {
public:
  using Interval = std::pair<uint64_t, uint64_t>;

  BitIntervals() = default;
  BitIntervals(uint64_t lo, uint64_t hi) { add(lo, hi); }

  bool empty() const { return spans.empty(); }
  llvm::ArrayRef<Interval> intervals() const { return spans; }

  void add(uint64_t lo, uint64_t hi);
  void add(const BitIntervals &other);
  BitIntervals intersect(const BitIntervals &other) const;
  BitIntervals subtract(const BitIntervals &other) const;
  bool overlaps(const BitIntervals &other) const {
    return !intersect(other).empty();
  }

  bool operator==(const BitIntervals &other) const {
    return spans == other.spans;
  }

private:
  llvm::SmallVector<Interval, 2> spans;
};

} // namespace slang::analysis

#endif // SLANG_LIB_ANALYSIS_BITINTERVALS_H

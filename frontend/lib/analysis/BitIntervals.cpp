//===- BitIntervals.cpp - Sets of bit positions ---------------------------===//

#include "BitIntervals.h"

#include <algorithm>

namespace slang::analysis {

// Builds and combines sets of bit positions, held as sorted closed intervals with a gap between
// neighbours. Insertion keeps that form by rebuilding the list in one pass; intersection and
// subtraction depend on it to walk their operands in order and push results directly. Equality
// compares the lists, so a set must have just one form.
void BitIntervals::add(uint64_t lo, uint64_t hi) {
  if (lo > hi)
    std::swap(lo, hi);
  llvm::SmallVector<Interval, 2> merged;
  bool placed = false;
  for (const Interval &span : spans) {
    // Intervals that touch or overlap the new one are absorbed into it.
    bool before = span.second != UINT64_MAX && span.second + 1 < lo;
    // The UINT64_MAX tests keep `+ 1` from wrapping to zero. Adding 0-3 to 4-7 gives 0-7, because
    // 3 + 1 is not below 4.
    bool after = hi != UINT64_MAX && hi + 1 < span.first;
    if (before) {
      merged.push_back(span);
    } else if (after) {
      if (!placed) {
        merged.push_back({lo, hi});
        placed = true;
      }
      merged.push_back(span);
    } else {
      lo = std::min(lo, span.first);
      hi = std::max(hi, span.second);
    }
  }
  if (!placed)
    merged.push_back({lo, hi});
  spans = std::move(merged);
}

void BitIntervals::add(const BitIntervals &other) {
  for (const Interval &span : other.spans)
    add(span.first, span.second);
}

BitIntervals BitIntervals::intersect(const BitIntervals &other) const {
  BitIntervals result;
  size_t i = 0, j = 0;
  while (i < spans.size() && j < other.spans.size()) {
    uint64_t lo = std::max(spans[i].first, other.spans[j].first);
    uint64_t hi = std::min(spans[i].second, other.spans[j].second);
    if (lo <= hi)
      result.spans.push_back({lo, hi});
    // Only the interval that ends first is finished; the other may still meet the next one.
    if (spans[i].second < other.spans[j].second)
      ++i;
    else
      ++j;
  }
  return result;
}

BitIntervals BitIntervals::subtract(const BitIntervals &other) const {
  BitIntervals result;
  for (Interval span : spans) {
    uint64_t lo = span.first;
    bool consumed = false;
    for (const Interval &cut : other.spans) {
      if (cut.second < lo || cut.first > span.second)
        continue;
      if (cut.first > lo)
        result.spans.push_back({lo, cut.first - 1});
      if (cut.second >= span.second) {
        consumed = true;
        break;
      }
      // Cannot wrap, as this cut ends before the span does. Taking 2-3 from 0-7 emits 0-1 and goes
      // on at 4.
      lo = cut.second + 1;
    }
    if (!consumed)
      result.spans.push_back({lo, span.second});
  }
  return result;
}

} // namespace slang::analysis

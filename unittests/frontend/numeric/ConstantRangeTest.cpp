/*
 * Checks a constant range built from a left and a right bound: its width, bounds, direction, index
 * translation, containment, overlap and the sub-ranges cut from it. One table drives the basic
 * queries, and single calls cover the limits of int32_t and the failing selections. The tests
 * share no state, so their order does not matter.
 */
#include "slang/numeric/ConstantRange.h"

#include <gtest/gtest.h>

using namespace slang;

namespace {

struct RangeCase {
  int32_t left, right;
  // Held in 64 bits because the full int32_t span has 2^32 elements, one more than uint32_t can
  // count.
  uint64_t width;
  int32_t lower, upper;
  bool littleEndian;
  int32_t index;
  // Distance of index from the right bound: index 3 gives 3 - 0 = 3 in [7:0] but 7 - 3 = 4 in
  // [0:7].
  int64_t offset;
};

TEST(ConstantRangeTest, BoundsAndTranslation) {
  const RangeCase cases[] = {
      {7, 0, 8, 0, 7, true, 3, 3},
      {7, 0, 8, 0, 7, true, 7, 7},
      {0, 7, 8, 0, 7, false, 3, 4},
      {0, 7, 8, 0, 7, false, 0, 7},
      {3, -4, 8, -4, 3, true, 0, 4},
      {-4, 3, 8, -4, 3, false, -4, 7},
      {-1, -1, 1, -1, -1, true, -1, 0},
      {INT32_MAX, INT32_MIN, uint64_t(1) << 32, INT32_MIN, INT32_MAX, true,
       INT32_MAX, (int64_t(1) << 32) - 1},
  };
  for (const RangeCase &c : cases) {
    ConstantRange range(c.left, c.right);
    EXPECT_EQ(range.fullWidth(), c.width) << range.toString();
    EXPECT_EQ(range.lower(), c.lower) << range.toString();
    EXPECT_EQ(range.upper(), c.upper) << range.toString();
    EXPECT_EQ(range.isLittleEndian(), c.littleEndian) << range.toString();
    EXPECT_EQ(range.translateIndex(c.index), c.offset) << range.toString();
    EXPECT_TRUE(range.containsPoint(c.index)) << range.toString();
    EXPECT_EQ(range.reverse().reverse(), range);
    EXPECT_EQ(range.reverse().fullWidth(), c.width);
  }
  // Unlike fullWidth(), width() saturates at the largest integer width instead of returning 2^32.
  EXPECT_EQ(ConstantRange(INT32_MAX, INT32_MIN).width(), SVInt::MAX_BITS);
  EXPECT_FALSE(ConstantRange(3, -4).containsPoint(4));
  EXPECT_FALSE(ConstantRange(3, -4).containsPoint(-5));
  EXPECT_EQ(ConstantRange(3, -4).toString(), "[3:-4]");
}

TEST(ConstantRangeTest, ContainmentAndOverlap) {
  ConstantRange outer(15, 0);
  EXPECT_TRUE(outer.fullyContains({7, 4}));
  // The direction of the inner range plays no part in containment.
  EXPECT_TRUE(outer.fullyContains({4, 7}));
  EXPECT_FALSE(outer.fullyContains({16, 4}));
  // Sharing the single point 15 is enough to overlap.
  EXPECT_TRUE(outer.overlaps({20, 15}));
  EXPECT_FALSE(outer.overlaps({-1, -8}));
}

TEST(ConstantRangeTest, IndexedRangesFollowTheDirection) {
  // Three elements upward from 2 are 2 to 4, written in the direction of the base range.
  EXPECT_EQ(ConstantRange(7, 0).getIndexedRange(2, 3, true),
            ConstantRange(4, 2));
  EXPECT_EQ(ConstantRange(7, 0).getIndexedRange(4, 3, false),
            ConstantRange(4, 2));
  EXPECT_EQ(ConstantRange(0, 7).getIndexedRange(2, 3, true),
            ConstantRange(2, 4));
  EXPECT_EQ(ConstantRange(0, 7).getIndexedRange(4, 3, false),
            ConstantRange(2, 4));
  // The far end would be INT32_MAX + 1, which int32_t cannot hold.
  EXPECT_EQ(ConstantRange(7, 0).getIndexedRange(INT32_MAX, 2, true),
            std::nullopt);
  EXPECT_EQ(ConstantRange(7, 0).getIndexedRange(INT32_MIN, 2, false),
            std::nullopt);
  EXPECT_EQ(ConstantRange(7, 0).getIndexedRange(0, 0, true), std::nullopt);
}

} // namespace

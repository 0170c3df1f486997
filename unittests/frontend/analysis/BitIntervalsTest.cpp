//===- BitIntervalsTest.cpp - Sets of bit positions -----------------------===//

#include "BitIntervals.h"

#include <gtest/gtest.h>

#include <string>

using namespace slang::analysis;

namespace {

// Exercises a set of closed bit ranges by rendering it as text: spans are added one by one, the
// resulting intervals are printed in the order the set yields them, and the text is compared. The
// expected strings therefore pin down ordering, merging and inclusive bounds at once.
std::string print(const BitIntervals &set) {
  std::string text;
  for (auto [lo, hi] : set.intervals())
    text += "[" + std::to_string(lo) + "," + std::to_string(hi) + "]";
  return text;
}

// Adds the spans in the order listed, so a case can supply them unsorted, overlapping or with
// swapped ends such as {7, 3}.
BitIntervals make(std::initializer_list<std::pair<uint64_t, uint64_t>> spans) {
  BitIntervals set;
  for (auto [lo, hi] : spans)
    set.add(lo, hi);
  return set;
}

TEST(BitIntervals, AddMergesTouchingAndOverlappingSpans) {
  struct Case {
    std::initializer_list<std::pair<uint64_t, uint64_t>> spans;
    const char *expected;
  };
  // Bounds are inclusive: [0,3] and [4,7] touch and merge, while [0,2] and [4,6] stay apart
  // because bit 3 is absent. The UINT64_MAX row guards against adding one to an upper bound and
  // wrapping to 0.
  const Case cases[] = {
      {{{4, 7}, {0, 3}}, "[0,7]"},
      {{{0, 2}, {4, 6}}, "[0,2][4,6]"},
      {{{8, 9}, {0, 1}, {4, 5}}, "[0,1][4,5][8,9]"},
      {{{0, 1}, {4, 5}, {1, 4}}, "[0,5]"},
      {{{7, 3}}, "[3,7]"},
      {{{0, UINT64_MAX}, {5, 6}}, "[0,18446744073709551615]"},
      {{{10, 12}, {2, 3}, {0, 20}}, "[0,20]"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(print(make(c.spans)), c.expected);
}

TEST(BitIntervals, IntersectAndSubtract) {
  struct Case {
    BitIntervals a, b;
    const char *intersection;
    const char *difference;
  };
  const Case cases[] = {
      {make({{0, 7}}), make({{2, 3}}), "[2,3]", "[0,1][4,7]"},
      {make({{0, 7}}), make({{0, 7}}), "[0,7]", ""},
      {make({{0, 3}}), make({{4, 7}}), "", "[0,3]"},
      {make({{0, 3}, {8, 11}}), make({{2, 9}}), "[2,3][8,9]", "[0,1][10,11]"},
      {make({{0, 7}}), make({{0, 0}, {7, 7}}), "[0,0][7,7]", "[1,6]"},
      {make({{5, 5}}), BitIntervals(), "", "[5,5]"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(print(c.a.intersect(c.b)), c.intersection) << print(c.a);
    EXPECT_EQ(print(c.a.subtract(c.b)), c.difference) << print(c.a);
    // An empty expected intersection begins with the terminator, so this column also supplies the
    // expected result of `overlaps`.
    EXPECT_EQ(c.a.overlaps(c.b), *c.intersection != '\0');
  }
}

} // namespace

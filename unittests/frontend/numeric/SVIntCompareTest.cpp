/*
 * Checks the ways of comparing four-state integers: equality and relational operators that may
 * answer x, the case and wildcard matches, and the exact equality, hash and ordering that
 * containers rely on. The tables write four-state answers as characters and two-state ones as
 * bool. Operands of different widths are first extended to a common width, except by the exact
 * comparison, which treats width and signedness as part of the value.
 */
#include "SVIntTesting.h"

#include <map>
#include <unordered_set>

using namespace slang;
using namespace numeric_testing;

namespace {

struct CompareCase {
  const char *lhs;
  const char *rhs;
  // The answers 0, 1 or x; > and >= need no columns, since they are checked by swapping the
  // operands.
  char equal, less, lessEqual;
};

TEST(SVIntCompareTest, EqualityAndRelational) {
  // A signed and an unsigned side compare as unsigned: -8'sd100 is then 156 and not less than 100.
  // Equality can be settled by one known differing bit, but an unknown bit leaves the relational
  // results at x, even for 1x00 against 0x00, where the top bits already differ.
  const CompareCase cases[] = {
      {"8'd5", "8'd5", '1', '0', '1'},
      {"8'd5", "4'd5", '1', '0', '1'},
      {"8'd200", "8'd100", '0', '0', '0'},
      // Signed only when both sides are signed.
      {"4'sb1111", "8'sb11111111", '1', '0', '1'},
      {"4'sb1111", "8'd255", '0', '1', '1'},
      {"4'sb1111", "8'd15", '1', '0', '1'},
      {"-8'sd100", "8'sd100", '0', '1', '1'},
      {"-8'sd100", "8'd100", '0', '0', '0'},
      {"-64'sd1", "64'sd0", '0', '1', '1'},
      {"-100'sd1", "100'sd0", '0', '1', '1'},
      {"100'h1_0000_0000_0000_0000_0000_0000", "100'd1", '0', '0', '0'},
      // A known mismatch settles equality; otherwise unknowns give X.
      {"4'b1x00", "4'b0x00", '0', 'x', 'x'},
      {"4'b1x00", "4'b1100", 'x', 'x', 'x'},
      {"4'bz000", "4'bz000", 'x', 'x', 'x'},
      {"70'bx1", "70'd0", '0', 'x', 'x'},
  };
  for (const CompareCase &c : cases) {
    SVInt lhs = lit(c.lhs), rhs = lit(c.rhs);
    EXPECT_EQ(bitChar(lhs == rhs), c.equal) << c.lhs << " == " << c.rhs;
    // != must be the exact inverse of ==, and an x stays x under inversion.
    EXPECT_EQ(bitChar(lhs != rhs), bitChar(!(lhs == rhs)))
        << c.lhs << " != " << c.rhs;
    EXPECT_EQ(bitChar(lhs < rhs), c.less) << c.lhs << " < " << c.rhs;
    EXPECT_EQ(bitChar(lhs <= rhs), c.lessEqual) << c.lhs << " <= " << c.rhs;
    // Swapping both the operands and the operator asks the same question, so the same column
    // applies.
    EXPECT_EQ(bitChar(rhs > lhs), c.less) << c.rhs << " > " << c.lhs;
    EXPECT_EQ(bitChar(rhs >= lhs), c.lessEqual) << c.rhs << " >= " << c.lhs;
  }
}

// caseEqual, casex and casez give a plain yes or no; only the wildcard comparison can answer x.
struct MatchCase {
  const char *lhs;
  const char *rhs;
  bool caseEqual;
  char wildcard;
  bool casex, casez;
};

TEST(SVIntCompareTest, CaseWildcardAndDontCareMatching) {
  // Wildcard equality ignores positions where the right side is x or z, but not those on the left:
  // x010 against 1x1z stays x at the top bit. casex ignores x and z on both sides, and casez only
  // z. So 1z00 matches 1100 under casez, while 1x00 does not.
  const MatchCase cases[] = {
      {"4'b1x0z", "4'b1x0z", true, '1', true, true},
      {"4'b1x0z", "4'b1x0x", false, '1', true, true},
      {"4'b1010", "4'b1x1z", false, '1', true, false},
      {"4'b1011", "4'b1x1z", false, '1', true, false},
      {"4'b0010", "4'b1x1z", false, '0', false, false},
      {"4'b1x10", "4'b1x1z", false, '1', true, true},
      {"4'bx010", "4'b1x1z", false, 'x', true, false},
      {"4'bx000", "4'b1x1z", false, '0', false, false},
      {"4'b1z00", "4'b1100", false, 'x', true, true},
      {"4'b1x00", "4'b1100", false, 'x', true, false},
      {"4'b1x00", "4'b1011", false, '0', false, false},
      // Zero extension of an unsigned X keeps the upper bits 0, sign
      // extension of a signed one spreads it.
      {"4'bx", "8'bx", false, '1', true, false},
      {"4'sbx000", "8'sbxxxxx000", true, '1', true, true},
      {"8'd3", "4'd3", true, '1', true, true},
  };
  for (const MatchCase &c : cases) {
    SVInt lhs = lit(c.lhs), rhs = lit(c.rhs);
    EXPECT_EQ(lhs.caseEquals(rhs), c.caseEqual) << c.lhs << " === " << c.rhs;
    EXPECT_EQ(bitChar(lhs.wildcardEqual(rhs)), c.wildcard)
        << c.lhs << " ==? " << c.rhs;
    EXPECT_EQ(lhs.caseXEquals(rhs), c.casex) << c.lhs << " casex " << c.rhs;
    EXPECT_EQ(lhs.caseZEquals(rhs), c.casez) << c.lhs << " casez " << c.rhs;
  }
}

TEST(SVIntCompareTest, ExactEqualityAndHashing) {
  EXPECT_TRUE(exactlyEqual(lit("8'd5"), lit("8'd5")));
  EXPECT_FALSE(exactlyEqual(lit("8'd5"), lit("8'sd5")));
  EXPECT_FALSE(exactlyEqual(lit("8'd5"), lit("9'd5")));
  EXPECT_FALSE(exactlyEqual(lit("8'bx"), lit("8'bz")));
  EXPECT_EQ(lit("100'bx1").hash(), lit("100'bx1").hash());
  // A computed value and a parsed one must hash alike when they are exactly equal.
  EXPECT_EQ(lit("8'd5").hash(), (lit("8'd2") + lit("8'd3")).hash());

  std::unordered_set<SVInt> set;
  set.insert(lit("8'd5"));
  set.insert(lit("8'sd5"));
  set.insert(lit("8'd5"));
  // The repeated 8'd5 collapses, while 8'sd5 stays a separate key.
  EXPECT_EQ(set.size(), 2u);
}

TEST(SVIntCompareTest, OrderingForContainers) {
  // The < operator can answer x, which a map cannot use as a strict order, so the keys are sorted
  // by a two-state function instead.
  auto less = [](const SVInt &a, const SVInt &b) {
    return SVInt::lessForOrdering(a, b);
  };
  std::map<SVInt, int, decltype(less)> keys(less);
  // Inserted out of order and with negative keys; raw bit patterns would put -100 and -1 after 7.
  for (const char *text : {"8'sd7", "-8'sd1", "8'sd2", "-8'sd100"})
    keys[lit(text)] = 0;
  std::vector<std::string> order;
  for (const auto &entry : keys)
    order.push_back(entry.first.toString(LiteralBase::Decimal));
  EXPECT_EQ(order, (std::vector<std::string>{"-100", "-1", "2", "7"}));

  // Values that differ only in unknown bits or signedness stay distinct.
  EXPECT_TRUE(less(lit("4'b0000"), lit("4'b000x")) !=
              less(lit("4'b000x"), lit("4'b0000")));
  // Exactly one direction must hold. If neither did, a map would take the two values for one key
  // and lose an entry.
  EXPECT_TRUE(less(lit("4'd1"), lit("4'sd1")) !=
              less(lit("4'sd1"), lit("4'd1")));
}

} // namespace

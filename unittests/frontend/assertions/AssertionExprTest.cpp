//===- AssertionExprTest.cpp - Sequence and property operators ------------===//

#include "AssertionTestSupport.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

// Binds concurrent assertions and checks the outcome as text. One table holds properties that must
// bind without diagnostics, together with the tree they print as; the other holds module items and
// the diagnostic codes they must produce. Both go through this wrapper, whose ports give the rows
// one-bit signals, the four-bit `d`, the string `s` and the real `r` as operands of different
// types.
std::string moduleWith(std::string_view items) {
  return "module top(input logic clk, rst, a, b, c, input logic [3:0] d,\n"
         "           input string s, input real r);\n" +
         std::string(items) + "\nendmodule\n";
}

struct KindCase {
  const char *name;
  // Only the text between the parentheses of `assert property (...)`, without a semicolon. A clock
  // or `disable iff` may be part of it.
  const char *property;
  // Output of `printAssertion`, compared character for character, so a change to the printer's
  // spacing or names affects the whole table.
  const char *tree;
};

class BoundKinds : public ::testing::TestWithParam<KindCase> {};

// Checks the codes first without stopping, so a row that fails to bind cleanly shows its
// diagnostics next to the difference in the tree.
TEST_P(BoundKinds, TreeOfFirstAssertion) {
  const KindCase &c = GetParam();
  Design design = elaborate(
      moduleWith("assert property (" + std::string(c.property) + ");"));
  EXPECT_EQ(design.codes(), "");
  auto assertions = design.assertions();
  // The wrapper adds exactly one assertion; the size check also protects the index below.
  ASSERT_EQ(assertions.size(), 1u);
  EXPECT_EQ(printAssertion(assertions[0]->propertySpec), c.tree);
}

// The trees make defaults and precedence visible. A first element without a delay prints as ##0,
// whereas a written leading ##2 is kept; `##[*]` becomes ##[0:$] and `##[+]` becomes ##[1:$].
// `intersect` binds tighter than `and`, and `and` tighter than `or`. `always a and b` gives
// Always(And(a, b)) because `always` extends over everything to its right, and in `UntilForms` the
// first `until` likewise takes the entire `and` chain as its right operand. Parentheses alone
// leave no node, but repeating a parenthesized sequence adds a Match around it.
const KindCase kindCases[] = {
    {"Simple", "a", "a"},
    {"ClockedImplication", "@(posedge clk) a |-> b",
     "@(PosEdge clk) OverlappedImplication(a, b)"},
    {"DisableIffUnderClock", "@(negedge clk) disable iff (rst) a |=> b",
     "@(NegEdge clk) DisableIff(rst, NonOverlappedImplication(a, b))"},
    {"ClockWithoutEdge", "@(clk) a", "@(clk) a"},
    {"DelayChain", "a ##1 b ##[2:4] c ##[1:$] a",
     "Concat(##0 a, ##1 b, ##[2:4] c, ##[1:$] a)"},
    {"LeadingDelay", "##2 a", "Concat(##2 a)"},
    {"StarAndPlusDelays", "a ##[*] b ##[+] c",
     "Concat(##0 a, ##[0:$] b, ##[1:$] c)"},
    {"Repetitions",
     "a[*2] ##1 b[*1:3] ##1 c[=2:$] ##1 a[->1] ##1 b[*] ##1 c[+]",
     "Concat(##0 a[*2], ##1 b[*[1:3]], ##1 c[=[2:$]], ##1 a[->1], "
     "##1 b[*[0:$]], ##1 c[*[1:$]])"},
    {"ParenthesizedRepetition", "(a ##1 b)[*3]",
     "Match(Concat(##0 a, ##1 b))[*3]"},
    {"ParenthesesAlone", "(a ##1 b)", "Concat(##0 a, ##1 b)"},
    {"SequenceOperators", "(a ##1 b) and c or a intersect b",
     "Or(And(Concat(##0 a, ##1 b), c), Intersect(a, b))"},
    {"ThroughoutWithin", "a throughout (b ##1 c) within (c ##2 a)",
     "Within(Throughout(a, Concat(##0 b, ##1 c)), Concat(##0 c, ##2 a))"},
    {"FirstMatch", "first_match(a ##[1:2] b) |-> c",
     "OverlappedImplication(FirstMatch(Concat(##0 a, ##[1:2] b)), c)"},
    {"UnaryProperties", "not (always [1:2] a) and s_eventually b",
     "And(Not(Always[1:2](a)), SEventually(b))"},
    {"NextTimes", "nexttime [3] a and s_nexttime b",
     "And(NextTime3(a), SNextTime(b))"},
    {"AlwaysAndEventually",
     "(always a) and (eventually [1:4] b) and s_always [2:3] c",
     "And(And(Always(a), Eventually[1:4](b)), SAlways[2:3](c))"},
    {"AlwaysTakesTheRest", "always a and b", "Always(And(a, b))"},
    {"UntilForms",
     "a until b and (a s_until b) and (a until_with b) and "
     "(a s_until_with b)",
     "Until(a, And(And(And(b, SUntil(a, b)), UntilWith(a, b)), "
     "SUntilWith(a, b)))"},
    {"ImpliesIff", "(a implies b) iff c", "Iff(Implies(a, b), c)"},
    {"FollowedBy", "(a #-# b) and (a #=# c)",
     "And(OverlappedFollowedBy(a, b), NonOverlappedFollowedBy(a, c))"},
    {"StrongWeak", "strong(a ##1 b) and weak(c)",
     "And(Strong(Concat(##0 a, ##1 b)), Weak(c))"},
    {"Aborts",
     "accept_on (a) reject_on (b) sync_accept_on (c) sync_reject_on (rst) d[0]",
     "AcceptOn(a, RejectOn(b, SyncAcceptOn(c, SyncRejectOn(rst, "
     "ElementSelect))))"},
    {"Conditional", "if (a) b |-> c else c",
     "If(a, OverlappedImplication(b, "
     "c), c)"},
    {"ConditionalWithoutElse", "if (a) b", "If(a, b)"},
    {"Case", "case (d) 1, 2: a; 3: b; default: c; endcase",
     "Case(d; 1,2 -> a; 3 -> b; default -> c)"},
    {"InnerClock", "@(posedge clk) a |-> @(negedge clk) b",
     "@(PosEdge clk) OverlappedImplication(a, @(NegEdge clk) b)"},
    {"SampledValueCalls", "@(posedge clk) $rose(a) |=> $stable(d) ##1 $past(b)",
     "@(PosEdge clk) NonOverlappedImplication($rose(a), "
     "Concat(##0 $stable(d), ##1 $past(b)))"},
    {"SampledValueWithOwnClock", "$rose(a, @(negedge clk)) |-> b",
     "OverlappedImplication($rose(a, ClockingEvent), b)"},
    {"MultiBitOperandStaysWhole", "d ##1 a", "Concat(##0 d, ##1 a)"},
    {"MatchItems", "(a, $display(\"x\")) ##1 b",
     "Concat(##0 Match(a){1 items}, ##1 b)"},
};

INSTANTIATE_TEST_SUITE_P(Assertions, BoundKinds, ::testing::ValuesIn(kindCases),
                         [](const auto &info) { return info.param.name; });

struct ErrorCase {
  const char *name;
  // Complete module items, unlike the bare property text of the other table, so a row can declare
  // its own property or use `cover` and `expect`.
  const char *items;
  const char *codes;
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

// Compares the full list of codes, so a follow-up diagnostic caused by the same mistake would fail
// the row.
TEST_P(Errors, ReportsCodes) {
  const ErrorCase &c = GetParam();
  Design design = elaborate(moduleWith(c.items));
  EXPECT_EQ(design.codes(), c.codes);
}

// The real `r` is tried in each place that needs a condition: as the property itself, in `if`, in
// `disable iff` and in `accept_on`. The rows with a property `p` use its name where a sequence is
// required; a name alone does not tell the two apart, so the error has to come from binding rather
// than from parsing. In `ReversedRange`, ##[3:1] has a lower bound above its upper one, which is a
// different code from a negative bound such as ##(-1).
const ErrorCase errorCases[] = {
    {"StringOperand", "assert property (@(posedge clk) s ##1 a);",
     "AssertionExprNotBoolean"},
    {"RealOperand", "assert property (r);", "AssertionExprNotBoolean"},
    {"RealCondition", "assert property (@(posedge clk) if (r) a);",
     "AssertionExprNotBoolean"},
    {"RealDisableCondition", "assert property (disable iff (r) a);",
     "AssertionExprNotBoolean"},
    {"RealAbortCondition", "assert property (accept_on (r) a);",
     "AssertionExprNotBoolean"},
    {"ReversedRange", "assert property (a ##[3:1] b);",
     "AssertionRangeReversed"},
    {"NegativeDelay", "assert property (a ##(-1) b);",
     "AssertionRangeNegative"},
    {"NegativeRepetition", "assert property (a[*(-2)]);",
     "AssertionRangeNegative"},
    {"NonConstantDelay", "assert property (a ##d b);", "ExpressionNotConstant"},
    {"UnknownName", "assert property (@(posedge clk) no_such_seq(a));",
     "UndeclaredIdentifier"},
    {"PropertyInConcatenation",
     "property p; a |-> b; endproperty\n"
     "assert property (p ##1 a);",
     "AssertionPropertyInSequence"},
    {"PropertyRepeated",
     "property p; a |-> b; endproperty\n"
     "assert property (p[*2]);",
     "AssertionPropertyInSequence"},
    {"PropertyAsImplicationAntecedent",
     "property p; a |-> b; endproperty\n"
     "assert property (p |-> a);",
     "AssertionPropertyInSequence"},
    {"PropertyInFirstMatch",
     "property p; not a; endproperty\n"
     "assert property (first_match(p));",
     "AssertionPropertyInSequence"},
    {"ClockingArgumentOfOtherFunction",
     "assert property (@(posedge clk) $countones(@(posedge clk)) == 1);",
     "BadSystemArgument"},
    {"CoverSequenceOfProperty",
     "cover sequence (@(posedge clk) disable iff (rst) a |-> b);",
     "AssertionPropertyInSequence"},
    {"CoverWithElse", "cover property (a) else $error(\"no\");",
     "AssertionActionNotAllowed"},
    {"ExpectInAlwaysComb", "always_comb expect (a);", "TimingInProcedure"},
    {"DuplicateCaseDefault",
     "assert property (case (d) default: a; default: b; endcase);",
     "MultipleDefaultCases"},
};

// Shares the instantiation prefix with the other table; the differing fixture names keep the two
// sets of tests apart.
INSTANTIATE_TEST_SUITE_P(Assertions, Errors, ::testing::ValuesIn(errorCases),
                         [](const auto &info) { return info.param.name; });

} // namespace

//===- ArrayExpressionTest.cpp - Unpacked concatenations, queues, new[] ---===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include "DesignFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace slang;
using namespace slang::ast;

using orvix::test::Design;

namespace {

/// Elaborates `members` in a module that declares the values they use.
Design elaborate(const std::string &members) {
  // The fixed declarations give the cases a queue, a dynamic array, a three-element array, an
  // `int` and a four-bit vector. Members added by a test must not reuse these names.
  return orvix::test::elaborate(
      "module top; int q[$]; int d[]; int f3[3]; int i; logic [3:0] n; " +
      members + " endmodule");
}

// Used as the message of failed checks, so that an unexpected diagnostic shows up by its code.
std::string describe(const Diagnostics &diagnostics) {
  std::string text;
  for (const Diagnostic &diagnostic : diagnostics)
    text += std::string(toString(diagnostic.code)) + " ";
  return text;
}

TEST(ArrayExpressionTest, UnpackedConcatenationTakesItsTargetType) {
  struct Case {
    const char *decl, *expr;
    // The printed type of each operand: elements are converted to the
    // element type, arrays of that element type stay whole.
    std::vector<const char *> operands;
  };
  // For `{1, n, q}` into a queue of `int`, the four-bit `n` is converted to `int`, while `q`
  // already holds `int` elements and keeps its queue type. `{f3, i}` fills four elements, three
  // from `f3` and one from `i`.
  const Case cases[] = {
      {"int x[$]", "{}", {}},
      {"int x[$]", "{1, n, q}", {"int", "int", "int$[$]"}},
      {"int x[]", "{q, f3, 8'd5}", {"int$[$]", "int$[0:2]", "int"}},
      {"byte x[2]", "{1, 2}", {"byte", "byte"}},
      {"int x[4]", "{f3, i}", {"int$[0:2]", "int"}},
      {"string x[$]", "{\"a\", \"bc\"}", {"string", "string"}},
      // An element that is itself an array is one item.
      {"int x[2][3]", "{f3, f3}", {"int$[0:2]", "int$[0:2]"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.decl) + " = " + c.expr);
    Design d = elaborate(std::string(c.decl) + " = " + c.expr + ";");
    EXPECT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
    const Expression &init = d.initializer("x");
    // The kind has to be settled before the cast to ConcatenationExpression below.
    ASSERT_EQ(init.kind, ExpressionKind::Concatenation);
    // Compares addresses: the concatenation carries the variable's own type object, not merely an
    // equal type.
    EXPECT_EQ(init.type, &d.top().find<VariableSymbol>("x")->getType());
    auto operands = init.as<ConcatenationExpression>().operands();
    // Stops on a mismatch, because the loop indexes both lists with the same counter.
    ASSERT_EQ(operands.size(), c.operands.size());
    for (size_t i = 0; i < operands.size(); ++i)
      EXPECT_EQ(operands[i]->type->toString(), c.operands[i]) << i;
  }
}

TEST(ArrayExpressionTest, UnpackedConcatenationsFold) {
  struct Case {
    const char *decl, *value;
  };
  // Each entry follows the word `localparam`, so a helper constant may come first as long as the
  // one under test is called `P`. In `{A, 7, 8}` the two elements of `A` and the two literals give
  // four. `4'hF` prints as 15 because the element type is unsigned.
  const Case cases[] = {
      {"int P[3] = {1, 2, 3}", "'{1, 2, 3}"},
      {"int A[2] = {1, 2}; localparam int P[4] = {A, 7, 8}", "'{1, 2, 7, 8}"},
      {"bit [3:0] P[2] = {4'hF, 1}", "'{15, 1}"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.decl);
    Design d = elaborate(std::string("localparam ") + c.decl + ";");
    EXPECT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
    const auto *param = d.top().find<ParameterSymbol>("P");
    // Guards the dereference below if a case does not declare `P`.
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->getValue().toString(
                  SVInt::DefaultStringAbbreviationThresholdBits, false, true),
              c.value);
  }
}

TEST(ArrayExpressionTest, StringConcatenations) {
  struct Case {
    const char *decl, *value;
  };
  const Case cases[] = {
      // Literals alone join as strings when the target is one.
      {"string P = {\"ab\", \"cd\"}", "abcd"},
      {"string A = \"ab\"; localparam string P = {A, \"-\", A}", "ab-ab"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.decl);
    Design d = elaborate(std::string("localparam ") + c.decl + ";");
    EXPECT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
    const auto *param = d.top().find<ParameterSymbol>("P");
    ASSERT_NE(param, nullptr);
    // str() needs a string value. A concatenation folded to an integer would stop here.
    ASSERT_TRUE(param->getValue().isString());
    EXPECT_EQ(param->getValue().str(), c.value);
  }

  // Only `u` is wrong, because a real cannot join a string. `t` stands in the same design and must
  // still bind normally.
  Design d = elaborate("string s; string t = {s, \",\"}; "
                       "string u = {s, 1.5};");
  ASSERT_EQ(d.diagnostics.size(), 1u) << describe(d.diagnostics);
  EXPECT_EQ(d.diagnostics[0].code, diag::BadConcatenationOperand);
  auto &joined = d.initializer("t").as<ConcatenationExpression>();
  EXPECT_TRUE(joined.type->isString());
  ASSERT_EQ(joined.operands().size(), 2u);
  // The literal `","` has been given the string type, as its neighbour is a string.
  EXPECT_TRUE(joined.operands()[1]->type->isString());
}

TEST(ArrayExpressionTest, QueueSelectsAndTheirEnd) {
  struct Case {
    const char *expr, *type;
    RangeSelectionKind kind;
  };
  const Case cases[] = {
      {"q[1:$]", "int$[$]", RangeSelectionKind::Simple},
      {"q[$-1:$]", "int$[$]", RangeSelectionKind::Simple},
      // Indexed part-selects become the equivalent simple ones.
      {"q[i+:2]", "int$[$]", RangeSelectionKind::Simple},
      {"q[i-:3]", "int$[$]", RangeSelectionKind::Simple},
  };
  // The select initializes another queue, `r`, so that its queue type fits the target.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expr);
    Design d = elaborate(std::string("int r[$] = ") + c.expr + ";");
    EXPECT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
    const Expression *init = &d.initializer("r");
    // The initializer may be wrapped in implicit conversions, so these are peeled off until the
    // select itself is reached.
    while (auto *conversion = init->as_if<ConversionExpression>())
      init = &conversion->operand();
    auto &select = init->as<RangeSelectExpression>();
    EXPECT_EQ(select.type->toString(), c.type);
    EXPECT_EQ(select.selectionKind, c.kind);
  }

  Design d = elaborate("int last = q[$]; int prior = q[$ - 1]; "
                       "int r1[$] = q[i+:2];");
  ASSERT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
  auto &last = d.initializer("last").as<ElementSelectExpression>();
  EXPECT_EQ(last.selector().kind, ExpressionKind::UnboundedLiteral);
  // `$` in a queue index is the queue's last position, an `int`.
  EXPECT_EQ(last.selector().type->toString(), "int");
  auto &prior = d.initializer("prior").as<ElementSelectExpression>();
  // `$ - 1` stays an ordinary subtraction. Only the bare `$` is an unbounded literal.
  EXPECT_EQ(prior.selector().kind, ExpressionKind::BinaryOp);
  // q[i+:2] runs from i to i + 1.
  auto &up = d.initializer("r1").as<RangeSelectExpression>();
  // The lower bound is `i` as written, and the upper bound is a new addition built from the base
  // and the width.
  EXPECT_EQ(up.left().kind, ExpressionKind::NamedValue);
  auto &upper = up.right().as<BinaryExpression>();
  EXPECT_EQ(upper.op, BinaryOperator::Add);
}

TEST(ArrayExpressionTest, NewArrays) {
  Design d = elaborate("int a[] = new[4]; int b[] = new[n](a); "
                       "localparam int S = 3;");
  ASSERT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
  auto &plain = d.initializer("a").as<NewArrayExpression>();
  EXPECT_EQ(plain.type->toString(), "int$[]");
  // The initializer expression is null when `new[4]` has no parenthesized source array, so callers
  // must test it before use.
  EXPECT_EQ(plain.initExpr(), nullptr);
  EXPECT_EQ(plain.sizeExpr().type->toString(), "int");
  auto &copied = d.initializer("b").as<NewArrayExpression>();
  ASSERT_NE(copied.initExpr(), nullptr);
  EXPECT_EQ(copied.initExpr()->kind, ExpressionKind::NamedValue);
  // The size keeps its own type: `n` remains `logic[3:0]` and is not widened to `int`.
  EXPECT_EQ(copied.sizeExpr().type->toString(), "logic[3:0]");
}

TEST(ArrayExpressionTest, MisusesAreReported) {
  struct Case {
    const char *members;
    DiagCode code;
  };
  // The size cases count elements, not operands: `{f3, f3}` supplies six for a target of four. An
  // associative array is refused as a target just like a plain `int`. In `q[1+:i]` the width is a
  // variable.
  const Case cases[] = {
      {"localparam P = {};", diag::EmptyConcatenationNeedsArray},
      {"int x = {};", diag::UnpackedConcatenationTarget},
      {"int aa[int] = {1};", diag::UnpackedConcatenationTarget},
      {"int x[2] = {};", diag::UnpackedConcatenationSize},
      {"int x[2] = {1, 2, 3};", diag::UnpackedConcatenationSize},
      {"int x[4] = {f3, f3};", diag::UnpackedConcatenationSize},
      {"string s[$] = {1.5};", diag::BadUnpackedConcatenationItem},
      {"localparam P = new[2];", diag::NewArrayOutsideAssignment},
      {"int x[$] = new[2];", diag::NewArrayTarget},
      {"int x[] = new[1.5];", diag::NewArraySizeNotIntegral},
      {"int x[$] = q[1+:i];", diag::QueueRangeSelectWidth},
      {"int x = $;", diag::BadAssignment},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.members);
    Design d = elaborate(c.members);
    // An empty list would make the index below invalid, so the case stops here.
    ASSERT_FALSE(d.diagnostics.empty());
    // Only the first diagnostic is compared; a case may produce more after it.
    EXPECT_EQ(d.diagnostics[0].code, c.code) << describe(d.diagnostics);
    EXPECT_TRUE(d.diagnostics[0].location.valid());
  }
}

} // namespace

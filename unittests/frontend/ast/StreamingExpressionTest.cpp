//===- StreamingExpressionTest.cpp - Streams as values and targets --------===//

#include "slang/ast/ASTVisitor.h"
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

/// The assignment of the first continuous assign of the module.
const AssignmentExpression &firstAssign(Design &design) {
  // Walks only the direct members, in declaration order, so an assign inside a generate block is
  // not found.
  for (const Symbol &member : design.top().members())
    if (auto *assign = member.as_if<ContinuousAssignSymbol>())
      return assign->getAssignment()->as<AssignmentExpression>();
  ADD_FAILURE() << "no continuous assignment";
  // ADD_FAILURE only records the failure. The function returns a reference and has nothing to
  // refer to here, so the process ends.
  std::abort();
}

/// Elaborates `members` in a module that declares the values they use.
Design elaborate(const std::string &members) {
  // The widths drive the expected values below: `a` and `b` have 8 bits each, `c` 24, `w` 32, and
  // `arr` four bytes, so 32 in total. Since `members` lands in the same module, it must not
  // declare these names again.
  return orvix::test::elaborate(
      "module top; logic [7:0] a, b; logic [23:0] c; logic [31:0] w; "
      "byte unsigned arr[4]; int q[$]; int n; " +
      members + " endmodule");
}

// Integers print in hex with their size and sign, so a comparison of text also checks the width:
// 32'sh34120000 differs from 32'h34120000. Other values, such as unpacked arrays, print in their
// own form, as in '{4, 3, 2, 1}.
std::string valueText(const ConstantValue &value) {
  if (value.isInteger())
    return value.integer().toString(LiteralBase::Hex, true);
  return value.toString(SVInt::DefaultStringAbbreviationThresholdBits, false,
                        true);
}

// Joins the diagnostic codes for failure messages; the text is empty when there are none.
std::string describe(const Diagnostics &diagnostics) {
  std::string text;
  for (const Diagnostic &diagnostic : diagnostics)
    text += std::string(toString(diagnostic.code)) + " ";
  return text;
}

/// The first streaming concatenation of the design's statements.
const Expression *findStream(const InstanceBodySymbol &body) {
  // The handler does not go on into the operands, so a stream nested in the found one is not
  // visited. The null check keeps the first of several streams side by side.
  struct Finder
      : ASTVisitor<Finder, VisitFlags::Statements | VisitFlags::Expressions> {
    const Expression *found = nullptr;
    void handle(const StreamingConcatenationExpression &expr) {
      if (!found)
        found = &expr;
    }
  } finder;
  body.visit(finder);
  // Stays null when the body holds no stream, so callers must check before they dereference it.
  return finder.found;
}

TEST(StreamingExpressionTest, ConstantStreams) {
  struct Case {
    const char *type, *expr, *value;
  };
  // Worked through: 20'hABCDE cut by 8 from the right gives DE, BC and the short A, hence DEBCA.
  // 6'b110101 cut by 4 gives 0101 and then 11, which is 010111 or 17 in hex. In the nested case
  // the inner stream turns 1101 into 1011, and the outer one swaps its pairs to 1110, or e.
  const Case cases[] = {
      // Right to left: slices cut from the least significant end, the
      // lowest slice first; a short last slice keeps its bit order.
      {"logic [19:0]", "{<<8{20'hABCDE}}", "20'hdebca"},
      {"logic [5:0]", "{<<4{6'b110101}}", "6'h17"},
      {"logic [3:0]", "{<<{4'b0011}}", "4'hc"},
      {"logic [3:0]", "{<<2{{<<{4'b1101}}}}", "4'he"},
      {"logic [15:0]", "{<<byte{16'h1234}}", "16'h3412"},
      {"logic [7:0]", "{<<16{8'hA5}}", "8'ha5"},
      // Left to right keeps the order, whatever slice size is written.
      {"logic [5:0]", "{>>4{6'b110101}}", "6'h35"},
      {"logic [15:0]", "{>>{8'h12, 8'h34}}", "16'h1234"},
      // A narrower stream is left-aligned in its target.
      {"logic [31:0]", "{>>{8'h12, 8'h34}}", "32'h12340000"},
      {"int", "{<<8{16'h1234}}", "32'sh34120000"},
      // Unpacked targets take the stream element by element.
      {"byte unsigned PA[4]", "{<<8{32'h01020304}}", "'{4, 3, 2, 1}"},
      {"bit [3:0] PA[2]", "{>>{8'hA5}}", "'{10, 5}"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expr);
    std::string decl = c.type;
    // An unpacked dimension follows the name, so those cases already carry the name `PA` inside
    // their type. The others get the name `P` appended.
    if (decl.find(" PA[") == std::string::npos)
      decl += " P";
    Design d = elaborate("localparam " + decl + " = " + c.expr + ";");
    EXPECT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
    // The lookup repeats the test for ` PA[` because the name depends on which form the case used.
    const auto *param = d.top().find<ParameterSymbol>(
        decl.find(" PA[") == std::string::npos ? "P" : "PA");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(valueText(param->getValue()), c.value);
  }
}

TEST(StreamingExpressionTest, UnpackedOperandsAndWithRanges) {
  struct Case {
    const char *expr, *value;
  };
  // `A` holds 4, 3, 2, 1 from index 0 up, because its initializer reverses the bytes of
  // 32'h01020304. So [1:2] and [1+:3] start with 3, while [3-:2] covers elements 2 and 3 and gives
  // 02 01. The printed text drops leading zeros: 0302 appears as 302.
  const Case cases[] = {
      // The first element is the most significant part of the stream.
      {"{>>{A}}", "32'h4030201"},
      {"{<<8{A}}", "32'h1020304"},
      {"{>>{A with [1:2]}}", "16'h302"},
      {"{>>{A with [1+:3]}}", "24'h30201"},
      {"{>>{A with [3-:2]}}", "16'h201"},
      {"{>>{A with [0], A with [3]}}", "16'h401"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expr);
    // `A` is declared before `P`, so that its constant value is known when the stream reads it.
    Design d = elaborate(
        std::string("localparam byte unsigned A[4] = {<<8{32'h01020304}};"
                    "localparam P = ") +
        c.expr + ";");
    EXPECT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
    const auto *param = d.top().find<ParameterSymbol>("P");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(valueText(param->getValue()), c.value);
  }
}

TEST(StreamingExpressionTest, SliceSizesAndOperandWidths) {
  struct Case {
    const char *expr;
    uint64_t sliceSize;
    const char *type;
    // The bits of each `with` select, -1 when not constant or absent.
    std::vector<int64_t> withWidths;
  };
  // Left to right streams report slice size 0, even when 8 is written; right to left ones default
  // to 1. The type's width is the sum of the operands: two elements of `arr` make 16 bits and `a`
  // adds 8, so 24. It is `logic` once a four-state operand takes part, and `bit` otherwise.
  const Case cases[] = {
      {"{>>{a, b}}", 0, "logic[15:0]", {-1, -1}},
      {"{>>8{a}}", 0, "logic[7:0]", {-1}},
      {"{<<{a}}", 1, "logic[7:0]", {-1}},
      {"{<<3{a, c}}", 3, "logic[31:0]", {-1, -1}},
      {"{<<shortint{a}}", 16, "logic[7:0]", {-1}},
      {"{<<{arr with [1]}}", 1, "bit[7:0]", {8}},
      {"{<<{arr with [1:3]}}", 1, "bit[23:0]", {24}},
      {"{<<{arr with [n+:2], a}}", 1, "logic[23:0]", {16, -1}},
      // Dynamic sizes leave the stream without a type of its own width.
      {"{<<{arr with [0:n]}}", 1, "void", {-1}},
      {"{<<{q with [0+:2]}}", 1, "bit[63:0]", {64}},
      {"{<<{q}}", 1, "void", {-1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expr);
    // An argument of $display sets no target type, so the stream keeps the type it works out for
    // itself.
    Design d = elaborate(std::string("initial $display(") + c.expr + ");");
    EXPECT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
    const Expression *stream = findStream(d.top());
    ASSERT_NE(stream, nullptr);
    auto &streaming = stream->as<StreamingConcatenationExpression>();
    EXPECT_EQ(streaming.getSliceSize(), c.sliceSize);
    EXPECT_EQ(streaming.type->toString(), c.type);
    // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ(streaming.streams().size(), c.withWidths.size());
    for (size_t i = 0; i < c.withWidths.size(); ++i) {
      const auto &operand = streaming.streams()[i];
      // Presence is checked apart from the number, so a missing width cannot pass as a width of 0.
      // For `q with [0+:2]` the width is constant, two ints or 64 bits, though the queue itself
      // has no fixed size.
      EXPECT_EQ(operand.constantWithWidth.has_value(), c.withWidths[i] >= 0);
      if (operand.constantWithWidth)
        EXPECT_EQ(int64_t(*operand.constantWithWidth), c.withWidths[i]);
    }
  }
}

TEST(StreamingExpressionTest, WalkVisitsEachOperandOnce) {
  // The `with` select holds its operand: the walk enters the select only.
  Design d = elaborate("initial w = {<<{arr with [n], a}};");
  ASSERT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
  struct Names
      : ASTVisitor<Names, VisitFlags::Statements | VisitFlags::Expressions> {
    std::vector<std::string> names;
    void handle(const NamedValueExpression &expr) {
      names.push_back(std::string(expr.symbol.name));
    }
  } walk;
  d.top().visit(walk);
  // `w` comes first as the left side of the assignment. A walk that entered both the operand and
  // its select would list `arr` twice.
  EXPECT_EQ(walk.names, (std::vector<std::string>{"w", "arr", "n", "a"}));
}

TEST(StreamingExpressionTest, TargetTakesTheLeftmostSourceBits) {
  struct Case {
    const char *assign;
    // The value as the target sees it: the type, and the bounds of the
    // select of the source's leftmost bits (none when used whole).
    const char *type;
    int32_t selectLeft, selectRight;
  };
  // The target {a, b} needs 16 bits. From the 24 bits of `c` it takes 23 down to 8, and from the
  // 32 bits of `w` it takes 31 down to 16. 16'hBEEF fits exactly, so no select is made. `arr`
  // counts as 32 bits, of which `a` takes the top 8.
  const Case cases[] = {
      {"assign {<<8{a, b}} = c;", "logic[15:0]", 23, 8},
      {"assign {>>{a, b}} = w;", "logic[15:0]", 31, 16},
      {"assign {>>{a, b}} = 16'hBEEF;", "logic[15:0]", -1, -1},
      {"assign {<<{a}} = arr;", "logic[7:0]", 31, 24},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.assign);
    Design d = elaborate(c.assign);
    EXPECT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);
    const AssignmentExpression &assign = firstAssign(d);
    EXPECT_EQ(assign.left().kind, ExpressionKind::Streaming);
    const Expression &value = assign.right();
    EXPECT_EQ(value.type->toString(), c.type);
    const Expression *inner = &value;
    // Conversions may wrap the select, so they are peeled off before its kind is tested.
    while (auto *conversion = inner->as_if<ConversionExpression>())
      inner = &conversion->operand();
    auto *select = inner->as_if<RangeSelectExpression>();
    if (c.selectLeft < 0) {
      EXPECT_EQ(select, nullptr);
      // A source used whole has no select, and the bounds below would read through null.
      continue;
    }
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->left().as<IntegerLiteral>().getValue().as<int32_t>(),
              c.selectLeft);
    EXPECT_EQ(select->right().as<IntegerLiteral>().getValue().as<int32_t>(),
              c.selectRight);
  }
}

TEST(StreamingExpressionTest, ValueConvertsToItsTarget) {
  // The three targets cover a wider fixed type, a dynamic array and an exact fit: `x` has 32 bits
  // for a stream of 16, and `y` has 16 for 16.
  Design d = elaborate("logic [31:0] x = {<<8{a, b}}; byte unsigned dyn[] = "
                       "{>>{w}}; logic [15:0] y = {<<{a, b}};");
  ASSERT_TRUE(d.diagnostics.empty()) << describe(d.diagnostics);

  // A narrower stream is padded on the right; the padded value has the
  // target's type, so it needs no conversion of its own.
  auto &padded = d.initializer("x").as<ConcatenationExpression>();
  EXPECT_EQ(padded.type->toString(), "logic[31:0]");
  ASSERT_EQ(padded.operands().size(), 2u);
  EXPECT_EQ(padded.operands()[0]->kind, ExpressionKind::Streaming);
  // The padding fills the gap between the stream and its target: 32 - 16 = 16 bits.
  EXPECT_EQ(padded.operands()[1]->type->toString(), "bit[15:0]");

  auto &dynamic = d.initializer("dyn").as<ConversionExpression>();
  EXPECT_EQ(dynamic.conversionKind, ConversionKind::StreamingConcat);
  EXPECT_EQ(dynamic.type->toString(), "byte unsigned$[]");
  EXPECT_EQ(dynamic.operand().kind, ExpressionKind::Streaming);

  // A stream of the target's own width needs no conversion.
  EXPECT_EQ(d.initializer("y").kind, ExpressionKind::Streaming);
}

TEST(StreamingExpressionTest, MisusesAreReported) {
  struct Case {
    const char *members;
    DiagCode code;
  };
  // The size cases are exact: {a, b, c} has 8 + 8 + 24 = 40 bits for an int of 32, and `c` has 24
  // for two bytes. As a target, {a, b} needs 16 bits but gets the 8 of `a`. The sum `a + b` may be
  // read but names no storage to assign to.
  const Case cases[] = {
      {"localparam P = {<<0{8'h1}};", diag::StreamingSliceSizeInvalid},
      {"localparam P = {<<-2{8'h1}};", diag::StreamingSliceSizeInvalid},
      {"localparam P = {<<real{8'h1}};", diag::StreamingSliceSizeInvalid},
      {"initial a = {<<{}};", diag::EmptyStreamingConcatenation},
      {"initial {>>{}} = a;", diag::EmptyStreamingConcatenation},
      {"localparam P = {>>{1.5}};", diag::BadStreamingOperand},
      {"int aa[int]; initial w = {>>{aa}};", diag::BadStreamingOperand},
      {"initial w = {>>{a with [0]}};", diag::StreamingWithNeedsArray},
      {"int x = {>>{a, b, c}};", diag::StreamingTargetTooSmall},
      {"byte unsigned u[2] = {>>{c}};", diag::StreamingTargetTooSmall},
      {"real r = {>>{a}};", diag::StreamingTargetNotBitstream},
      {"assign {>>{a, b}} = a;", diag::StreamingSourceTooSmall},
      {"initial {<<{a}} = 1.0;", diag::StreamingSourceNotBitstream},
      {"assign {>>{a + b}} = w;", diag::StreamingOperandNotAssignable},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.members);
    Design d = elaborate(c.members);
    // Must stop the test when the list is empty, because its first entry is read next.
    ASSERT_FALSE(d.diagnostics.empty());
    // Only the first diagnostic is compared, so further ones caused by the same mistake do not
    // fail the case.
    EXPECT_EQ(d.diagnostics[0].code, c.code) << describe(d.diagnostics);
    EXPECT_TRUE(d.diagnostics[0].location.valid());
  }
}

} // namespace

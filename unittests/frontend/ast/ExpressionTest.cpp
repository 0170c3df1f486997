//===- ExpressionTest.cpp - Operand sizing and constant folding -----------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

#include <gtest/gtest.h>

#include <string>

using namespace slang;
using namespace slang::ast;

namespace {

// Builds expression trees by hand, without parsing source text, and checks the types they receive,
// the constants they fold to and the diagnostics they raise. The fixture's helpers allocate every
// node in one compilation, which owns them for the length of a test. Nodes go through the
// library's factory functions, which pick types and insert conversions, and are then folded to a
// value. Construction errors collect in the compilation, while evaluation errors land in
// `lastDiagnostics`. Converting a tree for an assignment can change its nodes in place, so the
// order of steps on a shared tree matters.
class ExpressionTest : public ::testing::Test {
protected:
  // Declared before `unit`, whose initializer allocates from it. GoogleTest makes a new fixture
  // for each test, so nodes and diagnostics do not carry over.
  Compilation comp;
  CompilationUnitSymbol &unit = comp.emplace<CompilationUnitSymbol>(comp);

  /// A literal written like `8'd200`; the text decides width, base,
  /// signedness and unknown bits.
  const Expression &lit(std::string_view text) {
    std::optional<SVInt> value = SVInt::fromString(text);
    EXPECT_TRUE(value) << text;
    // An apostrophe alone makes the literal four-state, even with no unknown digits: `8'd200`
    // becomes `logic[7:0]`, while a bare `200` stays two-state.
    bool fourState = text.find_first_of("xXzZ?") != std::string_view::npos ||
                     text.find('\'') != std::string_view::npos;
    const Type &type =
        comp.getType(value->getBitWidth(), value->isSigned(), fourState);
    return comp.emplace<IntegerLiteral>(type, *value, false, SourceRange());
  }
  /// A plain decimal number: a signed two-state 32-bit `int`.
  const Expression &num(int64_t value) {
    // The cast keeps the two's complement pattern of a negative value, so -4 is stored as
    // 32'hFFFFFFFC and reads back as -4 because the signed flag is set.
    return comp.emplace<IntegerLiteral>(comp.getIntType(),
                                        SVInt(32, uint64_t(value), true), true,
                                        SourceRange());
  }
  const Expression &real(double value) {
    return comp.emplace<RealLiteral>(comp.getRealType(), value, SourceRange());
  }
  const Expression &bin(BinaryOperator op, const Expression &l,
                        const Expression &r) {
    // May return a bad expression instead of a binary one when the operator does not accept the
    // operand types.
    return BinaryExpression::fromComponents(comp, op, l, r, SourceRange());
  }
  const Expression &assignTo(const Type &target, const Expression &e) {
    // Returns either the same expression re-typed in place or a conversion wrapped around it, so
    // callers must use the result and not assume `e` is unchanged.
    return ConversionExpression::convertAssignment(comp, target, e);
  }
  const Type &vec(bitwidth_t width, bool isSigned = false) {
    // Four-state in every case, so `vec(16)` prints as `logic[15:0]`, not as a `bit` type.
    return comp.getType(width, isSigned, true);
  }

  // Each call uses a fresh context, so step counts and diagnostics of an earlier evaluation cannot
  // leak into this one.
  ConstantValue eval(const Expression &e) {
    EvalContext context(comp);
    ConstantValue result = e.eval(context);
    // Overwrites the previous list; check it before evaluating anything else.
    lastDiagnostics = context.getDiagnostics();
    return result;
  }
  /// The value as sized binary text with its signedness, `8'sb...`, so
  /// that width, sign and unknown bits are all compared.
  std::string evalText(const Expression &e) {
    ConstantValue value = eval(e);
    // A failed evaluation gets a marker that no literal's canonical text can equal, so it cannot
    // pass for a value.
    if (!value.isInteger())
      return value.bad() ? "<bad>" : value.toString();
    return value.integer().toString(LiteralBase::Binary, true);
  }
  /// `expected` in the same form.
  static std::string canonical(std::string_view expected) {
    // Both sides of a comparison pass through the same formatter, so `8'd44` matches a result
    // printed in binary. Text that does not parse comes back as is and shows up in the failure
    // message.
    std::optional<SVInt> value = SVInt::fromString(expected);
    return value ? value->toString(LiteralBase::Binary, true)
                 : std::string(expected);
  }

  // Diagnostics of the latest `eval` or `evalText` call only.
  Diagnostics lastDiagnostics;
};

TEST_F(ExpressionTest, ResultTypesFollowTheSizingRules) {
  using B = BinaryOperator;
  struct Case {
    const Expression *expr;
    const char *type;
  };
  // Arithmetic takes the wider width, is signed only if both operands are, and is four-state if
  // either is: `4'sd3 * 6'sd2` gives six signed bits. Shifts and powers of integers take their
  // width from the left operand alone, so `4'd2 ** 3` stays at four bits. Comparisons give one
  // bit, which is `logic` when an operand can hold unknowns, except that case equality always has
  // a known answer and gives `bit`.
  const Case cases[] = {
      {&bin(B::Add, lit("8'd200"), lit("8'd100")), "logic[7:0]"},
      {&bin(B::Add, lit("4'd1"), lit("8'd1")), "logic[7:0]"},
      // A signed and an unsigned operand make the result unsigned.
      {&bin(B::Add, num(-4), lit("4'd1")), "logic[31:0]"},
      {&bin(B::Add, num(1), num(2)), "int"},
      {&bin(B::Multiply, lit("4'sd3"), lit("6'sd2")), "logic signed[5:0]"},
      {&bin(B::Equality, num(1), num(2)), "bit"},
      {&bin(B::Equality, lit("4'd1"), num(2)), "logic"},
      {&bin(B::CaseEquality, lit("4'd1"), num(2)), "bit"},
      {&bin(B::LessThan, lit("4'd1"), lit("8'd2")), "logic"},
      {&bin(B::LogicalAnd, num(1), lit("4'd1")), "logic"},
      {&bin(B::LogicalShiftLeft, lit("8'd1"), num(3)), "logic[7:0]"},
      {&bin(B::Power, lit("4'd2"), num(3)), "logic[3:0]"},
      {&bin(B::Add, num(1), real(1.5)), "real"},
      {&bin(B::Power, num(2), real(0.5)), "real"},
      {&bin(B::GreaterThan, num(1), real(1.5)), "bit"},
      {&UnaryExpression::fromComponents(comp, UnaryOperator::BitwiseAnd,
                                        lit("4'b1111"), SourceRange()),
       "logic"},
      {&UnaryExpression::fromComponents(comp, UnaryOperator::Minus,
                                        lit("4'sd2"), SourceRange()),
       "logic signed[3:0]"},
      {&ConditionalExpression::fromComponents(comp, num(1), lit("4'd1"),
                                              lit("8'd2"), SourceRange()),
       "logic[7:0]"},
  };
  for (const Case &c : cases) {
    EXPECT_FALSE(c.expr->bad());
    EXPECT_EQ(c.expr->type->toString(), c.type);
  }
}

TEST_F(ExpressionTest, ConstantValues) {
  using B = BinaryOperator;
  using U = UnaryOperator;
  // The explicit reference return type is needed: a deduced one would return a copy, and the table
  // would store the address of a temporary.
  auto unary = [&](U op, const Expression &e) -> const Expression & {
    return UnaryExpression::fromComponents(comp, op, e, SourceRange());
  };
  struct Case {
    const Expression *expr;
    const char *value;
  };
  // At eight bits 200 + 100 is 300 - 256 = 44. Sign extension turns `4'sb1000` into 8'b11111000,
  // which is 248, while the unsigned form gains zeros. Against `32'd1`, -1 is read as 4294967295
  // and so is not smaller. An unknown bit leaves equality unknown when the other bits agree, but
  // acts as a wildcard on the right of `==?`. With an unknown condition the two branches merge bit
  // by bit: 1100 and 1010 agree only in the outer bits, giving 1xx0.
  const Case cases[] = {
      // The sum wraps at the operands' width when nothing wider asks...
      {&bin(B::Add, lit("8'd200"), lit("8'd100")), "8'd44"},
      // ...and keeps its carry when the assignment target is wider.
      {&assignTo(vec(16), bin(B::Add, lit("8'd200"), lit("8'd100"))),
       "16'd300"},
      {&assignTo(vec(16), bin(B::LogicalShiftLeft, lit("8'd1"), num(8))),
       "16'd256"},
      {&bin(B::LogicalShiftLeft, lit("8'd1"), num(8)), "8'd0"},
      // Extension by the operand's own signedness before the sign changes.
      {&assignTo(vec(8), lit("4'sb1000")), "8'd248"},
      {&assignTo(vec(8), lit("4'b1000")), "8'd8"},
      {&assignTo(vec(4), lit("8'hA5")), "4'd5"},
      {&bin(B::Equality, lit("4'b1010"), lit("8'b00001010")), "1'b1"},
      {&bin(B::LessThan, num(-1), num(1)), "1'b1"},
      {&bin(B::LessThan, num(-1), lit("32'd1")), "1'b0"},
      {&bin(B::Equality, lit("4'b10x0"), lit("4'b1000")), "1'bx"},
      {&bin(B::CaseEquality, lit("4'b10x0"), lit("4'b10x0")), "1'b1"},
      {&bin(B::WildcardEquality, lit("4'b1011"), lit("4'b10x1")), "1'b1"},
      {&bin(B::Divide, lit("8'd5"), lit("8'd0")), "8'bxxxxxxxx"},
      {&bin(B::Power, num(2), num(10)), "1024"},
      {&bin(B::ArithmeticShiftRight, lit("8'sb10000000"), num(2)), "-8'sd32"},
      {&unary(U::BitwiseAnd, lit("4'b1111")), "1'b1"},
      {&unary(U::BitwiseXor, lit("4'b1011")), "1'b1"},
      {&unary(U::LogicalNot, lit("4'b0000")), "1'b1"},
      {&assignTo(vec(8), unary(U::BitwiseOr, lit("4'b0100"))), "8'd1"},
      {&ConditionalExpression::fromComponents(comp, lit("1'bx"), lit("4'b1100"),
                                              lit("4'b1010"), SourceRange()),
       "4'b1xx0"},
      {&ConditionalExpression::fromComponents(comp, num(0), lit("4'd1"),
                                              lit("4'd2"), SourceRange()),
       "4'd2"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(evalText(*c.expr), canonical(c.value)) << c.value;
}

TEST_F(ExpressionTest, RealArithmeticAndRounding) {
  struct Case {
    const Expression *expr;
    double value;
  };
  // The integer operand is converted to real first, so 7 / 2.0 is 3.5 and not the truncated 3.
  const Case cases[] = {
      {&bin(BinaryOperator::Add, num(1), real(1.5)), 2.5},
      {&bin(BinaryOperator::Divide, num(7), real(2)), 3.5},
      {&bin(BinaryOperator::Power, num(2), real(0.5)), 1.4142135623730951},
  };
  for (const Case &c : cases) {
    ConstantValue value = eval(*c.expr);
    // Stops the test here, since `real()` may only be read from a value that holds a real.
    ASSERT_TRUE(value.isReal());
    EXPECT_DOUBLE_EQ(value.real(), c.value);
  }
  // Reals assigned to integers round to nearest, halves away from zero.
  EXPECT_EQ(evalText(assignTo(comp.getIntType(), real(2.5))), canonical("3"));
  // Tells the rule apart from adding a half and rounding down, which would give -2.
  EXPECT_EQ(evalText(assignTo(comp.getIntType(), real(-2.5))), canonical("-3"));
  // Rounding comes before truncation to the target width: 17 is 5'b10001, and its low four bits
  // are 1.
  EXPECT_EQ(evalText(assignTo(vec(4), real(17))), canonical("4'd1"));
}

TEST_F(ExpressionTest, ImplicitConversionsAreExplicitNodes) {
  const Expression &sum = bin(BinaryOperator::Add, lit("4'd1"), lit("8'd1"));
  // Refers to the node inside `sum`, so the checks after the assignment below see its changed
  // operands.
  auto &binary = sum.as<BinaryExpression>();
  ASSERT_EQ(binary.left().kind, ExpressionKind::Conversion);
  EXPECT_EQ(binary.left().as<ConversionExpression>().conversionKind,
            ConversionKind::Propagated);
  // Already eight bits wide, so it needs no conversion yet.
  EXPECT_EQ(binary.right().kind, ExpressionKind::IntegerLiteral);

  // Widening for an assignment re-types the operation and its operands.
  const Expression &assigned = assignTo(vec(16), sum);
  // The addition itself is still the top node; no conversion was wrapped around it.
  EXPECT_EQ(assigned.kind, ExpressionKind::BinaryOp);
  EXPECT_EQ(assigned.type->toString(), "logic[15:0]");
  EXPECT_EQ(binary.right().as<ConversionExpression>().conversionKind,
            ConversionKind::Propagated);

  // A sign change alone is an implicit conversion at the top.
  const Expression &toSigned = assignTo(vec(16, true), sum);
  ASSERT_EQ(toSigned.kind, ExpressionKind::Conversion);
  EXPECT_EQ(toSigned.as<ConversionExpression>().conversionKind,
            ConversionKind::Implicit);
  EXPECT_TRUE(toSigned.as<ConversionExpression>().isImplicit());

  // An unbased unsized literal takes the width of its context directly.
  auto &ones = comp.emplace<UnbasedUnsizedIntegerLiteral>(
      comp.getLogicType(), logic_t(1), SourceRange());
  const Expression &filled = assignTo(vec(12), ones);
  EXPECT_EQ(filled.kind, ExpressionKind::UnbasedUnsizedIntegerLiteral);
  EXPECT_EQ(evalText(filled), canonical("12'hfff"));
}

TEST_F(ExpressionTest, NamedValuesFoldOnlyForConstants) {
  auto &param =
      comp.emplace<ParameterSymbol>("W", SourceLocation(), false, false);
  param.setType(comp.getIntType());
  // The value is allocated in the compilation so that it lives as long as the symbol using it.
  param.setValue(comp.emplace<ConstantValue>(SVInt(32, 8, true)));
  auto &var = comp.emplace<VariableSymbol>("v", SourceLocation(),
                                           VariableLifetime::Static);
  var.setType(comp.getIntType());
  unit.addMember(param);
  unit.addMember(var);

  auto &paramRef = comp.emplace<NamedValueExpression>(param, SourceRange());
  auto &varRef = comp.emplace<NamedValueExpression>(var, SourceRange());
  // 8 - 1 folds to 7 because a parameter's value is known at compile time.
  EXPECT_EQ(evalText(bin(BinaryOperator::Subtract, paramRef, num(1))),
            canonical("7"));
  EXPECT_TRUE(lastDiagnostics.empty());

  // Reading the variable fails, and the failure spreads through the addition to the whole result.
  EXPECT_EQ(evalText(bin(BinaryOperator::Add, varRef, num(1))), "<bad>");
  ASSERT_EQ(lastDiagnostics.size(), 1u);
  EXPECT_EQ(lastDiagnostics[0].code, diag::ExpressionNotConstant);
  EXPECT_EQ(lastDiagnostics[0].notes.size(), 1u);

  // The left side decides `&&`, `||` and `->` without the right one.
  EXPECT_EQ(evalText(bin(BinaryOperator::LogicalAnd, num(0), varRef)),
            canonical("1'b0"));
  EXPECT_EQ(evalText(bin(BinaryOperator::LogicalOr, num(3), varRef)),
            canonical("1'b1"));
  EXPECT_TRUE(lastDiagnostics.empty());
}

TEST_F(ExpressionTest, InvalidOperandsAreReported) {
  struct Case {
    BinaryOperator op;
    const Expression *lhs, *rhs;
  };
  // These operators need integral operands; one real on either side is enough to reject them.
  const Case cases[] = {
      {BinaryOperator::BinaryAnd, &num(1), &real(1)},
      {BinaryOperator::Mod, &real(1), &num(2)},
      {BinaryOperator::LogicalShiftLeft, &real(1), &num(2)},
      {BinaryOperator::CaseEquality, &real(1), &real(1)},
  };
  for (const Case &c : cases) {
    // Errors accumulate in the compilation across iterations, so each row is measured against its
    // own starting count.
    size_t before = comp.getSemanticDiagnostics().size();
    const Expression &e = bin(c.op, *c.lhs, *c.rhs);
    EXPECT_TRUE(e.bad()) << toString(c.op);
    ASSERT_EQ(comp.getSemanticDiagnostics().size(), before + 1);
    EXPECT_EQ(comp.getSemanticDiagnostics().back().code,
              diag::BadBinaryExpression);
    // A bad operand makes the whole expression bad without a new error.
    const Expression &outer = bin(BinaryOperator::Add, e, num(1));
    EXPECT_TRUE(outer.bad());
    EXPECT_EQ(comp.getSemanticDiagnostics().size(), before + 1);
  }
  const Expression &reduced = UnaryExpression::fromComponents(
      comp, UnaryOperator::BitwiseOr, real(1), SourceRange());
  EXPECT_TRUE(reduced.bad());
  EXPECT_EQ(comp.getSemanticDiagnostics().back().code,
            diag::BadUnaryExpression);
}

// Uses no fixture because the step limit must be in the options when the compilation is created.
TEST(ExpressionLimitTest, EvaluationStopsAtTheStepLimit) {
  CompilationOptions options;
  options.maxConstexprSteps = 10;
  Compilation comp{Bag(options)};
  const Expression *e = &comp.emplace<IntegerLiteral>(
      comp.getIntType(), SVInt(32, 1, true), true, SourceRange());
  // Both operands are the same node, so 20 rounds add only 20 nodes, yet a full evaluation would
  // visit the literal 2^20 = 1048576 times. That sum still fits in an `int`, so overflow plays no
  // part in the result.
  for (int i = 0; i < 20; ++i)
    e = &BinaryExpression::fromComponents(comp, BinaryOperator::Add, *e, *e,
                                          SourceRange());
  EvalContext context(comp);
  EXPECT_TRUE(e->eval(context).bad());
  // The limit is reported once, not again at each level as the evaluation unwinds.
  ASSERT_EQ(context.getDiagnostics().size(), 1u);
  EXPECT_EQ(context.getDiagnostics()[0].code, diag::ConstEvalStepLimit);
}

} // namespace

//===- OperatorEval.cpp - Constant folding of operators -------------------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

#include "../statements/ConstantEvaluation.h"
#include "AggregateComparison.h"
#include "StringOperators.h"

#include <cmath>

namespace slang::ast {

namespace {

// Folds bound operator expressions to constants, working from the operand types that binding has
// already settled. Operands are evaluated first, and an empty value from one of them is passed up
// as an empty result. Numbers then take one of two paths: SVInt arithmetic, which can carry X and
// Z, when the operands are integers, or double arithmetic wrapped back into the node's type when
// one is floating. Increments, type references, strings and aggregates leave for their own
// helpers. The EvalContext is shared throughout: it holds the locals and collects the diagnostics.
SVInt fromLogic(logic_t bit) { return SVInt(bit); }

double asDouble(const ConstantValue &value) {
  // A value that is neither real nor shortreal is read as an integer, so the caller must pass a
  // number.
  if (value.isReal())
    return value.real();
  if (value.isShortReal())
    return value.shortReal();
  return value.integer().toDouble();
}

/// Wraps a floating result in the representation of `type`.
ConstantValue floatingResult(const Type &type, double value) {
  // Computation is done in double and rounded to float here, once per operator, so a chain of
  // shortreal operations rounds at each step.
  if (type.getBitWidth() == 32)
    return shortreal_t(float(value));
  return real_t(value);
}

/// The truth of a condition as a four-state bit: X when an integer value
/// is unknown and not decidably nonzero.
logic_t truth(const ConstantValue &value) {
  // Negating twice turns the integer into its truth bit: 4'b1x00 gives 1 because one bit is surely
  // set, while 4'b0x00 gives X.
  if (value.isInteger())
    return !(!value.integer());
  return logic_t(asDouble(value) != 0);
}

} // namespace

NamedValueExpression::NamedValueExpression(const ValueSymbol &symbol,
                                           SourceRange sourceRange)
    : Expression(ExpressionKind::NamedValue, symbol.getType(), sourceRange),
      symbol(symbol) {}

ConstantValue NamedValueExpression::evalImpl(EvalContext &context) const {
  // Locals of the running evaluation are looked up first; only a symbol without one falls back to
  // its declared constant value.
  if (ConstantValue *local = context.findLocal(symbol))
    return *local;
  switch (symbol.kind) {
  case SymbolKind::Parameter:
    return symbol.as<ParameterSymbol>().getValue();
  case SymbolKind::EnumValue:
    return symbol.as<EnumValueSymbol>().getValue();
  case SymbolKind::Specparam:
    // Without the flag a specparam ends in the same diagnostic as a variable.
    if (hasFlag(context.getFlags(), EvalFlags::SpecparamsAllowed))
      return symbol.as<SpecparamSymbol>().getValue();
    break;
  default:
    break;
  }
  auto &diag = context.addDiag(diag::ExpressionNotConstant, sourceRange);
  diag.addNote(diag::NoteNonConstantReference, symbol.location) << symbol.name;
  return ConstantValue();
}

/// `++v` and `v--` change a local of a function evaluated as a constant;
/// anything else they cannot change.
static ConstantValue evalIncrement(EvalContext &context, UnaryOperator op,
                                   const Expression &operand,
                                   SourceRange sourceRange) {
  bool increment =
      op == UnaryOperator::Preincrement || op == UnaryOperator::Postincrement;
  bool postfix =
      op == UnaryOperator::Postincrement || op == UnaryOperator::Postdecrement;
  ConstantValue before, after;
  // The callback edits the stored value in place and records it before and after the step.
  // Returning false marks the update as failed, and the whole expression then has no value.
  bool stored = updateConstant(context, operand, [&](ConstantValue &value) {
    before = value;
    if (value.isInteger()) {
      if (increment)
        ++value.integer();
      else
        --value.integer();
    } else if (value.isReal() || value.isShortReal()) {
      double step = increment ? 1.0 : -1.0;
      value = floatingResult(*operand.type, asDouble(value) + step);
    } else {
      context.addDiag(diag::ExpressionNotConstant, sourceRange);
      return false;
    }
    after = value;
    return true;
  });
  if (!stored)
    return ConstantValue();
  // With `v` at 5, `v++` gives 5 and `++v` gives 6; both leave 6 behind.
  return postfix ? before : after;
}

ConstantValue UnaryExpression::evalImpl(EvalContext &context) const {
  // Increments go first because they need the operand's storage to write to, not just the value
  // that eval returns.
  switch (op) {
  case UnaryOperator::Preincrement:
  case UnaryOperator::Predecrement:
  case UnaryOperator::Postincrement:
  case UnaryOperator::Postdecrement:
    return evalIncrement(context, op, operand(), sourceRange);
  default:
    break;
  }
  ConstantValue value = operand().eval(context);
  if (value.bad())
    return value;

  if (!value.isInteger()) {
    double v = asDouble(value);
    switch (op) {
    case UnaryOperator::Plus:
      return floatingResult(*type, v);
    case UnaryOperator::Minus:
      return floatingResult(*type, -v);
    case UnaryOperator::LogicalNot:
      // A floating operand has no unknown state, so `!` gives a plain 0 or 1 here.
      return SVInt(1, v == 0, false);
    default:
      context.addDiag(diag::ExpressionNotConstant, sourceRange);
      return ConstantValue();
    }
  }

  // No resizing is needed below: propagateType widened the operand along with the operator, so the
  // value already has the result's width.
  const SVInt &v = value.integer();
  switch (op) {
  case UnaryOperator::Plus:
    return v;
  case UnaryOperator::Minus:
    return -v;
  case UnaryOperator::BitwiseNot:
    return ~v;
  case UnaryOperator::BitwiseAnd:
    return fromLogic(v.reductionAnd());
  case UnaryOperator::BitwiseOr:
    return fromLogic(v.reductionOr());
  case UnaryOperator::BitwiseXor:
    return fromLogic(v.reductionXor());
  case UnaryOperator::BitwiseNand:
    return fromLogic(!v.reductionAnd());
  case UnaryOperator::BitwiseNor:
    return fromLogic(!v.reductionOr());
  case UnaryOperator::BitwiseXnor:
    return fromLogic(!v.reductionXor());
  case UnaryOperator::LogicalNot:
    return fromLogic(!v);
  default:
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
}

ConstantValue BinaryExpression::evalImpl(EvalContext &context) const {
  // Type references are compared as types, so this has to come before the operands are evaluated
  // as values.
  if (left().kind == ExpressionKind::TypeReference)
    return TypeReferenceExpression::evalComparison(op, left(), right());
  ConstantValue lv = left().eval(context);
  if (lv.bad())
    return lv;

  // The logical operators do not evaluate the right side when the left one
  // decides the result.
  if (op == BinaryOperator::LogicalAnd || op == BinaryOperator::LogicalOr ||
      op == BinaryOperator::LogicalImplication) {
    // An unknown left side decides nothing and falls through, since X && 0 is still 0 and X || 1
    // is still 1. Skipping the right side also skips its diagnostics and any increments in it.
    logic_t l = truth(lv);
    if (op == BinaryOperator::LogicalAnd && l.value == 0)
      return SVInt(1, 0, false);
    if (op == BinaryOperator::LogicalOr && l.value == 1)
      return SVInt(1, 1, false);
    if (op == BinaryOperator::LogicalImplication && l.value == 0)
      return SVInt(1, 1, false);
  }

  ConstantValue rv = right().eval(context);
  if (rv.bad())
    return rv;
  if (lv.isString() && rv.isString())
    return evalStringComparison(op, lv, rv);
  if (left().type->isUnpackedAggregate())
    return evalAggregateComparison(op, lv, rv);
  // `$` of a queue select and other non-numbers have no value here.
  auto isNumber = [](const ConstantValue &v) {
    return v.isInteger() || v.isReal() || v.isShortReal();
  };
  if (!isNumber(lv) || !isNumber(rv))
    return ConstantValue();

  // Mixed operands are normal for the logical operators, which binding leaves unconverted: `3 &&
  // 0.5` arrives as an integer and a real and gives 1.
  if (!lv.isInteger() || !rv.isInteger()) {
    double l = asDouble(lv);
    double r = asDouble(rv);
    switch (op) {
    case BinaryOperator::Add:
      return floatingResult(*type, l + r);
    case BinaryOperator::Subtract:
      return floatingResult(*type, l - r);
    case BinaryOperator::Multiply:
      return floatingResult(*type, l * r);
    case BinaryOperator::Divide:
      return floatingResult(*type, l / r);
    case BinaryOperator::Power:
      return floatingResult(*type, std::pow(l, r));
    case BinaryOperator::Equality:
      return SVInt(1, l == r, false);
    case BinaryOperator::Inequality:
      return SVInt(1, l != r, false);
    case BinaryOperator::GreaterThanEqual:
      return SVInt(1, l >= r, false);
    case BinaryOperator::GreaterThan:
      return SVInt(1, l > r, false);
    case BinaryOperator::LessThanEqual:
      return SVInt(1, l <= r, false);
    case BinaryOperator::LessThan:
      return SVInt(1, l < r, false);
    case BinaryOperator::LogicalAnd:
      return SVInt(1, l != 0 && r != 0, false);
    case BinaryOperator::LogicalOr:
      return SVInt(1, l != 0 || r != 0, false);
    case BinaryOperator::LogicalImplication:
      return SVInt(1, l == 0 || r != 0, false);
    case BinaryOperator::LogicalEquivalence:
      return SVInt(1, (l != 0) == (r != 0), false);
    default:
      break;
    }
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }

  // For arithmetic, bitwise and comparison operators binding gave both sides one type, so their
  // widths agree. Shifts, powers and logical operators may see different widths.
  const SVInt &l = lv.integer();
  const SVInt &r = rv.integer();
  switch (op) {
  case BinaryOperator::Add:
    return l + r;
  case BinaryOperator::Subtract:
    return l - r;
  case BinaryOperator::Multiply:
    return l * r;
  case BinaryOperator::Divide:
    return l / r;
  case BinaryOperator::Mod:
    return l % r;
  case BinaryOperator::BinaryAnd:
    return l & r;
  case BinaryOperator::BinaryOr:
    return l | r;
  case BinaryOperator::BinaryXor:
    return l ^ r;
  case BinaryOperator::BinaryXnor:
    return l.xnor(r);
  case BinaryOperator::Equality:
    return fromLogic(l == r);
  case BinaryOperator::Inequality:
    return fromLogic(l != r);
  case BinaryOperator::CaseEquality:
    // caseEquals returns a plain yes or no, so the bit is built directly instead of going through
    // a four-state logic value.
    return SVInt(1, l.caseEquals(r), false);
  case BinaryOperator::CaseInequality:
    return SVInt(1, !l.caseEquals(r), false);
  case BinaryOperator::WildcardEquality:
    // The sides are not interchangeable: X and Z bits act as wildcards only on the right.
    return fromLogic(l.wildcardEqual(r));
  case BinaryOperator::WildcardInequality:
    return fromLogic(!l.wildcardEqual(r));
  case BinaryOperator::GreaterThanEqual:
    return fromLogic(l >= r);
  case BinaryOperator::GreaterThan:
    return fromLogic(l > r);
  case BinaryOperator::LessThanEqual:
    return fromLogic(l <= r);
  case BinaryOperator::LessThan:
    return fromLogic(l < r);
  case BinaryOperator::LogicalAnd:
    return fromLogic(l && r);
  case BinaryOperator::LogicalOr:
    return fromLogic(l || r);
  case BinaryOperator::LogicalImplication:
    return fromLogic(l.implies(r));
  case BinaryOperator::LogicalEquivalence:
    return fromLogic(l.equivalent(r));
  // Both left shifts fill with zeros, so one operation serves them; the two right shifts differ in
  // what they fill with.
  case BinaryOperator::LogicalShiftLeft:
  case BinaryOperator::ArithmeticShiftLeft:
    return l.shl(r);
  case BinaryOperator::LogicalShiftRight:
    return l.lshr(r);
  case BinaryOperator::ArithmeticShiftRight:
    return l.ashr(r);
  case BinaryOperator::Power:
    return l.pow(r);
  }
  return ConstantValue();
}

ConstantValue ConditionalExpression::evalImpl(EvalContext &context) const {
  // Conditions joined by `&&&` are all true, or one of them is false.
  logic_t c(1);
  for (const Condition &condition : conditions) {
    if (condition.pattern) {
      context.addDiag(diag::ExpressionNotConstant, sourceRange);
      return ConstantValue();
    }
    // Conditions are evaluated in order, and one without a value ends the whole expression.
    ConstantValue cv = condition.expr->eval(context);
    if (cv.bad())
      return cv;
    logic_t truthValue = truth(cv);
    // A false condition settles the result at once, even after an earlier unknown one, and the
    // left branch is not evaluated.
    if (truthValue.value == 0)
      return right().eval(context);
    // An unknown condition is only remembered, because a later false one can still decide for the
    // right branch.
    if (truthValue.value != 1)
      c = truthValue;
  }
  if (c.value == 1)
    return left().eval(context);
  if (c.value == 0)
    return right().eval(context);

  // An unknown condition merges both sides bit by bit: equal bits stay,
  // differing ones become X (IEEE 1800-2017 11.4.11).
  ConstantValue lv = left().eval(context);
  // Only the unknown case evaluates both branches, so an error or an increment in either takes
  // effect here.
  ConstantValue rv = right().eval(context);
  if (lv.bad() || rv.bad())
    return ConstantValue();
  if (!lv.isInteger() || !rv.isInteger()) {
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
  const SVInt &l = lv.integer();
  const SVInt &r = rv.integer();
  SVInt result = l;
  // The loop runs over the left width alone; binding converted both branches to one type, so the
  // right value has the same bits. Merging 4'b1100 with 4'b1010 gives 4'b1xx0.
  for (bitwidth_t i = 0; i < l.getBitWidth(); ++i) {
    logic_t a = l[int32_t(i)];
    logic_t b = r[int32_t(i)];
    // Two Z bits are equal yet still unknown, so they become X rather than staying Z.
    result.setBit(int32_t(i),
                  a.equivalentTo(b) && !a.isUnknown() ? a : logic_t::x);
  }
  return result;
}

ConstantValue ConversionExpression::convert(EvalContext &, const Type &from,
                                            const Type &target,
                                            const ConstantValue &value) {
  if (value.bad())
    return value;
  if (target.isFloating()) {
    if (value.isInteger() || value.isReal() || value.isShortReal())
      return floatingResult(target, asDouble(value));
    return ConstantValue();
  }
  if (target.isIntegral()) {
    bitwidth_t width = target.getBitWidth();
    if (value.isReal() || value.isShortReal())
      return SVInt::fromDouble(width, asDouble(value), target.isSigned());
    if (value.isString())
      return value.convertToInt(width, target.isSigned(), target.isFourState());
    if (!value.isInteger())
      return ConstantValue();
    // Widening extends by the source's signedness; the result then takes
    // the target's signedness, and a two-state target drops X and Z.
    SVInt result = value.integer();
    // The sign is set from `from` before resizing because it decides the fill: 8'hFF becomes
    // 16'hFFFF from a signed source and 16'h00FF from an unsigned one. Setting the target's sign
    // first would extend wrongly.
    result.setSigned(from.isSigned());
    result = result.getBitWidth() < width
                 ? result.extend(width, from.isSigned())
                 : result.trunc(width);
    result.setSigned(target.isSigned());
    if (!target.isFourState() && result.hasUnknown())
      result = result.flattenUnknowns();
    return result;
  }
  if (target.isString())
    return value.isString() ? value : value.convertToStr();
  // Targets that are not floating, integral or string, such as class handles, receive the value
  // unchanged.
  return value;
}

ConstantValue ConversionExpression::evalImpl(EvalContext &context) const {
  // A cast between two integral types needs no trip through a bit stream, so it takes the ordinary
  // conversion below even when written as a bitstream cast.
  bool throughBits = conversionKind == ConversionKind::StreamingConcat ||
                     conversionKind == ConversionKind::BitstreamCast;
  if (throughBits && (!type->isIntegral() || !operand().type->isIntegral()))
    return StreamingConcatenationExpression::bitstreamCast(
        context, *operand().type, *type, operand().eval(context));
  return convert(context, *operand().type, *type, operand().eval(context));
}

} // namespace slang::ast

//===- InsideExpressions.cpp - Binding and folding `inside` ---------------===//

#include "slang/ast/expressions/InsideExpressions.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

#include "StringOperators.h"

#include "llvm/ADT/SmallVector.h"

#include <algorithm>

namespace slang::ast {

using namespace syntax;

namespace {

/// One element of the set as written, before the common type is known.
struct PendingElement {
  // Either `value` alone is set, for a single element, or both `lower` and `upper`, for a range;
  // later code tells the two apart by testing `value`.
  const Expression *value = nullptr;
  const Expression *lower = nullptr;
  const Expression *upper = nullptr;
  // Covers the whole element, so a range keeps the extent of its brackets and not only that of its
  // bounds.
  SourceRange range;
};

/// A range bound in the range's type; a `$` bound stays as written.
const Expression &sizedBound(Compilation &comp, const Expression &bound,
                             const Type &common) {
  // Converting `$` would lose the unbounded type by which evaluation recognizes an open end.
  if (bound.type->isUnbounded())
    return bound;
  return ConversionExpression::propagateType(comp, bound, common);
}

/// `s inside {"a", t}` of a string: every element is a string value, or
/// an unpacked array of strings, compared for equality.
const Expression &bindStringInside(const Expression &left,
                                   llvm::ArrayRef<PendingElement> pending,
                                   SourceRange range,
                                   const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  llvm::SmallVector<const Expression *, 8> elements;
  for (const PendingElement &item : pending) {
    // Chosen only to place the diagnostic. A range has no `value`, so it never gets a string form
    // below and is always rejected, reported at its lower bound.
    const Expression *element = item.value ? item.value : item.lower;
    const Expression *asString =
        item.value ? asStringValue(comp, *item.value) : nullptr;
    if (!asString && item.value && item.value->type->isUnpackedArray() &&
        item.value->type->getCanonicalType().getArrayElementType()->isString())
      asString = item.value;
    if (!asString) {
      context.addDiag(diag::BadSetMembershipType, element->sourceRange)
          << element->type->toString();
      return comp.emplace<InvalidExpression>(&left, comp.getErrorType());
    }
    elements.push_back(asString);
  }
  auto *memory =
      comp.getAllocator().Allocate<const Expression *>(elements.size());
  std::copy(elements.begin(), elements.end(), memory);
  // String comparison cannot give an unknown result, so the type is the two-state bit.
  return comp.emplace<InsideExpression>(
      comp.getBitType(), left,
      std::span<const Expression *const>(memory, elements.size()), range);
}

} // namespace

// Runs in three steps: bind all operands, find the common type, then convert the operands to it.
// The type depends on every operand, so no conversion can take place while the elements are still
// being bound. A string on the left leaves early, as strings take no part in sizing.
const Expression &
InsideExpression::fromSyntax(const InsideExpressionSyntax &syntax,
                             const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Expression &left = Expression::bind(*syntax.expr, context);
  bool bad = left.bad();
  if (syntax.ranges->valueRanges.empty()) {
    context.addDiag(diag::EmptyInsideSet, syntax.ranges->sourceRange());
    bad = true;
  }

  llvm::SmallVector<PendingElement, 8> pending;
  for (const ExpressionSyntax *element : syntax.ranges->valueRanges) {
    PendingElement item;
    item.range = element->sourceRange();
    if (auto *range = element->as_if<OpenRangeExpressionSyntax>()) {
      // Only `[a:b]` is supported; the tolerance forms are reported and skipped, while the
      // remaining elements are still bound.
      if (range->op.kind != parsing::TokenKind::Colon) {
        context.addDiag(diag::UnsupportedValueRangeTolerance, item.range);
        bad = true;
        continue;
      }
      item.lower = &Expression::bind(*range->left, context);
      item.upper = &Expression::bind(*range->right, context);
      bad |= item.lower->bad() || item.upper->bad();
    } else {
      item.value = &Expression::bind(*element, context);
      bad |= item.value->bad();
    }
    pending.push_back(item);
  }
  // Operands that failed to bind have the error type, which the checks below would report a second
  // time as a bad membership type.
  if (bad)
    return comp.emplace<InvalidExpression>(&left, comp.getErrorType());
  if (left.type->isString())
    return bindStringInside(left, pending, syntax.sourceRange(), context);

  // Every integral operand takes part in sizing, as for `==`: the widest
  // width, signed only when all are, four-state when any is.
  bitwidth_t width = 0;
  // Starts true and is cleared by the first unsigned operand, while four-state starts false and is
  // set by the first such operand. A signed 4-bit logic value tested against an `int` gives a
  // signed, four-state type of 32 bits.
  bool isSigned = true;
  bool isFourState = false;
  // A set element may be an unpacked array; a bound of a range may be `$`,
  // leaving that end open.
  enum class Role { Operand, Element, Bound };
  auto account = [&](const Expression &expr, Role role) {
    const Type &type = *expr.type;
    if (role == Role::Bound && type.isUnbounded())
      return true;
    if (type.isIntegral()) {
      width = std::max(width, type.getBitWidth());
      isSigned &= type.isSigned();
      isFourState |= type.isFourState();
      return true;
    }
    if (role == Role::Element && type.isUnpackedArray())
      return true;
    context.addDiag(diag::BadSetMembershipType, expr.sourceRange)
        << type.toString();
    return false;
  };
  bool ok = account(left, Role::Operand);
  for (const PendingElement &item : pending) {
    // The bitwise operators are deliberate in effect: unlike `&&` they evaluate both sides, so
    // each operand contributes to the common type and each wrong one is reported, even after an
    // earlier failure.
    if (item.value)
      ok &= account(*item.value, Role::Element);
    else
      ok &=
          account(*item.lower, Role::Bound) & account(*item.upper, Role::Bound);
  }
  if (!ok)
    return comp.emplace<InvalidExpression>(&left, comp.getErrorType());

  const Type &common = comp.getType(width, isSigned, isFourState);
  // Unpacked arrays and `$` bounds passed the check above without being integral, and they keep
  // their own type here.
  auto sized = [&](const Expression &expr) -> const Expression & {
    if (!expr.type->isIntegral())
      return expr;
    return ConversionExpression::propagateType(comp, expr, common);
  };

  llvm::SmallVector<const Expression *, 8> elements;
  for (const PendingElement &item : pending) {
    if (item.value) {
      elements.push_back(&sized(*item.value));
      continue;
    }
    elements.push_back(&comp.emplace<ValueRangeExpression>(
        common, sized(*item.lower), sized(*item.upper), item.range));
  }
  auto *memory = static_cast<const Expression **>(comp.getAllocator().Allocate(
      sizeof(void *) * elements.size(), alignof(void *)));
  std::copy(elements.begin(), elements.end(), memory);

  // Comparing with an unknown bit can give an unknown answer, so the result is four-state as soon
  // as any operand is.
  const Type &result = isFourState ? comp.getLogicType() : comp.getBitType();
  return comp.emplace<InsideExpression>(
      result, sized(left),
      std::span<const Expression *const>(memory, elements.size()),
      syntax.sourceRange());
}

// An item that is not a range is bound like any expression. A range is sized from its own two
// bounds only; the value it is compared with is not known here and has no influence on the type.
const Expression &
ValueRangeExpression::bindCaseItem(const ExpressionSyntax &syntax,
                                   const ASTContext &context) {
  auto *range = syntax.as_if<OpenRangeExpressionSyntax>();
  if (!range)
    return Expression::bind(syntax, context);
  Compilation &comp = context.getCompilation();
  if (range->op.kind != parsing::TokenKind::Colon) {
    context.addDiag(diag::UnsupportedValueRangeTolerance, syntax.sourceRange());
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  const Expression &lower = Expression::bind(*range->left, context);
  const Expression &upper = Expression::bind(*range->right, context);
  if (lower.bad() || upper.bad())
    return comp.emplace<InvalidExpression>(lower.bad() ? &lower : &upper,
                                           comp.getErrorType());
  // Checked before sizing, so that the code below meets only integral and `$` bounds.
  for (const Expression *bound : {&lower, &upper}) {
    if (!bound->type->isIntegral() && !bound->type->isUnbounded()) {
      context.addDiag(diag::BadSetMembershipType, bound->sourceRange)
          << bound->type->toString();
      return comp.emplace<InvalidExpression>(bound, comp.getErrorType());
    }
  }
  // An open `$` end takes no part in the range's type.
  const Expression &sizing = lower.type->isUnbounded() ? upper : lower;
  // With one open end both references name the bounded side: `[$:8'd5]` is sized by the 8-bit
  // bound alone. With two bounds they name one each, so `[4'd1:8'd200]` becomes 8 bits wide. The
  // minimum of one bit covers a range open at both ends.
  const Expression &other = upper.type->isUnbounded() ? lower : upper;
  const Type &common =
      comp.getType(std::max({sizing.type->getBitWidth(),
                             other.type->getBitWidth(), bitwidth_t(1)}),
                   sizing.type->isSigned() && other.type->isSigned(),
                   sizing.type->isFourState() || other.type->isFourState());
  return comp.emplace<ValueRangeExpression>(
      common, sizedBound(comp, lower, common), sizedBound(comp, upper, common),
      syntax.sourceRange());
}

// A range has no value by itself. InsideExpression::evalImpl reads the two bounds directly and
// does not evaluate the range node.
ConstantValue ValueRangeExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

ConstantValue InsideExpression::evalImpl(EvalContext &context) const {
  ConstantValue value = left().eval(context);
  if (value.bad())
    return value;
  if (value.isString()) {
    bool matched = false;
    // All elements are evaluated even after a match, so one that is not constant makes the whole
    // test fail wherever it stands in the set.
    for (const Expression *element : rangeList()) {
      ConstantValue cv = element->eval(context);
      if (cv.bad())
        return cv;
      if (cv.isString()) {
        matched |= cv.str() == value.str();
        continue;
      }
      if (!cv.isUnpacked()) {
        context.addDiag(diag::ExpressionNotConstant, element->sourceRange);
        return ConstantValue();
      }
      // An array matches if any one of its strings does, as if its elements had been listed
      // singly.
      for (const ConstantValue &item : cv.elements())
        matched |= item.isString() && item.str() == value.str();
    }
    return SVInt(1, matched, false);
  }
  if (!value.isInteger()) {
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
  const SVInt &v = value.integer();
  // Starts as a definite no and is combined with a three-valued or: an unknown comparison turns it
  // into x, and a later definite match still turns x into 1.
  logic_t matched(false);
  for (const Expression *element : rangeList()) {
    if (auto *range = element->as_if<ValueRangeExpression>()) {
      // For the value 5 and the set `{[1:3], 5}` the range gives 1 and 0, hence 0, and the single
      // element then gives 1.
      ConstantValue lo = range->left().eval(context);
      ConstantValue hi = range->right().eval(context);
      if (lo.bad() || hi.bad())
        return ConstantValue();
      // A `$` bound leaves its end of the range open.
      logic_t aboveLow = lo.isUnbounded() ? logic_t(true) : v >= lo.integer();
      logic_t belowHigh = hi.isUnbounded() ? logic_t(true) : v <= hi.integer();
      matched = matched || (aboveLow && belowHigh);
      continue;
    }
    ConstantValue cv = element->eval(context);
    if (cv.bad())
      return cv;
    // Binding accepts unpacked arrays in an integral set, but folding handles only integers, so
    // such a set is reported as not constant.
    if (!cv.isInteger()) {
      context.addDiag(diag::ExpressionNotConstant, element->sourceRange);
      return ConstantValue();
    }
    // Single elements use wildcard equality with the element on the right, as `==?` does, while
    // range bounds use ordinary comparisons.
    matched = matched || v.wildcardEqual(cv.integer());
  }
  return SVInt(matched);
}

} // namespace slang::ast

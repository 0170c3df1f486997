//===- QueueSelects.cpp - Part-selects of queues --------------------------===//

#include "TargetTypedBinding.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

namespace slang::ast {

// Binds a part-select of a queue to a select that keeps the queue's own type. The plain `[l:r]`
// form passes through as written, while both indexed forms are rewritten into it, so each select
// built here has kind `Simple`. The bounds may vary at run time; just the width of an indexed form
// has to be constant. Failures return an invalid expression that wraps `value`.
const Expression &
bindQueueRangeSelect(Compilation &comp, RangeSelectionKind selectionKind,
                     const Expression &value, const Expression &left,
                     const Expression &right, SourceRange sourceRange) {
  auto bad = [&]() -> const Expression & {
    return comp.emplace<InvalidExpression>(&value, comp.getErrorType());
  };
  if (!left.type->isIntegral() || !right.type->isIntegral()) {
    comp.addDiag(diag::IndexMustBeIntegral, sourceRange);
    return bad();
  }
  if (selectionKind == RangeSelectionKind::Simple)
    return comp.emplace<RangeSelectExpression>(selectionKind, *value.type,
                                               value, left, right, sourceRange);

  // `q[b+:w]` is `q[b:b+w-1]` and `q[b-:w]` is `q[b-w+1:b]`: positions in a
  // queue always count up from the front.
  EvalContext evalContext(comp);
  ConstantValue width = right.eval(evalContext);
  std::optional<int32_t> w;
  if (width.isInteger() && !width.integer().hasUnknown())
    w = width.integer().as<int32_t>();
  // A width of 1 is the smallest accepted; it makes the offset 0, so both bounds name the same
  // position.
  if (!w || *w <= 0) {
    comp.addDiag(diag::QueueRangeSelectWidth, right.sourceRange);
    return bad();
  }
  const Expression &offset = comp.emplace<IntegerLiteral>(
      comp.getIntType(), SVInt(32, uint64_t(*w - 1), true), true,
      right.sourceRange);
  bool up = selectionKind == RangeSelectionKind::IndexedUp;
  // The second bound is built as an expression, not computed, since `left` need not be constant.
  // With width 3 the offset is 2: `q[i+:3]` becomes `q[i:i+2]` and `q[i-:3]` becomes `q[i-2:i]`.
  const Expression &other = BinaryExpression::fromComponents(
      comp, up ? BinaryOperator::Add : BinaryOperator::Subtract, left, offset,
      sourceRange);
  if (other.bad())
    return bad();
  return comp.emplace<RangeSelectExpression>(
      RangeSelectionKind::Simple, *value.type, value, up ? left : other,
      up ? other : left, sourceRange);
}

} // namespace slang::ast

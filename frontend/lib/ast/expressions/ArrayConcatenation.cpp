//===- ArrayConcatenation.cpp - Unpacked array concatenations -------------===//

#include "TargetTypedBinding.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Whether an item of this syntax takes its type from the element it
/// stands for rather than from its own operands.
bool isTargetTypedItem(SyntaxKind kind) {
  // Forms such as `{}` and `new[n]` have no type of their own, so they must be bound against the
  // element type. A nested concatenation is not in the list and is bound on its own.
  return kind == SyntaxKind::StreamingConcatenationExpression ||
         kind == SyntaxKind::EmptyQueueExpression ||
         kind == SyntaxKind::NewArrayExpression ||
         kind == SyntaxKind::AssignmentPatternExpression;
}

/// Whether `item` contributes its elements rather than being one.
bool isArrayItem(const Type &itemType, const Type &element) {
  // For an element type of int, an `int [3]` item is spread into three elements. For an element
  // type of `int [3]`, the same item is equivalent to the element and counts as one. Associative
  // arrays are never spread.
  const Type &canonical = itemType.getCanonicalType();
  return canonical.isUnpackedArray() && !canonical.isAssociativeArray() &&
         !itemType.isEquivalent(element) &&
         canonical.getArrayElementType()->isEquivalent(element);
}

} // namespace

const Expression &
bindUnpackedConcatenation(const Type &target,
                          const ConcatenationExpressionSyntax &syntax,
                          const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();
  const Type &canonical = target.getCanonicalType();
  auto bad = [&]() -> const Expression & {
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  };
  // Only arrays with ordered elements can be built this way. An error target has already been
  // reported, so it gets no second diagnostic.
  if (!canonical.isUnpackedArray() || canonical.isAssociativeArray() ||
      canonical.kind == SymbolKind::DPIOpenArrayType) {
    if (!target.isError())
      context.addDiag(diag::UnpackedConcatenationTarget, range)
          << target.toString();
    return bad();
  }
  const Type &element = *canonical.getArrayElementType();

  llvm::SmallVector<const Expression *, 8> operands;
  // The number of elements, while every array item has a fixed size.
  std::optional<uint64_t> count = 0;
  // Remembers a failure without leaving the loop, so every wrong item is reported before the whole
  // expression becomes invalid.
  bool failed = false;
  for (const ExpressionSyntax *item : syntax.expressions) {
    const Expression *operand = nullptr;
    if (isTargetTypedItem(item->kind)) {
      operand = &Expression::bindRValue(element, *item, context);
    } else {
      operand = &Expression::bind(*item, context);
      // An array item keeps its own type and is not converted, so evalUnpackedConcatenation can
      // repeat this test on the operand's type and reach the same decision.
      if (!operand->bad() && isArrayItem(*operand->type, element)) {
        const Type &array = operand->type->getCanonicalType();
        // Once an item has no fixed size, such as a queue, the total is unknown at binding; count
        // stays empty for the remaining items and the size check below is skipped.
        if (count && array.isFixedSizeUnpackedArray())
          *count += array.getFixedRange().fullWidth();
        else
          count.reset();
        operands.push_back(operand);
        continue;
      }
      if (!operand->bad()) {
        // A string literal has an integral type of its own, so it is let through for string
        // elements without the compatibility test.
        bool literalToString = element.isString() &&
                               operand->kind == ExpressionKind::StringLiteral;
        if (!literalToString &&
            !element.isAssignmentCompatible(*operand->type)) {
          context.addDiag(diag::BadUnpackedConcatenationItem,
                          operand->sourceRange)
              << operand->type->toString() << target.toString();
          failed = true;
          continue;
        }
        // After this the operand has the element type, which makes isArrayItem false for it during
        // evaluation.
        operand =
            &ConversionExpression::convertAssignment(comp, element, *operand);
      }
    }
    // Covers target-typed items, plain operands and failed conversions alike; the diagnostic came
    // from the binding that failed.
    if (operand->bad()) {
      failed = true;
      continue;
    }
    if (count)
      ++*count;
    operands.push_back(operand);
  }
  if (failed)
    return bad();

  // With `int a[2]`, the concatenation `{a, 7}` counts 2 + 1 = 3 elements; it fits `int b[3]` but
  // is reported for `int b[4]`. Dynamic arrays and queues accept any count.
  if (canonical.isFixedSizeUnpackedArray() && count &&
      *count != canonical.getFixedRange().fullWidth()) {
    context.addDiag(diag::UnpackedConcatenationSize, range)
        << *count << target.toString()
        << uint64_t(canonical.getFixedRange().fullWidth());
    return bad();
  }
  // The operand vector ends with this function while the expression keeps a span, so the pointers
  // are copied to the compilation's allocator.
  auto *stored =
      comp.getAllocator().Allocate<const Expression *>(operands.size());
  std::copy(operands.begin(), operands.end(), stored);
  return comp.emplace<ConcatenationExpression>(
      target, std::span<const Expression *const>(stored, operands.size()),
      range);
}

// Evaluates the operands from left to right and flattens array items into one list, relying on the
// types that bindUnpackedConcatenation left on them.
ConstantValue evalUnpackedConcatenation(const ConcatenationExpression &expr,
                                        EvalContext &context) {
  const Type &canonical = expr.type->getCanonicalType();
  const Type &element = *canonical.getArrayElementType();
  std::deque<ConstantValue> elements;
  for (const Expression *operand : expr.operands()) {
    ConstantValue value = operand->eval(context);
    // The first operand that fails ends the evaluation, and its invalid value becomes the result.
    if (value.bad())
      return value;
    // Decided by the operand's type, not its value: an element that is itself an array also
    // evaluates to an unpacked value, but must stay one element.
    if (!isArrayItem(*operand->type, element)) {
      elements.push_back(std::move(value));
    } else if (value.isUnpacked()) {
      elements.insert(elements.end(), value.elements().begin(),
                      value.elements().end());
    } else if (value.isQueue()) {
      elements.insert(elements.end(), value.queue().begin(),
                      value.queue().end());
    } else {
      context.addDiag(diag::ExpressionNotConstant, operand->sourceRange);
      return ConstantValue();
    }
  }
  if (auto *queue = canonical.as_if<QueueType>()) {
    // The bound belongs to the target type, so it is applied after all items are joined: a queue
    // declared `[$:2]` keeps the first three elements.
    SVQueue result(std::move(elements), queue->maxBound);
    result.resizeToBound();
    return result;
  }
  // Fixed-size and dynamic arrays share this representation, with the elements in source order.
  return ConstantValue::Elements(elements.begin(), elements.end());
}

} // namespace slang::ast

//===- SelectExpressions.cpp - Selects and concatenations -----------------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

#include "StringOperators.h"
#include "StringSelects.h"
#include "TargetTypedBinding.h"

#include "llvm/ADT/SmallVector.h"

#include <string>

namespace slang::ast {

namespace {

// Type-checks and evaluates selects, member accesses, concatenations and replications. The
// `fromComponents` functions run at binding: they hand on bad operands without a new diagnostic,
// report misuse and settle the result type. The `evalImpl` functions work on the bound nodes and
// rely on that type, for instance for the width of a slice. `dimensionOf` serves both phases of a
// select, so they agree on bounds and element type. An empty `ConstantValue` means that no
// constant could be computed.
const Expression &makeBad(Compilation &comp, const Expression &child) {
  return comp.emplace<InvalidExpression>(&child, comp.getErrorType());
}

/// The constant value of a bound expression, if it has one; reports
/// nothing.
std::optional<int32_t> tryConstantInt(Compilation &comp,
                                      const Expression &expr) {
  // The diagnostics of this evaluation stay in the local context and vanish with it, so a caller
  // can probe an expression that may not be constant. Callers that need the reason evaluate again
  // with a context of their own.
  EvalContext context(comp);
  ConstantValue value = expr.eval(context);
  if (!value.isInteger() || value.integer().hasUnknown())
    return std::nullopt;
  return value.integer().as<int32_t>();
}

/// What a select on `type` selects from: the range of the selected
/// dimension and the type of one element.
struct Dimension {
  // Meaningful only while `isFixed` is true; for queues, strings, dynamic and associative arrays
  // it is a default-constructed placeholder that must not be used for bounds checks.
  ConstantRange range;
  const Type *element = nullptr;
  // Decides how a constant is read: unpacked values are indexed as a list of elements, packed ones
  // are sliced out of a single integer.
  bool isUnpacked = false;
  bool isFixed = true;
};

std::optional<Dimension> dimensionOf(Compilation &comp, const Type &type) {
  // Aliases are resolved first, so a select on a typedef of an array reaches the same case as one
  // on the array itself.
  const Type &t = type.getCanonicalType();
  switch (t.kind) {
  case SymbolKind::PackedArrayType: {
    auto &array = t.as<PackedArrayType>();
    return Dimension{array.range, &array.elementType, false, true};
  }
  case SymbolKind::FixedSizeUnpackedArrayType: {
    auto &array = t.as<FixedSizeUnpackedArrayType>();
    return Dimension{array.range, &array.elementType, true, true};
  }
  case SymbolKind::DynamicArrayType:
  case SymbolKind::QueueType:
  case SymbolKind::AssociativeArrayType:
    return Dimension{ConstantRange(), t.getArrayElementType(), true, false};
  case SymbolKind::StringType:
    // A character of a string is a `byte` (IEEE 1800-2017 6.16).
    return Dimension{ConstantRange(),
                     &comp.getPredefinedType(PredefinedIntegerType::Byte),
                     false, false};
  default:
    break;
  }
  // Packed arrays are integral too and must be caught by the switch above, otherwise a select on
  // `logic [3:0][7:0]` would yield one bit instead of an 8-bit element. What remains here are
  // types such as `int`, whose range is `[31:0]`.
  if (t.isIntegral()) {
    // A bit of a vector that is not an array of elements.
    const Type &bit = t.isFourState() ? comp.getLogicType() : comp.getBitType();
    return Dimension{t.getFixedRange(), &bit, false, true};
  }
  // Reached by types with nothing to select from, such as `real`; both `fromComponents` functions
  // for selects report this as `BadIndexExpression`.
  return std::nullopt;
}

} // namespace

const Expression &ElementSelectExpression::fromComponents(
    Compilation &comp, const Expression &value, const Expression &selector,
    SourceRange sourceRange) {
  if (value.bad())
    return value;
  if (selector.bad())
    return makeBad(comp, value);
  std::optional<Dimension> dim = dimensionOf(comp, *value.type);
  if (!dim) {
    comp.addDiag(diag::BadIndexExpression, value.sourceRange)
        << value.type->toString();
    return makeBad(comp, value);
  }
  // Associative arrays are exempt because their keys may have other types, such as `string`.
  if (!selector.type->isIntegral() && !value.type->isAssociativeArray()) {
    comp.addDiag(diag::IndexMustBeIntegral, selector.sourceRange);
    return makeBad(comp, value);
  }
  // Only a constant index into declared bounds can be checked here. The select is still built
  // after the diagnostic, so `evalImpl` has to cope with an index outside the range.
  if (dim->isFixed) {
    if (std::optional<int32_t> index = tryConstantInt(comp, selector);
        index && !dim->range.containsPoint(*index))
      comp.addDiag(diag::IndexOutOfBounds, selector.sourceRange)
          << *index << dim->range.toString();
  }
  return comp.emplace<ElementSelectExpression>(*dim->element, value, selector,
                                               sourceRange);
}

ConstantValue ElementSelectExpression::evalImpl(EvalContext &context) const {
  ConstantValue base = value().eval(context);
  ConstantValue index = selector().eval(context);
  if (base.bad() || index.bad())
    return ConstantValue();
  // Strings must be handled before the `isFixed` test below, which would reject them because their
  // length is not part of the type.
  if (base.isString() && index.isInteger())
    return stringCharacter(base.str(), index.integer(), *type);
  std::optional<Dimension> dim =
      dimensionOf(context.getCompilation(), *value().type);
  if (!dim || !dim->isFixed || !index.isInteger()) {
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
  std::optional<int32_t> i = index.integer().hasUnknown()
                                 ? std::nullopt
                                 : index.integer().as<int32_t>();
  if (dim->isUnpacked) {
    if (!i || !dim->range.containsPoint(*i) || !base.isUnpacked()) {
      context.addDiag(diag::ExpressionNotConstant, sourceRange);
      return ConstantValue();
    }
    // Elements are held left bound first.
    int64_t position = dim->range.isLittleEndian()
                           ? int64_t(dim->range.left) - *i
                           : int64_t(*i) - dim->range.left;
    // For bounds `[7:4]` index 5 gives position 7 - 5 = 2, for `[4:7]` it gives 5 - 4 = 1. The
    // `containsPoint` test above keeps the position from going negative before the cast to
    // `size_t`.
    return base.elements()[size_t(position)];
  }

  bitwidth_t width = type->getBitWidth();
  // An unknown or out-of-range index reads X (IEEE 1800-2017 11.5.1).
  if (!i || !dim->range.containsPoint(*i))
    return SVInt::createFillX(width, false);
  // `translateIndex` counts elements from the least significant end. In `logic [3:0][7:0]` index 2
  // gives 2 * 8 = 16, so bits 23 to 16 are read; with `[0:3]` as the outer range the same bits
  // belong to index 1.
  int64_t lsb = dim->range.translateIndex(*i) * int64_t(width);
  SVInt result = base.integer().slice(int32_t(lsb + width - 1), int32_t(lsb));
  // The slice takes its sign from the element type, not from the whole value, so that later
  // arithmetic treats it as that type demands.
  result.setSigned(type->isSigned());
  return result;
}

const Expression &RangeSelectExpression::fromComponents(
    Compilation &comp, RangeSelectionKind kind, const Expression &value,
    const Expression &left, const Expression &right, SourceRange sourceRange) {
  if (value.bad())
    return value;
  if (left.bad() || right.bad())
    return makeBad(comp, value);
  // Queues branch off before the `isFixed` test, which would refuse them along with dynamic
  // arrays, associative arrays and strings.
  if (value.type->isQueue())
    return bindQueueRangeSelect(comp, kind, value, left, right, sourceRange);
  std::optional<Dimension> dim = dimensionOf(comp, *value.type);
  if (!dim || !dim->isFixed) {
    comp.addDiag(diag::BadIndexExpression, value.sourceRange)
        << value.type->toString();
    return makeBad(comp, value);
  }

  // `right` must be constant in each form, being either a bound or the width, because the result
  // type depends on it.
  std::optional<int32_t> r = tryConstantInt(comp, right);
  if (!r) {
    // `tryConstantInt` discarded its diagnostics, so the expression is evaluated once more to pass
    // on why it is not constant.
    EvalContext context(comp);
    right.eval(context);
    comp.addDiagnostics(context.getDiagnostics());
    return makeBad(comp, value);
  }
  int32_t width = 0;
  if (kind == RangeSelectionKind::Simple) {
    std::optional<int32_t> l = tryConstantInt(comp, left);
    if (!l) {
      EvalContext context(comp);
      left.eval(context);
      comp.addDiagnostics(context.getDiagnostics());
      return makeBad(comp, value);
    }
    ConstantRange selected(*l, *r);
    // A select must run the same way as the declaration: on `[0:7]`, `[2:5]` is accepted and
    // `[5:2]` is not. Equal bounds have no direction, so `[3:3]` is exempt and fits either kind of
    // range.
    if (selected.left != selected.right &&
        selected.isLittleEndian() != dim->range.isLittleEndian()) {
      comp.addDiag(diag::RangeSelectReversed, sourceRange)
          << *l << *r << dim->range.toString();
      return makeBad(comp, value);
    }
    if (!dim->range.containsPoint(*l) || !dim->range.containsPoint(*r))
      comp.addDiag(diag::IndexOutOfBounds, sourceRange)
          << selected.toString() << dim->range.toString();
    width = int32_t(selected.width());
  } else {
    // In the indexed forms `right` is a count of elements. `left` is neither required to be
    // constant nor checked against the range, as it may change at run time.
    if (*r <= 0) {
      comp.addDiag(diag::ValueOutOfRange, right.sourceRange)
          << std::to_string(*r);
      return makeBad(comp, value);
    }
    width = *r;
  }

  // The result is renumbered from zero instead of keeping the selected indices: `v[7:4]` has range
  // `[3:0]`, and `a[2:4]` of an unpacked array has range `[0:2]`. The element type is unchanged,
  // so inner dimensions survive.
  const Type *type = nullptr;
  if (dim->isUnpacked)
    type = &comp.getFixedSizeUnpackedArrayType(*dim->element,
                                               ConstantRange(0, width - 1));
  else
    type = &comp.getPackedArrayType(*dim->element, ConstantRange(width - 1, 0),
                                    false);
  return comp.emplace<RangeSelectExpression>(kind, *type, value, left, right,
                                             sourceRange);
}

ConstantValue RangeSelectExpression::evalImpl(EvalContext &context) const {
  ConstantValue base = value().eval(context);
  ConstantValue l = left().eval(context);
  ConstantValue r = right().eval(context);
  if (base.bad() || l.bad() || r.bad())
    return ConstantValue();
  std::optional<Dimension> dim =
      dimensionOf(context.getCompilation(), *value().type);
  // Selects of unpacked arrays, queues included, are bound but not folded to a constant here.
  if (!dim || dim->isUnpacked || !base.isInteger() || !l.isInteger() ||
      !r.isInteger()) {
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
  bitwidth_t width = type->getBitWidth();
  std::optional<int32_t> li =
      l.integer().hasUnknown() ? std::nullopt : l.integer().as<int32_t>();
  std::optional<int32_t> ri = r.integer().as<int32_t>();
  if (!li || !ri)
    return SVInt::createFillX(width, false);

  // The select's lowest-numbered bit, whichever way the range runs.
  int32_t low = 0;
  // `low` is an index in the declared numbering, not yet a bit position. For base 2 and width 4,
  // `+:` covers indices 2 to 5: on `[7:0]` the lowest bit is index 2, on `[0:7]` it is 2 + 4 - 1 =
  // 5, which `translateIndex` then maps to 7 - 5 = 2.
  switch (selectionKind) {
  case RangeSelectionKind::Simple:
    low = dim->range.isLittleEndian() ? std::min(*li, *ri) : std::max(*li, *ri);
    break;
  case RangeSelectionKind::IndexedUp:
    low = dim->range.isLittleEndian() ? *li : *li + *ri - 1;
    break;
  case RangeSelectionKind::IndexedDown:
    low = dim->range.isLittleEndian() ? *li - *ri + 1 : *li;
    break;
  }
  bitwidth_t elementWidth = dim->element->getBitWidth();
  int64_t lsb = dim->range.translateIndex(low) * int64_t(elementWidth);
  SVInt result = base.integer().slice(int32_t(lsb + width - 1), int32_t(lsb));
  // A part-select is unsigned even when the value it is taken from is signed, which matches the
  // unsigned packed type chosen at binding.
  result.setSigned(false);
  return result;
}

ConstantValue MemberAccessExpression::evalImpl(EvalContext &context) const {
  ConstantValue base = value().eval(context);
  if (base.bad())
    return base;
  // Class properties and other members that are not fields have no constant value here.
  auto *field = member.as_if<FieldSymbol>();
  if (!field) {
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
  if (base.isInteger()) {
    // Packed members sit at their offset within the whole value.
    bitwidth_t width = type->getBitWidth();
    SVInt result = base.integer().slice(int32_t(field->bitOffset + width - 1),
                                        int32_t(field->bitOffset));
    result.setSigned(type->isSigned());
    return result;
  }
  // Members of an unpacked value are stored as separate elements, found by field index rather than
  // bit offset.
  if (base.isUnpacked() && field->fieldIndex < base.elements().size())
    return base.elements()[field->fieldIndex];
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

const Expression &ConcatenationExpression::fromComponents(
    Compilation &comp, std::span<const Expression *const> operands,
    SourceRange sourceRange) {
  for (const Expression *operand : operands)
    if (operand->bad())
      return makeBad(comp, *operand);
  // Strings get the first try, since the loop below accepts integral operands only; a null result
  // means the operands do not form a string concatenation.
  if (const Expression *strings =
          bindStringConcatenation(comp, operands, sourceRange))
    return *strings;
  uint64_t width = 0;
  bool fourState = false;
  for (const Expression *operand : operands) {
    // Void operands, such as a nested concatenation of zero width, add no bits. They stay in the
    // operand list, so `evalImpl` skips them as well.
    if (operand->type->isVoid())
      continue;
    if (!operand->type->isIntegral()) {
      comp.addDiag(diag::BadConcatenationOperand, operand->sourceRange)
          << operand->type->toString();
      return makeBad(comp, *operand);
    }
    // The width of `5` or `'hF` in a concatenation would be a guess.
    if (auto *literal = operand->as_if<IntegerLiteral>();
        literal && literal->isDeclaredUnsized) {
      comp.addDiag(diag::UnsizedInConcatenation, operand->sourceRange);
      return makeBad(comp, *operand);
    }
    width += operand->type->getBitWidth();
    // One four-state operand makes the whole result four-state.
    fourState |= operand->type->isFourState();
  }
  // The sum is kept in 64 bits and checked before the narrowing cast to `bitwidth_t` below.
  if (width > SVInt::MAX_BITS) {
    comp.addDiag(diag::PackedTypeTooLarge, sourceRange)
        << width << uint64_t(SVInt::MAX_BITS);
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  const Type &type = width == 0
                         ? comp.getVoidType()
                         : comp.getType(bitwidth_t(width), false, fourState);
  // The node holds just a span, so the operand pointers are copied into the compilation's
  // allocator and do not depend on the caller's array.
  auto *memory =
      comp.getAllocator().Allocate<const Expression *>(operands.size());
  std::copy(operands.begin(), operands.end(), memory);
  return comp.emplace<ConcatenationExpression>(
      type, std::span<const Expression *const>(memory, operands.size()),
      sourceRange);
}

ConstantValue ConcatenationExpression::evalImpl(EvalContext &context) const {
  if (type->isUnpackedArray())
    return evalUnpackedConcatenation(*this, context);
  if (type->isString()) {
    std::string text;
    for (const Expression *operand : operands()) {
      ConstantValue value = operand->eval(context);
      if (value.bad() || !value.isString())
        return ConstantValue();
      text += value.str();
    }
    return text;
  }
  llvm::SmallVector<SVInt, 4> values;
  for (const Expression *operand : operands()) {
    if (operand->type->isVoid())
      continue;
    ConstantValue value = operand->eval(context);
    if (!value.isInteger())
      return ConstantValue();
    values.push_back(value.integer());
  }
  if (values.empty())
    return ConstantValue();
  // Operands are joined in source order with the first one most significant: `{4'hA, 4'h5}` gives
  // `8'hA5`.
  return SVInt::concat(values);
}

ConstantValue ReplicationExpression::evalImpl(EvalContext &context) const {
  if (type->isVoid())
    return ConstantValue();
  if (type->isString()) {
    ConstantValue times = count().eval(context);
    // A bad count is carried over into `inner`, so one test covers both operands and `concat()` is
    // not evaluated after a failed count.
    ConstantValue inner = times.bad() ? times : concat().eval(context);
    if (inner.bad())
      return inner;
    ConstantValue result = evalStringReplication(times, inner);
    if (result.bad())
      context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return result;
  }
  ConstantValue inner = concat().eval(context);
  if (!inner.isInteger())
    return ConstantValue();
  // The count is recovered from the widths instead of being evaluated again: `{3{4'hA}}` has a
  // 12-bit type, and 12 / 4 = 3.
  bitwidth_t times = type->getBitWidth() / inner.integer().getBitWidth();
  return inner.integer().replicate(times);
}

} // namespace slang::ast

//===- ConstantStores.cpp - Local storage of constant function calls ------===//
//
// The variables of a function evaluated as a constant hold values of any
// type: unpacked arrays and structs as element lists, packed values as
// integers. Assignments may write a whole variable or any element, member
// or part of it.
//
//===----------------------------------------------------------------------===//

#include "ConstantEvaluation.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"

#include <cstdlib>

namespace slang::ast {

namespace {

/// Where an element of an unpacked dimension sits in its element list.
std::optional<size_t> unpackedPosition(const ConstantRange &range,
                                       int32_t index) {
  // Once the index is known to lie in the range, its distance from the left bound is its list
  // position, whichever way the range runs: in [7:4] index 5 sits at 2, and in [0:3] index 2 sits
  // at 2.
  if (!range.containsPoint(index))
    return std::nullopt;
  return size_t(std::abs(int64_t(index) - int64_t(range.left)));
}

// Gives no value for a non-integer or for an index with x or z bits. Store skips the write for
// such an index instead of reporting it.
std::optional<int32_t> knownIndex(const ConstantValue &value) {
  if (!value.isInteger() || value.integer().hasUnknown())
    return std::nullopt;
  return value.integer().as<int32_t>();
}

// Walks from the outermost select inwards to the variable, wrapping `update` in one more lambda
// per select; the lambdas then run the other way. For `s.a[2] = v`, apply goes through element,
// member and NamedValue, after which member's lambda picks field a and element's lambda picks
// index 2 and stores v.
class Store {
public:
  explicit Store(EvalContext &context) : context(context) {}

  /// Applies `update` to the storage `target` denotes. An element outside
  /// its array takes no write; anything that is not a local variable's
  /// storage is not constant.
  bool apply(const Expression &target,
             llvm::function_ref<bool(ConstantValue &)> update) {
    switch (target.kind) {
    case ExpressionKind::NamedValue: {
      ConstantValue *local =
          context.findLocal(target.as<NamedValueExpression>().symbol);
      if (!local)
        return notConstant(target);
      return update(*local);
    }
    case ExpressionKind::ElementSelect:
      return element(target.as<ElementSelectExpression>(), update);
    case ExpressionKind::RangeSelect:
      return range(target.as<RangeSelectExpression>(), update);
    case ExpressionKind::MemberAccess:
      return member(target.as<MemberAccessExpression>(), update);
    default:
      return notConstant(target);
    }
  }

private:
  bool notConstant(const Expression &target) {
    context.addDiag(diag::ExpressionNotConstant, target.sourceRange);
    return false;
  }

  bool element(const ElementSelectExpression &select,
               llvm::function_ref<bool(ConstantValue &)> update) {
    // The selector is evaluated before the walk reaches the variable, so for `a[i][j]` j is
    // evaluated before i, and both before anything is written.
    ConstantValue index = select.selector().eval(context);
    if (index.bad())
      return false;
    std::optional<int32_t> i = knownIndex(index);
    const Type &base = select.value().type->getCanonicalType();
    if (base.isFixedSizeUnpackedArray()) {
      return apply(select.value(), [&](ConstantValue &array) {
        std::optional<size_t> position =
            i ? unpackedPosition(base.getFixedRange(), *i) : std::nullopt;
        // Returning true counts the skipped write as success, so evaluation goes on; `update` is
        // not called.
        if (!position || !array.isUnpacked() ||
            *position >= array.elements().size())
          return true;
        return update(array.elements()[*position]);
      });
    }
    if (base.isIntegral()) {
      // One element is selected, so both ends are i: with `logic [3:0][7:0] p`, `p[2]` is 8 bits
      // wide and covers bits 23 to 16.
      bitwidth_t width = select.type->getBitWidth();
      return packedPart(select.value(), i, i, width, update);
    }
    return notConstant(select);
  }

  bool range(const RangeSelectExpression &select,
             llvm::function_ref<bool(ConstantValue &)> update) {
    const Type &base = select.value().type->getCanonicalType();
    if (!base.isIntegral())
      return notConstant(select);
    ConstantValue l = select.left().eval(context);
    ConstantValue r = select.right().eval(context);
    if (l.bad() || r.bad())
      return false;
    std::optional<int32_t> li = knownIndex(l), ri = knownIndex(r);
    if (!li || !ri)
      return true;
    ConstantRange dim = base.getFixedRange();
    // The two ends of the selected elements, in the dimension's numbering.
    int32_t first = *li, last = *ri;
    // In the indexed forms the right operand is a width: `[4 +: 3]` gives ends 4 and 6, `[7 -: 4]`
    // gives 7 and 4. Their order is free, since packedPart sorts the translated ends.
    if (select.selectionKind == RangeSelectionKind::IndexedUp)
      last = *li + *ri - 1;
    else if (select.selectionKind == RangeSelectionKind::IndexedDown)
      last = *li - *ri + 1;
    bitwidth_t elementWidth = base.getArrayElementType()
                                  ? base.getArrayElementType()->getBitWidth()
                                  : 1;
    return packedPart(select.value(), first, last, elementWidth, update, &dim);
  }

  /// Elements `first` to `last` of a packed value, read, updated and
  /// written back.
  bool packedPart(const Expression &whole, std::optional<int32_t> first,
                  std::optional<int32_t> last, bitwidth_t elementWidth,
                  llvm::function_ref<bool(ConstantValue &)> update,
                  const ConstantRange *knownRange = nullptr) {
    ConstantRange dim = knownRange
                            ? *knownRange
                            : whole.type->getCanonicalType().getFixedRange();
    return apply(whole, [&](ConstantValue &value) {
      if (!first || !last || !dim.containsPoint(*first) ||
          !dim.containsPoint(*last) || !value.isInteger())
        return true;
      // translateIndex counts from the least significant element, which reverses the order in an
      // ascending dimension. For elements 1 to 2 of `logic [0:3][7:0]` it gives 2 and 1, so the
      // bits are 23 to 8.
      int64_t lowIndex =
          std::min(dim.translateIndex(*first), dim.translateIndex(*last));
      int64_t highIndex =
          std::max(dim.translateIndex(*first), dim.translateIndex(*last));
      auto lsb = int32_t(lowIndex * elementWidth);
      auto msb = int32_t((highIndex + 1) * elementWidth - 1);
      // The slice is a copy, so the update has to be written back below. Nested selects such as
      // `p[2][3]` do this level by level: the bit goes into its byte, then the byte into p.
      ConstantValue part = value.integer().slice(msb, lsb);
      if (!update(part))
        return false;
      if (!part.isInteger())
        return true;
      value.integer().set(msb, lsb, part.integer());
      return true;
    });
  }

  bool member(const MemberAccessExpression &access,
              llvm::function_ref<bool(ConstantValue &)> update) {
    auto *field = access.member.as_if<FieldSymbol>();
    if (!field)
      return notConstant(access);
    return apply(access.value(), [&](ConstantValue &value) {
      if (value.isInteger()) {
        bitwidth_t width = access.type->getBitWidth();
        // A packed value is one integer and bitOffset counts from its lowest bit: a field of width
        // 4 at offset 8 is bits 11 to 8.
        auto lsb = int32_t(field->bitOffset);
        auto msb = int32_t(field->bitOffset + width - 1);
        ConstantValue part = value.integer().slice(msb, lsb);
        if (!update(part))
          return false;
        if (part.isInteger())
          value.integer().set(msb, lsb, part.integer());
        return true;
      }
      // The list must hold the fields in fieldIndex order, as defaultConstantValue builds it. A
      // value of another shape is reported, unlike an array index out of range.
      if (!value.isUnpacked() || field->fieldIndex >= value.elements().size())
        return notConstant(access);
      return update(value.elements()[field->fieldIndex]);
    });
  }

  EvalContext &context;
};

} // namespace

// Builds a starting value in the shape Store expects. Four-state integers start as x, two-state
// ones as 0; a type with no case here yields an empty ConstantValue, which is bad().
ConstantValue defaultConstantValue(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  if (canonical.isIntegral())
    return canonical.isFourState()
               ? SVInt::createFillX(canonical.getBitWidth(),
                                    canonical.isSigned())
               : SVInt(canonical.getBitWidth(), 0, canonical.isSigned());
  if (canonical.isFloating())
    return canonical.getBitWidth() == 32 ? ConstantValue(shortreal_t(0))
                                         : ConstantValue(real_t(0));
  if (canonical.isString())
    return std::string();
  if (canonical.isFixedSizeUnpackedArray()) {
    ConstantValue element =
        defaultConstantValue(*canonical.getArrayElementType());
    // A bad element makes the whole array bad, so callers can test just the outer value. Otherwise
    // the element is copied to each position: `int a[2][3]` becomes two lists of three zeros.
    if (element.bad())
      return element;
    return ConstantValue::Elements(canonical.getFixedRange().fullWidth(),
                                   element);
  }
  if (auto *record = canonical.as_if<UnpackedStructType>()) {
    ConstantValue::Elements fields;
    for (const FieldSymbol &field : record->membersOfType<FieldSymbol>()) {
      fields.push_back(defaultConstantValue(field.getType()));
      if (fields.back().bad())
        return ConstantValue();
    }
    return fields;
  }
  if (canonical.isDynamicArray())
    return ConstantValue::Elements();
  return ConstantValue();
}

// Moving `value` out works because Store runs the callback at most once. For an index out of range
// the value is dropped and the result is still true.
bool storeConstant(EvalContext &context, const Expression &target,
                   ConstantValue value) {
  return Store(context).apply(target, [&](ConstantValue &slot) {
    slot = std::move(value);
    return true;
  });
}

// The callback reads and changes the value in one pass, so selectors in `target` are evaluated
// once, which matters if they have side effects.
bool updateConstant(EvalContext &context, const Expression &target,
                    llvm::function_ref<bool(ConstantValue &)> update) {
  return Store(context).apply(target, update);
}

} // namespace slang::ast

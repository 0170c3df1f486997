//===- LValuePrefix.cpp - What an assignment target writes ----------------===//

#include "LValuePrefix.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/symbols/ValueSymbol.h"
#include "slang/ast/symbols/VariableSymbols.h"
#include "slang/ast/types/AllTypes.h"

#include <algorithm>
#include <limits>

namespace slang::analysis {

using namespace slang::ast;

namespace {

/// Flattened widths are capped here so that offsets never overflow.
constexpr uint64_t MaxFlattenedWidth = uint64_t(1) << 48;

// A type without a bit width still counts as one bit, so that `width - 1` does not wrap and its
// writes can overlap.
uint64_t capWidth(uint64_t width) {
  return std::min(std::max<uint64_t>(width, 1), MaxFlattenedWidth);
}

// Indices beyond 32 bits are refused because callers cast the result to `int32_t`, where a wrapped
// value would name the wrong element. Unknown bits and failed evaluation also give nothing, which
// callers treat as an index that is not constant.
std::optional<int64_t> constantIndex(const Expression &expr,
                                     EvalContext &context) {
  ConstantValue value = expr.constant ? *expr.constant : expr.eval(context);
  if (!value.isInteger() || value.integer().hasUnknown())
    return std::nullopt;
  std::optional<int64_t> index = value.integer().as<int64_t>();
  if (!index || *index < std::numeric_limits<int32_t>::min() ||
      *index > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return index;
}

/// The range and element width of a value that an index selects in.
struct Dimension {
  ConstantRange range;
  uint64_t elementWidth;
};

// Packed arrays have to be tested before the general integral case, since they are integral too:
// an index into `logic [3:0][7:0]` picks 8 bits, not one. Types without a fixed range, such as
// queues and dynamic arrays, give nothing, which ends the static prefix.
std::optional<Dimension> selectableDimension(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  if (auto *unpacked = canonical.as_if<FixedSizeUnpackedArrayType>())
    return Dimension{unpacked->range, flattenedWidth(unpacked->elementType)};
  if (auto *packed = canonical.as_if<PackedArrayType>())
    return Dimension{packed->range,
                     capWidth(packed->elementType.getBitWidth())};
  if (canonical.isIntegral())
    return Dimension{canonical.getFixedRange(), 1};
  return std::nullopt;
}

// Recurses from the outermost select down to the named variable, then narrows its bits on the way
// back. An index that is not constant clears `isStatic` and freezes the bits reached so far:
// `m[i][3]` covers all of `m`, while `m[2][i]` covers element 2.
class PrefixBuilder {
public:
  PrefixBuilder(EvalContext &context,
                llvm::SmallVectorImpl<LValuePrefix> &prefixes)
      : context(context), prefixes(prefixes) {}

  // Each leaf of a concatenation, however deeply nested, becomes its own prefix. A leaf that
  // `build` cannot resolve is dropped and the others are kept.
  void collect(const Expression &target) {
    if (auto *concat = target.as_if<ConcatenationExpression>()) {
      for (const Expression *operand : concat->operands())
        collect(*operand);
      return;
    }
    if (std::optional<LValuePrefix> prefix = build(target)) {
      // Set here rather than in `build`, so that it spans the whole operand with its selects and
      // not just the variable.
      prefix->sourceRange = target.sourceRange;
      prefixes.push_back(*prefix);
    }
  }

private:
  std::optional<LValuePrefix> build(const Expression &expr) {
    switch (expr.kind) {
    case ExpressionKind::NamedValue:
      return whole(expr.as<NamedValueExpression>().symbol);
    case ExpressionKind::HierarchicalValue:
      return whole(expr.as<HierarchicalValueExpression>().symbol);
    case ExpressionKind::ElementSelect: {
      auto &select = expr.as<ElementSelectExpression>();
      std::optional<LValuePrefix> base = build(select.value());
      // Once an inner index is unknown, a constant one further out cannot tell which bits are
      // written.
      if (!base || !base->isStatic)
        return base;
      std::optional<Dimension> dim = selectableDimension(*select.value().type);
      std::optional<int64_t> index = constantIndex(select.selector(), context);
      if (!dim || !index) {
        base->isStatic = false;
        return base;
      }
      // A write outside the range changes nothing; it counts as one to the
      // whole value so that it is not lost.
      if (!dim->range.containsPoint(int32_t(*index)))
        return base;
      return narrow(*base, dim->range.translateIndex(int32_t(*index)),
                    dim->range.translateIndex(int32_t(*index)),
                    dim->elementWidth);
    }
    case ExpressionKind::RangeSelect: {
      auto &select = expr.as<RangeSelectExpression>();
      std::optional<LValuePrefix> base = build(select.value());
      if (!base || !base->isStatic)
        return base;
      std::optional<Dimension> dim = selectableDimension(*select.value().type);
      std::optional<int64_t> left = constantIndex(select.left(), context);
      std::optional<int64_t> right = constantIndex(select.right(), context);
      std::optional<ConstantRange> picked;
      // In the indexed forms `left` is the start and `right` the width: `v[2 +: 3]` on a `[7:0]`
      // vector picks 4:2.
      if (dim && left && right) {
        if (select.selectionKind == RangeSelectionKind::Simple)
          picked = ConstantRange(int32_t(*left), int32_t(*right));
        else
          picked = dim->range.getIndexedRange(
              int32_t(*left), int32_t(*right),
              select.selectionKind == RangeSelectionKind::IndexedUp);
      }
      if (!picked) {
        base->isStatic = false;
        return base;
      }
      // A pick that is even partly outside is not clipped: 9:6 of a `[7:0]` vector counts as all 8
      // bits.
      if (!dim->range.fullyContains(*picked))
        return base;
      // The left bound usually has the higher offset, whichever way the range runs: `v[1:3]` on
      // `[0:7]` gives 6 and 4. `narrow` needs the lower one first.
      int64_t a = dim->range.translateIndex(picked->left);
      int64_t b = dim->range.translateIndex(picked->right);
      return narrow(*base, std::min(a, b), std::max(a, b), dim->elementWidth);
    }
    case ExpressionKind::MemberAccess: {
      auto &access = expr.as<MemberAccessExpression>();
      std::optional<LValuePrefix> base = build(access.value());
      if (!base || !base->isStatic)
        return base;
      std::optional<uint64_t> offset =
          memberOffset(*access.value().type, access.member);
      if (!offset) {
        base->isStatic = false;
        return base;
      }
      uint64_t width = flattenedWidth(*access.type);
      uint64_t lo = base->lo + *offset;
      // Capped widths can place a member past the end of its aggregate; the write then counts as
      // one to the whole base.
      if (lo + width - 1 > base->hi)
        return base;
      base->lo = lo;
      base->hi = lo + width - 1;
      return base;
    }
    // The bits written are those of the operand; the converted type plays no part.
    case ExpressionKind::Conversion:
      return build(expr.as<ConversionExpression>().operand());
    default:
      return std::nullopt;
    }
  }

  // `hi` is inclusive, and a flattened width is at least 1, so the subtraction cannot wrap.
  static LValuePrefix whole(const ValueSymbol &symbol) {
    LValuePrefix prefix;
    prefix.symbol = &symbol;
    prefix.hi = flattenedWidth(symbol.getType()) - 1;
    return prefix;
  }

  /// Narrows `base` to the elements `first` to `last`, counted from the
  /// least significant one.
  static LValuePrefix narrow(LValuePrefix base, int64_t first, int64_t last,
                             uint64_t elementWidth) {
    // For `logic [3:0][7:0] m`, `m[2]` gives 2 * 8 = 16 to 23. `m[2][5]` then starts from 16 with
    // one-bit elements and gives bit 21.
    uint64_t lo = base.lo + uint64_t(first) * elementWidth;
    uint64_t hi = base.lo + uint64_t(last + 1) * elementWidth - 1;
    if (hi > base.hi)
      return base;
    base.lo = lo;
    base.hi = hi;
    return base;
  }

  /// Where a struct or union member starts in the flattened bits of its
  /// aggregate.
  static std::optional<uint64_t> memberOffset(const Type &aggregate,
                                              const Symbol &member) {
    auto *field = member.as_if<FieldSymbol>();
    if (!field)
      return std::nullopt;
    const Type &canonical = aggregate.getCanonicalType();
    if (canonical.kind == SymbolKind::PackedStructType)
      return field->bitOffset;
    // Union members all start at bit 0, so writes to different members overlap.
    if (canonical.kind == SymbolKind::PackedUnionType ||
        canonical.kind == SymbolKind::UnpackedUnionType)
      return 0;
    if (auto *unpacked = canonical.as_if<UnpackedStructType>()) {
      // Unpacked members follow each other from bit 0 in declaration order: after an `int`, a
      // `byte` starts at 32. The widths summed here must stay those that `flattenedWidth` adds up
      // for the whole struct.
      uint64_t offset = 0;
      for (const FieldSymbol &sibling :
           unpacked->membersOfType<FieldSymbol>()) {
        if (&sibling == field)
          return offset;
        offset += flattenedWidth(sibling.getType());
      }
    }
    return std::nullopt;
  }

  EvalContext &context;
  llvm::SmallVectorImpl<LValuePrefix> &prefixes;
};

} // namespace

// Sizes a type in the numbering the prefixes use: an array multiplies, a struct adds up its
// members, a union takes its widest one, and the rest use their own bit width. `narrow` and
// `memberOffset` assume this layout.
uint64_t flattenedWidth(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  if (auto *unpacked = canonical.as_if<FixedSizeUnpackedArrayType>())
    return capWidth(unpacked->range.fullWidth() *
                    flattenedWidth(unpacked->elementType));
  if (auto *structType = canonical.as_if<UnpackedStructType>()) {
    uint64_t total = 0;
    for (const FieldSymbol &field : structType->membersOfType<FieldSymbol>())
      total = capWidth(total + flattenedWidth(field.getType()));
    return capWidth(total);
  }
  if (auto *unionType = canonical.as_if<UnpackedUnionType>()) {
    uint64_t widest = 1;
    for (const FieldSymbol &field : unionType->membersOfType<FieldSymbol>())
      widest = std::max(widest, flattenedWidth(field.getType()));
    return widest;
  }
  return capWidth(canonical.getBitWidth());
}

// Appends to `prefixes`; entries already there stay.
void collectLValuePrefixes(const Expression &target, EvalContext &context,
                           llvm::SmallVectorImpl<LValuePrefix> &prefixes) {
  PrefixBuilder(context, prefixes).collect(target);
}

std::string describeBits(const ValueSymbol &symbol, const BitIntervals &bits) {
  std::string text(symbol.name);
  const Type &type = symbol.getType().getCanonicalType();
  uint64_t width = flattenedWidth(type);
  // Bit indices name bits only where the outermost range counts bits.
  bool bitIndexed =
      type.isIntegral() && (!type.isPackedArray() || type.isSimpleBitVector());
  // Empty, scattered or complete sets are described by the name alone.
  if (bits.intervals().size() != 1 || !bitIndexed ||
      (bits.intervals()[0].first == 0 &&
       bits.intervals()[0].second == width - 1))
    return text;
  // Offsets count from the least significant bit; turn them back into the
  // indices of the declaration.
  ConstantRange range = type.getFixedRange();
  // Offset 2 is index 4 + 2 = 6 in `[11:4]` and 7 - 2 = 5 in `[0:7]`.
  auto index = [&](uint64_t offset) {
    return range.isLittleEndian() ? int64_t(range.right) + int64_t(offset)
                                  : int64_t(range.right) - int64_t(offset);
  };
  auto [lo, hi] = bits.intervals()[0];
  // Printing the high offset first follows the declared direction: offsets 2 to 4 read `[4:2]` for
  // `[7:0]` and `[3:5]` for `[0:7]`.
  text += "[" + std::to_string(index(hi));
  if (hi != lo)
    text += ":" + std::to_string(index(lo));
  text += "]";
  return text;
}

} // namespace slang::analysis

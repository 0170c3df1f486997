//===- TypeRelations.cpp - Matching, equivalence and compatibility --------===//
//
// The four relations of IEEE 1800-2017 6.22 and 6.24, from the strictest
// (matching) to the loosest (cast compatibility).
//
//===----------------------------------------------------------------------===//

#include "slang/ast/types/AllTypes.h"

namespace slang::ast {

namespace {

/// `reg` and `logic` are the same type under two names.
bool isSameScalar(const ScalarType &lhs, const ScalarType &rhs) {
  auto normalize = [](ScalarType::Kind k) {
    return k == ScalarType::Reg ? ScalarType::Logic : k;
  };
  return normalize(lhs.scalarKind) == normalize(rhs.scalarKind) &&
         lhs.signedFlag == rhs.signedFlag;
}

/// Rule 6.22.1 e): a vector with a predefined width matches a one-range
/// scalar vector `[width-1:0]` of the same width, state and signedness.
bool simpleVectorsMatch(const Type &lhs, const Type &rhs) {
  auto hasPredefinedWidth = [](const Type &t) {
    return t.kind == SymbolKind::PredefinedIntegerType ||
           t.kind == SymbolKind::ScalarType;
  };
  auto isDescendingFromZero = [](const Type &t) {
    auto *array = t.as_if<PackedArrayType>();
    return array && array->elementType.getCanonicalType().isScalar() &&
           array->range.right == 0 &&
           array->range.left == int32_t(array->bitWidth) - 1;
  };
  const Type *predefined = &lhs, *vector = &rhs;
  if (!hasPredefinedWidth(*predefined))
    std::swap(predefined, vector);
  if (!hasPredefinedWidth(*predefined) || !isDescendingFromZero(*vector))
    return false;
  auto &a = predefined->as<IntegralType>();
  auto &b = vector->as<IntegralType>();
  return a.bitWidth == b.bitWidth && a.signedFlag == b.signedFlag &&
         a.fourStateFlag == b.fourStateFlag;
}

bool isPackedEquivalentKind(const Type &t) {
  switch (t.kind) {
  case SymbolKind::ScalarType:
  case SymbolKind::PredefinedIntegerType:
  case SymbolKind::PackedArrayType:
  case SymbolKind::PackedStructType:
  case SymbolKind::PackedUnionType:
    return true;
  default:
    return false;
  }
}

} // namespace

bool Type::isMatching(const Type &rhs) const {
  const Type &l = getCanonicalType();
  const Type &r = rhs.getCanonicalType();
  if (&l == &r)
    return true;

  if (l.kind == SymbolKind::ScalarType && r.kind == SymbolKind::ScalarType)
    return isSameScalar(l.as<ScalarType>(), r.as<ScalarType>());
  if (simpleVectorsMatch(l, r))
    return true;
  if (l.kind != r.kind)
    return false;

  switch (l.kind) {
  case SymbolKind::PackedArrayType: {
    auto &a = l.as<PackedArrayType>();
    auto &b = r.as<PackedArrayType>();
    return a.range == b.range && a.signedFlag == b.signedFlag &&
           a.elementType.isMatching(b.elementType);
  }
  case SymbolKind::FixedSizeUnpackedArrayType: {
    auto &a = l.as<FixedSizeUnpackedArrayType>();
    auto &b = r.as<FixedSizeUnpackedArrayType>();
    return a.range == b.range && a.elementType.isMatching(b.elementType);
  }
  case SymbolKind::DynamicArrayType:
  case SymbolKind::QueueType:
    return l.getArrayElementType()->isMatching(*r.getArrayElementType());
  case SymbolKind::DPIOpenArrayType:
    return l.as<DPIOpenArrayType>().isPacked ==
               r.as<DPIOpenArrayType>().isPacked &&
           l.getArrayElementType()->isMatching(*r.getArrayElementType());
  case SymbolKind::AssociativeArrayType: {
    const Type *li = l.getAssociativeIndexType();
    const Type *ri = r.getAssociativeIndexType();
    if ((li == nullptr) != (ri == nullptr) || (li && !li->isMatching(*ri)))
      return false;
    return l.getArrayElementType()->isMatching(*r.getArrayElementType());
  }
  case SymbolKind::VirtualInterfaceType: {
    auto &a = l.as<VirtualInterfaceType>();
    auto &b = r.as<VirtualInterfaceType>();
    return &a.iface == &b.iface && a.modport == b.modport;
  }
  default:
    // Built-in types are interned and user-defined aggregates are nominal:
    // distinct objects never match.
    return false;
  }
}

bool Type::isEquivalent(const Type &rhs) const {
  if (isMatching(rhs))
    return true;

  const Type &l = getCanonicalType();
  const Type &r = rhs.getCanonicalType();
  if (isPackedEquivalentKind(l) && isPackedEquivalentKind(r)) {
    auto &a = l.as<IntegralType>();
    auto &b = r.as<IntegralType>();
    return a.bitWidth == b.bitWidth && a.signedFlag == b.signedFlag &&
           a.fourStateFlag == b.fourStateFlag;
  }
  if (l.kind != r.kind)
    return false;

  switch (l.kind) {
  case SymbolKind::FixedSizeUnpackedArrayType: {
    auto &a = l.as<FixedSizeUnpackedArrayType>();
    auto &b = r.as<FixedSizeUnpackedArrayType>();
    return a.range.width() == b.range.width() &&
           a.elementType.isEquivalent(b.elementType);
  }
  case SymbolKind::DynamicArrayType:
  case SymbolKind::QueueType:
  case SymbolKind::DPIOpenArrayType:
    return l.getArrayElementType()->isEquivalent(*r.getArrayElementType());
  case SymbolKind::AssociativeArrayType: {
    const Type *li = l.getAssociativeIndexType();
    const Type *ri = r.getAssociativeIndexType();
    if ((li == nullptr) != (ri == nullptr) || (li && !li->isEquivalent(*ri)))
      return false;
    return l.getArrayElementType()->isEquivalent(*r.getArrayElementType());
  }
  default:
    return false;
  }
}

bool Type::isAssignmentCompatible(const Type &rhs) const {
  if (isEquivalent(rhs))
    return true;

  const Type &l = getCanonicalType();
  const Type &r = rhs.getCanonicalType();

  // An enum takes only values of its own type (6.19.3); anything integral
  // or floating converts implicitly to every other numeric type.
  if (l.isEnum())
    return false;
  if (l.isNumeric() && r.isNumeric())
    return true;

  // Unpacked arrays with equivalent elements: a fixed-size target needs the
  // same size when both sizes are known; a dynamic array or queue takes any
  // unpacked array (7.6).
  if (l.isUnpackedArray() && r.isUnpackedArray() && !l.isAssociativeArray() &&
      !r.isAssociativeArray()) {
    if (!l.getArrayElementType()->isEquivalent(*r.getArrayElementType()))
      return false;
    if (l.isFixedSizeUnpackedArray() && r.isFixedSizeUnpackedArray())
      return l.getFixedRange().width() == r.getFixedRange().width();
    return true;
  }

  // A packed open array of a DPI formal takes, and gives, a packed value of
  // any width.
  auto isPackedOpen = [](const Type &t) {
    auto *open = t.as_if<DPIOpenArrayType>();
    return open && open->isPacked;
  };
  if ((isPackedOpen(l) && r.isIntegral()) ||
      (l.isIntegral() && isPackedOpen(r)))
    return true;

  // A class handle takes handles of its own class and of derived classes.
  if (auto *target = l.as_if<ClassType>())
    if (auto *source = r.as_if<ClassType>())
      return target->isAssignableFrom(*source);

  if (auto *target = l.as_if<VirtualInterfaceType>())
    if (auto *source = r.as_if<VirtualInterfaceType>())
      return target->isAssignableFrom(*source);

  // `null` is the empty value of every handle type.
  if (r.isNull())
    return l.isClass() || l.isCHandle() || l.isEvent() ||
           l.isVirtualInterface() || l.isCovergroup();
  return false;
}

bool Type::isCastCompatible(const Type &rhs) const {
  if (isAssignmentCompatible(rhs))
    return true;

  const Type &l = getCanonicalType();
  const Type &r = rhs.getCanonicalType();
  // 6.24.1: casts convert freely among integral, enum and floating types,
  // and between strings and integral values.
  if (l.isNumeric() && r.isNumeric())
    return true;
  if ((l.isString() && r.isIntegral()) || (l.isIntegral() && r.isString()))
    return true;
  // `void'(f())` discards a function's result, whatever its type.
  if (l.isVoid())
    return true;
  // `$cast` also goes down a class hierarchy, checked when it runs.
  if (auto *target = l.as_if<ClassType>())
    if (auto *source = r.as_if<ClassType>())
      return source->isAssignableFrom(*target);
  return false;
}

} // namespace slang::ast

//===- Type.h - Base class of SystemVerilog types ---------------*- C++ -*-===//
//
// Types are symbols. Every distinct type exists once per compilation, so two
// types are the same exactly when their pointers are equal; a type alias is a
// type of its own whose canonical type is its target's.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_TYPES_TYPE_H
#define SLANG_AST_TYPES_TYPE_H

#include "slang/ast/Symbol.h"
#include "slang/numeric/ConstantRange.h"

#include <cstdint>
#include <string>

namespace slang::ast {

class Type : public Symbol {
public:
  /// The type with every alias resolved.
  const Type &getCanonicalType() const {
    if (!canonical)
      resolveCanonical();
    return *canonical;
  }

  /// Width in bits of integral and floating types; 0 for the others.
  bitwidth_t getBitWidth() const;
  bool isSigned() const;
  /// Whether values of the type can hold X and Z: four-state integral
  /// types and aggregates with a four-state element or member.
  bool isFourState() const;

  /// Scalar, predefined integer, enum, packed array, packed struct or union.
  bool isIntegral() const;
  /// Integral types that are a vector of scalars with one range.
  bool isSimpleBitVector() const;
  /// `bit`, `logic` or `reg`, signed or not.
  bool isScalar() const;
  bool isPredefinedInteger() const;
  bool isFloating() const;
  /// Integral or floating.
  bool isNumeric() const { return isIntegral() || isFloating(); }
  bool isEnum() const;
  bool isPackedArray() const;
  /// Fixed-size, dynamic, associative, queue and DPI open unpacked arrays.
  bool isUnpackedArray() const;
  bool isFixedSizeUnpackedArray() const;
  bool isDynamicArray() const;
  bool isAssociativeArray() const;
  bool isQueue() const;
  bool isStruct() const;
  bool isUnpackedStruct() const;
  bool isUnion() const;
  bool isUnpackedUnion() const;
  bool isPackedStructOrUnion() const;
  bool isClass() const;
  bool isString() const;
  bool isCHandle() const;
  bool isVoid() const;
  bool isNull() const;
  bool isEvent() const;
  bool isVirtualInterface() const;
  bool isCovergroup() const;
  bool isUnbounded() const;
  bool isTypeRefType() const;
  bool isUntyped() const;
  bool isSequenceType() const;
  bool isPropertyType() const;
  bool isError() const;
  /// Whether this type itself (not its canonical type) is an alias.
  bool isAlias() const { return kind == SymbolKind::TypeAlias; }
  /// Unpacked arrays, unpacked structs and unions: aggregates whose
  /// elements are handled one by one.
  bool isUnpackedAggregate() const;

  /// The range of the outermost dimension of a packed or fixed-size
  /// unpacked array, `[width-1:0]` for other integral types, `[0:0]`
  /// otherwise.
  ConstantRange getFixedRange() const;
  /// The element type of an array type; null for other types.
  const Type *getArrayElementType() const;
  /// The index type of an associative array; null for a wildcard index.
  const Type *getAssociativeIndexType() const;

  /// IEEE 1800-2017 6.22.1.
  bool isMatching(const Type &rhs) const;
  /// IEEE 1800-2017 6.22.2.
  bool isEquivalent(const Type &rhs) const;
  /// Whether a value of type `rhs` can be assigned to this type without a
  /// cast (6.22.3).
  bool isAssignmentCompatible(const Type &rhs) const;
  /// Whether a value of type `rhs` can be cast to this type (6.24).
  bool isCastCompatible(const Type &rhs) const;

  /// The type as users see it in messages, as `logic[7:0]` or `int$[0:3]`.
  std::string toString() const;

  static bool isKind(SymbolKind kind) { return isTypeKind(kind); }

protected:
  Type(SymbolKind kind, std::string_view name, SourceLocation location)
      : Symbol(kind, name, location), canonical(this) {}

  /// Canonical types of aliases are resolved on first use.
  mutable const Type *canonical;

private:
  void resolveCanonical() const;
};

/// Base of the types that behave as a vector of bits.
class IntegralType : public Type {
public:
  bitwidth_t bitWidth;
  bool signedFlag;
  bool fourStateFlag;

  /// Whether this integral type is built from a vector of a single scalar
  /// (all dimensions packed arrays of `bit`, `logic` or `reg`).
  bool isScalarVector() const;

  static bool isKind(SymbolKind kind);

protected:
  IntegralType(SymbolKind kind, std::string_view name, SourceLocation location,
               bitwidth_t bitWidth, bool isSigned, bool isFourState)
      : Type(kind, name, location), bitWidth(bitWidth), signedFlag(isSigned),
        fourStateFlag(isFourState) {}
};

} // namespace slang::ast

#endif // SLANG_AST_TYPES_TYPE_H

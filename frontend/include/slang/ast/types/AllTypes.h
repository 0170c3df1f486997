//===- AllTypes.h - Every kind of SystemVerilog type ------------*- C++ -*-===//

#ifndef SLANG_AST_TYPES_ALLTYPES_H
#define SLANG_AST_TYPES_ALLTYPES_H

#include "slang/ast/DeclaredType.h"
#include "slang/ast/Scope.h"
#include "slang/ast/SemanticFacts.h"
#include "slang/ast/symbols/ValueSymbol.h"
#include "slang/ast/types/ClassType.h"
#include "slang/ast/types/Type.h"
#include "slang/numeric/ConstantValue.h"

#include <optional>

namespace slang::ast {

class InstanceSymbol;
class ModportSymbol;
class SubroutineSymbol;

/// `bit`, `logic` and `reg`, signed or not.
class ScalarType : public IntegralType {
public:
  enum Kind : uint8_t { Bit, Logic, Reg };
  Kind scalarKind;

  ScalarType(Kind scalarKind, bool isSigned)
      : IntegralType(SymbolKind::ScalarType, "", SourceLocation(), 1, isSigned,
                     scalarKind != Bit),
        scalarKind(scalarKind) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::ScalarType; }
};

/// `shortint`, `int`, `longint`, `byte`, `integer` and `time`.
class PredefinedIntegerType : public IntegralType {
public:
  enum Kind : uint8_t { ShortInt, Int, LongInt, Byte, Integer, Time };
  Kind integerKind;

  PredefinedIntegerType(Kind integerKind, bool isSigned);

  static bitwidth_t getWidth(Kind kind);
  static bool isDefaultSigned(Kind kind) { return kind != Time; }
  static bool isFourStateKind(Kind kind) {
    return kind == Integer || kind == Time;
  }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::PredefinedIntegerType;
  }
};

/// `real`, `shortreal` and `realtime`.
class FloatingType : public Type {
public:
  enum Kind : uint8_t { Real, ShortReal, RealTime };
  Kind floatKind;

  explicit FloatingType(Kind floatKind)
      : Type(SymbolKind::FloatingType, "", SourceLocation()),
        floatKind(floatKind) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::FloatingType;
  }
};

/// One named value of an enum type; also visible by name in the scope that
/// declares the enum.
class EnumValueSymbol : public ValueSymbol {
public:
  EnumValueSymbol(std::string_view name, SourceLocation location)
      : ValueSymbol(SymbolKind::EnumValue, name, location) {}

  const ConstantValue &getValue() const {
    return value ? *value : ConstantValue::Invalid;
  }
  void setValue(const ConstantValue &newValue) { value = &newValue; }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::EnumValue; }

private:
  const ConstantValue *value = nullptr;
};

/// An enumeration over an integral base type (`int` when none is written);
/// its members are its values in declaration order.
class EnumType : public IntegralType, public Scope {
public:
  const Type &baseType;

  EnumType(Compilation &compilation, const Type &baseType,
           SourceLocation location)
      : IntegralType(SymbolKind::EnumType, "", location, baseType.getBitWidth(),
                     baseType.isSigned(), baseType.isFourState()),
        Scope(compilation, this), baseType(baseType) {}

  auto values() const { return membersOfType<EnumValueSymbol>(); }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::EnumType; }
};

/// A packed dimension over an integral element: `logic [7:0]`. The whole
/// vector is signed only when the declaration says so; its elements keep
/// their own signedness.
class PackedArrayType : public IntegralType {
public:
  const Type &elementType;
  ConstantRange range;

  PackedArrayType(const Type &elementType, ConstantRange range,
                  bitwidth_t bitWidth, bool isSigned)
      : IntegralType(SymbolKind::PackedArrayType, "", SourceLocation(),
                     bitWidth, isSigned, elementType.isFourState()),
        elementType(elementType), range(range) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::PackedArrayType;
  }
};

/// An unpacked dimension with constant bounds: `int a [0:7]` or `[8]`.
class FixedSizeUnpackedArrayType : public Type {
public:
  const Type &elementType;
  ConstantRange range;

  FixedSizeUnpackedArrayType(const Type &elementType, ConstantRange range)
      : Type(SymbolKind::FixedSizeUnpackedArrayType, "", SourceLocation()),
        elementType(elementType), range(range) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::FixedSizeUnpackedArrayType;
  }
};

/// `int a []`.
class DynamicArrayType : public Type {
public:
  const Type &elementType;

  explicit DynamicArrayType(const Type &elementType)
      : Type(SymbolKind::DynamicArrayType, "", SourceLocation()),
        elementType(elementType) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::DynamicArrayType;
  }
};

/// The open array `[]` of a DPI formal argument, packed or unpacked.
class DPIOpenArrayType : public Type {
public:
  const Type &elementType;
  bool isPacked;

  DPIOpenArrayType(const Type &elementType, bool isPacked)
      : Type(SymbolKind::DPIOpenArrayType, "", SourceLocation()),
        elementType(elementType), isPacked(isPacked) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::DPIOpenArrayType;
  }
};

/// `int a [string]`; a null index type stands for the wildcard `[*]`.
class AssociativeArrayType : public Type {
public:
  const Type &elementType;
  const Type *indexType;

  AssociativeArrayType(const Type &elementType, const Type *indexType)
      : Type(SymbolKind::AssociativeArrayType, "", SourceLocation()),
        elementType(elementType), indexType(indexType) {}

  bool hasWildcardIndex() const { return indexType == nullptr; }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::AssociativeArrayType;
  }
};

/// `int q [$]` or `int q [$:7]`; `maxBound` is 0 for an unbounded queue and
/// otherwise the highest index the queue may hold.
class QueueType : public Type {
public:
  const Type &elementType;
  uint32_t maxBound;

  QueueType(const Type &elementType, uint32_t maxBound)
      : Type(SymbolKind::QueueType, "", SourceLocation()),
        elementType(elementType), maxBound(maxBound) {}

  bool isBounded() const { return maxBound != 0; }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::QueueType; }
};

/// `struct packed`: its fields are `FieldSymbol` members in declaration
/// order, the first one in the most significant bits.
class PackedStructType : public IntegralType, public Scope {
public:
  PackedStructType(Compilation &compilation, bitwidth_t bitWidth, bool isSigned,
                   bool isFourState, SourceLocation location)
      : IntegralType(SymbolKind::PackedStructType, "", location, bitWidth,
                     isSigned, isFourState),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::PackedStructType;
  }
};

class UnpackedStructType : public Type, public Scope {
public:
  UnpackedStructType(Compilation &compilation, SourceLocation location)
      : Type(SymbolKind::UnpackedStructType, "", location),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::UnpackedStructType;
  }
};

/// `union packed`, plain, `soft` or `tagged`.
class PackedUnionType : public IntegralType, public Scope {
public:
  bool isTagged;
  bool isSoft;

  PackedUnionType(Compilation &compilation, bitwidth_t bitWidth, bool isSigned,
                  bool isFourState, bool isTagged, bool isSoft,
                  SourceLocation location)
      : IntegralType(SymbolKind::PackedUnionType, "", location, bitWidth,
                     isSigned, isFourState),
        Scope(compilation, this), isTagged(isTagged), isSoft(isSoft) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::PackedUnionType;
  }
};

class UnpackedUnionType : public Type, public Scope {
public:
  bool isTagged;

  UnpackedUnionType(Compilation &compilation, bool isTagged,
                    SourceLocation location)
      : Type(SymbolKind::UnpackedUnionType, "", location),
        Scope(compilation, this), isTagged(isTagged) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::UnpackedUnionType;
  }
};

/// The type a covergroup declaration introduces.
class CovergroupType : public Type, public Scope {
public:
  CovergroupType(Compilation &compilation, std::string_view name,
                 SourceLocation location)
      : Type(SymbolKind::CovergroupType, name, location),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::CovergroupType;
  }
};

/// A type with no data of its own, told apart only by its kind: `void`,
/// `null`, `chandle`, `string`, `event`, `$`, the type of `type(...)`
/// references, `untyped`, `sequence`, `property` and the error type.
class SimpleType : public Type {
public:
  explicit SimpleType(SymbolKind kind) : Type(kind, "", SourceLocation()) {}

  static bool isKind(SymbolKind kind);
};

/// `virtual interface I` or `virtual I.mp`. A type that does not stand for
/// an actual instance (the declared interface of an interface port not yet
/// connected, for instance) is not real.
class VirtualInterfaceType : public Type {
public:
  const InstanceSymbol &iface;
  const ModportSymbol *modport;
  bool isRealIface;

  VirtualInterfaceType(const InstanceSymbol &iface,
                       const ModportSymbol *modport, bool isRealIface)
      : Type(SymbolKind::VirtualInterfaceType, "", SourceLocation()),
        iface(iface), modport(modport), isRealIface(isRealIface) {}

  /// Whether a handle of this type may take a value of `source`'s type.
  bool isAssignableFrom(const VirtualInterfaceType &source) const;

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::VirtualInterfaceType;
  }
};

/// A `typedef`: a named type whose canonical type is its target's.
class TypeAliasSymbol : public Type {
public:
  DeclaredType targetType;

  TypeAliasSymbol(std::string_view name, SourceLocation location)
      : Type(SymbolKind::TypeAlias, name, location), targetType(*this) {
    canonical = nullptr;
  }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::TypeAlias; }
};

/// The type of a net: a built-in net kind over `logic`, `interconnect`, or
/// a user-defined `nettype` over its data type.
class NetType : public Type {
public:
  NetKind netKind;
  DeclaredType declaredType;

  NetType(NetKind netKind, std::string_view name, SourceLocation location)
      : Type(SymbolKind::NetType, name, location), netKind(netKind),
        declaredType(*this) {}

  /// The data type of values on nets of this type.
  const Type &getDataType() const { return declaredType.getType(); }
  bool isError() const { return netKind == NetKind::Unknown; }
  bool isBuiltIn() const {
    return netKind != NetKind::UserDefined && netKind != NetKind::Unknown;
  }

  /// For `nettype other_t name;`, the nettype `name` renames; null for a
  /// nettype declared over a data type.
  const NetType *getAliasTarget() const;
  /// The nettype at the end of a chain of renames: the one that gives the
  /// data type and the resolution function.
  const NetType &getCanonical() const;
  /// The function of `with f` that resolves the drivers of a net of this
  /// type; null without one or when it is not a valid resolution function
  /// (reported on first use, with the checks of the data type).
  const SubroutineSymbol *getResolutionFunction() const;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::NetType; }

private:
  void resolve() const;

  mutable bool isResolved = false;
  mutable const NetType *aliasTarget = nullptr;
  mutable const SubroutineSymbol *resolutionFunction = nullptr;
};

} // namespace slang::ast

#endif // SLANG_AST_TYPES_ALLTYPES_H

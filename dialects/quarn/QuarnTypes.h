//===- QuarnTypes.h - Types of the quarn dialect ----------------*- C++ -*-===//

#ifndef QUARN_QUARNTYPES_H
#define QUARN_QUARNTYPES_H

#include "quarn/QuarnEnums.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Types.h"

#include <optional>

namespace quarn {

class IntType;

/// The base of every value type: it knows the bit size and the domain.
class UnpackedType : public mlir::Type {
public:
  using Type::Type;

  static bool classof(mlir::Type type);

  /// The number of bits of a value, or nothing when the size is not fixed
  /// (strings, handles, dynamic containers, open arrays).
  std::optional<unsigned> getBitSize() const;

  /// Four-valued when any bit of a value can be X or Z: integers of that
  /// domain, times, and aggregates holding such a member or element.
  Domain getDomain() const;
};

/// The base of the packed types, whose values are bit vectors.
class PackedType : public UnpackedType {
public:
  using UnpackedType::UnpackedType;

  static bool classof(mlir::Type type);

  /// The integer of the same bit size and domain, or a null type when the
  /// size is not fixed.
  IntType getSimpleBitVector() const;

  /// True for a time and for packed aggregates with a time anywhere inside.
  bool containsTimeType() const;
};

/// A member of a struct or union type, in declaration order.
struct StructLikeMember {
  mlir::StringAttr name;
  mlir::Type type;

  bool operator==(const StructLikeMember &other) const {
    return name == other.name && type == other.type;
  }
};

inline llvm::hash_code hash_value(const StructLikeMember &member) {
  return llvm::hash_combine(member.name, member.type);
}

} // namespace quarn

#define GET_TYPEDEF_CLASSES
#include "quarn/QuarnTypes.h.inc"

#endif // QUARN_QUARNTYPES_H

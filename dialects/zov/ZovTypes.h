//===- ZovTypes.h - Types of the zov dialect --------------------*- C++ -*-===//

#ifndef ZOV_ZOVTYPES_H
#define ZOV_ZOVTYPES_H

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Types.h"

#include <cstdint>

namespace zov {

/// The direction of a module port. The values are fixed: other libraries
/// store them as plain 32-bit numbers.
enum class PortDirection : uint32_t { Input = 0, Output = 1 };

/// One port of a module type.
struct ModulePort {
  using Direction = PortDirection;

  mlir::StringAttr name;
  mlir::Type type;
  PortDirection dir;

  bool operator==(const ModulePort &other) const {
    return name == other.name && type == other.type && dir == other.dir;
  }
};

inline llvm::hash_code hash_value(const ModulePort &port) {
  return llvm::hash_combine(port.name, port.type, port.dir);
}

} // namespace zov

#define GET_TYPEDEF_CLASSES
#include "zov/ZovTypes.h.inc"

#endif // ZOV_ZOVTYPES_H

//===- SarnTypes.h - Sequence and property types ----------------*- C++ -*-===//

#ifndef SARN_SARNTYPES_H
#define SARN_SARNTYPES_H

#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Types.h"

#define GET_TYPEDEF_CLASSES
#include "sarn/SarnTypes.h.inc"

#endif // SARN_SARNTYPES_H

//===- SarnOps.h - Sequence and property operations -------------*- C++ -*-===//

#ifndef SARN_SARNOPS_H
#define SARN_SARNOPS_H

#include "sarn/SarnDialect.h"
#include "sarn/SarnTypes.h"

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/Interfaces/InferTypeOpInterface.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "sarn/SarnEnums.h.inc"

namespace sarn {

/// The result of an operation that builds a sequence: a property when one of
/// the operands is a property, otherwise a sequence.
mlir::Type inferSequenceResultType(mlir::MLIRContext *context,
                                   mlir::ValueRange operands);

/// The result of an operation that always builds a property.
mlir::Type inferPropertyResultType(mlir::MLIRContext *context,
                                   mlir::ValueRange operands);

} // namespace sarn

#define GET_OP_CLASSES
#include "sarn/SarnOps.h.inc"

#endif // SARN_SARNOPS_H

//===- PlethOps.h - Logic and arithmetic on integers ------------*- C++ -*-===//

#ifndef PLETH_PLETHOPS_H
#define PLETH_PLETHOPS_H

#include "pleth/PlethDialect.h"

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/Interfaces/InferTypeOpInterface.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "pleth/PlethEnums.h.inc"

#define GET_OP_CLASSES
#include "pleth/PlethOps.h.inc"

#endif // PLETH_PLETHOPS_H

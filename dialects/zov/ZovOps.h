//===- ZovOps.h - Operations of the zov dialect -----------------*- C++ -*-===//

#ifndef ZOV_ZOVOPS_H
#define ZOV_ZOVOPS_H

#include "zov/ZovDialect.h"
#include "zov/ZovTypes.h"

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#define GET_OP_CLASSES
#include "zov/ZovOps.h.inc"

#endif // ZOV_ZOVOPS_H

//===- QuarnOps.h - Operations of the quarn dialect -------------*- C++ -*-===//

#ifndef QUARN_QUARNOPS_H
#define QUARN_QUARNOPS_H

#include "quarn/QuarnAttributes.h"
#include "quarn/QuarnDialect.h"
#include "quarn/QuarnEnums.h"
#include "quarn/QuarnTypes.h"
#include "zov/ZovTypes.h"

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/CallInterfaces.h"
#include "mlir/Interfaces/CastInterfaces.h"
#include "mlir/Interfaces/ControlFlowInterfaces.h"
#include "mlir/Interfaces/FunctionInterfaces.h"
#include "mlir/Interfaces/InferTypeOpInterface.h"
#include "mlir/Interfaces/MemorySlotInterfaces.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#define GET_OP_CLASSES
#include "quarn/QuarnOps.h.inc"

#endif // QUARN_QUARNOPS_H

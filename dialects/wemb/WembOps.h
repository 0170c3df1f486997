//===- WembOps.h - Records of source-level values ---------------*- C++ -*-===//

#ifndef WEMB_WEMBOPS_H
#define WEMB_WEMBOPS_H

#include "wemb/WembDialect.h"

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#define GET_OP_CLASSES
#include "wemb/WembOps.h.inc"

#endif // WEMB_WEMBOPS_H

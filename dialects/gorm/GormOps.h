//===- GormOps.h - Concurrent assertion statements --------------*- C++ -*-===//

#ifndef GORM_GORMOPS_H
#define GORM_GORMOPS_H

#include "gorm/GormDialect.h"
#include "sarn/SarnTypes.h"

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#define GET_OP_CLASSES
#include "gorm/GormOps.h.inc"

#endif // GORM_GORMOPS_H

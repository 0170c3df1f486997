//===- PlethDialect.h - Logic and arithmetic on integers --------*- C++ -*-===//

#ifndef PLETH_PLETHDIALECT_H
#define PLETH_PLETHDIALECT_H

#include "mlir/IR/Dialect.h"

#include "pleth/PlethDialect.h.inc"

#endif // PLETH_PLETHDIALECT_H

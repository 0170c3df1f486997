//===- SarnDialect.h - Temporal sequences and properties --------*- C++ -*-===//

#ifndef SARN_SARNDIALECT_H
#define SARN_SARNDIALECT_H

#include "mlir/IR/Dialect.h"

#include "sarn/SarnDialect.h.inc"

#endif // SARN_SARNDIALECT_H

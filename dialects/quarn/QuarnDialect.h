//===- QuarnDialect.h - The quarn dialect -----------------------*- C++ -*-===//

#ifndef QUARN_QUARNDIALECT_H
#define QUARN_QUARNDIALECT_H

#include "mlir/IR/Dialect.h"

#include "quarn/QuarnDialect.h.inc"

#endif // QUARN_QUARNDIALECT_H

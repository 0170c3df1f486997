//===- QuarnEnums.h - Enumerations of the quarn dialect ---------*- C++ -*-===//

#ifndef QUARN_QUARNENUMS_H
#define QUARN_QUARNENUMS_H

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/OpImplementation.h"

#include "quarn/QuarnEnums.h.inc"

#endif // QUARN_QUARNENUMS_H

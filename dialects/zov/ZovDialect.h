//===- ZovDialect.h - The zov dialect ---------------------------*- C++ -*-===//

#ifndef ZOV_ZOVDIALECT_H
#define ZOV_ZOVDIALECT_H

#include "mlir/IR/Dialect.h"

#include "zov/ZovDialect.h.inc"

#endif // ZOV_ZOVDIALECT_H

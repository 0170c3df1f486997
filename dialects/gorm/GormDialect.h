//===- GormDialect.h - Concurrent assertion statements ----------*- C++ -*-===//

#ifndef GORM_GORMDIALECT_H
#define GORM_GORMDIALECT_H

#include "mlir/IR/Dialect.h"

#include "gorm/GormDialect.h.inc"

#endif // GORM_GORMDIALECT_H

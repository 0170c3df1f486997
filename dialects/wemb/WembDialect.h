//===- WembDialect.h - Records of source-level values -----------*- C++ -*-===//

#ifndef WEMB_WEMBDIALECT_H
#define WEMB_WEMBDIALECT_H

#include "mlir/IR/Dialect.h"

#include "wemb/WembDialect.h.inc"

#endif // WEMB_WEMBDIALECT_H

//===- GormOps.cpp - Concurrent assertion statements ----------------------===//

#include "gorm/GormOps.h"

using namespace mlir;
using namespace gorm;

#define GET_OP_CLASSES
#include "gorm/GormOps.cpp.inc"

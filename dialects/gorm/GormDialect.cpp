//===- GormDialect.cpp - Concurrent assertion statements ------------------===//

#include "gorm/GormDialect.h"
#include "gorm/GormOps.h"
#include "sarn/SarnDialect.h"

using namespace mlir;
using namespace gorm;

#include "gorm/GormDialect.cpp.inc"

// Registers the gorm operations by expanding the generated operation list into the template
// arguments of addOperations.
void GormDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "gorm/GormOps.cpp.inc"
      >();
}

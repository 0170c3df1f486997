//===- SarnDialect.cpp - Temporal sequences and properties ----------------===//

#include "sarn/SarnDialect.h"
#include "sarn/SarnOps.h"
#include "sarn/SarnTypes.h"

#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace sarn;

#include "sarn/SarnDialect.cpp.inc"
#include "sarn/SarnEnums.cpp.inc"

#define GET_TYPEDEF_CLASSES
#include "sarn/SarnTypes.cpp.inc"

// Registers the dialect's types and operations with the MLIR context when the dialect is loaded.
// Both lists expand from generated includes, so a definition added there needs no change here.
void SarnDialect::initialize() {
  addTypes<
#define GET_TYPEDEF_LIST
#include "sarn/SarnTypes.cpp.inc"
      >();
  addOperations<
#define GET_OP_LIST
#include "sarn/SarnOps.cpp.inc"
      >();
}

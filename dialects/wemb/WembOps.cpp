//===- WembOps.cpp - Records of source-level values -----------------------===//

#include "wemb/WembOps.h"

using namespace mlir;
using namespace wemb;

#define GET_OP_CLASSES
#include "wemb/WembOps.cpp.inc"

// Rejects a variable record whose name is empty; the rest of the operations' code is generated.
LogicalResult VariableOp::verify() {
  if (getName().empty())
    return emitOpError("needs a non-empty name");
  return success();
}

//===- WembDialect.cpp - Records of source-level values -------------------===//

#include "wemb/WembDialect.h"
#include "wemb/WembOps.h"

using namespace mlir;
using namespace wemb;

#include "wemb/WembDialect.cpp.inc"

// Registers the dialect's operations, taken from a generated list, when MLIR loads the dialect.
void WembDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "wemb/WembOps.cpp.inc"
      >();
}

//===- QuarnOps.cpp - Generated operation definitions of quarn ------------===//
//
// The operations' own code lives in one file per family; this file holds
// what ODS generates for all of them.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnOps.h"

#include "support/SymbolHeader.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace quarn;
using orvix::parseSymbolHeader;
using orvix::printSymbolHeader;

#define GET_OP_CLASSES
#include "quarn/QuarnOps.cpp.inc"

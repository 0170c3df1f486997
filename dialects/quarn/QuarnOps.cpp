//===- QuarnOps.cpp - Generated operation definitions of quarn ------------===//
//
// The operations' own code lives in one file per family; this file holds
// what ODS generates for all of them, and the custom directives of their
// assembly formats.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/Interfaces/FunctionImplementation.h"

using namespace mlir;
using namespace quarn;

/// An optional symbol visibility written as a bare keyword.
static ParseResult parseSymVisibility(OpAsmParser &parser,
                                      StringAttr &visibility) {
  StringRef keyword;
  if (succeeded(parser.parseOptionalKeyword(&keyword,
                                            {"public", "private", "nested"})))
    visibility = parser.getBuilder().getStringAttr(keyword);
  return success();
}

static void printSymVisibility(OpAsmPrinter &printer, Operation *,
                               StringAttr visibility) {
  if (visibility)
    printer << visibility.getValue();
}

#define GET_OP_CLASSES
#include "quarn/QuarnOps.cpp.inc"

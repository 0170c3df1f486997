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

using namespace mlir;
using namespace quarn;

/// A symbol's name, preceded by its visibility when it has one:
/// `private @name`.
static ParseResult parseSymbolHeader(OpAsmParser &parser,
                                     StringAttr &visibility, StringAttr &name) {
  StringRef keyword;
  if (succeeded(parser.parseOptionalKeyword(&keyword,
                                            {"public", "private", "nested"})))
    visibility = parser.getBuilder().getStringAttr(keyword);
  return parser.parseSymbolName(name);
}

static void printSymbolHeader(OpAsmPrinter &printer, Operation *,
                              StringAttr visibility, StringAttr name) {
  if (visibility)
    printer << visibility.getValue() << ' ';
  printer.printSymbolName(name.getValue());
}

#define GET_OP_CLASSES
#include "quarn/QuarnOps.cpp.inc"

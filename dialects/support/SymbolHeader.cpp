//===- SymbolHeader.cpp - Symbol name with optional visibility ------------===//

#include "support/SymbolHeader.h"

#include "mlir/IR/Builders.h"

using namespace mlir;

// Reads and writes a symbol's name with an optional visibility keyword before it. Parsing leaves
// `visibility` untouched when no keyword is present, and printing skips a null one, so a bare
// `@name` survives a round trip.
ParseResult orvix::parseSymbolHeader(OpAsmParser &parser,
                                     StringAttr &visibility, StringAttr &name) {
  StringRef keyword;
  if (succeeded(parser.parseOptionalKeyword(&keyword,
                                            {"public", "private", "nested"})))
    visibility = parser.getBuilder().getStringAttr(keyword);
  return parser.parseSymbolName(name);
}

void orvix::printSymbolHeader(OpAsmPrinter &printer, Operation *,
                              StringAttr visibility, StringAttr name) {
  if (visibility)
    printer << visibility.getValue() << ' ';
  printer.printSymbolName(name.getValue());
}

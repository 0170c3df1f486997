//===- SymbolHeader.h - Symbol name with optional visibility ----*- C++ -*-===//
//
// The custom assembly directive our symbol-defining operations share: a
// symbol's name, preceded by its visibility when it has one, as in
// `private @name`.
//
//===----------------------------------------------------------------------===//

#ifndef SUPPORT_SYMBOLHEADER_H
#define SUPPORT_SYMBOLHEADER_H

#include "mlir/IR/OpImplementation.h"

namespace orvix {

mlir::ParseResult parseSymbolHeader(mlir::OpAsmParser &parser,
                                    mlir::StringAttr &visibility,
                                    mlir::StringAttr &name);
void printSymbolHeader(mlir::OpAsmPrinter &printer, mlir::Operation *op,
                       mlir::StringAttr visibility, mlir::StringAttr name);

} // namespace orvix

#endif // SUPPORT_SYMBOLHEADER_H

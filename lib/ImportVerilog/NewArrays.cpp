//===- NewArrays.cpp - Dynamic arrays made by new[] -----------------------===//

#include "ImportVerilogInternals.h"

#include "mlir/IR/Diagnostics.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

// Converts the size, then the array type, and hands both to one create operation. A null value
// tells the caller that one of these steps failed.
mlir::Value
ImportVerilog::convertNewArray(Context &context,
                               const slang::ast::NewArrayExpression &expr,
                               mlir::Location loc) {
  // Tested before the size is converted, so a refused array leaves no operations behind.
  if (expr.initExpr()) {
    mlir::emitError(loc)
        << "unsupported expression: array `new` with initializer\n";
    return {};
  }
  const slang::ast::Expression &sizeExpr = expr.sizeExpr();
  mlir::Value size = context.convertRvalueExpression(sizeExpr);
  if (!size)
    return {};
  // The size is brought to the type of its own expression, with that type's signedness.
  if (mlir::Type sizeType = context.convertType(*sizeExpr.type)) {
    size = context.materializeConversion(
        sizeType, size, sizeExpr.type->isSigned(),
        context.convertLocation(sizeExpr.sourceRange));
    if (!size)
      return {};
  }
  mlir::Type type = context.convertType(*expr.type);
  if (!type)
    return {};
  return quarn::OpenUArrayCreateOp::create(context.builder, loc, type, size);
}

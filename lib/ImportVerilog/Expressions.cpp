//===- Expressions.cpp - Expressions, conversions and constants -----------===//
//
// The entry points through which the design structure converts the
// expressions it meets. This build converts no expression: each one fails
// with an error at the expression that names its kind.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "mlir/IR/Diagnostics.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

static mlir::Value
emitUnsupportedExpression(Context &context,
                          const slang::ast::Expression &expr) {
  mlir::emitError(context.convertLocation(expr.sourceRange))
      << "unsupported expression: " << slang::ast::toString(expr.kind);
  return {};
}

mlir::Value Context::convertRvalueExpression(const slang::ast::Expression &expr,
                                             mlir::Type requiredType) {
  return emitUnsupportedExpression(*this, expr);
}

mlir::Value
Context::convertLvalueExpression(const slang::ast::Expression &expr) {
  return emitUnsupportedExpression(*this, expr);
}

mlir::Value Context::materializeConversion(mlir::Type type, mlir::Value value,
                                           bool isSigned, mlir::Location loc,
                                           bool allowFailure) {
  if (value.getType() == type)
    return value;
  if (!allowFailure)
    mlir::emitError(loc) << "unsupported conversion from " << value.getType()
                         << " to " << type;
  return {};
}

mlir::Value Context::materializeConstant(const slang::ConstantValue &constant,
                                         const slang::ast::Type &type,
                                         mlir::Location loc) {
  mlir::emitError(loc) << "unsupported constant of type `" << type.toString()
                       << "`";
  return {};
}

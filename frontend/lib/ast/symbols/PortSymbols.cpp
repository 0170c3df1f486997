//===- PortSymbols.cpp - Ports given by expressions -----------------------===//

#include "slang/ast/symbols/PortSymbols.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Expression.h"
#include "slang/ast/Scope.h"

namespace slang::ast {

const Expression *PortSymbol::getInternalExpr() const {
  if (internalExpr || !internalExprSyntax || !getParentScope())
    return internalExpr;
  ASTContext context(*getParentScope(), LookupLocation::max);
  internalExpr = &Expression::bind(*internalExprSyntax, context);
  return internalExpr;
}

const Type &PortSymbol::getType() const {
  if (!declaredType.getTypeSyntax() && !declaredType.hasType() &&
      internalExprSyntax)
    if (const Expression *expr = getInternalExpr())
      return *expr->type;
  return declaredType.getType();
}

const Type &MultiPortSymbol::getType() const {
  if (type)
    return *type;
  Compilation &comp = getParentScope()->getCompilation();
  bitwidth_t width = 0;
  bool fourState = false;
  for (const PortSymbol *port : ports) {
    const Type &part = port->getType();
    if (!part.isIntegral()) {
      type = &comp.getErrorType();
      return *type;
    }
    width += part.getBitWidth();
    fourState |= part.isFourState();
  }
  type = &comp.getType(width ? width : 1, false, fourState);
  return *type;
}

} // namespace slang::ast

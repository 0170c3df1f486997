//===- Coverpoints.cpp - coverpoint expressions ---------------------------===//
//
// A coverpoint samples an integral expression, optionally guarded by
// `iff (...)` (IEEE 1800-2017 19.5). Both are bound in the covergroup type,
// where its formal arguments and those of `sample` are visible and the
// names of coverpoints, which may repeat a sampled variable's, are not.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

const Expression *CoverpointSymbol::getCoverageExpr() const {
  resolve();
  return coverageExpr;
}

const Expression *CoverpointSymbol::getIffExpr() const {
  resolve();
  return iffExpr;
}

void CoverpointSymbol::resolve() const {
  if (resolved || !getSyntax() || !getParentScope())
    return;
  resolved = true;
  const auto &syntax = getSyntax()->as<CoverpointSyntax>();
  const Scope *type = getParentScope()->asSymbol().getParentScope();
  if (!type)
    return;
  ASTContext context(*type, LookupLocation::max);
  const Expression &expr = Expression::bind(*syntax.expr, context);
  if (!expr.bad()) {
    if (expr.type->isIntegral())
      coverageExpr = &expr;
    else
      context.addDiag(diag::CoverpointNotIntegral, expr.sourceRange)
          << expr.type->toString();
  }
  if (syntax.iff) {
    const Expression &guard = Expression::bind(*syntax.iff->expr, context);
    if (!guard.bad())
      iffExpr = &guard;
  }
}

} // namespace slang::ast

//===- Coverpoints.cpp - coverpoint expressions ---------------------------===//
//
// A coverpoint samples an integral expression, optionally guarded by
// `iff (...)` (IEEE 1800-2017 19.5). Both are bound in the covergroup type,
// where its formal arguments and those of `sample` are visible and the
// names of coverpoints, which may repeat a sampled variable's, are not.
// `T cp: coverpoint e` samples e converted to T.
//
//===----------------------------------------------------------------------===//

#include "CoverageElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"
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

const Type &CoverpointSymbol::getType() const {
  resolve();
  return type ? *type : getParentScope()->getCompilation().getErrorType();
}

std::span<const Expression *const> CoverpointSymbol::getOptions() const {
  resolve();
  return options;
}

void CoverpointSymbol::resolve() const {
  if (resolved || !getParentScope())
    return;
  resolved = true;
  const Scope *typeScope = getParentScope()->asSymbol().getParentScope();
  if (!typeScope)
    return;
  Compilation &comp = typeScope->getCompilation();
  ASTContext context(*typeScope, LookupLocation::max);

  if (implicitName) {
    // A cross item naming a variable: only a value can be sampled.
    auto &name = implicitName->as<IdentifierNameSyntax>();
    const Symbol *found =
        Lookup::unqualified(*typeScope, name.identifier.valueText());
    if (!found || !found->as_if<ValueSymbol>()) {
      context.addDiag(diag::CoverCrossItemUnknown, name.sourceRange())
          << name.identifier.valueText();
      return;
    }
  }
  const ExpressionSyntax *exprSyntax =
      implicitName ? implicitName : getSyntax()->as<CoverpointSyntax>().expr;
  const Expression &expr = Expression::bind(*exprSyntax, context);
  if (!expr.bad()) {
    if (expr.type->isIntegral()) {
      coverageExpr = &expr;
      type = expr.type;
    } else {
      context.addDiag(diag::CoverpointNotIntegral, expr.sourceRange)
          << expr.type->toString();
    }
  }
  if (implicitName)
    return;

  const auto &syntax = getSyntax()->as<CoverpointSyntax>();
  if (syntax.type && coverageExpr) {
    const Type &declared = comp.getType(*syntax.type, context);
    if (declared.isError()) {
      coverageExpr = nullptr;
      type = nullptr;
    } else if (!declared.isIntegral()) {
      context.addDiag(diag::CoverpointNotIntegral, syntax.type->sourceRange())
          << declared.toString();
      coverageExpr = nullptr;
      type = nullptr;
    } else {
      coverageExpr =
          &ConversionExpression::convertAssignment(comp, declared, expr);
      type = &declared;
    }
  }
  if (syntax.iff) {
    const Expression &guard = Expression::bind(*syntax.iff->expr, context);
    if (!guard.bad())
      iffExpr = &guard;
  }
  options = bindCoverageOptions(syntax.members, option, typeOption, *typeScope,
                                CoverageLevel::Coverpoint);
}

} // namespace slang::ast

//===- MinTypMaxExpression.cpp - min:typ:max delay values -----------------===//

#include "slang/ast/expressions/MinTypMaxExpression.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

// Binds the three parts of a min:typ:max expression, all of them before any is checked, so that a
// bad part does not stop the others from being bound, and gives an invalid expression if one is
// bad.
const Expression &
MinTypMaxExpression::fromSyntax(const syntax::MinTypMaxExpressionSyntax &syntax,
                                const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Expression &min = Expression::bind(*syntax.min, context);
  const Expression &typ = Expression::bind(*syntax.typ, context);
  const Expression &max = Expression::bind(*syntax.max, context);
  if (min.bad() || typ.bad() || max.bad())
    return comp.emplace<InvalidExpression>(&typ, comp.getErrorType());
  return comp.emplace<MinTypMaxExpression>(min, typ, max, syntax.sourceRange());
}

ConstantValue MinTypMaxExpression::evalImpl(EvalContext &context) const {
  // Only the typ part is evaluated, so `1:2:3` folds to 2.
  return typExpr->eval(context);
}

} // namespace slang::ast

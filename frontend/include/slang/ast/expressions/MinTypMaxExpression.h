//===- MinTypMaxExpression.h - min:typ:max delay values ---------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_MINTYPMAXEXPRESSION_H
#define SLANG_AST_EXPRESSIONS_MINTYPMAXEXPRESSION_H

#include "slang/ast/Expression.h"

namespace slang::syntax {
struct MinTypMaxExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

/// `min:typ:max`, the three corners of a delay or specparam value. The
/// typical value is the one that counts: it gives the type and the value.
class MinTypMaxExpression : public Expression {
public:
  MinTypMaxExpression(const Expression &min, const Expression &typ,
                      const Expression &max, SourceRange sourceRange)
      : Expression(ExpressionKind::MinTypMax, *typ.type, sourceRange),
        minExpr(&min), typExpr(&typ), maxExpr(&max) {}

  const Expression &min() const { return *minExpr; }
  const Expression &typ() const { return *typExpr; }
  const Expression &max() const { return *maxExpr; }

  ConstantValue evalImpl(EvalContext &context) const;

  static const Expression &
  fromSyntax(const syntax::MinTypMaxExpressionSyntax &syntax,
             const ASTContext &context);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::MinTypMax;
  }

private:
  const Expression *minExpr;
  const Expression *typExpr;
  const Expression *maxExpr;
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_MINTYPMAXEXPRESSION_H

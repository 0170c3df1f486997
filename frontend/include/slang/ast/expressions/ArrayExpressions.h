//===- ArrayExpressions.h - Values of dynamically sized arrays --*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_ARRAYEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_ARRAYEXPRESSIONS_H

#include "slang/ast/Expression.h"

namespace slang::syntax {
struct NewArrayExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

/// `new[size]` and `new[size](init)` (IEEE 1800-2017 7.5.1): a dynamic
/// array of `size` elements, the first ones copied from `init` and the
/// others at their default value.
class NewArrayExpression : public Expression {
public:
  NewArrayExpression(const Type &type, const Expression &size,
                     const Expression *init, SourceRange sourceRange)
      : Expression(ExpressionKind::NewArray, type, sourceRange),
        sizeExpression(&size), initExpression(init) {}

  const Expression &sizeExpr() const { return *sizeExpression; }
  const Expression *initExpr() const { return initExpression; }

  ConstantValue evalImpl(EvalContext &context) const;

  /// Binds the expression as the value of a target of type `target`,
  /// which must be a dynamic array.
  static const Expression &
  fromSyntax(const Type &target, const syntax::NewArrayExpressionSyntax &syntax,
             const ASTContext &context);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::NewArray;
  }

private:
  const Expression *sizeExpression;
  const Expression *initExpression;
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_ARRAYEXPRESSIONS_H

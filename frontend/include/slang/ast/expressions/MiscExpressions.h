//===- MiscExpressions.h - Expressions that name something else -*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_MISCEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_MISCEXPRESSIONS_H

#include "slang/ast/Expression.h"

namespace slang::ast {

/// A data type written where an expression may also stand: the argument of
/// `$bits(T)` and the other type queries. Its type is the type it names; it
/// has no value.
class DataTypeExpression : public Expression {
public:
  DataTypeExpression(const Type &type, SourceRange sourceRange)
      : Expression(ExpressionKind::DataType, type, sourceRange) {}

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::DataType;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_MISCEXPRESSIONS_H

//===- ClassExpressions.h - Making class objects ----------------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_CLASSEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_CLASSEXPRESSIONS_H

#include "slang/ast/Expression.h"

namespace slang::ast {

/// `new`, `new(args)`, `C::new(args)` and, inside a constructor,
/// `super.new(args)`. The type is the class handle made; `super.new` has
/// type void, as it makes no object of its own.
class NewClassExpression : public Expression {
public:
  /// `super.new(...)`: runs the base class's constructor on `this`.
  bool isSuperClass;

  NewClassExpression(const Type &type, const Expression *constructorCall,
                     bool isSuperClass, SourceRange sourceRange)
      : Expression(ExpressionKind::NewClass, type, sourceRange),
        isSuperClass(isSuperClass), call(constructorCall) {}

  /// The call of the constructor with the written arguments; null for a
  /// class without a constructor of its own.
  const Expression *constructorCall() const { return call; }

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::NewClass;
  }

private:
  const Expression *call;
};

/// `new obj`: a shallow copy of an object.
class CopyClassExpression : public Expression {
public:
  CopyClassExpression(const Type &type, const Expression &source,
                      SourceRange sourceRange)
      : Expression(ExpressionKind::CopyClass, type, sourceRange),
        source(&source) {}

  const Expression &sourceExpr() const { return *source; }

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::CopyClass;
  }

private:
  const Expression *source;
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_CLASSEXPRESSIONS_H

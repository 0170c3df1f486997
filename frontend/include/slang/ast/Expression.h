//===- Expression.h - Base class of bound expressions -----------*- C++ -*-===//
//
// A bound expression knows its kind, its type after the operand sizing rules
// of IEEE 1800-2017 clause 11.6-11.8, its source range and, when it is a
// constant that was folded during binding, its value. Every implicit change
// of type is an explicit `ConversionExpression` node, so consumers never
// redo the sizing rules.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_EXPRESSION_H
#define SLANG_AST_EXPRESSION_H

#include "slang/ast/ExpressionKind.h"
#include "slang/numeric/ConstantValue.h"
#include "slang/text/SourceLocation.h"

#include <cassert>

namespace slang::syntax {
class SyntaxNode;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class Compilation;
class EvalContext;
class Type;

class Expression {
public:
  ExpressionKind kind;
  const Type *type;
  SourceRange sourceRange;
  const syntax::SyntaxNode *syntax = nullptr;
  /// The value, when binding found the expression to be constant.
  const ConstantValue *constant = nullptr;

  Expression(const Expression &) = delete;
  Expression &operator=(const Expression &) = delete;

  /// Set for expressions that failed to bind; errors have been reported.
  bool bad() const { return kind == ExpressionKind::Invalid; }

  /// Binds an expression from syntax, self-determined.
  static const Expression &bind(const syntax::SyntaxNode &syntax,
                                const ASTContext &context);
  /// Binds an expression that initializes or is assigned to a value of type
  /// `target`, with the assignment's conversion rules.
  static const Expression &bindRValue(const Type &target,
                                      const syntax::SyntaxNode &syntax,
                                      const ASTContext &context);

  /// Folds the expression to a constant; an empty value (with a diagnostic
  /// in `context`) when it is not constant.
  ConstantValue eval(EvalContext &context) const;

  template <typename T> T &as() {
    assert(T::isKind(kind));
    return *static_cast<T *>(this);
  }
  template <typename T> const T &as() const {
    assert(T::isKind(kind));
    return *static_cast<const T *>(this);
  }
  template <typename T> T *as_if() {
    return T::isKind(kind) ? static_cast<T *>(this) : nullptr;
  }
  template <typename T> const T *as_if() const {
    return T::isKind(kind) ? static_cast<const T *>(this) : nullptr;
  }

  /// Calls `visitor.visit(const T &, args...)` for the concrete class.
  /// Defined in `AllExpressions.h`.
  template <typename TVisitor, typename... Args>
  decltype(auto) visitExpression(TVisitor &&visitor, Args &&...args) const;

protected:
  Expression(ExpressionKind kind, const Type &type, SourceRange sourceRange)
      : kind(kind), type(&type), sourceRange(sourceRange) {}
};

/// An expression that failed to bind, keeping what could be bound below it.
class InvalidExpression : public Expression {
public:
  const Expression *child;

  InvalidExpression(const Expression *child, const Type &errorType)
      : Expression(ExpressionKind::Invalid, errorType,
                   child ? child->sourceRange : SourceRange()),
        child(child) {}

  /// The error that made the expression invalid has been reported.
  ConstantValue evalImpl(EvalContext &) const { return ConstantValue(); }

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::Invalid;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSION_H

//===- AssertionExpressions.h - Instances of named assertions ---*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_ASSERTIONEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_ASSERTIONEXPRESSIONS_H

#include "slang/ast/Expression.h"

#include <span>

namespace slang::ast {

class AssertionExpr;
class Symbol;

/// `s1(a, b)`, `p`, `my_let(x)`: a named sequence, property or `let` with
/// its body bound once more for this use, every formal argument replaced by
/// its actual. The type is the sequence or property type, or for a `let`
/// the type of its expression.
class AssertionInstanceExpression : public Expression {
public:
  /// The `SequenceSymbol`, `PropertySymbol` or `LetDeclSymbol`.
  const Symbol &symbol;
  const AssertionExpr &body;
  /// The local variables of this expansion, in declaration order.
  std::span<const Symbol *const> localVars;
  /// A property that names itself inside its own body; the inner use is
  /// not expanded again and its body is invalid.
  bool isRecursiveProperty;

  AssertionInstanceExpression(const Type &type, const Symbol &symbol,
                              const AssertionExpr &body,
                              std::span<const Symbol *const> localVars,
                              bool isRecursiveProperty, SourceRange sourceRange)
      : Expression(ExpressionKind::AssertionInstance, type, sourceRange),
        symbol(symbol), body(body), localVars(localVars),
        isRecursiveProperty(isRecursiveProperty) {}

  /// A `let` folds to the value of its expression.
  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::AssertionInstance;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_ASSERTIONEXPRESSIONS_H

//===- AssertionExpressions.h - Instances of named assertions ---*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_ASSERTIONEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_ASSERTIONEXPRESSIONS_H

#include "slang/ast/Expression.h"

#include <span>

namespace slang::ast {

class AssertionExpr;
class Symbol;
class TimingControl;

/// `s1(a, b)`, `p`, `my_let(x)`: a named sequence, property or `let` with
/// its body bound once more for this use, every formal argument replaced by
/// its actual. The type is the sequence or property type, or for a `let`
/// the type of its expression.
class AssertionInstanceExpression : public Expression {
public:
  /// The `SequenceSymbol`, `PropertySymbol` or `LetDeclSymbol`.
  const Symbol &symbol;
  const AssertionExpr &body;
  /// The local variables of the declaration, in declaration order; their
  /// initializers run at each start of an attempt of this instance.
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

/// `@(posedge clk)` as an argument of a sampled-value function such as
/// `$past(x, 1, en, @(posedge clk))`; its type is void.
class ClockingEventExpression : public Expression {
public:
  const TimingControl &timingControl;

  ClockingEventExpression(const Type &voidType,
                          const TimingControl &timingControl,
                          SourceRange sourceRange)
      : Expression(ExpressionKind::ClockingEvent, voidType, sourceRange),
        timingControl(timingControl) {}

  /// An event is never a constant.
  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::ClockingEvent;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_ASSERTIONEXPRESSIONS_H

//===- VirtualInterfaceExpressions.h - Interface references ----*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_VIRTUALINTERFACEEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_VIRTUALINTERFACEEXPRESSIONS_H

#include "slang/ast/Expression.h"

namespace slang::ast {

class Symbol;

/// A name that stands for something other than a value, used where a value
/// is expected: an interface instance or interface port assigned to a
/// virtual interface. Its type is the virtual interface type of the
/// instance.
class ArbitrarySymbolExpression : public Expression {
public:
  const Symbol &symbol;
  /// The virtual interface handle a clocking block is reached through
  /// (`vif.cb`); null for other symbols.
  const Expression *handle = nullptr;

  ArbitrarySymbolExpression(const Type &type, const Symbol &symbol,
                            SourceRange sourceRange)
      : Expression(ExpressionKind::ArbitrarySymbol, type, sourceRange),
        symbol(symbol) {}

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::ArbitrarySymbol;
  }
};

} // namespace slang::ast

#endif

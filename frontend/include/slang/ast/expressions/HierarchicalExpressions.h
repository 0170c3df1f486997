//===- HierarchicalExpressions.h - Dotted names into the design -*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_HIERARCHICALEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_HIERARCHICALEXPRESSIONS_H

#include "slang/ast/Expression.h"

#include <span>

namespace slang::ast {

class Symbol;
class ValueSymbol;

/// The symbols a hierarchical name passes through, first to last: the
/// instance or scope its first name denotes, the generate blocks and
/// instances after it, and the target.
class HierarchicalReference {
public:
  struct Element {
    const Symbol *symbol;
  };

  const Symbol *target = nullptr;
  std::span<const Element> path;
  /// Set when the path goes through an interface port of a module.
  bool viaIfacePort = false;

  bool isViaIfacePort() const { return viaIfacePort; }
};

/// `top.u1.data`, `bus.valid`, `$root.top.x`: a value named through the
/// hierarchy.
class HierarchicalValueExpression : public Expression {
public:
  const ValueSymbol &symbol;
  HierarchicalReference ref;

  HierarchicalValueExpression(const ValueSymbol &symbol,
                              HierarchicalReference ref,
                              SourceRange sourceRange);

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::HierarchicalValue;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_HIERARCHICALEXPRESSIONS_H

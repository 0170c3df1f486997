//===- ASTVisitor.h - Generic walk over the elaborated design ---*- C++ -*-===//
//
// `ASTVisitor<Derived, Flags>` visits every symbol below the node it starts
// on, in member order, and, as the flags ask, the expressions below them.
// The derived class defines `handle(const T &)` for the classes it cares
// about and calls `visitDefault(node)` there to continue into the node's
// children.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_ASTVISITOR_H
#define SLANG_AST_ASTVISITOR_H

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"

#include <cstdint>
#include <type_traits>

namespace slang::ast {

enum class VisitFlags : uint8_t {
  None = 0,
  /// Procedural statements are walked.
  Statements = 1 << 0,
  /// Expressions below symbols and statements are walked.
  Expressions = 1 << 1,
  /// Expressions that failed to bind are entered too.
  BadExpressions = 1 << 2,
  /// An instance continues into its canonical body when it has one.
  CanonicalInstances = 1 << 3,
};

constexpr VisitFlags operator|(VisitFlags a, VisitFlags b) {
  return VisitFlags(uint8_t(a) | uint8_t(b));
}
constexpr bool hasFlag(VisitFlags flags, VisitFlags flag) {
  return (uint8_t(flags) & uint8_t(flag)) != 0;
}

template <typename TDerived, VisitFlags Flags = VisitFlags::None>
class ASTVisitor {
  static constexpr bool VisitExpressions =
      hasFlag(Flags, VisitFlags::Expressions);
  static constexpr bool VisitBad = hasFlag(Flags, VisitFlags::BadExpressions);
  static constexpr bool VisitCanonical =
      hasFlag(Flags, VisitFlags::CanonicalInstances);

public:
  /// Entry point of the double dispatch: the derived `handle` when there is
  /// one for `T`, else the default traversal.
  template <typename T> void visit(const T &node) {
    if constexpr (std::is_base_of_v<Expression, T>) {
      if (!VisitBad && node.bad())
        return;
    }
    if constexpr (requires(TDerived & d) { d.handle(node); })
      derived().handle(node);
    else
      visitDefault(node);
  }

  /// Visits the children of `node`.
  template <typename T> void visitDefault(const T &node) {
    if constexpr (std::is_base_of_v<Expression, T>)
      visitExpressionChildren(node);
    else if constexpr (std::is_base_of_v<Symbol, T>)
      visitSymbolChildren(node);
  }

  /// Visits `symbol` through its concrete class.
  void visitSymbol(const Symbol &symbol) { symbol.visit(*this); }

  /// Visits `expr` through its concrete class, when expressions are walked.
  void visitExpression(const Expression *expr) {
    if constexpr (VisitExpressions) {
      if (expr)
        expr->visitExpression(*this);
    }
  }

private:
  TDerived &derived() { return *static_cast<TDerived *>(this); }

  template <typename T> void visitSymbolChildren(const T &symbol) {
    if constexpr (std::is_same_v<T, InstanceSymbol>) {
      for (const PortConnection *connection : symbol.getPortConnections())
        visitExpression(connection->getExpression());
      const InstanceBodySymbol *body = &symbol.body;
      if (VisitCanonical && symbol.getCanonicalBody())
        body = symbol.getCanonicalBody();
      visit(*body);
      return;
    }
    if constexpr (std::is_base_of_v<ValueSymbol, T>)
      visitExpression(symbol.getInitializer());
    if constexpr (std::is_same_v<T, ContinuousAssignSymbol>)
      visitExpression(symbol.getAssignment());
    if constexpr (std::is_same_v<T, PrimitiveInstanceSymbol>) {
      for (const Expression *terminal : symbol.getPortConnections())
        visitExpression(terminal);
    }
    if constexpr (std::is_same_v<T, ModportPortSymbol>)
      visitExpression(symbol.getConnectionExpr());
    if constexpr (std::is_base_of_v<Scope, T>) {
      for (const Symbol &member : symbol.members())
        visitSymbol(member);
    }
  }

  template <typename T> void visitExpressionChildren(const T &expr) {
    if constexpr (std::is_same_v<T, UnaryExpression> ||
                  std::is_same_v<T, ConversionExpression>) {
      visitExpression(&expr.operand());
    } else if constexpr (std::is_same_v<T, BinaryExpression> ||
                         std::is_same_v<T, AssignmentExpression>) {
      visitExpression(&expr.left());
      visitExpression(&expr.right());
    } else if constexpr (std::is_same_v<T, ConditionalExpression>) {
      visitExpression(&expr.condition());
      visitExpression(&expr.left());
      visitExpression(&expr.right());
    } else if constexpr (std::is_same_v<T, ElementSelectExpression>) {
      visitExpression(&expr.value());
      visitExpression(&expr.selector());
    } else if constexpr (std::is_same_v<T, RangeSelectExpression>) {
      visitExpression(&expr.value());
      visitExpression(&expr.left());
      visitExpression(&expr.right());
    } else if constexpr (std::is_same_v<T, ConcatenationExpression>) {
      for (const Expression *operand : expr.operands())
        visitExpression(operand);
    } else if constexpr (std::is_same_v<T, ReplicationExpression>) {
      visitExpression(&expr.count());
      visitExpression(&expr.concat());
    } else if constexpr (std::is_same_v<T, InvalidExpression>) {
      visitExpression(expr.child);
    }
  }
};

} // namespace slang::ast

#endif // SLANG_AST_ASTVISITOR_H

//===- PortSymbols.h - Ports of instance bodies -----------------*- C++ -*-===//

#ifndef SLANG_AST_SYMBOLS_PORTSYMBOLS_H
#define SLANG_AST_SYMBOLS_PORTSYMBOLS_H

#include "slang/ast/DeclaredType.h"
#include "slang/ast/SemanticFacts.h"
#include "slang/ast/Symbol.h"

#include <span>
#include <utility>

namespace slang::syntax {
class SyntaxNode;
} // namespace slang::syntax

namespace slang::ast {

class DefinitionSymbol;
class Expression;
class ModportSymbol;

/// A port of a module, interface or program. Ports are not values: a name
/// inside the body refers to the port's internal net or variable.
class PortSymbol : public Symbol {
public:
  ArgumentDirection direction;
  DeclaredType declaredType;

  PortSymbol(std::string_view name, SourceLocation location,
             ArgumentDirection direction)
      : Symbol(SymbolKind::Port, name, location), direction(direction),
        declaredType(*this) {}

  /// The declared type; for a port given by an expression, the type of
  /// that expression.
  const Type &getType() const;

  /// The net or variable that carries the port's value inside the body;
  /// null for a port given by a select `.p(v[3:0])` or left empty `.p()`.
  const Symbol *internalSymbol = nullptr;

  /// The expression of an explicit port `.p(expr)` or a part-select port
  /// `v[3:0]`, bound in the body on first use; null otherwise.
  const Expression *getInternalExpr() const;
  void setInternalExpr(const Expression &expr) { internalExpr = &expr; }
  /// The port reference `v[3:0]` the internal expression is bound from.
  void setInternalExprSyntax(const syntax::SyntaxNode &syntax) {
    internalExprSyntax = &syntax;
  }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Port; }

private:
  mutable const Expression *internalExpr = nullptr;
  const syntax::SyntaxNode *internalExprSyntax = nullptr;
};

/// A port formed by a concatenation of port references, `.p({a, b})`.
class MultiPortSymbol : public Symbol {
public:
  /// The parts in concatenation order.
  std::span<const PortSymbol *const> ports;
  ArgumentDirection direction;

  MultiPortSymbol(std::string_view name, SourceLocation location,
                  std::span<const PortSymbol *const> ports,
                  ArgumentDirection direction)
      : Symbol(SymbolKind::MultiPort, name, location), ports(ports),
        direction(direction) {}

  /// A packed vector as wide as all parts together.
  const Type &getType() const;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::MultiPort; }

private:
  mutable const Type *type = nullptr;
};

/// A port of interface type, `bus_if.mp bus`, or a generic `interface`
/// port.
class InterfacePortSymbol : public Symbol {
public:
  /// The interface definition the port names; null for a generic port.
  const DefinitionSymbol *interfaceDef = nullptr;
  /// The modport the declaration names; empty when none.
  std::string_view modport;
  bool isGeneric = false;

  InterfacePortSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::InterfacePort, name, location) {}

  /// The connected interface instance (or the interface port of the
  /// parent that is passed on) and the modport in effect.
  std::pair<const Symbol *, const ModportSymbol *> getConnection() const {
    return {connection, connectedModport};
  }
  void setConnection(const Symbol *target, const ModportSymbol *mp) {
    connection = target;
    connectedModport = mp;
  }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::InterfacePort;
  }

private:
  const Symbol *connection = nullptr;
  const ModportSymbol *connectedModport = nullptr;
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_PORTSYMBOLS_H

//===- CheckerSymbols.h - Checkers and their instances ----------*- C++ -*-===//
//
// A checker is declared once and elaborated per instance, like a module, but
// its formal arguments are not ports: a use of an input formal inside the
// body stands for the actual argument of the instance, bound where the
// instance is written. Outputs are variables of the body that drive their
// actuals.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SYMBOLS_CHECKERSYMBOLS_H
#define SLANG_AST_SYMBOLS_CHECKERSYMBOLS_H

#include "slang/ast/Lookup.h"
#include "slang/ast/Scope.h"

#include <span>

namespace slang::ast {

class AssertionExpr;
class CheckerInstanceBodySymbol;
class Expression;
class TimingControl;

/// A `checker ... endchecker` declaration.
class CheckerSymbol : public Symbol, public Scope {
public:
  CheckerSymbol(Compilation &compilation, std::string_view name,
                SourceLocation location)
      : Symbol(SymbolKind::Checker, name, location), Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Checker; }
};

/// One instance of a checker, in a scope or in procedural code.
class CheckerInstanceSymbol : public Symbol {
public:
  /// What one formal argument of the instance is given.
  struct Connection {
    /// An `AssertionPortSymbol` for an input, the body's variable for an
    /// output.
    const Symbol &formal;
    /// The actual: an expression, a sequence or property, or an event.
    /// All are null for an output left unconnected. The actual of an output
    /// is the expression it drives.
    const Expression *expr = nullptr;
    const AssertionExpr *assertion = nullptr;
    const TimingControl *event = nullptr;
  };

  const CheckerSymbol &checker;
  const CheckerInstanceBodySymbol &body;

  CheckerInstanceSymbol(std::string_view name, SourceLocation location,
                        const CheckerSymbol &checker,
                        const CheckerInstanceBodySymbol &body)
      : Symbol(SymbolKind::CheckerInstance, name, location), checker(checker),
        body(body) {}

  /// Every formal with its actual, in declaration order; the actuals are
  /// bound on first use.
  std::span<const Connection> getPortConnections() const;

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::CheckerInstance;
  }

private:
  mutable std::span<const Connection> connections;
  mutable bool connectionsBound = false;
};

/// The elaborated contents of one checker instance: its formals and the
/// members of the declaration. Names inside resolve where the checker is
/// declared; the instance's hierarchy is that of its parent.
class CheckerInstanceBodySymbol : public Symbol, public Scope {
public:
  /// The state of one formal's actual argument; defined with the binding.
  struct ActualState;

  const CheckerSymbol &checker;
  /// Set for an instance written inside a procedure.
  bool isProcedural = false;
  /// How many checker instances enclose this one.
  uint32_t depth = 0;
  /// Where the instance is written: actuals are bound there.
  const Scope *instantiationScope = nullptr;
  /// For a procedural instance, the event control that starts its
  /// procedure: the clock `$inferred_clock` stands for there.
  const TimingControl *procedureClock = nullptr;
  LookupLocation instantiationLocation;

  CheckerInstanceBodySymbol(Compilation &compilation,
                            const CheckerSymbol &checker)
      : Symbol(SymbolKind::CheckerInstanceBody, checker.name, checker.location),
        Scope(compilation, this), checker(checker) {}

  const CheckerInstanceSymbol *getParentInstance() const {
    return parentInstance;
  }
  void setParentInstance(const CheckerInstanceSymbol &instance) {
    parentInstance = &instance;
  }

  /// The formals in declaration order.
  std::span<const Symbol *const> getFormals() const { return formals; }
  void setFormals(std::span<const Symbol *const> list,
                  std::span<ActualState> states) {
    formals = list;
    actualStates = states;
  }
  std::span<ActualState> getActualStates() const { return actualStates; }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::CheckerInstanceBody;
  }

private:
  const CheckerInstanceSymbol *parentInstance = nullptr;
  std::span<const Symbol *const> formals;
  std::span<ActualState> actualStates;
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_CHECKERSYMBOLS_H

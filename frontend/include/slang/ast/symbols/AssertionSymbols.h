//===- AssertionSymbols.h - Declarations used by assertions -----*- C++ -*-===//
//
// Named sequences and properties, `let` declarations and clocking blocks.
// A sequence, property or `let` keeps its formal arguments; its body is
// bound anew for each use, where the actual arguments are known.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SYMBOLS_ASSERTIONSYMBOLS_H
#define SLANG_AST_SYMBOLS_ASSERTIONSYMBOLS_H

#include "slang/ast/DeclaredType.h"
#include "slang/ast/Scope.h"
#include "slang/ast/SemanticFacts.h"
#include "slang/ast/TimingControlKind.h"

#include <optional>
#include <span>

namespace slang::ast {

class TimingControl;

/// A formal argument of a sequence, property or `let`. Without a type it
/// is untyped and takes any actual, sequences and events included.
class AssertionPortSymbol : public Symbol {
public:
  DeclaredType declaredType;
  /// The default actual, bound where the declaration stands.
  const syntax::SyntaxNode *defaultValueSyntax = nullptr;
  /// `local input x`: a local variable initialised from the actual.
  std::optional<ArgumentDirection> localVarDirection;

  AssertionPortSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::AssertionPort, name, location), declaredType(*this) {
  }

  const Type &getType() const { return declaredType.getType(); }
  bool isUntyped() const;

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::AssertionPort;
  }
};

/// A named sequence declaration.
class SequenceSymbol : public Symbol, public Scope {
public:
  std::span<const AssertionPortSymbol *const> ports;

  SequenceSymbol(Compilation &compilation, std::string_view name,
                 SourceLocation location)
      : Symbol(SymbolKind::Sequence, name, location), Scope(compilation, this) {
  }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Sequence; }
};

/// A named property declaration.
class PropertySymbol : public Symbol, public Scope {
public:
  std::span<const AssertionPortSymbol *const> ports;

  PropertySymbol(Compilation &compilation, std::string_view name,
                 SourceLocation location)
      : Symbol(SymbolKind::Property, name, location), Scope(compilation, this) {
  }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Property; }
};

/// A `let` declaration: a named expression with arguments, expanded where
/// it is used.
class LetDeclSymbol : public Symbol, public Scope {
public:
  std::span<const AssertionPortSymbol *const> ports;

  LetDeclSymbol(Compilation &compilation, std::string_view name,
                SourceLocation location)
      : Symbol(SymbolKind::LetDecl, name, location), Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::LetDecl; }
};

/// The ports of a sequence, property or `let`; empty for other symbols.
std::span<const AssertionPortSymbol *const>
getAssertionPorts(const Symbol &symbol);

/// The skew of a clocking direction: `#2`, `posedge #1`, `negedge`.
struct ClockingSkew {
  EdgeKind edge = EdgeKind::None;
  const TimingControl *delay = nullptr;

  bool hasValue() const { return edge != EdgeKind::None || delay; }
};

/// `clocking cb @(posedge clk); input a; output #1 b; endclocking`; the
/// members are the clock variables.
class ClockingBlockSymbol : public Symbol, public Scope {
public:
  /// `default clocking ...` or `global clocking ...`.
  bool isDefault = false;
  bool isGlobal = false;

  ClockingBlockSymbol(Compilation &compilation, std::string_view name,
                      SourceLocation location)
      : Symbol(SymbolKind::ClockingBlock, name, location),
        Scope(compilation, this) {}

  /// The skews of `default input #1 output #2;`, if given.
  ClockingSkew defaultInputSkew;
  ClockingSkew defaultOutputSkew;

  /// The clocking event, bound on first use in the enclosing scope.
  const TimingControl &getEvent() const;

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ClockingBlock;
  }

private:
  mutable const TimingControl *event = nullptr;
  mutable bool resolvingEvent = false;
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_ASSERTIONSYMBOLS_H

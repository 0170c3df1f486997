//===- OtherSymbols.h - Symbols of further constructs -----------*- C++ -*-===//
//
// Declarations of coverage, specify, checker, configuration, constraint
// and class-template constructs. They carry their name, place
// and members so that walks can reach them and clients can name them.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SYMBOLS_OTHERSYMBOLS_H
#define SLANG_AST_SYMBOLS_OTHERSYMBOLS_H

#include "slang/ast/Scope.h"

#include <span>

namespace slang::ast {

class Expression;

class ParameterSymbol;

/// A `defparam` assignment, applied to its target when the scope holding
/// it elaborates.
class DefParamSymbol : public Symbol {
public:
  DefParamSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::DefParam, name, location) {}

  /// The parameter it changes; null when the path names none.
  const ParameterSymbol *getTarget() const { return target; }
  void setTarget(const ParameterSymbol &param) { target = &param; }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::DefParam; }

private:
  const ParameterSymbol *target = nullptr;
};

/// An `alias` statement joining nets.
class NetAliasSymbol : public Symbol {
public:
  NetAliasSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::NetAlias, name, location) {}

  /// The joined net expressions in source order, bound on first use.
  std::span<const Expression *const> getNetReferences() const;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::NetAlias; }

private:
  mutable bool resolved = false;
  mutable std::span<const Expression *const> references;
};

/// A module path of a specify block: `(a, b *> y) = (1, 2);`, possibly
/// edge-sensitive, conditional (`if (en)`) or `ifnone`. Terminals, data
/// source, condition and delays are bound on first use.
class TimingPathSymbol : public Symbol {
public:
  /// `=>`: each input bit to one output bit; `*>`: every input to every
  /// output.
  bool isFullPath = false;
  bool isIfNone = false;

  TimingPathSymbol(SourceLocation location)
      : Symbol(SymbolKind::TimingPath, "", location) {}

  std::span<const Expression *const> getInputs() const;
  std::span<const Expression *const> getOutputs() const;
  std::span<const Expression *const> getDelays() const;
  /// The `if` condition of a state-dependent path; null otherwise.
  const Expression *getCondition() const;
  /// The data source of an edge-sensitive path `(Q +: D)`; null otherwise.
  const Expression *getEdgeSourceExpr() const;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::TimingPath; }

private:
  void resolve() const;

  mutable bool resolved = false;
  mutable std::span<const Expression *const> inputs, outputs, delays;
  mutable const Expression *condition = nullptr;
  mutable const Expression *edgeSource = nullptr;
};

/// A `pulsestyle_onevent`, `pulsestyle_ondetect`, `showcancelled` or
/// `noshowcancelled` declaration; its syntax names the keyword.
class PulseStyleSymbol : public Symbol {
public:
  PulseStyleSymbol(SourceLocation location)
      : Symbol(SymbolKind::PulseStyle, "", location) {}

  /// The output terminals it applies to, bound on first use.
  std::span<const Expression *const> getTerminals() const;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::PulseStyle; }

private:
  mutable bool resolved = false;
  mutable std::span<const Expression *const> terminals;
};

/// A timing check such as `$setup` in a specify block, named by its task.
class SystemTimingCheckSymbol : public Symbol {
public:
  SystemTimingCheckSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::SystemTimingCheck, name, location) {}

  /// The arguments in order: reference and data events (their terminal
  /// expressions; the edge and `&&&` condition stay in the syntax), limits
  /// and the notifier; null for an empty argument. Bound on first use.
  std::span<const Expression *const> getArguments() const;

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::SystemTimingCheck;
  }

private:
  mutable bool resolved = false;
  mutable std::span<const Expression *const> arguments;
};

/// A bin of a coverpoint or cross.
class CoverageBinSymbol : public Symbol {
public:
  CoverageBinSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::CoverageBin, name, location) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::CoverageBin;
  }
};

/// A production of a `randsequence`.
class RandSeqProductionSymbol : public Symbol {
public:
  RandSeqProductionSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::RandSeqProduction, name, location) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::RandSeqProduction;
  }
};

/// A `specify` block; its members are paths, pulse styles and timing checks.
class SpecifyBlockSymbol : public Symbol, public Scope {
public:
  SpecifyBlockSymbol(Compilation &compilation, std::string_view name,
                     SourceLocation location)
      : Symbol(SymbolKind::SpecifyBlock, name, location),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::SpecifyBlock;
  }
};

/// The members of a covergroup type.
class CovergroupBodySymbol : public Symbol, public Scope {
public:
  CovergroupBodySymbol(Compilation &compilation, std::string_view name,
                       SourceLocation location)
      : Symbol(SymbolKind::CovergroupBody, name, location),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::CovergroupBody;
  }
};

/// A coverpoint; its members are its bins.
class CoverpointSymbol : public Symbol, public Scope {
public:
  CoverpointSymbol(Compilation &compilation, std::string_view name,
                   SourceLocation location)
      : Symbol(SymbolKind::Coverpoint, name, location),
        Scope(compilation, this) {}

  /// The sampled expression, bound on first use; null when it is not a
  /// valid integral expression (reported then).
  const Expression *getCoverageExpr() const;
  /// The `iff` guard; null when there is none.
  const Expression *getIffExpr() const;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Coverpoint; }

private:
  void resolve() const;

  mutable bool resolved = false;
  mutable const Expression *coverageExpr = nullptr;
  mutable const Expression *iffExpr = nullptr;
};

/// A cross of coverpoints.
class CoverCrossSymbol : public Symbol, public Scope {
public:
  CoverCrossSymbol(Compilation &compilation, std::string_view name,
                   SourceLocation location)
      : Symbol(SymbolKind::CoverCross, name, location),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::CoverCross; }
};

/// The bins and declarations inside a cross.
class CoverCrossBodySymbol : public Symbol, public Scope {
public:
  CoverCrossBodySymbol(Compilation &compilation, std::string_view name,
                       SourceLocation location)
      : Symbol(SymbolKind::CoverCrossBody, name, location),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::CoverCrossBody;
  }
};

/// A `program` without a name inside a package or unit.
class AnonymousProgramSymbol : public Symbol, public Scope {
public:
  AnonymousProgramSymbol(Compilation &compilation, std::string_view name,
                         SourceLocation location)
      : Symbol(SymbolKind::AnonymousProgram, name, location),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::AnonymousProgram;
  }
};

/// A `config` declaration.
class ConfigBlockSymbol : public Symbol, public Scope {
public:
  ConfigBlockSymbol(Compilation &compilation, std::string_view name,
                    SourceLocation location)
      : Symbol(SymbolKind::ConfigBlock, name, location),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ConfigBlock;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_OTHERSYMBOLS_H

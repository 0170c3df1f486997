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

#include <cstdint>
#include <optional>
#include <span>

namespace slang::syntax {
class ExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

class Expression;
class FormalArgumentSymbol;
class ParameterSymbol;
class Statement;
class TimingControl;
class Type;
class VariableSymbol;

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
  enum BinKind { Bins, IllegalBins, IgnoreBins };

  CoverageBinSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::CoverageBin, name, location) {}

  BinKind getBinKind() const;
  /// `wildcard bins`.
  bool isWildcard() const;
  /// `bins b[] = ...` or `bins b[N] = ...`.
  bool isArray() const;
  /// `default` and `default sequence`.
  bool isDefault() const;
  bool isDefaultSequence() const;

  /// The expressions of the bin, bound on first use: the `N` of `[N]`; the
  /// values and ranges (`{...}` of a coverpoint bin, the `intersect`
  /// values of a cross bin); the values of every step of a transition;
  /// a set expression or cross queue; the `with` filter; the `iff` guard.
  /// Absent parts are null or empty.
  const Expression *getNumberOfBinsExpr() const;
  std::span<const Expression *const> getValues() const;
  std::span<const Expression *const> getTransitionValues() const;
  const Expression *getSetExpr() const;
  const Expression *getWithExpr() const;
  const Expression *getIffExpr() const;

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::CoverageBin;
  }

private:
  void resolve() const;

  mutable bool resolved = false;
  mutable const Expression *numberOfBins = nullptr;
  mutable std::span<const Expression *const> values;
  mutable std::span<const Expression *const> transitionValues;
  mutable const Expression *setExpr = nullptr;
  mutable const Expression *withExpr = nullptr;
  mutable const Expression *iffExpr = nullptr;
};

/// A production of a `randsequence` (IEEE 1800-2017 18.17). Its arguments
/// are its members; its rules are bound with the statement.
class RandSeqProductionSymbol : public Symbol, public Scope {
public:
  enum class ProdKind : uint8_t { Item, CodeBlock, IfElse, Repeat, Case };

  struct ProdBase {
    ProdKind kind;
    explicit ProdBase(ProdKind kind) : kind(kind) {}
  };
  /// A use of a production with its arguments; `target` is null when the
  /// name is unknown (reported).
  struct ProdItem : ProdBase {
    const RandSeqProductionSymbol *target;
    std::span<const Expression *const> args;
    ProdItem(const RandSeqProductionSymbol *target,
             std::span<const Expression *const> args)
        : ProdBase(ProdKind::Item), target(target), args(args) {}
  };
  /// `{ declarations statements }`, bound as a block statement.
  struct CodeBlockProd : ProdBase {
    const Statement *block;
    explicit CodeBlockProd(const Statement &block)
        : ProdBase(ProdKind::CodeBlock), block(&block) {}
  };
  struct IfElseProd : ProdBase {
    const Expression *expr;
    ProdItem ifItem;
    std::optional<ProdItem> elseItem;
    IfElseProd(const Expression &expr, ProdItem ifItem,
               std::optional<ProdItem> elseItem)
        : ProdBase(ProdKind::IfElse), expr(&expr), ifItem(ifItem),
          elseItem(elseItem) {}
  };
  struct RepeatProd : ProdBase {
    const Expression *expr;
    ProdItem item;
    RepeatProd(const Expression &expr, ProdItem item)
        : ProdBase(ProdKind::Repeat), expr(&expr), item(item) {}
  };
  struct CaseItem {
    std::span<const Expression *const> expressions;
    ProdItem item;
  };
  struct CaseProd : ProdBase {
    const Expression *expr;
    std::span<const CaseItem> items;
    std::optional<ProdItem> defaultItem;
    CaseProd(const Expression &expr, std::span<const CaseItem> items,
             std::optional<ProdItem> defaultItem)
        : ProdBase(ProdKind::Case), expr(&expr), items(items),
          defaultItem(defaultItem) {}
  };

  /// One alternative of the production.
  struct Rule {
    /// The scope of the rule's code blocks: it holds the values of the
    /// typed productions the rule uses, an array indexed from 1 for one
    /// used more than once.
    const Scope *ruleScope = nullptr;
    std::span<const ProdBase *const> prods;
    const Expression *weightExpr = nullptr;
    /// The code block run when the rule is chosen by its weight.
    const CodeBlockProd *weightCode = nullptr;
    bool isRandJoin = false;
    /// The bias of `rand join (expr)`.
    const Expression *randJoinExpr = nullptr;
  };

  /// `void` for a production declared without a type.
  const Type *returnType = nullptr;
  std::span<const FormalArgumentSymbol *const> arguments;
  std::span<const Rule> rules;

  RandSeqProductionSymbol(Compilation &compilation, std::string_view name,
                          SourceLocation location)
      : Symbol(SymbolKind::RandSeqProduction, name, location),
        Scope(compilation, this) {}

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

/// The members of a covergroup type: its coverpoints and crosses, and the
/// `option` and `type_option` variables.
class CovergroupBodySymbol : public Symbol, public Scope {
public:
  CovergroupBodySymbol(Compilation &compilation, std::string_view name,
                       SourceLocation location)
      : Symbol(SymbolKind::CovergroupBody, name, location),
        Scope(compilation, this) {}

  /// The sampling event (`@(...)` or `@@(...)`); null when the covergroup
  /// is sampled only by calls of `sample`. Bound on first use.
  const TimingControl *getCoverageEvent() const;
  /// The `option.x = ...` and `type_option.x = ...` assignments written
  /// in the covergroup, bound on first use.
  std::span<const Expression *const> getOptions() const;

  /// The `option` and `type_option` variables (not members: they are
  /// reached only as options).
  const VariableSymbol *option = nullptr;
  const VariableSymbol *typeOption = nullptr;

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::CovergroupBody;
  }

private:
  mutable bool resolved = false;
  mutable const TimingControl *event = nullptr;
  mutable std::span<const Expression *const> options;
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
  /// The type of the sampled values: the declared one of `T cp: coverpoint
  /// e`, else the expression's; the error type when it is invalid.
  const Type &getType() const;
  /// Its option assignments, bound on first use.
  std::span<const Expression *const> getOptions() const;

  /// An implicit coverpoint, made for a variable named in a cross, samples
  /// the variable; `implicitName` is the name syntax.
  const syntax::ExpressionSyntax *implicitName = nullptr;
  /// Its `option` and `type_option` variables.
  const VariableSymbol *option = nullptr;
  const VariableSymbol *typeOption = nullptr;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Coverpoint; }

private:
  void resolve() const;

  mutable bool resolved = false;
  mutable const Expression *coverageExpr = nullptr;
  mutable const Expression *iffExpr = nullptr;
  mutable const Type *type = nullptr;
  mutable std::span<const Expression *const> options;
};

/// A cross of coverpoints.
class CoverCrossSymbol : public Symbol, public Scope {
public:
  CoverCrossSymbol(Compilation &compilation, std::string_view name,
                   SourceLocation location)
      : Symbol(SymbolKind::CoverCross, name, location),
        Scope(compilation, this) {}

  /// The coverpoints crossed, explicit or implicit, in order; resolved on
  /// first use (names that are neither are reported and left out).
  std::span<const CoverpointSymbol *const> getTargets() const;
  /// The `iff` guard; null when there is none.
  const Expression *getIffExpr() const;
  /// Its option assignments, bound on first use.
  std::span<const Expression *const> getOptions() const;
  /// Its `option` and `type_option` variables.
  const VariableSymbol *option = nullptr;
  const VariableSymbol *typeOption = nullptr;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::CoverCross; }

private:
  void resolve() const;

  mutable bool resolved = false;
  mutable std::span<const CoverpointSymbol *const> targets;
  mutable const Expression *iffExpr = nullptr;
  mutable std::span<const Expression *const> options;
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

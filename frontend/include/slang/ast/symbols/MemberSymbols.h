//===- MemberSymbols.h - Members of instance bodies -------------*- C++ -*-===//
//
// Nets, modports, procedures, continuous assignments, genvars, primitives
// and elaboration tasks.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SYMBOLS_MEMBERSYMBOLS_H
#define SLANG_AST_SYMBOLS_MEMBERSYMBOLS_H

#include "slang/ast/Scope.h"
#include "slang/ast/SemanticFacts.h"
#include "slang/ast/StatementKind.h"
#include "slang/ast/symbols/ValueSymbol.h"

#include <optional>
#include <span>
#include <utility>

namespace slang {
class ConstantValue;
class SVInt;
} // namespace slang

namespace slang::syntax {
class SyntaxNode;
struct TimingControlSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ClassType;
class Expression;
class NetType;
class Statement;
class TimingControl;

/// A net: `wire [7:0] w = a;`, `tri1 t;`, a user-defined nettype net or an
/// implicit net created by a connection.
class NetSymbol : public ValueSymbol {
public:
  const NetType &netType;
  /// Set for nets created implicitly by use.
  bool isImplicit = false;
  std::optional<ChargeStrength> chargeStrength;

  NetSymbol(std::string_view name, SourceLocation location,
            const NetType &netType)
      : ValueSymbol(SymbolKind::Net, name, location), netType(netType) {}

  /// The delay of the declaration, `wire #5 w;`, bound on first use.
  const TimingControl *getDelay() const;
  void setDelay(const TimingControl &control) { delay = &control; }
  void setDelaySyntax(const syntax::TimingControlSyntax &syntax) {
    delaySyntax = &syntax;
  }
  std::pair<std::optional<DriveStrength>, std::optional<DriveStrength>>
  getDriveStrength() const {
    return {strength0, strength1};
  }
  void setDriveStrength(std::optional<DriveStrength> for0,
                        std::optional<DriveStrength> for1) {
    strength0 = for0;
    strength1 = for1;
  }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Net; }

private:
  mutable const TimingControl *delay = nullptr;
  const syntax::TimingControlSyntax *delaySyntax = nullptr;
  std::optional<DriveStrength> strength0, strength1;
};

/// A modport of an interface; its members are `ModportPortSymbol`s and
/// `ModportClockingSymbol`s in declaration order.
class ModportSymbol : public Symbol, public Scope {
public:
  ModportSymbol(Compilation &compilation, std::string_view name,
                SourceLocation location)
      : Symbol(SymbolKind::Modport, name, location), Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Modport; }
};

/// One port of a modport: a named interface member with a direction, or an
/// explicit expression `.p(expr)` with no internal symbol.
class ModportPortSymbol : public ValueSymbol {
public:
  ArgumentDirection direction;
  const Symbol *internalSymbol = nullptr;

  ModportPortSymbol(std::string_view name, SourceLocation location,
                    ArgumentDirection direction)
      : ValueSymbol(SymbolKind::ModportPort, name, location),
        direction(direction) {}

  const Expression *getConnectionExpr() const { return connectionExpr; }
  void setConnectionExpr(const Expression &expr) { connectionExpr = &expr; }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ModportPort;
  }

private:
  const Expression *connectionExpr = nullptr;
};

/// `clocking cb` inside a modport.
class ModportClockingSymbol : public Symbol {
public:
  const Symbol *target = nullptr;

  ModportClockingSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::ModportClocking, name, location) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ModportClocking;
  }
};

/// `assign lhs = rhs;`, one symbol per assignment of the list.
class ContinuousAssignSymbol : public Symbol {
public:
  explicit ContinuousAssignSymbol(SourceLocation location)
      : Symbol(SymbolKind::ContinuousAssign, "", location) {}

  /// The assignment expression, bound from the syntax on first use.
  const Expression *getAssignment() const;
  void setAssignment(const Expression &expr) { assignment = &expr; }
  /// Absent, a `Delay` control (`#5`) or a `Delay3` control (`#(1,2,3)`);
  /// bound on first use.
  const TimingControl *getDelay() const;
  void setDelay(const TimingControl &control) { delay = &control; }
  void setDelaySyntax(const syntax::TimingControlSyntax &syntax) {
    delaySyntax = &syntax;
  }
  std::pair<std::optional<DriveStrength>, std::optional<DriveStrength>>
  getDriveStrength() const {
    return {strength0, strength1};
  }
  void setDriveStrength(std::optional<DriveStrength> for0,
                        std::optional<DriveStrength> for1) {
    strength0 = for0;
    strength1 = for1;
  }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ContinuousAssign;
  }

private:
  mutable const Expression *assignment = nullptr;
  mutable const TimingControl *delay = nullptr;
  const syntax::TimingControlSyntax *delaySyntax = nullptr;
  std::optional<DriveStrength> strength0, strength1;
};

/// `initial`, `final` and the `always` procedures.
class ProceduralBlockSymbol : public Symbol {
public:
  ProceduralBlockKind procedureKind;

  ProceduralBlockSymbol(SourceLocation location,
                        ProceduralBlockKind procedureKind)
      : Symbol(SymbolKind::ProceduralBlock, "", location),
        procedureKind(procedureKind) {}

  /// The body statement, bound from the syntax on first use.
  const Statement *getBody() const;
  void setBody(const Statement &statement) { body = &statement; }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ProceduralBlock;
  }

private:
  mutable const Statement *body = nullptr;
};

/// A named or unnamed `begin`-`end` or `fork` block that declares members.
class StatementBlockSymbol : public Symbol, public Scope {
public:
  StatementBlockKind blockKind;
  /// Set on the scope of the inline constraints of `obj.randomize() with`:
  /// names are looked up in the object's class before the calling scope,
  /// only those listed when the call restricts them with `with (a, b)`.
  const ClassType *randomizedClass = nullptr;
  std::optional<std::span<const std::string_view>> randomizeRestriction;

  StatementBlockSymbol(Compilation &compilation, std::string_view name,
                       SourceLocation location, StatementBlockKind blockKind)
      : Symbol(SymbolKind::StatementBlock, name, location),
        Scope(compilation, this), blockKind(blockKind) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::StatementBlock;
  }
};

class GenvarSymbol : public Symbol {
public:
  GenvarSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::Genvar, name, location) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Genvar; }
};

/// One block of a generate construct: a branch of an `if` or `case`
/// generate, or one iteration of a loop generate.
class GenerateBlockSymbol : public Symbol, public Scope {
public:
  /// The number of the generate construct in its scope, counting from 1,
  /// which gives unnamed blocks their `genblk<N>` names.
  uint32_t constructIndex;
  /// Set for the branches a conditional generate did not select; their
  /// members are elaborated only for checking.
  bool isUninstantiated;
  /// The loop value of an entry of a loop generate.
  const SVInt *arrayIndex = nullptr;

  GenerateBlockSymbol(Compilation &compilation, std::string_view name,
                      SourceLocation location, uint32_t constructIndex,
                      bool isUninstantiated)
      : Symbol(SymbolKind::GenerateBlock, name, location),
        Scope(compilation, this), constructIndex(constructIndex),
        isUninstantiated(isUninstantiated) {}

  /// The block's name, or `genblk<N>` for an unnamed one (with zeros
  /// inserted when that name is already taken in the scope).
  std::string_view getExternalName() const {
    return name.empty() ? generatedName : name;
  }
  void setGeneratedName(std::string_view text) { generatedName = text; }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::GenerateBlock;
  }

private:
  std::string_view generatedName;
};

/// A loop generate: its entries are `GenerateBlockSymbol` members, one per
/// iteration in loop order.
class GenerateBlockArraySymbol : public Symbol, public Scope {
public:
  uint32_t constructIndex;
  std::span<const GenerateBlockSymbol *const> entries;

  GenerateBlockArraySymbol(Compilation &compilation, std::string_view name,
                           SourceLocation location, uint32_t constructIndex)
      : Symbol(SymbolKind::GenerateBlockArray, name, location),
        Scope(compilation, this), constructIndex(constructIndex) {}

  std::string_view getExternalName() const {
    return name.empty() ? generatedName : name;
  }
  void setGeneratedName(std::string_view text) { generatedName = text; }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::GenerateBlockArray;
  }

private:
  std::string_view generatedName;
};

/// `$fatal`, `$error`, `$warning` and `$info` outside procedures, and static
/// assertions; reported as diagnostics during elaboration.
class ElabSystemTaskSymbol : public Symbol {
public:
  ElabSystemTaskKind taskKind;

  ElabSystemTaskSymbol(SourceLocation location, ElabSystemTaskKind taskKind)
      : Symbol(SymbolKind::ElabSystemTask, "", location), taskKind(taskKind) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ElabSystemTask;
  }
};

/// A terminal of a user-defined primitive.
class PrimitivePortSymbol : public ValueSymbol {
public:
  ArgumentDirection direction;
  /// Set for the `output reg` of a sequential primitive.
  bool isReg = false;

  PrimitivePortSymbol(std::string_view name, SourceLocation location,
                      ArgumentDirection direction)
      : ValueSymbol(SymbolKind::PrimitivePort, name, location),
        direction(direction) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::PrimitivePort;
  }
};

/// A built-in gate or a user-defined primitive. Built-in gates have no
/// ports of their own; their terminal layout follows from their kind.
class PrimitiveSymbol : public Symbol, public Scope {
public:
  PrimitiveKind primitiveKind;
  bool isSequential = false;
  /// The terminals of a user-defined primitive, output first.
  std::span<const PrimitivePortSymbol *const> ports;
  /// The value a sequential primitive's output starts with, when given.
  const ConstantValue *initialValue = nullptr;

  PrimitiveSymbol(Compilation &compilation, std::string_view name,
                  SourceLocation location, PrimitiveKind primitiveKind)
      : Symbol(SymbolKind::Primitive, name, location), Scope(compilation, this),
        primitiveKind(primitiveKind) {}

  /// The terminal count of a fixed gate, or the least count of the gates
  /// with a variable number of terminals.
  uint32_t getMinTerminals() const;
  /// The terminal count of a fixed gate; 0 when unbounded.
  uint32_t getMaxTerminals() const;
  /// How many delay values an instance may give: one per output
  /// transition (rise, fall and, for gates that can float, turn-off).
  uint32_t getMaxDelays() const;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Primitive; }
};

/// One instance of a gate or user-defined primitive.
class PrimitiveInstanceSymbol : public Symbol {
public:
  const PrimitiveSymbol &primitiveType;
  std::span<const int32_t> arrayPath;

  PrimitiveInstanceSymbol(std::string_view name, SourceLocation location,
                          const PrimitiveSymbol &primitiveType)
      : Symbol(SymbolKind::PrimitiveInstance, name, location),
        primitiveType(primitiveType) {}

  /// One expression per terminal in source order; outputs are assignments
  /// whose left side is the connected expression. Bound from the syntax on
  /// first use.
  std::span<const Expression *const> getPortConnections() const;
  void setPortConnections(std::span<const Expression *const> list) {
    connections = list;
    connectionsBound = true;
  }
  /// Absent, a `Delay` control or a `Delay3` control; bound on first use.
  const TimingControl *getDelay() const;
  void setDelay(const TimingControl &control) { delay = &control; }
  /// The delay's syntax: a timing control for a gate, the `#(...)` value
  /// list for an instance of a user-defined primitive.
  void setDelaySyntax(const syntax::SyntaxNode &syntax) {
    delaySyntax = &syntax;
  }
  std::pair<std::optional<DriveStrength>, std::optional<DriveStrength>>
  getDriveStrength() const {
    return {strength0, strength1};
  }
  void setDriveStrength(std::optional<DriveStrength> for0,
                        std::optional<DriveStrength> for1) {
    strength0 = for0;
    strength1 = for1;
  }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::PrimitiveInstance;
  }

private:
  mutable std::span<const Expression *const> connections;
  mutable bool connectionsBound = false;
  mutable const TimingControl *delay = nullptr;
  const syntax::SyntaxNode *delaySyntax = nullptr;
  std::optional<DriveStrength> strength0, strength1;
};

/// `(* name = value *)` attached to a declaration or statement.
class AttributeSymbol : public Symbol {
public:
  AttributeSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::Attribute, name, location) {}

  /// The value expression; null for an attribute without one (value 1).
  const Expression *getValueExpr() const { return value; }
  void setValueExpr(const Expression &expr) { value = &expr; }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Attribute; }

private:
  const Expression *value = nullptr;
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_MEMBERSYMBOLS_H

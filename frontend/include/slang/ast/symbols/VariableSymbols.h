//===- VariableSymbols.h - Variables and their relatives --------*- C++ -*-===//

#ifndef SLANG_AST_SYMBOLS_VARIABLESYMBOLS_H
#define SLANG_AST_SYMBOLS_VARIABLESYMBOLS_H

#include "slang/ast/SemanticFacts.h"
#include "slang/ast/symbols/AssertionSymbols.h"
#include "slang/ast/symbols/ValueSymbol.h"
#include "slang/numeric/SVInt.h"

#include <cstdint>

namespace slang::ast {

/// Properties of a variable declaration beyond its type.
enum class VariableFlags : uint8_t {
  None = 0,
  Const = 1 << 0,
  /// Created by the compiler, such as a function's return variable.
  CompilerGenerated = 1 << 1,
  /// Implied by an ANSI port declaration.
  ImplicitFromPort = 1 << 2,
};

constexpr VariableFlags operator|(VariableFlags a, VariableFlags b) {
  return VariableFlags(uint8_t(a) | uint8_t(b));
}
constexpr bool hasFlag(VariableFlags flags, VariableFlags flag) {
  return (uint8_t(flags) & uint8_t(flag)) != 0;
}

/// A variable, and the base of the other variable-like symbols: formal
/// arguments, struct fields, class properties, iterators, pattern and
/// clocking variables and local assertion variables.
class VariableSymbol : public ValueSymbol {
public:
  VariableLifetime lifetime;
  VariableFlags flags = VariableFlags::None;

  VariableSymbol(std::string_view name, SourceLocation location,
                 VariableLifetime lifetime)
      : VariableSymbol(SymbolKind::Variable, name, location, lifetime) {}

  static bool isKind(SymbolKind kind) { return isVariableKind(kind); }

protected:
  VariableSymbol(SymbolKind kind, std::string_view name,
                 SourceLocation location, VariableLifetime lifetime)
      : ValueSymbol(kind, name, location), lifetime(lifetime) {}
};

/// A member of a struct or union.
class FieldSymbol : public VariableSymbol {
public:
  /// The offset of the field's least significant bit in a packed struct
  /// (0 for every member of a packed union).
  bitwidth_t bitOffset;
  /// Position of the field among its siblings.
  uint32_t fieldIndex;

  FieldSymbol(std::string_view name, SourceLocation location,
              bitwidth_t bitOffset, uint32_t fieldIndex)
      : VariableSymbol(SymbolKind::Field, name, location,
                       VariableLifetime::Automatic),
        bitOffset(bitOffset), fieldIndex(fieldIndex) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Field; }
};

/// A formal argument of a subroutine.
class FormalArgumentSymbol : public VariableSymbol {
public:
  ArgumentDirection direction;

  FormalArgumentSymbol(std::string_view name, SourceLocation location,
                       ArgumentDirection direction, VariableLifetime lifetime)
      : VariableSymbol(SymbolKind::FormalArgument, name, location, lifetime),
        direction(direction) {}

  /// The default value used when a call leaves the argument out: the
  /// initializer of the argument's declaration.
  const Expression *getDefaultValue() const { return getInitializer(); }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::FormalArgument;
  }
};

/// A data member of a class.
class ClassPropertySymbol : public VariableSymbol {
public:
  Visibility visibility = Visibility::Public;
  RandMode randMode = RandMode::None;

  ClassPropertySymbol(std::string_view name, SourceLocation location,
                      VariableLifetime lifetime)
      : VariableSymbol(SymbolKind::ClassProperty, name, location, lifetime) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ClassProperty;
  }
};

/// The loop variable of a `foreach` or the `item` of an array method's
/// `with` clause.
class IteratorSymbol : public VariableSymbol {
public:
  /// The array an array method's `with` clause iterates over, whose
  /// indices `item.index` gives; null for a `foreach` loop variable.
  const Type *iteratedType = nullptr;

  IteratorSymbol(std::string_view name, SourceLocation location)
      : VariableSymbol(SymbolKind::Iterator, name, location,
                       VariableLifetime::Automatic) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Iterator; }
};

/// A variable bound by a pattern, `matches tagged a .v`.
class PatternVarSymbol : public VariableSymbol {
public:
  PatternVarSymbol(std::string_view name, SourceLocation location)
      : VariableSymbol(SymbolKind::PatternVar, name, location,
                       VariableLifetime::Automatic) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::PatternVar; }
};

/// A signal sampled or driven by a clocking block.
class ClockVarSymbol : public VariableSymbol {
public:
  ArgumentDirection direction;
  /// The skews written on the variable's own direction; the block's
  /// default skews apply where these have no value.
  ClockingSkew inputSkew;
  ClockingSkew outputSkew;

  ClockVarSymbol(std::string_view name, SourceLocation location,
                 ArgumentDirection direction)
      : VariableSymbol(SymbolKind::ClockVar, name, location,
                       VariableLifetime::Static),
        direction(direction) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::ClockVar; }
};

/// A local variable of a sequence or property.
class LocalAssertionVarSymbol : public VariableSymbol {
public:
  LocalAssertionVarSymbol(std::string_view name, SourceLocation location)
      : VariableSymbol(SymbolKind::LocalAssertionVar, name, location,
                       VariableLifetime::Automatic) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::LocalAssertionVar;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_VARIABLESYMBOLS_H

//===- ParameterSymbols.h - Parameters and specparams -----------*- C++ -*-===//

#ifndef SLANG_AST_SYMBOLS_PARAMETERSYMBOLS_H
#define SLANG_AST_SYMBOLS_PARAMETERSYMBOLS_H

#include "slang/ast/symbols/ValueSymbol.h"
#include "slang/numeric/ConstantValue.h"

namespace slang::ast {

class TypeAliasSymbol;

/// A value `parameter` or `localparam`. Its value is the default, the
/// override of the instantiation or the `-G` override of a top.
class ParameterSymbol : public ValueSymbol {
public:
  bool isLocalParam;
  /// Declared in the parameter port list `#(...)`.
  bool isPortParam;
  /// The value came from an instance, a `defparam` or a `-G` override.
  bool isOverridden = false;

  ParameterSymbol(std::string_view name, SourceLocation location,
                  bool isLocalParam, bool isPortParam)
      : ValueSymbol(SymbolKind::Parameter, name, location),
        isLocalParam(isLocalParam), isPortParam(isPortParam) {}

  /// The computed value, evaluated from the initializer on first use;
  /// `ConstantValue::Invalid` when it could not be computed (an error has
  /// been reported).
  const ConstantValue &getValue() const;
  void setValue(const ConstantValue &newValue) { value = &newValue; }
  /// Whether the value has been computed (or set) already.
  bool hasValue() const { return value != nullptr; }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Parameter; }

private:
  mutable const ConstantValue *value = nullptr;
  mutable bool evaluating = false;
};

/// `parameter type T = int`. Names of the parameter denote the alias it
/// carries, whose target is the chosen type.
class TypeParameterSymbol : public Symbol {
public:
  const TypeAliasSymbol &typeAlias;
  bool isLocalParam;
  bool isPortParam;
  bool isOverridden = false;

  TypeParameterSymbol(std::string_view name, SourceLocation location,
                      const TypeAliasSymbol &typeAlias, bool isLocalParam,
                      bool isPortParam)
      : Symbol(SymbolKind::TypeParameter, name, location), typeAlias(typeAlias),
        isLocalParam(isLocalParam), isPortParam(isPortParam) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::TypeParameter;
  }
};

/// A `specparam` of a module or specify block.
class SpecparamSymbol : public ValueSymbol {
public:
  /// Set for the `PATHPULSE$` forms, which hold a pair of limits.
  bool isPathPulse = false;

  SpecparamSymbol(std::string_view name, SourceLocation location)
      : ValueSymbol(SymbolKind::Specparam, name, location) {}

  /// The value of the declaration, evaluated on first use.
  const ConstantValue &getValue() const;
  void setValue(const ConstantValue &newValue) { value = &newValue; }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Specparam; }

private:
  mutable const ConstantValue *value = nullptr;
  mutable bool evaluating = false;
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_PARAMETERSYMBOLS_H

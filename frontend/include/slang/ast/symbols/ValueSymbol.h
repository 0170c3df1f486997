//===- ValueSymbol.h - Symbols that hold a value ----------------*- C++ -*-===//

#ifndef SLANG_AST_SYMBOLS_VALUESYMBOL_H
#define SLANG_AST_SYMBOLS_VALUESYMBOL_H

#include "slang/ast/DeclaredType.h"
#include "slang/ast/Symbol.h"

namespace slang::ast {

/// Base of nets, variables, parameters, enum values and the other symbols
/// a name in an expression can stand for.
class ValueSymbol : public Symbol {
public:
  const Type &getType() const { return declaredType.getType(); }
  void setType(const Type &type) { declaredType.setType(type); }
  const DeclaredType &getDeclaredTypeRef() const { return declaredType; }
  DeclaredType &getDeclaredTypeRef() { return declaredType; }

  const Expression *getInitializer() const {
    return declaredType.getInitializer();
  }
  void setInitializer(const Expression &expr) {
    declaredType.setInitializer(expr);
  }

  static bool isKind(SymbolKind kind) { return isValueSymbolKind(kind); }

protected:
  ValueSymbol(SymbolKind kind, std::string_view name, SourceLocation location)
      : Symbol(kind, name, location), declaredType(*this) {}

private:
  DeclaredType declaredType;
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_VALUESYMBOL_H

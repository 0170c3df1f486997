//===- SubroutineSymbols.h - Functions, tasks and prototypes ----*- C++ -*-===//

#ifndef SLANG_AST_SYMBOLS_SUBROUTINESYMBOLS_H
#define SLANG_AST_SYMBOLS_SUBROUTINESYMBOLS_H

#include "slang/ast/DeclaredType.h"
#include "slang/ast/Scope.h"
#include "slang/ast/SemanticFacts.h"

#include <cstdint>
#include <span>

namespace slang::syntax {
struct DPIImportSyntax;
} // namespace slang::syntax

namespace slang::ast {

class FormalArgumentSymbol;
class Statement;
class VariableSymbol;

/// Properties of a subroutine declaration.
enum class MethodFlags : uint16_t {
  None = 0,
  Virtual = 1 << 0,
  Pure = 1 << 1,
  Static = 1 << 2,
  Constructor = 1 << 3,
  DPIImport = 1 << 4,
  DPIContext = 1 << 5,
  /// Provided by the compiler itself, such as `randomize`.
  BuiltIn = 1 << 6,
  /// Declared `extern` with the body given out of the class.
  InterfaceExtern = 1 << 7,
};

constexpr MethodFlags operator|(MethodFlags a, MethodFlags b) {
  return MethodFlags(uint16_t(a) | uint16_t(b));
}
constexpr bool hasFlag(MethodFlags flags, MethodFlags flag) {
  return (uint16_t(flags) & uint16_t(flag)) != 0;
}

/// A function or task; its members are the formal arguments, the implicit
/// return variable and the local declarations, in declaration order.
class SubroutineSymbol : public Symbol, public Scope {
public:
  SubroutineKind subroutineKind;
  VariableLifetime defaultLifetime;
  MethodFlags flags = MethodFlags::None;
  /// Who may call a class method.
  Visibility visibility = Visibility::Public;
  DeclaredType declaredReturnType;
  std::span<const FormalArgumentSymbol *const> arguments;
  /// The virtual method of a base class this method overrides.
  const SubroutineSymbol *overrides = nullptr;
  /// For a method whose body is given outside its class: the member that
  /// stands for the body in the enclosing scope. Names the class does not
  /// declare are looked up from there.
  const Symbol *outOfBlockDecl = nullptr;
  /// The variable named after a function that holds its result; null for
  /// tasks and void functions.
  const VariableSymbol *returnValVar = nullptr;
  /// The `this` handle of a non-static class method.
  const VariableSymbol *thisVar = nullptr;

  SubroutineSymbol(Compilation &compilation, std::string_view name,
                   SourceLocation location, SubroutineKind subroutineKind,
                   VariableLifetime defaultLifetime)
      : Symbol(SymbolKind::Subroutine, name, location),
        Scope(compilation, this), subroutineKind(subroutineKind),
        defaultLifetime(defaultLifetime), declaredReturnType(*this) {}

  const Type &getReturnType() const { return declaredReturnType.getType(); }
  /// The body statement, bound from the syntax on first use; null for
  /// imported subroutines.
  const Statement *getBody() const;
  void setBody(const Statement &statement) { body = &statement; }

  bool isVirtual() const { return hasFlag(flags, MethodFlags::Virtual); }
  bool isStatic() const { return hasFlag(flags, MethodFlags::Static); }
  bool isPure() const { return hasFlag(flags, MethodFlags::Pure); }
  bool isConstructor() const {
    return hasFlag(flags, MethodFlags::Constructor);
  }
  bool isBuiltIn() const { return hasFlag(flags, MethodFlags::BuiltIn); }

  /// Builds the subroutine a DPI import declares and adds it to `scope`.
  static SubroutineSymbol &fromDPIImport(Compilation &compilation,
                                         const syntax::DPIImportSyntax &syntax,
                                         Scope &scope);

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Subroutine; }

private:
  mutable const Statement *body = nullptr;
};

/// An `extern` or `pure virtual` method declaration; its members are its
/// formal arguments.
class MethodPrototypeSymbol : public Symbol, public Scope {
public:
  SubroutineKind subroutineKind;
  MethodFlags flags = MethodFlags::None;
  Visibility visibility = Visibility::Public;
  DeclaredType declaredReturnType;
  std::span<const FormalArgumentSymbol *const> arguments;

  MethodPrototypeSymbol(Compilation &compilation, std::string_view name,
                        SourceLocation location, SubroutineKind subroutineKind)
      : Symbol(SymbolKind::MethodPrototype, name, location),
        Scope(compilation, this), subroutineKind(subroutineKind),
        declaredReturnType(*this) {}

  /// The implementation the prototype is bound to, found on first use;
  /// null when none exists (an error has then been reported).
  const SubroutineSymbol *getSubroutine() const;
  void setSubroutine(const SubroutineSymbol &subroutine) {
    implementation = &subroutine;
    resolved = true;
  }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::MethodPrototype;
  }

private:
  mutable const SubroutineSymbol *implementation = nullptr;
  mutable bool resolved = false;
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_SUBROUTINESYMBOLS_H

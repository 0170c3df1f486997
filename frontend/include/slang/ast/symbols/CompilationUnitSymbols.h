//===- CompilationUnitSymbols.h - The root, units and packages --*- C++ -*-===//

#ifndef SLANG_AST_SYMBOLS_COMPILATIONUNITSYMBOLS_H
#define SLANG_AST_SYMBOLS_COMPILATIONUNITSYMBOLS_H

#include "slang/ast/Scope.h"

#include <span>

namespace slang::ast {

class InstanceSymbol;

/// The declarations of one compilation unit (`$unit`): everything written
/// outside design units in the files that form the unit.
class CompilationUnitSymbol : public Symbol, public Scope {
public:
  CompilationUnitSymbol(Compilation &compilation)
      : Symbol(SymbolKind::CompilationUnit, "$unit", SourceLocation()),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::CompilationUnit;
  }
};

/// The top of the design (`$root`): its members are the compilation units
/// followed by the top-level instances.
class RootSymbol : public Symbol, public Scope {
public:
  /// The instances of the top-level definitions, in selection order.
  std::span<const InstanceSymbol *const> topInstances;
  /// The compilation units, in the order their sources were added.
  std::span<const CompilationUnitSymbol *const> compilationUnits;

  RootSymbol(Compilation &compilation)
      : Symbol(SymbolKind::Root, "$root", SourceLocation()),
        Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Root; }
};

class PackageSymbol : public Symbol, public Scope {
public:
  PackageSymbol(Compilation &compilation, std::string_view name,
                SourceLocation location)
      : Symbol(SymbolKind::Package, name, location), Scope(compilation, this) {}

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Package; }
};

/// `import p::x;`: makes one package member visible by name.
class ExplicitImportSymbol : public Symbol {
public:
  std::string_view packageName;
  std::string_view importName;

  ExplicitImportSymbol(std::string_view packageName,
                       std::string_view importName, SourceLocation location)
      : Symbol(SymbolKind::ExplicitImport, importName, location),
        packageName(packageName), importName(importName) {}

  /// The imported symbol, once lookup has resolved it.
  const Symbol *getImportedSymbol() const { return imported; }
  const PackageSymbol *getPackage() const { return package; }
  void setResolution(const PackageSymbol *pkg, const Symbol *symbol) {
    package = pkg;
    imported = symbol;
  }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ExplicitImport;
  }

private:
  const PackageSymbol *package = nullptr;
  const Symbol *imported = nullptr;
};

/// `import p::*;`: makes every member of a package visible on first use.
class WildcardImportSymbol : public Symbol {
public:
  std::string_view packageName;

  WildcardImportSymbol(std::string_view packageName, SourceLocation location)
      : Symbol(SymbolKind::WildcardImport, "", location),
        packageName(packageName) {}

  const PackageSymbol *getPackage() const { return package; }
  void setPackage(const PackageSymbol *pkg) { package = pkg; }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::WildcardImport;
  }

private:
  const PackageSymbol *package = nullptr;
};

/// Makes a symbol declared in a nested construct (an enum's values, for
/// instance) visible by name in the enclosing scope.
class TransparentMemberSymbol : public Symbol {
public:
  const Symbol &wrapped;

  explicit TransparentMemberSymbol(const Symbol &wrapped)
      : Symbol(SymbolKind::TransparentMember, wrapped.name, wrapped.location),
        wrapped(wrapped) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::TransparentMember;
  }
};

/// A member with no effect, such as a stray `;`.
class EmptyMemberSymbol : public Symbol {
public:
  explicit EmptyMemberSymbol(SourceLocation location)
      : Symbol(SymbolKind::EmptyMember, "", location) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::EmptyMember;
  }
};

/// Stands for members whose creation must wait until the rest of the scope
/// is known; `Scope::elaborate` replaces it.
class DeferredMemberSymbol : public Symbol {
public:
  const syntax::SyntaxNode &node;

  explicit DeferredMemberSymbol(const syntax::SyntaxNode &node)
      : Symbol(SymbolKind::DeferredMember, "", SourceLocation()), node(node) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::DeferredMember;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_COMPILATIONUNITSYMBOLS_H

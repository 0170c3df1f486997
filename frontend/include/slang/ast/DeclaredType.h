//===- DeclaredType.h - The type a declaration names ------------*- C++ -*-===//
//
// Declarations of values, aliases and nets name a type by syntax that can
// only be resolved once the surrounding scope is known; `DeclaredType` keeps
// that syntax and resolves it on first use, together with the declaration's
// initializer.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_DECLAREDTYPE_H
#define SLANG_AST_DECLAREDTYPE_H

#include <span>

namespace slang::syntax {
class SyntaxNode;
struct VariableDimensionSyntax;
} // namespace slang::syntax

#include "slang/ast/Lookup.h"

namespace slang::ast {

class Expression;
class Scope;
class Symbol;
class Type;

class DeclaredType {
public:
  explicit DeclaredType(const Symbol &parent) : parent(parent) {}
  DeclaredType(const DeclaredType &) = delete;
  DeclaredType &operator=(const DeclaredType &) = delete;

  const Symbol &getParent() const { return parent; }

  /// The resolved type; the error type when the declaration has none.
  const Type &getType() const;
  void setType(const Type &newType) { type = &newType; }
  /// The error type of the compilation the declaration belongs to.
  const Type &getErrorType() const;
  bool hasType() const { return type != nullptr; }

  /// The syntax that names the type and the unpacked dimensions of the
  /// declarator, when the declaration came from source.
  const syntax::SyntaxNode *getTypeSyntax() const { return typeSyntax; }
  std::span<syntax::VariableDimensionSyntax *const> getDimensionSyntax() const {
    return dimensionSyntax;
  }
  void
  setTypeSyntax(const syntax::SyntaxNode &syntax,
                std::span<syntax::VariableDimensionSyntax *const> dimensions) {
    typeSyntax = &syntax;
    dimensionSyntax = dimensions;
    type = nullptr;
  }

  /// The declaration is a formal argument of an imported subroutine, where
  /// `[]` dimensions are open arrays.
  void setDPIFormal() { isDPIFormal = true; }

  /// The type comes from the initializer, as for a parameter declared
  /// without a type.
  void setInferredFromInitializer() { inferFromInitializer = true; }
  bool isInferredFromInitializer() const { return inferFromInitializer; }

  /// The declaration's initializer, if any; bound on first use.
  const Expression *getInitializer() const;
  /// Sets a bound initializer, replacing the syntax of the declaration's.
  void setInitializer(const Expression &expr) {
    initializer = &expr;
    initializerSyntax = nullptr;
  }
  const syntax::SyntaxNode *getInitializerSyntax() const {
    return initializerSyntax;
  }
  /// Sets the initializer's syntax; `scope` and `location` give where it
  /// is bound when that is not the declaration itself (parameter values
  /// given by an instantiation).
  void setInitializerSyntax(const syntax::SyntaxNode &syntax,
                            const Scope *scope = nullptr,
                            LookupLocation location = LookupLocation::max) {
    initializerSyntax = &syntax;
    initializerScope = scope;
    initializerLocation = location;
    initializer = nullptr;
  }

private:
  void resolveType() const;
  const Expression &bindInitializer(const Type *target) const;

  const Symbol &parent;
  mutable const Type *type = nullptr;
  const syntax::SyntaxNode *typeSyntax = nullptr;
  std::span<syntax::VariableDimensionSyntax *const> dimensionSyntax;
  mutable const Expression *initializer = nullptr;
  const syntax::SyntaxNode *initializerSyntax = nullptr;
  const Scope *initializerScope = nullptr;
  LookupLocation initializerLocation;
  bool inferFromInitializer = false;
  bool isDPIFormal = false;
  mutable bool resolving = false;
};

} // namespace slang::ast

#endif // SLANG_AST_DECLAREDTYPE_H

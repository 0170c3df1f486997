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

namespace slang::syntax {
class SyntaxNode;
} // namespace slang::syntax

namespace slang::ast {

class Expression;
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

  /// The syntax that names the type and the declarator's unpacked
  /// dimensions, when the declaration came from source.
  const syntax::SyntaxNode *getTypeSyntax() const { return typeSyntax; }
  const syntax::SyntaxNode *getDimensionSyntax() const {
    return dimensionSyntax;
  }
  void setTypeSyntax(const syntax::SyntaxNode &syntax,
                     const syntax::SyntaxNode *dimensions) {
    typeSyntax = &syntax;
    dimensionSyntax = dimensions;
    type = nullptr;
  }

  /// The declaration's initializer, if any.
  const Expression *getInitializer() const { return initializer; }
  void setInitializer(const Expression &expr) { initializer = &expr; }
  const syntax::SyntaxNode *getInitializerSyntax() const {
    return initializerSyntax;
  }
  void setInitializerSyntax(const syntax::SyntaxNode &syntax) {
    initializerSyntax = &syntax;
  }

private:
  void resolveType() const;

  const Symbol &parent;
  mutable const Type *type = nullptr;
  const syntax::SyntaxNode *typeSyntax = nullptr;
  const syntax::SyntaxNode *dimensionSyntax = nullptr;
  const Expression *initializer = nullptr;
  const syntax::SyntaxNode *initializerSyntax = nullptr;
};

} // namespace slang::ast

#endif // SLANG_AST_DECLAREDTYPE_H

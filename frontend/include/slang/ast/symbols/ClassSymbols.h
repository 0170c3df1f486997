//===- ClassSymbols.h - Parameterised classes and relatives -----*- C++ -*-===//

#ifndef SLANG_AST_SYMBOLS_CLASSSYMBOLS_H
#define SLANG_AST_SYMBOLS_CLASSSYMBOLS_H

#include "slang/ast/SemanticFacts.h"
#include "slang/ast/Symbol.h"
#include "slang/text/SourceLocation.h"

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringMap.h"

#include <span>

namespace slang::syntax {
struct ClassDeclarationSyntax;
struct ConstraintBlockSyntax;
struct ParameterValueAssignmentSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class ClassType;
class Expression;
class Scope;
class Type;

/// `typedef class C;` and its siblings: a name for a type declared later in
/// the same scope.
class ForwardingTypedefSymbol : public Symbol {
public:
  ForwardTypedefCategory category;

  ForwardingTypedefSymbol(std::string_view name, SourceLocation location,
                          ForwardTypedefCategory category)
      : Symbol(SymbolKind::ForwardingTypedef, name, location),
        category(category) {}

  /// The type declared under this name after the forward declaration;
  /// null when none is (an error has then been reported).
  const Type *getTargetType() const;

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ForwardingTypedef;
  }

private:
  mutable const Type *target = nullptr;
  mutable bool resolved = false;
};

/// A parameterised class before specialisation. Every distinct set of
/// parameter values gives one `ClassType`, made on first use.
class GenericClassDefSymbol : public Symbol {
public:
  bool isInterface = false;
  bool isAbstract = false;

  GenericClassDefSymbol(std::string_view name, SourceLocation location,
                        const syntax::ClassDeclarationSyntax &syntax)
      : Symbol(SymbolKind::GenericClassDef, name, location),
        classSyntax(syntax) {}

  /// The specialisation `name #(...)` names, with the parameter values
  /// bound in `context`; the error type after reporting an error.
  const Type &
  getSpecialization(const ASTContext &context,
                    const syntax::ParameterValueAssignmentSyntax *parameters,
                    SourceRange range) const;
  /// The specialisation with every parameter at its default; the error
  /// type (reported at `range`) when a parameter has none.
  const Type &getDefaultSpecialization(const ASTContext &context,
                                       SourceRange range) const;

  /// The specialisations made so far, in the order they were made.
  llvm::ArrayRef<const ClassType *> specializations() const {
    return specializationList;
  }

  const syntax::ClassDeclarationSyntax &getClassSyntax() const {
    return classSyntax;
  }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::GenericClassDef;
  }

private:
  const syntax::ClassDeclarationSyntax &classSyntax;
  mutable llvm::StringMap<const ClassType *> specializationMap;
  mutable llvm::SmallVector<const ClassType *, 2> specializationList;
};

/// A `constraint` block of a class. Its items are bound as expressions
/// that must hold; nothing solves them.
class ConstraintBlockSymbol : public Symbol {
public:
  bool isStatic = false;
  /// Declared by a prototype whose block is given outside the class.
  bool isExtern = false;
  /// The prototype says `extern`: the block outside the class must exist.
  bool isExplicitExtern = false;
  bool isPure = false;

  ConstraintBlockSymbol(std::string_view name, SourceLocation location)
      : Symbol(SymbolKind::ConstraintBlock, name, location) {}

  /// The expressions of the block's items (conditions, implications,
  /// loop bodies flattened), bound on first use.
  std::span<const Expression *const> getConstraints() const;

  void setBlockSyntax(const syntax::ConstraintBlockSyntax &syntax) {
    blockSyntax = &syntax;
  }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::ConstraintBlock;
  }

private:
  /// The block given outside the class for a prototype; null, reporting
  /// what is missing, when there is none.
  const syntax::ConstraintBlockSyntax *findOutOfBlockBody() const;

  const syntax::ConstraintBlockSyntax *blockSyntax = nullptr;
  mutable std::span<const Expression *const> constraints;
  mutable bool bound = false;
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_CLASSSYMBOLS_H

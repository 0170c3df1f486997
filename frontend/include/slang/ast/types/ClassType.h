//===- ClassType.h - Class types --------------------------------*- C++ -*-===//
//
// A class declaration, or one specialisation of a parameterised class, is a
// type and a scope at once: its members are properties, methods, nested
// types, parameters and constraint blocks. What depends on other classes
// (the base class, the interfaces, virtual overrides, checks of abstract
// methods) is worked out when the class's members are first asked for.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_TYPES_CLASSTYPE_H
#define SLANG_AST_TYPES_CLASSTYPE_H

#include "slang/ast/Scope.h"
#include "slang/ast/types/Type.h"

#include <span>

namespace slang::syntax {
struct ClassDeclarationSyntax;
} // namespace slang::syntax

namespace slang::ast {

class Expression;
class GenericClassDefSymbol;
class SubroutineSymbol;

class ClassType : public Type, public Scope {
public:
  /// `interface class`.
  bool isInterface = false;
  /// `virtual class`: may declare pure virtual methods, is never built.
  bool isAbstract = false;
  /// The parameterised class this type specialises; null for a class
  /// without parameters.
  const GenericClassDefSymbol *genericClass = nullptr;
  /// How many specialisations of the same class asked for this one in
  /// turn, from within their own declarations.
  uint32_t specializationDepth = 0;

  ClassType(Compilation &compilation, std::string_view name,
            SourceLocation location)
      : Type(SymbolKind::ClassType, name, location), Scope(compilation, this) {}

  /// The class named by `extends`; null without one, the error type when
  /// it does not name a class.
  const Type *getBaseClass() const;
  /// The interface classes named by `implements` (for an interface class:
  /// by its `extends`), in the order written.
  std::span<const Type *const> getImplementedInterfaces() const;
  /// The constructor this class declares; null when it declares none.
  const SubroutineSymbol *getConstructor() const;
  /// The constructor call written as `extends Base(args)`; null without one.
  const Expression *getBaseConstructorCall() const;

  /// Whether a handle of `other` can be assigned to a handle of this type:
  /// `other` is this class or derives from it, through base classes or
  /// implemented interfaces.
  bool isAssignableFrom(const ClassType &other) const;

  /// The member `name` of this class or of its ancestors, nearest first;
  /// null when there is none.
  const Symbol *findMember(std::string_view name) const;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::ClassType; }

private:
  friend class ClassBuilder;

  enum class State : uint8_t { Pending, Resolving, Resolved };
  /// Resolves the base class and interfaces and checks the methods
  /// against them, once.
  void resolveHierarchy() const;

  const syntax::ClassDeclarationSyntax *declSyntax = nullptr;
  /// Where names in the `extends` and `implements` clauses are looked up.
  const Scope *headerScope = nullptr;
  mutable State state = State::Pending;
  mutable const Type *baseClass = nullptr;
  mutable std::span<const Type *const> interfaces;
  mutable const Expression *baseConstructorCall = nullptr;
  const SubroutineSymbol *constructor = nullptr;
};

} // namespace slang::ast

#endif // SLANG_AST_TYPES_CLASSTYPE_H

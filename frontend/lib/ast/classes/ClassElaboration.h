//===- ClassElaboration.h - Building classes from syntax --------*- C++ -*-===//
//
// Internal interface between the member builders, lookup and binding on one
// side and the class machinery on the other.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_AST_CLASSES_CLASSELABORATION_H
#define SLANG_LIB_AST_CLASSES_CLASSELABORATION_H

#include "slang/ast/ExpressionKind.h"
#include "slang/ast/Lookup.h"
#include "slang/ast/symbols/SubroutineSymbols.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

class ASTContext;
class ClassType;
class Compilation;
class Expression;
class Scope;
class Type;

/// Fills a class or a specialisation with the members of its declaration.
void populateClass(ClassType &classType,
                   const syntax::ClassDeclarationSyntax &syntax);

/// Gives a method what its class gives every method: `flags`, `visibility`,
/// automatic lifetime and, unless it is static, its `this`.
void configureClassMethod(ClassType &classType, SubroutineSymbol &method,
                          MethodFlags flags, Visibility visibility);

/// Adds the class a declaration declares to `scope`: a `ClassType`, or a
/// `GenericClassDefSymbol` when it has a parameter port list.
void addClassDeclaration(Scope &scope,
                         const syntax::ClassDeclarationSyntax &syntax);

/// Records `function T C::m() ... endfunction`, the body of an extern
/// method of class `C` declared in `scope`.
void addOutOfBlockMethod(Scope &scope,
                         const syntax::FunctionDeclarationSyntax &syntax);

/// Adds `typedef class C;` and its siblings to `scope`.
void addForwardTypedef(Scope &scope,
                       const syntax::ForwardTypedefDeclarationSyntax &syntax);

/// Completes a class once its members are first needed: resolves its base
/// and interfaces and checks its methods against them.
void finalizeClass(const Scope &scope);

/// Whether `classType` is the built-in `process` class, whose objects only
/// the simulator creates and which cannot be extended.
bool isBuiltInProcessClass(const ClassType &classType);

/// The member `name` that a class inherits from its ancestors, for lookups
/// made inside the class; reports a `local` member of a base class.
const Symbol *findInheritedMember(const ClassType &classType,
                                  std::string_view name,
                                  SourceRange sourceRange,
                                  LookupResult &result);

/// The type a name stands for when it is a class: a generic class is
/// specialised (with `parameters` or its defaults; inside a specialisation
/// its own name means that specialisation) and a forward typedef resolved.
/// Any other symbol is returned unchanged.
const Symbol *
resolveClassName(const Symbol &symbol,
                 const syntax::ParameterValueAssignmentSyntax *parameters,
                 SourceRange range, const ASTContext &context);

/// The type a class name denotes (`C`, `C#(int)`, `P::C`, `C::Nested`);
/// the error type after reporting an error.
const Type &bindClassTypeName(const syntax::NameSyntax &syntax,
                              const ASTContext &context);

/// Marks `method` virtual when it overrides a virtual method of an
/// ancestor of `classType`, and checks that it repeats the signature.
void checkClassOverride(const ClassType &classType, SubroutineSymbol &method);

/// The symbol `left::right::...` names, where the left parts are classes
/// (possibly with parameters) or packages; null after reporting an error.
const Symbol *lookupScopedName(const syntax::ScopedNameSyntax &syntax,
                               const ASTContext &context);

/// Binds the names and calls that involve classes: `this`, `super`,
/// `C::member`, `obj.member` and `new`. Each returns null when the syntax is
/// not of that kind, leaving it to the general binder.
const Expression *bindClassName(const syntax::NameSyntax &syntax,
                                const ASTContext &context);
const Expression *bindClassMemberAccess(const Expression &object,
                                        parsing::Token member,
                                        SourceRange range,
                                        const ASTContext &context);
const Expression *bindClassCall(const syntax::ExpressionSyntax &callee,
                                const syntax::ArgumentListSyntax *args,
                                SourceRange range, const ASTContext &context);
/// `x.rand_mode(...)` and `c.constraint_mode(...)`; null for other calls.
const Expression *bindRandomizeModeCall(const syntax::ScopedNameSyntax &callee,
                                        const syntax::ArgumentListSyntax *args,
                                        SourceRange range,
                                        const ASTContext &context);
/// `object.method(args)` on a class handle.
const Expression &bindClassMethodCall(const Expression &object,
                                      parsing::Token method,
                                      const syntax::ArgumentListSyntax *args,
                                      SourceRange range,
                                      const ASTContext &context);
const Expression *bindNewExpression(const Type &target,
                                    const syntax::SyntaxNode &syntax,
                                    const ASTContext &context);

/// Records `constraint C::name {...}`, the block of a constraint prototype
/// of class `C` declared in `scope`.
void addOutOfBlockConstraint(Scope &scope,
                             const syntax::ConstraintDeclarationSyntax &syntax);

/// Checks a block given outside class `classType` against the class's
/// prototype of that name.
void checkConstraintBody(const ClassType &classType, const Symbol &body);

/// Checks the random properties of a class and that a class that can be
/// instantiated overrides every pure constraint it inherits.
void checkClassRandomization(const ClassType &classType);

/// Binds the items of a constraint block in `context`: the expressions its
/// conditions, distributions, sets and ordering items use, in order.
std::span<const Expression *const>
bindConstraintItems(const syntax::ConstraintItemSyntax &items,
                    const ASTContext &context);

/// How `randomize` treats the variable an expression names (through
/// selects of array elements); `None` for anything else.
RandMode randModeOf(const Expression &expr);

/// `randomize(...)`, `obj.randomize(...)` and `std::randomize(...)`, with
/// the inline constraints of `withSyntax` when given; null when the callee
/// names no randomize method, leaving the call to the general binder.
const Expression *bindRandomizeCall(
    const syntax::ExpressionSyntax &callee,
    const syntax::ArgumentListSyntax *args,
    const syntax::ArrayOrRandomizeMethodExpressionSyntax *withSyntax,
    SourceRange range, const ASTContext &context);

/// Reports an instance property or method named inside a static method;
/// false when it is.
bool checkInstanceMemberUse(const Symbol &member, SourceRange range,
                            const ASTContext &context);

/// Constructor and method qualifier rules of a class, run with its
/// hierarchy checks.
void checkClassMethodRules(const ClassType &classType);

/// Reports an assignment to a constant class property outside what its
/// declaration allows; false when it is one.
bool checkConstantAssignment(const Expression &lhs, const ASTContext &context);

/// Type checks of comparisons between class handles and null.
const Expression *bindHandleComparison(Compilation &comp, BinaryOperator op,
                                       const Expression &lhs,
                                       const Expression &rhs,
                                       SourceRange range);

} // namespace slang::ast

#endif // SLANG_LIB_AST_CLASSES_CLASSELABORATION_H

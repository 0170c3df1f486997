//===- DeclaredType.cpp - The type a declaration names --------------------===//

#include "slang/ast/DeclaredType.h"

#include "symbols/DPI.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Expression.h"
#include "slang/syntax/AllSyntax.h"

#include "elaboration/Elaboration.h"

namespace slang::ast {

const Type &DeclaredType::getType() const {
  if (!type)
    resolveType();
  return *type;
}

const Type &DeclaredType::getErrorType() const {
  const Scope *scope = parent.getParentScope();
  if (!scope)
    scope = parent.scopeOrNull();
  assert(scope && "a declaration outside any scope has no compilation");
  return scope->getCompilation().getErrorType();
}

namespace {

/// Declarations are bound where they stand: later members are not seen.
ASTContext declarationContext(const Symbol &parent) {
  return ASTContext(*parent.getParentScope(), LookupLocation::before(parent));
}

} // namespace

void DeclaredType::resolveType() const {
  // Declarations built without syntax set their type directly; one without
  // a type is an error already reported where it was declared.
  if ((!typeSyntax && !inferFromInitializer) || !parent.getParentScope()) {
    type = &getErrorType();
    return;
  }
  if (resolving) {
    parent.getParentScope()->getCompilation().addDiag(diag::RecursiveDefinition,
                                                      parent.location)
        << parent.name;
    type = &getErrorType();
    return;
  }
  resolving = true;
  ASTContext context = declarationContext(parent);
  Compilation &comp = context.getCompilation();
  const Type *result = nullptr;
  if (inferFromInitializer) {
    // The type of the value, with an unsized literal's width kept as is.
    result = initializerSyntax ? bindInitializer(nullptr).type
                               : &comp.getErrorType();
  } else if (isDPIFormal) {
    result = &getDPIFormalType(*typeSyntax, dimensionSyntax, context);
  } else {
    result = &comp.getType(*typeSyntax, context);
    result = &checkNetDataType(parent, *result, *typeSyntax, context);
    if (!dimensionSyntax.empty() && !result->isError())
      result = &comp.getUnpackedType(*result, dimensionSyntax, context);
  }
  resolving = false;
  if (!type)
    type = result;
}

const Expression &DeclaredType::bindInitializer(const Type *target) const {
  ASTContext context = initializerScope
                           ? ASTContext(*initializerScope, initializerLocation)
                           : declarationContext(parent);
  // `parameter int p = $;` makes an integral parameter unbounded.
  bool unboundedParameter =
      target && parent.kind == SymbolKind::Parameter && target->isIntegral() &&
      initializerSyntax->kind == syntax::SyntaxKind::WildcardLiteralExpression;
  if (!target || unboundedParameter)
    return Expression::bind(*initializerSyntax, context);
  return Expression::bindRValue(*target, *initializerSyntax, context);
}

const Expression *DeclaredType::getInitializer() const {
  if (initializer || !initializerSyntax || !parent.getParentScope())
    return initializer;
  const Type &target = getType();
  if (!initializer)
    initializer = &bindInitializer(&target);
  return initializer;
}

} // namespace slang::ast

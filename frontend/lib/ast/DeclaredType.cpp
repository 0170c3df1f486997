//===- DeclaredType.cpp - The type a declaration names --------------------===//

#include "slang/ast/DeclaredType.h"

#include "slang/ast/Compilation.h"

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

void DeclaredType::resolveType() const {
  // Declarations built by hand set their type directly; one without a type
  // is an error already reported where it was declared.
  type = &getErrorType();
}

} // namespace slang::ast

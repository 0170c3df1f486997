//===- RecursiveInstances.cpp - Recursion nothing can end -----------------===//
//
// A definition may instantiate itself when its parameters steer the
// recursion to an end. Without any parameter nothing can: every level is the
// same as the one above, and with two or more such instances the copies grow
// exponentially until a limit stops them. That case is reported at once.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Whether a definition declares no parameter, in its header or its body.
bool hasNoParameters(const DefinitionSymbol &definition) {
  auto *syntax = definition.getSyntax()
                     ? definition.getSyntax()->as_if<ModuleDeclarationSyntax>()
                     : nullptr;
  if (!syntax)
    return false;
  if (syntax->header->parameters)
    return false;
  for (const MemberSyntax *member : syntax->members)
    if (member->kind == SyntaxKind::ParameterDeclarationStatement)
      return false;
  return true;
}

} // namespace

bool isEndlessSelfInstantiation(const Scope &scope,
                                const DefinitionSymbol &definition) {
  if (!hasNoParameters(definition))
    return false;
  for (const Scope *s = &scope; s; s = s->getParent())
    if (auto *body = s->asSymbol().as_if<InstanceBodySymbol>();
        body && &body->definition == &definition)
      return true;
  return false;
}

} // namespace slang::ast

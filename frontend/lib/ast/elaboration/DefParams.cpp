//===- DefParams.cpp - Parameter overrides by hierarchical name -----------===//
//
// `defparam u1.u2.WIDTH = 8;` changes a parameter of an instance anywhere
// below (or, through a top-level name, anywhere in) the design. A scope
// expands its defparams after its instances and generate blocks exist, and
// before anything has asked the target for its value, so the target's body
// elaborates with the new value (IEEE 1800-2017 23.10.1).
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"

#include <string>

namespace slang::ast {

using namespace syntax;

namespace {

struct PathElement {
  parsing::Token name;
  std::span<const ElementSelectSyntax *const> selectors;
};

bool flattenName(const NameSyntax &name,
                 llvm::SmallVectorImpl<PathElement> &path) {
  if (auto *scoped = name.as_if<ScopedNameSyntax>()) {
    if (scoped->separator.kind != parsing::TokenKind::Dot)
      return false;
    return flattenName(*scoped->left, path) &&
           flattenName(*scoped->right, path);
  }
  if (auto *id = name.as_if<IdentifierNameSyntax>()) {
    path.push_back({id->identifier, {}});
    return true;
  }
  if (auto *select = name.as_if<IdentifierSelectNameSyntax>()) {
    path.push_back({select->identifier, select->selectors.items()});
    return true;
  }
  return false;
}

/// The scope a path element leads into: an instance's body, or a generate
/// block or array itself.
const Scope *scopeOf(const Symbol &symbol) {
  if (auto *instance = symbol.as_if<InstanceSymbol>())
    return &instance->body;
  if (symbol.kind == SymbolKind::GenerateBlock ||
      symbol.kind == SymbolKind::GenerateBlockArray ||
      symbol.kind == SymbolKind::InstanceArray)
    return symbol.scopeOrNull();
  return nullptr;
}

const Symbol *findParameter(const Scope &scope, std::string_view name) {
  for (const Symbol *member = scope.getFirstMemberUnelaborated(); member;
       member = member->getNextSibling())
    if (member->kind == SymbolKind::Parameter && member->name == name)
      return member;
  return nullptr;
}

/// Applies one select `[i]` to an array of generate blocks or instances.
const Symbol *selectEntry(const Symbol &array,
                          const ElementSelectSyntax &select,
                          const ASTContext &context) {
  auto *bit =
      select.selector ? select.selector->as_if<BitSelectSyntax>() : nullptr;
  if (!bit)
    return nullptr;
  std::optional<int32_t> index = context.evalInteger(*bit->expr);
  if (!index)
    return nullptr;
  if (auto *generate = array.as_if<GenerateBlockArraySymbol>()) {
    for (const GenerateBlockSymbol *entry : generate->entries) {
      std::optional<int64_t> value =
          entry->arrayIndex ? entry->arrayIndex->as<int64_t>() : std::nullopt;
      if (value && *value == *index)
        return entry;
    }
    return nullptr;
  }
  if (auto *instances = array.as_if<InstanceArraySymbol>()) {
    for (const Symbol &element : instances->members()) {
      auto *instance = element.as_if<InstanceSymbol>();
      if (instance && !instance->arrayPath.empty() &&
          instance->arrayPath.back() == *index)
        return instance;
    }
  }
  return nullptr;
}

/// The parameter a defparam names, or null after an error.
const ParameterSymbol *resolveTarget(const Scope &scope,
                                     const DefParamAssignmentSyntax &syntax,
                                     const ASTContext &context) {
  Compilation &comp = scope.getCompilation();
  llvm::SmallVector<PathElement, 4> path;
  if (!flattenName(*syntax.name, path) || path.empty()) {
    comp.addDiag(diag::DefParamBadTarget, syntax.name->sourceRange())
        << syntax.name->getFirstToken().valueText();
    return nullptr;
  }
  std::string text;
  for (const PathElement &element : path)
    text += (text.empty() ? "" : ".") + std::string(element.name.valueText());

  // The first name is looked up from the defparam's scope; a name found
  // nowhere may be a top-level instance.
  const Symbol *current =
      Lookup::unqualified(scope, path.front().name.valueText());
  if (!current) {
    const Scope *root = &scope;
    while (root->getParent())
      root = root->getParent();
    current = root->find(path.front().name.valueText());
  }
  for (size_t i = 0; current && i < path.size(); ++i) {
    if (i > 0) {
      const Scope *inner = scopeOf(*current);
      std::string_view name = path[i].name.valueText();
      // The parameter itself is found without elaborating its scope, whose
      // generate constructs would already need its value.
      if (!inner)
        current = nullptr;
      else if (i + 1 == path.size() && path[i].selectors.empty())
        current = findParameter(*inner, name);
      else
        current = inner->find(name);
    }
    for (const ElementSelectSyntax *select : path[i].selectors) {
      if (!current)
        break;
      current = selectEntry(*current, *select, context);
    }
  }
  auto *param = current ? current->as_if<ParameterSymbol>() : nullptr;
  if (!param) {
    comp.addDiag(diag::DefParamBadTarget, syntax.name->sourceRange()) << text;
    return nullptr;
  }
  if (param->isLocalParam) {
    comp.addDiag(diag::DefParamLocal, syntax.name->sourceRange())
        << param->name;
    return nullptr;
  }
  return param;
}

/// The bodies between the defparam and its target have contents of their
/// own now: none of them may stand for other instances.
void markChangedBodies(const ParameterSymbol &param, const Scope &from) {
  const Symbol *stop = from.getContainingInstance();
  const Scope *scope = param.getParentScope();
  while (scope) {
    const Symbol *container = scope->getContainingInstance();
    auto *body = container ? container->as_if<InstanceBodySymbol>() : nullptr;
    if (!body || body == stop)
      return;
    const_cast<InstanceBodySymbol *>(body)->hasDefParams = true;
    const InstanceSymbol *instance = body->getParentInstance();
    scope = instance ? instance->getParentScope() : nullptr;
  }
}

} // namespace

void expandDefParams(Scope &scope, const DefParamSyntax &syntax,
                     const DeferredMemberSymbol &deferred,
                     llvm::SmallVectorImpl<const Symbol *> &results) {
  Compilation &comp = scope.getCompilation();
  LookupLocation location(&scope, uint32_t(deferred.getIndex()));
  ASTContext context(scope, location, ASTFlags::Constant);
  for (const DefParamAssignmentSyntax *assignment : syntax.assignments) {
    auto &symbol = comp.emplace<DefParamSymbol>(
        "", assignment->name->getFirstToken().location());
    symbol.setSyntax(*assignment);
    results.push_back(&symbol);
    if (!assignment->setter)
      continue;
    const ParameterSymbol *target = resolveTarget(scope, *assignment, context);
    if (!target)
      continue;
    auto &param = const_cast<ParameterSymbol &>(*target);
    if (param.hasValue()) {
      comp.addDiag(diag::DefParamAfterUse, assignment->name->sourceRange())
          << param.name;
      continue;
    }
    param.getDeclaredTypeRef().setInitializerSyntax(*assignment->setter->expr,
                                                    &scope, location);
    param.isOverridden = true;
    symbol.setTarget(param);
    markChangedBodies(param, scope);
  }
}

} // namespace slang::ast

//===- BindDirectives.cpp - Instances bound into other scopes -------------===//
//
// `bind` adds an instantiation to the bodies it targets, as if written at
// their end: its parameters and connections are resolved there. The
// directives are collected from the syntax before anything is elaborated,
// so that no body misses one declared later. Each body an instance of a
// named definition could be gets the directive as a deferred member, which
// checks the instance's path once the hierarchy above it exists.
//
//===----------------------------------------------------------------------===//

#include "BindElaboration.h"

#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxVisitor.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// `top.u[1].v` as the text a hierarchical path prints.
class PathText : public SyntaxVisitor<PathText> {
public:
  std::string text;
  void visitToken(parsing::Token token) { text += token.rawText(); }
};

std::string pathText(const SyntaxNode &name) {
  PathText printer;
  name.visit(printer);
  return printer.text;
}

/// The definition a target names, when it is a plain definition name.
const DefinitionSymbol *targetDefinition(Compilation &comp,
                                         const BindDirectiveSyntax &syntax) {
  auto *id = syntax.target->as_if<IdentifierNameSyntax>();
  return id ? comp.getDefinition(id->identifier.valueText()) : nullptr;
}

/// The instance whose body holds `instance`, or null at the top.
const InstanceSymbol *parentInstanceOf(const InstanceSymbol &instance) {
  const Scope *scope = instance.getParentScope();
  const Symbol *body = scope ? scope->getContainingInstance() : nullptr;
  auto *instanceBody = body ? body->as_if<InstanceBodySymbol>() : nullptr;
  return instanceBody ? instanceBody->getParentInstance() : nullptr;
}

/// Whether `full` ends with the components of `path`.
bool endsWithPath(std::string_view full, std::string_view path) {
  return full.size() > path.size() + 1 &&
         full.substr(full.size() - path.size()) == path &&
         full[full.size() - path.size() - 1] == '.';
}

/// Whether `path` names `instance`: from the top for a directive of a
/// compilation unit, else from an instance of `owner`, the definition
/// whose body writes the directive. An entry of an instance list, whose
/// instances are known to be of the target definition, may also name the
/// instance by the end of its path.
bool namesInstance(const InstanceSymbol &instance, std::string_view path,
                   const DefinitionSymbol *owner, bool inList) {
  std::string full = instance.getHierarchicalPath();
  if (full == path)
    return !owner;
  if (!endsWithPath(full, path))
    return false;
  if (!owner)
    return inList;
  std::string_view prefix =
      std::string_view(full).substr(0, full.size() - path.size() - 1);
  // Each step moves to an enclosing instance, so the walk ends at the top.
  for (const InstanceSymbol *outer = parentInstanceOf(instance); outer;
       outer = parentInstanceOf(*outer))
    if (&outer->getDefinition() == owner &&
        outer->getHierarchicalPath() == prefix)
      return true;
  return false;
}

} // namespace

void collectBindDirectives(Compilation &comp, const MemberSyntax &member,
                           const DefinitionSymbol *owner) {
  if (auto *bind = member.as_if<BindDirectiveSyntax>()) {
    comp.addBindDirective(*bind, owner);
    return;
  }
  if (auto *region = member.as_if<GenerateRegionSyntax>())
    for (const MemberSyntax *inner : region->members)
      collectBindDirectives(comp, *inner, owner);
}

void addBindTargets(InstanceBodySymbol &body) {
  Compilation &comp = body.getCompilation();
  for (const Compilation::BindDirective &bind : comp.getBindDirectives()) {
    const DefinitionSymbol *definition = targetDefinition(comp, *bind.syntax);
    if (definition && definition != &body.getDefinition())
      continue;
    // Directives that name particular instances make bodies differ.
    if (!definition || bind.syntax->targetInstances)
      body.hasBinds = true;
    body.addDeferredMember(comp.emplace<DeferredMemberSymbol>(*bind.syntax));
  }
}

void expandBindDirective(Scope &scope, const BindDirectiveSyntax &syntax,
                         const DeferredMemberSymbol &deferred,
                         llvm::SmallVectorImpl<const Symbol *> &results) {
  Compilation &comp = scope.getCompilation();
  auto &body = scope.asSymbol().as<InstanceBodySymbol>();
  const InstanceSymbol *instance = body.getParentInstance();
  Compilation::BindDirective *bind = comp.findBindDirective(syntax);
  if (!instance || !bind)
    return;

  bool applies = false;
  if (targetDefinition(comp, syntax)) {
    if (!syntax.targetInstances) {
      applies = true;
    } else {
      for (const NameSyntax *target : syntax.targetInstances->targets)
        applies |=
            namesInstance(*instance, pathText(*target), bind->owner, true);
    }
  } else {
    applies =
        namesInstance(*instance, pathText(*syntax.target), bind->owner, false);
  }
  if (!applies)
    return;
  bind->applied = true;
  if (body.isFromBind) {
    comp.addDiag(diag::BindIntoBoundInstance, syntax.target->sourceRange())
        << instance->name;
    return;
  }

  auto *instantiation =
      syntax.instantiation->as_if<HierarchyInstantiationSyntax>();
  if (!instantiation)
    return;
  size_t first = results.size();
  expandHierarchyInstantiation(scope, *instantiation, deferred, results);
  for (size_t i = first; i < results.size(); ++i)
    markFromBind(*results[i]);
}

void markFromBind(const Symbol &symbol) {
  if (auto *instance = symbol.as_if<InstanceSymbol>()) {
    const_cast<InstanceBodySymbol &>(instance->body).isFromBind = true;
    return;
  }
  if (auto *array = symbol.as_if<InstanceArraySymbol>())
    for (const Symbol &element : array->members())
      markFromBind(element);
}

void reportUnappliedBinds(Compilation &comp) {
  for (const Compilation::BindDirective &bind : comp.getBindDirectives()) {
    if (bind.applied)
      continue;
    // A definition that is never instantiated takes no instances; that is
    // no error.
    const DefinitionSymbol *definition = targetDefinition(comp, *bind.syntax);
    if (definition && !bind.syntax->targetInstances)
      continue;
    const SyntaxNode &target = definition
                                   ? *bind.syntax->targetInstances->targets[0]
                                   : *bind.syntax->target;
    comp.addDiag(diag::BindTargetUnknown, target.sourceRange())
        << pathText(target);
  }
}

} // namespace slang::ast

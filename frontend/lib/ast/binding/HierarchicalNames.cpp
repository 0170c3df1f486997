//===- HierarchicalNames.cpp - Named blocks and subroutines by path -------===//
//
// Named `begin`-`end` and `fork` blocks are scopes of the hierarchy
// (IEEE 1800-2017 23.6), yet their symbols only exist once the procedure
// holding them is bound. They are found by binding the procedures of the
// scope on demand. Subroutines of other instances, `u.task_name(...)`, are
// reached by the same walk down the hierarchy.
//
//===----------------------------------------------------------------------===//

#include "HierarchicalNames.h"
#include "ModportAccess.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

#include "../elaboration/Elaboration.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Whether the syntax under `node` declares a block named `name`; nesting
/// is bounded by the parser's depth limit.
bool declaresBlock(const SyntaxNode &node, std::string_view name) {
  if (auto *block = node.as_if<BlockStatementSyntax>()) {
    if (block->blockName && block->blockName->name.valueText() == name)
      return true;
    if (block->label && block->label->name.valueText() == name)
      return true;
  }
  for (size_t i = 0, e = node.getChildCount(); i < e; ++i)
    if (const SyntaxNode *child = node.childNode(i))
      if (declaresBlock(*child, name))
        return true;
  return false;
}

/// The procedure or subroutine scope whose bodies hold the blocks of
/// `scope`.
const Scope *bodyOwner(const Scope &scope) {
  const Scope *current = &scope;
  // Blocks nest no deeper than the statements that hold them.
  while (current && current->asSymbol().kind == SymbolKind::StatementBlock)
    current = current->asSymbol().getParentScope();
  return current;
}

} // namespace

/// An instance above the context named `name`, by instance or definition
/// name, or a member of the scope holding one.
const Symbol *findUpwardInstance(const Scope &scope, std::string_view name) {
  const Symbol *body = scope.getContainingInstance();
  // Each step moves to an enclosing instance, so the walk ends at the root.
  while (auto *instanceBody =
             body ? body->as_if<InstanceBodySymbol>() : nullptr) {
    const InstanceSymbol *instance = instanceBody->getParentInstance();
    if (!instance)
      return nullptr;
    if (instance->name == name || instance->getDefinition().name == name)
      return instance;
    const Scope *parent = instance->getParentScope();
    if (!parent)
      return nullptr;
    if (const Symbol *found = parent->find(name))
      return found;
    body = parent->getContainingInstance();
  }
  return nullptr;
}

/// The element `[index]` selects of an instance array, generate array or
/// arrayed interface port.
const Symbol *selectHierarchyElement(const Symbol &symbol,
                                     const ElementSelectSyntax &select,
                                     const ASTContext &context) {
  auto *bit =
      select.selector ? select.selector->as_if<BitSelectSyntax>() : nullptr;
  if (!bit)
    return nullptr;
  ASTContext constant(context.scope, context.lookupLocation,
                      ASTFlags::Constant);
  std::optional<int32_t> index = constant.evalInteger(*bit->expr);
  if (!index)
    return nullptr;
  if (auto *port = symbol.as_if<InterfacePortSymbol>())
    return selectInterfacePortElement(*port, *index);
  if (auto *array = symbol.as_if<GenerateBlockArraySymbol>()) {
    for (const GenerateBlockSymbol *entry : array->entries)
      if (entry->arrayIndex && entry->arrayIndex->as<int32_t>() == *index)
        return entry;
    return nullptr;
  }
  if (auto *array = symbol.as_if<InstanceArraySymbol>()) {
    for (const Symbol &member : array->members())
      if (auto *inst = member.as_if<InstanceSymbol>();
          inst && !inst->arrayPath.empty() && inst->arrayPath.back() == *index)
        return inst;
  }
  return nullptr;
}

const StatementBlockSymbol *findNamedBlock(const Scope &scope,
                                           std::string_view name) {
  auto asBlock = [&]() -> const StatementBlockSymbol * {
    const Symbol *member = scope.find(name);
    return member ? member->as_if<StatementBlockSymbol>() : nullptr;
  };
  if (const StatementBlockSymbol *block = asBlock())
    return block;
  // Blocks become members once their procedure is bound: bind the ones
  // that declare a block of that name.
  const Scope *owner = bodyOwner(scope);
  if (!owner)
    return nullptr;
  if (auto *subroutine = owner->asSymbol().as_if<SubroutineSymbol>()) {
    subroutine->getBody();
    return asBlock();
  }
  for (const Symbol &member : owner->members()) {
    auto *procedure = member.as_if<ProceduralBlockSymbol>();
    if (procedure && procedure->getSyntax() &&
        declaresBlock(*procedure->getSyntax(), name))
      procedure->getBody();
  }
  return asBlock();
}

const StatementBlockSymbol *findEnclosingNamedBlock(const Scope &scope,
                                                    std::string_view name) {
  // Each step moves outward; the walk ends at the containing instance.
  for (const Scope *current = &scope; current;) {
    if (const StatementBlockSymbol *block = findNamedBlock(*current, name))
      return block;
    const Symbol &owner = current->asSymbol();
    if (owner.kind == SymbolKind::InstanceBody ||
        owner.kind == SymbolKind::CompilationUnit ||
        owner.kind == SymbolKind::Package)
      return nullptr;
    if (owner.kind == SymbolKind::StatementBlock && owner.name == name)
      return &owner.as<StatementBlockSymbol>();
    current = owner.getParentScope();
  }
  return nullptr;
}

namespace {

/// One name of a dotted path with the selects written after it.
struct PathStep {
  parsing::Token name;
  std::span<ElementSelectSyntax *const> selectors;
};

bool flatten(const SyntaxNode &node, llvm::SmallVectorImpl<PathStep> &steps,
             bool &rooted) {
  if (auto *scoped = node.as_if<ScopedNameSyntax>()) {
    if (scoped->separator.kind != parsing::TokenKind::Dot)
      return false;
    return flatten(*scoped->left, steps, rooted) &&
           flatten(*scoped->right, steps, rooted);
  }
  if (auto *id = node.as_if<IdentifierNameSyntax>()) {
    steps.push_back({id->identifier, {}});
    return true;
  }
  if (auto *select = node.as_if<IdentifierSelectNameSyntax>()) {
    steps.push_back({select->identifier, select->selectors.items()});
    return true;
  }
  if (node.kind == SyntaxKind::RootScope && steps.empty()) {
    rooted = true;
    return true;
  }
  return false;
}

/// The scope whose members a name after `symbol` and a dot denotes.
const Scope *scopeBehind(const Symbol &symbol) {
  if (auto *instance = symbol.as_if<InstanceSymbol>())
    return &instance->body;
  if (auto *checker = symbol.as_if<CheckerInstanceSymbol>())
    return &checker->body;
  if (auto *port = symbol.as_if<InterfacePortSymbol>()) {
    const Symbol *target = resolveInterfacePort(*port);
    auto *instance = target ? target->as_if<InstanceSymbol>() : nullptr;
    return instance ? &instance->body : nullptr;
  }
  if (symbol.isValue())
    return nullptr;
  return symbol.scopeOrNull();
}

} // namespace

namespace {

/// The symbol a path of instances, generate blocks, named blocks and
/// interface ports leads to; null when a step names nothing, or when the
/// path starts at a value (`value` is then set).
const Symbol *walkHierarchy(llvm::ArrayRef<PathStep> steps, bool rooted,
                            const ASTContext &context, bool &startsAtValue) {
  startsAtValue = false;
  const Symbol *current = nullptr;
  size_t next = 0;
  if (rooted) {
    current = &context.getCompilation().getRoot();
  } else {
    std::string_view first = steps[0].name.valueText();
    current = Lookup::unqualified(context.scope, first, context.lookupLocation);
    if (current && current->isValue()) {
      startsAtValue = true;
      return nullptr;
    }
    if (!current)
      current = findUpwardInstance(context.scope, first);
    if (!current)
      current = findEnclosingNamedBlock(context.scope, first);
    if (!current)
      return nullptr;
    for (const ElementSelectSyntax *select : steps[0].selectors)
      if (!(current = selectHierarchyElement(*current, *select, context)))
        return nullptr;
    next = 1;
  }
  for (; next < steps.size(); ++next) {
    const Scope *scope = scopeBehind(*current);
    if (!scope)
      return nullptr;
    std::string_view name = steps[next].name.valueText();
    current = scope->find(name);
    if (!current)
      current = findNamedBlock(*scope, name);
    if (!current)
      return nullptr;
    for (const ElementSelectSyntax *select : steps[next].selectors)
      if (!(current = selectHierarchyElement(*current, *select, context)))
        return nullptr;
  }
  return current;
}

} // namespace

bool findHierarchicalSubroutine(const ScopedNameSyntax &callee,
                                const ASTContext &context,
                                const SubroutineSymbol *&result) {
  result = nullptr;
  auto *method = callee.right->as_if<IdentifierNameSyntax>();
  if (!method || callee.separator.kind != parsing::TokenKind::Dot)
    return false;
  llvm::SmallVector<PathStep, 4> steps;
  bool rooted = false;
  if (!flatten(*callee.left, steps, rooted) || steps.empty())
    return false;
  // A value before the dot makes a method call on that value.
  bool startsAtValue = false;
  const Symbol *current = walkHierarchy(steps, rooted, context, startsAtValue);
  if (!current)
    return false;
  const Scope *scope = scopeBehind(*current);
  if (!scope)
    return false;
  std::string_view name = method->identifier.valueText();
  const Symbol *found = scope->find(name);
  if (auto *port = current->as_if<InterfacePortSymbol>())
    if (const ModportSymbol *modport = getEffectiveModport(*port))
      if (!restrictToModport(*modport, method->identifier, found, context))
        return true;
  result = found ? found->as_if<SubroutineSymbol>() : nullptr;
  if (!result)
    context.addDiag(diag::NotASubroutine, method->sourceRange()) << name;
  return true;
}

const Symbol *findHierarchicalTarget(const ScopedNameSyntax &path,
                                     const ASTContext &context) {
  llvm::SmallVector<PathStep, 4> steps;
  bool rooted = false;
  if (!flatten(path, steps, rooted) || steps.empty())
    return nullptr;
  bool startsAtValue = false;
  return walkHierarchy(steps, rooted, context, startsAtValue);
}

const Symbol *findHierarchicalScope(const SyntaxNode &path,
                                    const ASTContext &context) {
  // An argument that may be a type arrives as one: `$unit` is parsed as
  // the start of a type name.
  if (auto *named = path.as_if<NamedTypeSyntax>();
      named && named->dimensions.empty())
    return findHierarchicalScope(*named->name, context);
  if (path.kind == SyntaxKind::UnitScope) {
    const Scope *unit = Lookup::compilationUnitOf(context.scope);
    return unit ? &unit->asSymbol() : nullptr;
  }
  llvm::SmallVector<PathStep, 4> steps;
  bool rooted = false;
  if (!flatten(path, steps, rooted) || (steps.empty() && !rooted))
    return nullptr;
  bool startsAtValue = false;
  const Symbol *found = walkHierarchy(steps, rooted, context, startsAtValue);
  return found && !found->isValue() ? found : nullptr;
}

} // namespace slang::ast

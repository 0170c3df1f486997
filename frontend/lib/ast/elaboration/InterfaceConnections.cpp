//===- InterfaceConnections.cpp - What interface ports stand for ----------===//
//
// An interface port is connected to an interface instance, an element of an
// interface array, a whole array for an arrayed port, or an interface port
// of the parent that is passed on; a connection may also name a modport.
// Names inside the body that go through the port reach the members of the
// instance at the end of that chain.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"

#include <cstdlib>

namespace slang::ast {

using namespace syntax;

namespace {

bool isInterfaceInstance(const Symbol &symbol) {
  if (auto *instance = symbol.as_if<InstanceSymbol>())
    return instance->isInterface();
  if (auto *array = symbol.as_if<InstanceArraySymbol>()) {
    for (const Symbol &member : array->members())
      return isInterfaceInstance(member);
  }
  return false;
}

/// The range an arrayed port `bus_if p [N]` declares; none for a plain
/// port.
std::optional<ConstantRange> declaredRange(const InterfacePortSymbol &port) {
  auto *syntax = port.getSyntax()
                     ? port.getSyntax()->as_if<ImplicitAnsiPortSyntax>()
                     : nullptr;
  const Scope *body = port.getParentScope();
  if (!syntax || !body || syntax->declarator->dimensions.empty())
    return std::nullopt;
  auto &dim = *syntax->declarator->dimensions[0];
  auto *spec = dim.specifier
                   ? dim.specifier->as_if<RangeDimensionSpecifierSyntax>()
                   : nullptr;
  if (!spec)
    return std::nullopt;
  ASTContext context(*body, LookupLocation::before(port), ASTFlags::Constant);
  if (auto *bit = spec->selector->as_if<BitSelectSyntax>()) {
    std::optional<int32_t> size = context.evalInteger(*bit->expr);
    if (!size || *size <= 0)
      return std::nullopt;
    return ConstantRange(0, *size - 1);
  }
  auto *select = spec->selector->as_if<RangeSelectSyntax>();
  if (!select || select->kind != SyntaxKind::SimpleRangeSelect)
    return std::nullopt;
  std::optional<int32_t> left = context.evalInteger(*select->left);
  std::optional<int32_t> right = context.evalInteger(*select->right);
  if (!left || !right)
    return std::nullopt;
  return ConstantRange(*left, *right);
}

/// How far `index` is from the left end of `range`.
uint64_t positionFromLeft(const ConstantRange &range, int32_t index) {
  return uint64_t(std::abs(int64_t(index) - int64_t(range.left)));
}

/// The element at `position`, counted from the left end of the array.
const Symbol *elementAt(const InstanceArraySymbol &array, uint64_t position) {
  for (const Symbol &member : array.members()) {
    if (position-- == 0)
      return &member;
  }
  return nullptr;
}

} // namespace

const Symbol *resolveInterfacePort(const InterfacePortSymbol &port) {
  const Scope *scope = port.getParentScope();
  if (!scope)
    return nullptr;
  uint32_t maxDepth = scope->getCompilation().getOptions().maxInstanceDepth;
  const InterfacePortSymbol *current = &port;
  // A chain of ports passed down is as long as the hierarchy is deep.
  for (uint32_t depth = 0; depth <= maxDepth; ++depth) {
    if (!current->getConnection().first) {
      // Connections are bound with the instance that owns the port.
      const Scope *owner = current->getParentScope();
      auto *body =
          owner ? owner->asSymbol().as_if<InstanceBodySymbol>() : nullptr;
      if (const InstanceSymbol *instance =
              body ? body->getParentInstance() : nullptr)
        instance->getPortConnections();
    }
    const Symbol *target = current->getConnection().first;
    auto *next = target ? target->as_if<InterfacePortSymbol>() : nullptr;
    if (!next)
      return target;
    current = next;
  }
  return nullptr;
}

const Symbol *selectInterfacePortElement(const InterfacePortSymbol &port,
                                         int32_t index) {
  const Symbol *target = resolveInterfacePort(port);
  auto *array = target ? target->as_if<InstanceArraySymbol>() : nullptr;
  std::optional<ConstantRange> range = declaredRange(port);
  if (!array || !range || !range->containsPoint(index))
    return nullptr;
  // Port and array elements pair up by position, whatever their indices.
  return elementAt(*array, positionFromLeft(*range, index));
}

const Symbol *bindInterfaceConnection(const SyntaxNode &expr,
                                      const ASTContext &context,
                                      const ModportSymbol *&modport) {
  Compilation &comp = context.getCompilation();
  modport = nullptr;
  // `inst.mp`: the name after the dot is a modport of the instance.
  std::string_view modportName;
  SourceRange modportRange;
  const SyntaxNode *base = &expr;
  if (auto *scoped = expr.as_if<ScopedNameSyntax>();
      scoped && scoped->separator.kind == parsing::TokenKind::Dot) {
    if (auto *right = scoped->right->as_if<IdentifierNameSyntax>()) {
      modportName = right->identifier.valueText();
      modportRange = right->sourceRange();
      base = scoped->left;
    }
  }

  Token name;
  std::span<ElementSelectSyntax *const> selectors;
  if (auto *id = base->as_if<IdentifierNameSyntax>()) {
    name = id->identifier;
  } else if (auto *select = base->as_if<IdentifierSelectNameSyntax>()) {
    name = select->identifier;
    selectors = select->selectors.items();
  } else {
    comp.addDiag(diag::UnsupportedExpression, expr.sourceRange());
    return nullptr;
  }

  LookupResult result;
  Lookup::unqualified(context.scope, name.valueText(), context.lookupLocation,
                      name.range(), LookupFlags::None, result);
  context.reportLookup(result);
  const Symbol *target = result.found;
  if (!target)
    return nullptr;
  for (const ElementSelectSyntax *select : selectors) {
    auto *bit =
        select->selector ? select->selector->as_if<BitSelectSyntax>() : nullptr;
    if (!bit) {
      comp.addDiag(diag::UnsupportedExpression, select->sourceRange());
      return nullptr;
    }
    ASTContext constant(context.scope, context.lookupLocation,
                        ASTFlags::Constant);
    std::optional<int32_t> index = constant.evalInteger(*bit->expr);
    if (!index)
      return nullptr;
    const Symbol *element = nullptr;
    if (auto *array = target->as_if<InstanceArraySymbol>()) {
      if (array->range.containsPoint(*index))
        element = elementAt(*array, positionFromLeft(array->range, *index));
    } else if (auto *port = target->as_if<InterfacePortSymbol>()) {
      element = selectInterfacePortElement(*port, *index);
    }
    if (!element) {
      comp.addDiag(diag::UnknownHierarchicalName, select->sourceRange())
          << name.valueText();
      return nullptr;
    }
    target = element;
  }

  const Symbol *instance = target;
  if (auto *port = target->as_if<InterfacePortSymbol>())
    instance = resolveInterfacePort(*port);
  if (target->kind != SymbolKind::InterfacePort &&
      !isInterfaceInstance(*target)) {
    comp.addDiag(diag::NotAnInterface, name.range()) << name.valueText();
    return nullptr;
  }
  if (!modportName.empty()) {
    auto *body = instance ? instance->as_if<InstanceSymbol>() : nullptr;
    const Symbol *found = body ? body->body.find(modportName) : nullptr;
    modport = found ? found->as_if<ModportSymbol>() : nullptr;
    if (!modport) {
      comp.addDiag(diag::UnknownModport, modportRange)
          << modportName << name.valueText();
      return nullptr;
    }
  }
  return target;
}

bool checkInterfaceConnection(const InterfacePortSymbol &port,
                              const Symbol *resolved,
                              const ModportSymbol *modport, SourceRange range) {
  // An array connects to an arrayed port: its elements decide.
  const Symbol *element = resolved;
  while (auto *array =
             element ? element->as_if<InstanceArraySymbol>() : nullptr)
    element = array->members().empty() ? nullptr : &*array->members().begin();
  auto *instance = element ? element->as_if<InstanceSymbol>() : nullptr;
  if (!instance)
    return true;
  Compilation &comp = instance->body.getCompilation();
  if (port.interfaceDef && !port.isGeneric &&
      &instance->getDefinition() != port.interfaceDef) {
    comp.addDiag(diag::InterfacePortTypeMismatch, range)
        << instance->getDefinition().name << port.name
        << port.interfaceDef->name;
    return false;
  }
  if (modport && !port.modport.empty() && modport->name != port.modport) {
    comp.addDiag(diag::InterfacePortModportMismatch, range)
        << modport->name << port.modport << port.name;
    return false;
  }
  return true;
}

const ModportSymbol *findDeclaredModport(const InterfacePortSymbol &port,
                                         const Symbol &instance) {
  auto *inst = instance.as_if<InstanceSymbol>();
  const Symbol *found =
      inst && !port.modport.empty() ? inst->body.find(port.modport) : nullptr;
  return found ? found->as_if<ModportSymbol>() : nullptr;
}

} // namespace slang::ast

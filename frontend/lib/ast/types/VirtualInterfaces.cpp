//===- VirtualInterfaces.cpp - Virtual interface binding ------------------===//

#include "VirtualInterfaces.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

#include "../binding/HierarchicalNames.h"
#include "../binding/ModportAccess.h"
#include "../elaboration/Elaboration.h"
#include "../statements/ClockingUses.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Binds virtual interface types, the interface instances and ports used as their values, and what
// is reached through a handle. A VirtualInterfaceType pairs an instance with an optional modport,
// and member lookup goes through the modport when there is one, otherwise through the interface
// body. A named instance or port becomes an ArbitrarySymbolExpression; a clocking block reached
// through a handle is the same node with its `handle` set, which is how the next member access
// knows to look for a clock variable. Errors become an invalid expression or the error type, and
// the functions returning a pointer give null for what they do not recognize.
const Expression &invalid(Compilation &comp,
                          const Expression *child = nullptr) {
  return comp.emplace<InvalidExpression>(child, comp.getErrorType());
}

/// The modport `name` of `body`, or null after a diagnostic.
const ModportSymbol *findModport(const InstanceBodySymbol &body,
                                 parsing::Token name,
                                 const ASTContext &context) {
  const ModportSymbol *modport = body.find<ModportSymbol>(name.valueText());
  if (!modport)
    context.addDiag(diag::VirtualIfaceUnknownModport, name.range())
        << name.valueText() << body.getDefinition().name;
  return modport;
}

/// The clocking block `symbol` stands for, as a modport or interface member.
const ClockingBlockSymbol *asClockingBlock(const Symbol *symbol) {
  // A modport lists a clocking block through a wrapper symbol, which is replaced by its target
  // first. Null passes through both tests, so the result of a failed lookup can be handed in
  // unchecked.
  if (auto *item = symbol ? symbol->as_if<ModportClockingSymbol>() : nullptr)
    symbol = item->target;
  return symbol ? symbol->as_if<ClockingBlockSymbol>() : nullptr;
}

/// The member `name` of the interface a handle type refers to, as seen
/// through its modport.
const Symbol *findInterfaceMember(const VirtualInterfaceType &type,
                                  std::string_view name) {
  // There is no fallback to the body: a name the interface declares but the modport does not list
  // comes back null.
  return type.modport ? type.modport->find(name) : type.iface.body.find(name);
}

/// `handle.cb.member`: a clock variable of a clocking block reached through a
/// virtual interface handle.
const Expression &bindClockVar(const ArbitrarySymbolExpression &clocking,
                               parsing::Token member, SourceRange range,
                               const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  // Requires `clocking.symbol` to be a clocking block and `clocking.handle` to be set, since both
  // are used below without a test.
  auto &block = clocking.symbol.as<ClockingBlockSymbol>();
  auto *var = block.find<ClockVarSymbol>(member.valueText());
  if (!var) {
    context.addDiag(diag::UnknownMember, member.range())
        << member.valueText() << block.name;
    return invalid(comp, &clocking);
  }
  // The member is bound whatever this check finds, as its outcome is not used here.
  checkClockVarAccess(*var, range, context);
  // The base of the access is the interface handle, not the clocking block node, so the block
  // drops out of the resulting expression.
  return comp.emplace<MemberAccessExpression>(var->getType(), *clocking.handle,
                                              *var, range);
}

/// Whether two bodies of one interface were elaborated with the same
/// parameter values, so that handles to them see the same member types.
bool sameParameters(const InstanceBodySymbol &left,
                    const InstanceBodySymbol &right) {
  // One body always matches itself, which spares comparing its values.
  if (&left == &right)
    return true;
  std::span<const Symbol *const> leftParams = left.getParameters();
  std::span<const Symbol *const> rightParams = right.getParameters();
  // With equal sizes one index can walk both lists. Parameters are paired by position, not by
  // name.
  if (leftParams.size() != rightParams.size())
    return false;
  for (size_t i = 0; i < leftParams.size(); ++i) {
    // Bodies of `I #(8)` and `I #(16)` differ at index 0 and give false. A value parameter facing
    // a type parameter also gives false, because the cast of the other side is null.
    if (auto *value = leftParams[i]->as_if<ParameterSymbol>()) {
      auto *other = rightParams[i]->as_if<ParameterSymbol>();
      if (!other || !(value->getValue() == other->getValue()))
        return false;
    } else if (auto *type = leftParams[i]->as_if<TypeParameterSymbol>()) {
      auto *other = rightParams[i]->as_if<TypeParameterSymbol>();
      if (!other || !type->typeAlias.targetType.getType().isMatching(
                        other->typeAlias.targetType.getType()))
        return false;
    }
  }
  return true;
}

} // namespace

const Expression *
bindInterfaceElementReference(const Symbol &symbol,
                              std::span<ElementSelectSyntax *const> selectors,
                              SourceRange range, const ASTContext &context) {
  // A single instance is turned away here even though bindInterfaceReference would take it,
  // because it has no elements to select.
  if (symbol.kind != SymbolKind::InstanceArray &&
      symbol.kind != SymbolKind::InterfacePort)
    return nullptr;
  const Symbol *element = &symbol;
  // Each select works on the result of the one before: `u[1][0]` takes element 1 of `u`, then
  // element 0 of that.
  for (const ElementSelectSyntax *select : selectors) {
    element = selectHierarchyElement(*element, *select, context);
    if (!element)
      return nullptr;
  }
  // With too few selects `element` is still an array, which bindInterfaceReference answers with
  // null.
  return bindInterfaceReference(*element, range, context);
}

const Expression *bindModportReference(const Symbol &owner,
                                       const ModportSymbol &modport,
                                       SourceRange range,
                                       const ASTContext &context) {
  // Binding the owner first follows ports to the instance behind them. Only the type of this
  // expression is used; the expression itself is dropped.
  const Expression *iface = bindInterfaceReference(owner, range, context);
  if (!iface)
    return nullptr;
  Compilation &comp = context.getCompilation();
  auto &base = iface->type->as<VirtualInterfaceType>();
  // `modport` replaces any modport the owner's own type carried.
  auto &type = comp.emplace<VirtualInterfaceType>(base.iface, &modport,
                                                  /*isRealIface=*/true);
  // The node names `owner` as it was written, while the resolved instance is found only in the
  // type.
  return &comp.emplace<ArbitrarySymbolExpression>(type, owner, range);
}

bool isVirtualInterfaceAccess(const Expression &expr) {
  // This test has to come first. A named instance also has a virtual interface type, so the type
  // test alone would accept it, but bindVirtualInterfaceMember would then treat it as a clocking
  // block.
  if (auto *clocking = expr.as_if<ArbitrarySymbolExpression>())
    return clocking->handle != nullptr;
  return expr.type->isVirtualInterface();
}

const TimingControl *
findVirtualInterfaceClocking(const ScopedNameSyntax &syntax,
                             const ASTContext &context) {
  auto *left = syntax.left->as_if<IdentifierNameSyntax>();
  auto *right = syntax.right->as_if<IdentifierNameSyntax>();
  // Only two plain identifiers joined by a dot qualify. In `a.b.cb` the left side is itself a
  // scoped name, so the result is null.
  if (!left || !right || syntax.separator.kind != parsing::TokenKind::Dot)
    return nullptr;
  const Symbol *found = Lookup::unqualified(
      context.scope, left->identifier.valueText(), context.lookupLocation);
  auto *value = found ? found->as_if<ValueSymbol>() : nullptr;
  if (!value || !value->getType().isVirtualInterface())
    return nullptr;
  // The canonical type is needed because the variable may be declared through a typedef.
  auto &type = value->getType().getCanonicalType().as<VirtualInterfaceType>();
  // The lookup respects the modport, so a clocking block that the handle's modport does not list
  // is not found.
  const ClockingBlockSymbol *block =
      asClockingBlock(findInterfaceMember(type, right->identifier.valueText()));
  return block ? &block->getEvent() : nullptr;
}

// A reference to an instance or clocking block has no constant value, so evaluation reports that
// and returns an empty value.
ConstantValue ArbitrarySymbolExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

// Each written type has a body of its own, so identity of instances, bodies or modport symbols
// says nothing about compatibility. The definition, the parameter values and the modport name are
// compared instead.
bool VirtualInterfaceType::isAssignableFrom(
    const VirtualInterfaceType &source) const {
  if (&iface.getDefinition() != &source.iface.getDefinition())
    return false;
  if (!sameParameters(iface.body, source.iface.body))
    return false;
  // An instance or a handle without a modport may be restricted to any
  // modport; two restricted handles must name the same one.
  return !modport || !source.modport || source.modport->name == modport->name;
}

const Type &bindVirtualInterfaceType(const VirtualInterfaceTypeSyntax &syntax,
                                     const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  // The result is kept for each syntax node, so binding the same node again neither creates a
  // second body nor repeats a diagnostic. Every return below must go through `remember` to keep
  // that true, the error type included.
  if (const Type *known = comp.getTypeForSyntax(syntax))
    return *known;
  auto remember = [&](const Type &type) -> const Type & {
    comp.setTypeForSyntax(syntax, type);
    return type;
  };

  std::string_view name = syntax.name.valueText();
  const DefinitionSymbol *definition = comp.getDefinition(name);
  // A name that is not defined and a name that belongs to some other kind of definition get the
  // same diagnostic.
  if (!definition || definition->definitionKind != DefinitionKind::Interface) {
    context.addDiag(diag::VirtualIfaceNotInterface, syntax.name.range())
        << name;
    return remember(comp.getErrorType());
  }

  // The type refers to an instance of its own, with the parameter values
  // written on the type; it stands for no instance of the design.
  InstanceBodySymbol &body =
      createInstanceBody(comp, *definition, syntax.parameters, context.scope,
                         context.lookupLocation);
  // The body and the instance refer to each other: the instance is built around the body, then the
  // body is told its parent.
  auto &instance = comp.emplace<InstanceSymbol>(definition->name,
                                                syntax.name.location(), body);
  body.setParentInstance(instance);
  addBodyImplicitNets(body);

  const ModportSymbol *modport = nullptr;
  if (syntax.modport) {
    // The modport is looked up in the new body, so its symbol belongs to this type alone. An
    // unknown modport makes the whole type an error instead of leaving it unrestricted.
    modport = findModport(body, syntax.modport->member, context);
    if (!modport)
      return remember(comp.getErrorType());
  }
  return remember(comp.emplace<VirtualInterfaceType>(instance, modport,
                                                     /*isRealIface=*/false));
}

const Expression *bindInterfaceReference(const Symbol &symbol,
                                         SourceRange range,
                                         const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Symbol *target = &symbol;
  const ModportSymbol *modport = nullptr;
  // An interface port stands for whatever it is connected to, through any
  // chain of ports.
  while (auto *port = target->as_if<InterfacePortSymbol>()) {
    // The first modport met along the chain wins. If port `p` names none and connects to port `q`,
    // which names `mp` and connects to instance `u`, the result is `u` seen through `mp`. A port
    // without a connection ends the search with null.
    auto [connection, connectedModport] = port->getConnection();
    if (!modport)
      modport = connectedModport;
    if (!connection)
      return nullptr;
    target = connection;
  }
  auto *instance = target->as_if<InstanceSymbol>();
  if (!instance || !instance->isInterface())
    return nullptr;
  auto &type = comp.emplace<VirtualInterfaceType>(*instance, modport,
                                                  /*isRealIface=*/true);
  // The node keeps the symbol that was named, even a port, while its type holds the instance at
  // the end of the chain.
  return &comp.emplace<ArbitrarySymbolExpression>(type, symbol, range);
}

const Expression &bindVirtualInterfaceMember(const Expression &handle,
                                             parsing::Token member,
                                             SourceRange range,
                                             const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  // Any ArbitrarySymbolExpression is taken as a clocking block here, so callers must not pass a
  // plain instance reference. isVirtualInterfaceAccess is false for a node without a handle.
  if (auto *clocking = handle.as_if<ArbitrarySymbolExpression>())
    return bindClockVar(*clocking, member, range, context);
  auto &type = handle.type->getCanonicalType().as<VirtualInterfaceType>();
  std::string_view name = member.valueText();
  const Symbol *found = findInterfaceMember(type, name);
  // With a modport, a name the interface lacks altogether gets this same diagnostic, since only
  // the modport was searched.
  if (!found && type.modport) {
    context.addDiag(diag::VirtualIfaceModportMember, member.range())
        << name << type.modport->name;
    return invalid(comp, &handle);
  }
  // Clocking blocks are taken out before the value test below, which would report them as unknown
  // members. The handle goes along so that the following member access can find it.
  if (const ClockingBlockSymbol *block = asClockingBlock(found))
    return bindClockingBlockReference(*block, &handle, range, context);
  // Members that are not values, such as subroutines, are reported as unknown here; calls go
  // through bindVirtualInterfaceCall.
  auto *value = found ? found->as_if<ValueSymbol>() : nullptr;
  if (!value) {
    context.addDiag(diag::UnknownMember, member.range())
        << name << handle.type->toString();
    return invalid(comp, &handle);
  }
  // A refusal makes the expression invalid, and no diagnostic is added at this point.
  if (type.modport && !restrictToModport(*type.modport, member, found, context))
    return invalid(comp, &handle);
  return comp.emplace<MemberAccessExpression>(value->getType(), handle, *value,
                                              range);
}

const Expression &bindVirtualInterfaceCall(const Expression &handle,
                                           parsing::Token method,
                                           const ArgumentListSyntax *args,
                                           SourceRange range,
                                           const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  auto &type = handle.type->getCanonicalType().as<VirtualInterfaceType>();
  std::string_view name = method.valueText();
  // The modport only decides whether the name is visible. The subroutine itself is then taken from
  // the interface body, where it is declared.
  if (type.modport && !type.modport->find(name)) {
    context.addDiag(diag::VirtualIfaceModportMember, method.range())
        << name << type.modport->name;
    return invalid(comp, &handle);
  }
  const auto *subroutine = type.iface.body.find<SubroutineSymbol>(name);
  if (!subroutine) {
    context.addDiag(diag::UnknownMember, method.range())
        << name << handle.type->toString();
    return invalid(comp, &handle);
  }
  return CallExpression::fromArgs(*subroutine, nullptr, args, range, context);
}

} // namespace slang::ast

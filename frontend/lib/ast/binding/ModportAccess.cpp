//===- ModportAccess.cpp - Names reached through a modport ----------------===//

#include "ModportAccess.h"

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

#include "../elaboration/Elaboration.h"

namespace slang::ast {

namespace {

/// Members a modport must list to be seen through it; parameters, types
/// and nested scopes are seen without.
bool needsListing(SymbolKind kind) {
  switch (kind) {
  case SymbolKind::Variable:
  case SymbolKind::Net:
  case SymbolKind::Subroutine:
  case SymbolKind::ClockingBlock:
    return true;
  default:
    return false;
  }
}

} // namespace

const ModportSymbol *getEffectiveModport(const InterfacePortSymbol &port) {
  const InterfacePortSymbol *current = &port;
  // Each step goes to a port of an enclosing instance, so the chain ends.
  while (current) {
    auto [connection, modport] = current->getConnection();
    if (modport)
      return modport;
    current = connection ? connection->as_if<InterfacePortSymbol>() : nullptr;
  }
  return nullptr;
}

const Scope *getInterfaceScope(const Symbol &symbol) {
  const Symbol *target = &symbol;
  if (auto *port = symbol.as_if<InterfacePortSymbol>())
    target = resolveInterfacePort(*port);
  auto *instance = target ? target->as_if<InstanceSymbol>() : nullptr;
  return instance && instance->isInterface() ? &instance->body : nullptr;
}

bool restrictToModport(const ModportSymbol &modport, parsing::Token name,
                       const Symbol *&member, const ASTContext &context) {
  const Symbol *listed = modport.find(name.valueText());
  if (!listed) {
    if (!member || !needsListing(member->kind))
      return true;
    context.addDiag(diag::InterfacePortModportMember, name.range())
        << name.valueText() << modport.name;
    return false;
  }
  auto *port = listed->as_if<ModportPortSymbol>();
  if (!port)
    return true;
  if (!port->internalSymbol) {
    member = port;
    return true;
  }
  if (port->direction == ArgumentDirection::In &&
      hasFlag(context.flags, ASTFlags::LValue)) {
    context.addDiag(diag::ModportInputAssigned, name.range())
        << name.valueText() << modport.name;
    return false;
  }
  return true;
}

} // namespace slang::ast

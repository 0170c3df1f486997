//===- ModportPorts.cpp - The ports of a modport --------------------------===//
//
// A modport's ports are built when the modport is first looked into, once
// the interface's parameters have their final values: a port takes the
// type of the member it names, or of its explicit expression.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Expression.h"
#include "slang/ast/SemanticFacts.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Builds one port symbol for either form of port syntax. A symbol comes back even when the name
// can't be resolved, so the caller can append the result without a null check.
const Symbol &makePort(Compilation &comp, const Scope &iface,
                       const ModportPortSyntax &syntax,
                       ArgumentDirection direction) {
  if (auto *named = syntax.as_if<ModportNamedPortSyntax>()) {
    auto &port = comp.emplace<ModportPortSymbol>(
        named->name.valueText(), named->name.location(), direction);
    port.setSyntax(syntax);
    // The name is searched in the interface, not in the modport. A name that is missing and one
    // that denotes something other than a value both end as null here and get the same diagnostic.
    const Symbol *internal = iface.find(named->name.valueText());
    if (auto *value = internal ? internal->as_if<ValueSymbol>() : nullptr) {
      port.internalSymbol = value;
      port.setType(value->getType());
    } else {
      comp.addDiag(diag::UnknownModportMember, named->name.range())
          << named->name.valueText();
      port.setType(comp.getErrorType());
    }
    return port;
  }
  auto &explicitPort = syntax.as<ModportExplicitPortSyntax>();
  auto &port = comp.emplace<ModportPortSymbol>(
      explicitPort.name.valueText(), explicitPort.name.location(), direction);
  port.setSyntax(syntax);
  if (explicitPort.expr) {
    // The expression sees the interface's scope, and the maximum location lets it name members
    // declared after the modport.
    ASTContext context(iface, LookupLocation::max);
    const Expression &expr = Expression::bind(*explicitPort.expr, context);
    port.setConnectionExpr(expr);
    port.setType(*expr.type);
  } else {
    // `.p()` has no expression, so the port gets the void type and no connection expression is
    // set.
    port.setType(comp.getVoidType());
  }
  return port;
}

} // namespace

// Appends symbols to `results` in source order and leaves adding them to a scope to the caller.
// The modport must already have its parent scope, which is dereferenced unchecked.
void expandModportPorts(Scope &modport, const ModportItemSyntax &syntax,
                        llvm::SmallVectorImpl<const Symbol *> &results) {
  Compilation &comp = modport.getCompilation();
  const Scope &iface = *modport.asSymbol().getParentScope();
  for (const MemberSyntax *ports : syntax.ports) {
    if (auto *clocking = ports->as_if<ModportClockingPortSyntax>()) {
      auto &symbol = comp.emplace<ModportClockingSymbol>(
          clocking->name.valueText(), clocking->name.location());
      symbol.setSyntax(*clocking);
      symbol.target = iface.find(clocking->name.valueText());
      results.push_back(&symbol);
      continue;
    }
    if (auto *subroutines = ports->as_if<ModportSubroutinePortListSyntax>()) {
      addModportSubroutines(comp, *subroutines, results);
      continue;
    }
    auto *simple = ports->as_if<ModportSimplePortListSyntax>();
    if (!simple) {
      comp.addDiag(diag::UnsupportedMember, ports->sourceRange());
      continue;
    }
    // One direction holds for the whole list: `input a, b` makes two ports, both `In`. `In` is
    // also the fallback when the token maps to no direction.
    ArgumentDirection direction =
        getDirection(simple->direction.kind).value_or(ArgumentDirection::In);
    for (const ModportPortSyntax *port : simple->ports)
      results.push_back(&makePort(comp, iface, *port, direction));
  }
}

} // namespace slang::ast

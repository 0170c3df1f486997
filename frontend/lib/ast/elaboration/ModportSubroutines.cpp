//===- ModportSubroutines.cpp - Subroutines a modport imports or exports --===//
//
// `modport mp (import task t, import function int f(int a))` lets the
// modules on that modport call subroutines of the interface. Each one is a
// prototype in the modport, bound to the interface's subroutine of that
// name once it is first asked for.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

void addModportSubroutines(Compilation &comp,
                           const ModportSubroutinePortListSyntax &syntax,
                           llvm::SmallVectorImpl<const Symbol *> &results) {
  for (const ModportPortSyntax *port : syntax.ports) {
    Token name;
    SubroutineKind kind = SubroutineKind::Function;
    if (auto *named = port->as_if<ModportNamedPortSyntax>()) {
      name = named->name;
    } else if (auto *sub = port->as_if<ModportSubroutinePortSyntax>()) {
      const FunctionPrototypeSyntax &prototype = *sub->prototype;
      auto *id = prototype.name->as_if<IdentifierNameSyntax>();
      if (!id) {
        comp.addDiag(diag::UnsupportedMember, prototype.name->sourceRange());
        continue;
      }
      name = id->identifier;
      if (prototype.keyword.kind == TokenKind::TaskKeyword)
        kind = SubroutineKind::Task;
    } else {
      comp.addDiag(diag::UnsupportedMember, port->sourceRange());
      continue;
    }
    auto &symbol = comp.emplace<MethodPrototypeSymbol>(comp, name.valueText(),
                                                       name.location(), kind);
    symbol.setSyntax(*port);
    results.push_back(&symbol);
  }
}

const SubroutineSymbol *findModportSubroutine(const MethodPrototypeSymbol &port,
                                              const ModportSymbol &modport) {
  const Scope *owner = modport.getParentScope();
  const Symbol *found = owner ? owner->find(port.name) : nullptr;
  auto *subroutine = found ? found->as_if<SubroutineSymbol>() : nullptr;
  if (!subroutine && owner)
    owner->getCompilation().addDiag(diag::UnknownModportMember, port.location)
        << port.name;
  return subroutine;
}

} // namespace slang::ast

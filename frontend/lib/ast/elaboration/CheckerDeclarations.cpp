//===- CheckerDeclarations.cpp - checker ... endchecker -------------------===//
//
// A checker declaration becomes a `CheckerSymbol` in the scope that
// declares it, found by name like a module. Instantiating a checker is
// reported as unsupported.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

void addChecker(Scope &scope, const CheckerDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto &checker = comp.emplace<CheckerSymbol>(comp, syntax.name.valueText(),
                                              syntax.name.location());
  checker.setSyntax(syntax);
  scope.addMember(checker);
}

bool reportCheckerInstance(const Scope &scope,
                           const HierarchyInstantiationSyntax &syntax) {
  std::string_view name = syntax.type.valueText();
  const Symbol *found = Lookup::unqualified(scope, name);
  if (!found || found->kind != SymbolKind::Checker)
    return false;
  scope.getCompilation().addDiag(diag::CheckerInstanceUnsupported,
                                 syntax.type.range())
      << name;
  return true;
}

} // namespace slang::ast

//===- ConfigBlocks.cpp - Library configurations --------------------------===//
//
// A `config` declaration becomes a `ConfigBlockSymbol` that keeps its
// design cells and its default, instance and cell rules as written. The
// design is elaborated from the usual tops; the rules choose among library
// cells, and this front end has one library.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

void addConfigBlock(Scope &scope, const ConfigDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto &config = comp.emplace<ConfigBlockSymbol>(comp, syntax.name.valueText(),
                                                 syntax.name.location());
  config.setSyntax(syntax);
  scope.addMember(config);
  for (const ParameterDeclarationStatementSyntax *param : syntax.localparams)
    addParameterMembers(config, *param->parameter, /*isPort=*/false,
                        /*forceLocal=*/true);
}

} // namespace slang::ast

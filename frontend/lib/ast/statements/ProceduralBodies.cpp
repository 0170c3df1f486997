//===- ProceduralBodies.cpp - Binding the bodies of procedures ------------===//

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

const Statement *ProceduralBlockSymbol::getBody() const {
  if (body || !getSyntax() || !getParentScope())
    return body;
  auto *syntax = getSyntax()->as_if<ProceduralBlockSyntax>();
  if (!syntax)
    return nullptr;

  // A procedure reads the names declared before it; subroutines are found
  // wherever they are declared.
  ASTContext context(*getParentScope(), LookupLocation::after(*this));
  StatementContext stmtContext;
  stmtContext.procedure = procedureKind;
  stmtContext.atAlwaysFFTop = procedureKind == ProceduralBlockKind::AlwaysFF;
  // A name into one of its own blocks, found while binding, sees the body
  // as empty instead of binding it again.
  body = &getParentScope()->getCompilation().emplace<EmptyStatement>(
      syntax->sourceRange());
  body = &Statement::bind(*syntax->statement, context, stmtContext);
  return body;
}

} // namespace slang::ast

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
  // A procedure reads the names declared before it; subroutines are found
  // wherever they are declared.
  ASTContext context(*getParentScope(), LookupLocation::after(*this));
  StatementContext stmtContext;
  stmtContext.procedure = procedureKind;
  stmtContext.atAlwaysFFTop = procedureKind == ProceduralBlockKind::AlwaysFF;

  // An assertion written as a module item is the body of its procedure.
  const StatementSyntax *statement = nullptr;
  if (auto *syntax = getSyntax()->as_if<ProceduralBlockSyntax>())
    statement = syntax->statement;
  else if (auto *member = getSyntax()->as_if<ConcurrentAssertionMemberSyntax>())
    statement = member->statement;
  else if (auto *member = getSyntax()->as_if<ImmediateAssertionMemberSyntax>())
    statement = member->statement;
  if (!statement)
    return nullptr;
  // A name into one of its own blocks, found while binding, sees the body
  // as empty instead of binding it again.
  body = &getParentScope()->getCompilation().emplace<EmptyStatement>(
      statement->sourceRange());
  body = &Statement::bind(*statement, context, stmtContext);
  return body;
}

} // namespace slang::ast

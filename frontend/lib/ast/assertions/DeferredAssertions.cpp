//===- DeferredAssertions.cpp - Actions of assert #0 and assert final ----===//
//
// A deferred assertion does not act when its condition is evaluated: its
// action is queued and runs only if the assertion is not flushed by a
// later evaluation in the same time step. Only a subroutine call can be
// queued that way, with its arguments evaluated at the time of queuing.
//
//===----------------------------------------------------------------------===//

#include "AssertionBinding.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"

namespace slang::ast {

namespace {

bool isQueueableAction(const Statement &stmt) {
  if (stmt.bad() || stmt.kind == StatementKind::Empty)
    return true;
  auto *exprStmt = stmt.as_if<ExpressionStatement>();
  return exprStmt && exprStmt->expr.kind == ExpressionKind::Call;
}

} // namespace

void checkDeferredActions(const Statement *ifTrue, const Statement *ifFalse,
                          const ASTContext &context) {
  for (const Statement *action : {ifTrue, ifFalse})
    if (action && !isQueueableAction(*action))
      context.addDiag(diag::AssertionDeferredActionNotCall,
                      action->sourceRange);
}

} // namespace slang::ast

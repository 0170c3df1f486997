//===- ForkContexts.cpp - What the statements of a fork may do ------------===//

#include "StatementBinding.h"

#include "slang/ast/AllStatements.h"

namespace slang::ast {

void enterFork(StatementContext &context, StatementBlockKind kind) {
  context.loopDepth = 0;
  context.inFork = true;
  if (kind == StatementBlockKind::JoinNone)
    context.inJoinNone = true;
}

} // namespace slang::ast

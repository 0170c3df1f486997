//===- ConcurrentAssertions.cpp - Concurrent assertion statements ---------===//

#include "AssertionBinding.h"

#include "../statements/StatementBinding.h"

#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

namespace {

AssertionKind assertionKindFor(SyntaxKind kind) {
  switch (kind) {
  case SyntaxKind::AssumePropertyStatement:
    return AssertionKind::Assume;
  case SyntaxKind::CoverPropertyStatement:
    return AssertionKind::CoverProperty;
  case SyntaxKind::CoverSequenceStatement:
    return AssertionKind::CoverSequence;
  case SyntaxKind::RestrictPropertyStatement:
    return AssertionKind::Restrict;
  case SyntaxKind::ExpectPropertyStatement:
    return AssertionKind::Expect;
  default:
    return AssertionKind::Assert;
  }
}

/// Concurrent assertions run beside the procedure they stand in; a
/// function returns at once and a class method has no module around it.
bool checkConcurrentPlacement(const ConcurrentAssertionStatementSyntax &syntax,
                              const ASTContext &context,
                              const StatementContext &stmtContext) {
  const SubroutineSymbol *subroutine = stmtContext.subroutine;
  if (!subroutine)
    return true;
  const Scope *owner = subroutine->getParentScope();
  if (owner && owner->asSymbol().kind == SymbolKind::ClassType) {
    context.addDiag(diag::AssertionConcurrentInClass, syntax.sourceRange());
    return false;
  }
  if (stmtContext.inFunction()) {
    context.addDiag(diag::AssertionConcurrentInSubroutine,
                    syntax.sourceRange());
    return false;
  }
  return true;
}

} // namespace

const Statement &
bindConcurrentAssertion(const ConcurrentAssertionStatementSyntax &syntax,
                        const ASTContext &context,
                        StatementContext &stmtContext) {
  Compilation &comp = context.getCompilation();
  AssertionKind kind = assertionKindFor(syntax.kind);
  // `expect` waits for its property to complete, like any timing control.
  if (kind == AssertionKind::Expect)
    checkTimingAllowed(syntax.sourceRange(), context, stmtContext);
  else if (!checkConcurrentPlacement(syntax, context, stmtContext))
    return comp.emplace<InvalidStatement>(nullptr, syntax.sourceRange());

  const AssertionExpr &property =
      AssertionExpr::bind(*syntax.propertySpec, context);
  if (kind != AssertionKind::CoverSequence)
    checkAssertedProperty(property, context);

  // Without an action block the pass action is the empty statement `;`;
  // with only an `else` branch it is absent.
  const ActionBlockSyntax &action = *syntax.action;
  const Statement *ifTrue = nullptr;
  const Statement *ifFalse = nullptr;
  if (action.statement)
    ifTrue = &Statement::bind(*action.statement, context, stmtContext);
  if (action.elseClause) {
    if (auto *stmt = action.elseClause->clause->as_if<StatementSyntax>())
      ifFalse = &Statement::bind(*stmt, context, stmtContext);
  }

  // `cover sequence` counts matches, so below its clocking and `disable
  // iff` it needs a sequence.
  if (kind == AssertionKind::CoverSequence) {
    const AssertionExpr *inner = &property;
    if (auto *clocked = inner->as_if<ClockingAssertionExpr>())
      inner = &clocked->expr;
    if (auto *disabled = inner->as_if<DisableIffAssertionExpr>())
      inner = &disabled->expr;
    if (!inner->bad() && isPropertyOnly(*inner))
      context.addDiag(diag::AssertionPropertyInSequence, inner->sourceRange);
  }

  bool isCover = kind == AssertionKind::CoverProperty ||
                 kind == AssertionKind::CoverSequence;
  if (isCover && action.elseClause)
    context.addDiag(diag::AssertionActionNotAllowed,
                    action.elseClause->sourceRange())
        << "a cover directive"
        << "an else action";

  return comp.emplace<ConcurrentAssertionStatement>(
      kind, property, ifTrue, ifFalse, syntax.sourceRange());
}

} // namespace slang::ast

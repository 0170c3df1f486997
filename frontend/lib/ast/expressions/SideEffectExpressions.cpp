//===- SideEffectExpressions.cpp - Assignments used as values -------------===//

#include "SideEffectExpressions.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

#include "../statements/StatementBinding.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Whether the expression sits in a statement, where it runs as part of a
/// procedure, rather than in a continuous assignment or a declaration
/// outside procedures. Class members count as procedural: their
/// initializers run when an object is built.
bool isInProceduralCode(const SyntaxNode &syntax) {
  // Each step moves to the parent, so the walk ends at the tree's root.
  for (const SyntaxNode *node = syntax.parent; node; node = node->parent) {
    if (StatementSyntax::isKind(node->kind) ||
        node->kind == SyntaxKind::ClassDeclaration)
      return true;
  }
  return false;
}

bool isIncrementOrDecrement(SyntaxKind kind) {
  return kind == SyntaxKind::UnaryPreincrementExpression ||
         kind == SyntaxKind::UnaryPredecrementExpression ||
         kind == SyntaxKind::PostincrementExpression ||
         kind == SyntaxKind::PostdecrementExpression;
}

} // namespace

const Expression &bindSideEffectExpression(const ExpressionSyntax &syntax,
                                           const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  if (!isInProceduralCode(syntax)) {
    context.addDiag(diag::SideEffectNotProcedural, syntax.sourceRange());
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  if (!isIncrementOrDecrement(syntax.kind) &&
      (!syntax.parent ||
       syntax.parent->kind != SyntaxKind::ParenthesizedExpression)) {
    context.addDiag(diag::AssignmentNeedsParentheses, syntax.sourceRange());
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  return bindStatementExpression(syntax, context, StatementContext());
}

} // namespace slang::ast

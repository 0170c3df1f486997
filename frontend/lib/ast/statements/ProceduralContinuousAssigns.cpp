//===- ProceduralContinuousAssigns.cpp - assign, deassign, force, release -===//
//
// Procedural continuous assignments override the value of their target
// until they are undone: `assign` and `deassign` act on whole variables,
// `force` and `release` also on nets and on selects of nets.
//
//===----------------------------------------------------------------------===//

#include "StatementBinding.h"

#include "../expressions/AssignmentTargets.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Both binders below get their kind here, so `release` checks its target by the same rule as
// `force`, and `deassign` by the same rule as `assign`.
AssignmentTargetKind targetKind(bool isForce) {
  return isForce ? AssignmentTargetKind::Force
                 : AssignmentTargetKind::ProceduralAssign;
}

} // namespace

const Expression &
bindProceduralContinuousAssign(const ProceduralAssignStatementSyntax &syntax,
                               const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  bool isForce = syntax.kind == SyntaxKind::ProceduralForceStatement;
  auto *binary = syntax.expr->as_if<BinaryExpressionSyntax>();
  // The syntax node holds a general expression, so a binary one such as `a + b` has to be turned
  // away as well as one that is not binary at all.
  if (!binary || binary->kind != SyntaxKind::AssignmentExpression) {
    context.addDiag(diag::ProceduralAssignNotAssignment,
                    syntax.expr->sourceRange());
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  const Expression &target =
      bindAssignmentTarget(*binary->left, targetKind(isForce), context);
  if (target.bad()) {
    // The right side is bound only for the errors it may report; the result is the bad target
    // either way.
    Expression::bind(*binary->right, context);
    return target;
  }
  // The target has to be bound first, because its type is the one the value is bound against.
  const Expression &value =
      Expression::bindRValue(*target.type, *binary->right, context);
  if (value.bad())
    return comp.emplace<InvalidExpression>(&value, comp.getErrorType());
  return comp.emplace<AssignmentExpression>(*target.type, target, value, false,
                                            syntax.expr->sourceRange());
}

// Undoing an override takes no value, so the result is the bound target alone, with no assignment
// around it.
const Expression &
bindProceduralContinuousRelease(const ProceduralDeassignStatementSyntax &syntax,
                                const ASTContext &context) {
  return bindAssignmentTarget(
      *syntax.variable,
      targetKind(syntax.kind == SyntaxKind::ProceduralReleaseStatement),
      context);
}

} // namespace slang::ast

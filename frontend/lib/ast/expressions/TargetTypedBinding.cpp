//===- TargetTypedBinding.cpp - Expressions typed by their target ---------===//

#include "TargetTypedBinding.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

const Expression *bindTargetTypedExpression(const Type &target,
                                            const SyntaxNode &syntax,
                                            const ASTContext &context) {
  const Type &canonical = target.getCanonicalType();
  switch (syntax.kind) {
  case SyntaxKind::StreamingConcatenationExpression:
    return &StreamingConcatenationExpression::bindAsValue(
        target, syntax.as<StreamingConcatenationExpressionSyntax>(), context);
  case SyntaxKind::NewArrayExpression:
    return &NewArrayExpression::fromSyntax(
        target, syntax.as<NewArrayExpressionSyntax>(), context);
  case SyntaxKind::EmptyQueueExpression:
  case SyntaxKind::ConcatenationExpression:
    if (!canonical.isUnpackedArray() &&
        syntax.kind == SyntaxKind::ConcatenationExpression)
      return nullptr;
    return &bindUnpackedConcatenation(
        target, syntax.as<ConcatenationExpressionSyntax>(), context);
  case SyntaxKind::ParenthesizedExpression:
    return bindTargetTypedExpression(
        target, *syntax.as<ParenthesizedExpressionSyntax>().expression,
        context);
  default:
    return nullptr;
  }
}

const Expression *bindUntargetedExpression(const SyntaxNode &syntax,
                                           const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  switch (syntax.kind) {
  case SyntaxKind::EmptyQueueExpression:
    context.addDiag(diag::EmptyConcatenationNeedsArray, syntax.sourceRange());
    break;
  case SyntaxKind::NewArrayExpression:
    context.addDiag(diag::NewArrayOutsideAssignment, syntax.sourceRange());
    break;
  default:
    return nullptr;
  }
  return &comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
}

} // namespace slang::ast

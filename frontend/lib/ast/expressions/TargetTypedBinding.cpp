//===- TargetTypedBinding.cpp - Expressions typed by their target ---------===//

#include "TargetTypedBinding.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// `{"ab", "cd"}` assigned to a string joins the literals as strings, as
/// their characters would be; any other concatenation binds as it is.
const Expression &bindStringTargetConcatenation(const Type &target,
                                                const SyntaxNode &syntax,
                                                const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  // Bound without the target first, because whether the literals are joined as strings depends on
  // what the operands turn out to be.
  const Expression &expr = Expression::bind(syntax, context);
  auto *concat = expr.as_if<ConcatenationExpression>();
  // A concatenation that already has a string operand is a string by now and needs no conversion.
  // Failed bindings leave here too, since they are no concatenation.
  if (!concat || concat->type->isString())
    return expr;
  bool literals = true;
  // One operand that is not a literal, as in {"ab", 8'h41}, sends the whole concatenation down the
  // ordinary assignment path.
  for (const Expression *operand : concat->operands())
    literals &= operand->kind == ExpressionKind::StringLiteral;
  if (literals) {
    auto operands = concat->operands();
    // The expression receives a span, which owns nothing, so the array comes from the
    // compilation's allocator and not from a local container.
    auto *strings =
        comp.getAllocator().Allocate<const Expression *>(operands.size());
    for (size_t i = 0; i < operands.size(); ++i)
      strings[i] = &ConversionExpression::convert(
          comp, comp.getStringType(), ConversionKind::Implicit, *operands[i]);
    return comp.emplace<ConcatenationExpression>(
        comp.getStringType(),
        std::span<const Expression *const>(strings, operands.size()),
        expr.sourceRange);
  }
  if (!target.isAssignmentCompatible(*expr.type)) {
    context.addDiag(diag::BadAssignment, expr.sourceRange)
        << expr.type->toString() << target.toString();
    return comp.emplace<InvalidExpression>(&expr, comp.getErrorType());
  }
  return ConversionExpression::convertAssignment(comp, target, expr);
}

} // namespace

const Expression *bindTargetTypedExpression(const Type &target,
                                            const SyntaxNode &syntax,
                                            const ASTContext &context) {
  // The canonical type sees through typedefs for the tests below, while the original target is
  // passed on so that diagnostics print the name the user wrote.
  const Type &canonical = target.getCanonicalType();
  switch (syntax.kind) {
  case SyntaxKind::StreamingConcatenationExpression:
    return &StreamingConcatenationExpression::bindAsValue(
        target, syntax.as<StreamingConcatenationExpressionSyntax>(), context);
  case SyntaxKind::NewArrayExpression:
    return &NewArrayExpression::fromSyntax(
        target, syntax.as<NewArrayExpressionSyntax>(), context);
  case SyntaxKind::ConcatenationExpression:
    if (canonical.isString())
      return &bindStringTargetConcatenation(target, syntax, context);
    // For a packed target the operands simply join their bits, so null leaves the concatenation to
    // ordinary binding.
    if (!canonical.isUnpackedArray())
      return nullptr;
    // From here {a, b} for an unpacked array and the empty {} share one path; both nodes are read
    // as concatenation syntax.
    [[fallthrough]];
  case SyntaxKind::EmptyQueueExpression:
    return &bindUnpackedConcatenation(
        target, syntax.as<ConcatenationExpressionSyntax>(), context);
  case SyntaxKind::ParenthesizedExpression:
    // Parentheses do not hide the target, so ({a, b}) binds like {a, b}; around an ordinary
    // expression the recursion still gives null.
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
  // An invalid expression, unlike null, tells the caller that the syntax was handled and reported.
  return &comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
}

} // namespace slang::ast

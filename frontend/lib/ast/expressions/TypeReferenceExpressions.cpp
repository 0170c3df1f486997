//===- TypeReferenceExpressions.cpp - type(x) as an operand ---------------===//

#include "slang/ast/expressions/TypeReferenceExpressions.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/Lookup.h"
#include "slang/ast/expressions/OperatorExpressions.h"
#include "slang/ast/symbols/ParameterSymbols.h"
#include "slang/ast/types/Type.h"
#include "slang/diagnostics/DiagnosticCodes.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// The type a name stands for, when it names a type or a type parameter.
const Type *namedType(const SyntaxNode &syntax, const ASTContext &context) {
  // Only a simple identifier is looked up here; any other form gives null and is bound as an
  // expression by the caller.
  auto *id = syntax.as_if<IdentifierNameSyntax>();
  if (!id)
    return nullptr;
  const Symbol *symbol = Lookup::unqualified(
      context.scope, id->identifier.valueText(), context.lookupLocation);
  if (symbol && symbol->isType())
    return &symbol->as<Type>();
  // A type parameter is not itself a type, so its alias stands in for it. The inner test covers a
  // lookup that found nothing.
  if (auto *param = symbol ? symbol->as_if<TypeParameterSymbol>() : nullptr)
    return &param->typeAlias;
  return nullptr;
}

} // namespace

// Tries three readings in order: type syntax such as type(int), a name that denotes a type, and
// finally an expression such as type(a + b), of which just the type is kept. Names must be tried
// as types before the last step, which binds its operand as a value.
const Expression &
TypeReferenceExpression::fromSyntax(const TypeReferenceSyntax &syntax,
                                    const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Type *target = nullptr;
  if (DataTypeSyntax::isKind(syntax.expr->kind))
    target = &comp.getType(*syntax.expr, context);
  else if (const Type *named = namedType(*syntax.expr, context))
    target = named;
  else {
    const Expression &operand = Expression::bind(*syntax.expr, context);
    if (operand.bad())
      return comp.emplace<InvalidExpression>(&operand, comp.getErrorType());
    target = operand.type;
  }
  // A type in error gives an invalid expression without a further diagnostic here.
  if (target->isError())
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  return comp.emplace<TypeReferenceExpression>(comp.getTypeRefType(), *target,
                                               syntax.sourceRange());
}

const Type &
TypeReferenceExpression::referencedType(const TypeReferenceSyntax &syntax,
                                        const ASTContext &context) {
  // Sharing fromSyntax makes a type reference in a declaration resolve exactly as one used as an
  // operand; a failure comes back as the error type.
  const Expression &expr = fromSyntax(syntax, context);
  if (auto *ref = expr.as_if<TypeReferenceExpression>())
    return ref->targetType;
  return context.getCompilation().getErrorType();
}

// A type reference has no value of its own. Comparisons are computed by evalComparison, which
// reads the two target types without evaluating the operands.
ConstantValue TypeReferenceExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

const Expression *TypeReferenceExpression::bindOperator(
    Compilation &comp, BinaryOperator op, const Expression &lhs,
    const Expression &rhs, SourceRange sourceRange) {
  bool leftType = lhs.kind == ExpressionKind::TypeReference;
  bool rightType = rhs.kind == ExpressionKind::TypeReference;
  // Null leaves operators without type references to the ordinary binding.
  if (!leftType && !rightType)
    return nullptr;
  bool comparison = op == BinaryOperator::Equality ||
                    op == BinaryOperator::Inequality ||
                    op == BinaryOperator::CaseEquality ||
                    op == BinaryOperator::CaseInequality;
  // Both sides must be type references and the operator one of the four above, so type(a) == 3 and
  // type(a) < type(b) are both rejected.
  if (!leftType || !rightType || !comparison) {
    comp.addDiag(diag::TypeReferenceOperator, sourceRange);
    return &comp.emplace<InvalidExpression>(&lhs, comp.getErrorType());
  }
  return &comp.emplace<BinaryExpression>(op, comp.getBitType(), lhs, rhs,
                                         sourceRange);
}

SVInt TypeReferenceExpression::evalComparison(BinaryOperator op,
                                              const Expression &lhs,
                                              const Expression &rhs) {
  // The casts rely on bindOperator having accepted the operands, which makes both of them type
  // references.
  bool same = lhs.as<TypeReferenceExpression>().targetType.isMatching(
      rhs.as<TypeReferenceExpression>().targetType);
  bool equal =
      op == BinaryOperator::Equality || op == BinaryOperator::CaseEquality;
  // The result is 1 when the match agrees with what the operator asks for. For int against logic
  // under !=, same and equal are both false, giving 1; for int against int under !=, they differ,
  // giving 0.
  return SVInt(1, same == equal ? 1 : 0, false);
}

bool TypeReferenceExpression::checkCaseItem(const Expression &item,
                                            const ASTContext &context) {
  // An item that failed to bind passes, so that this check does not add a second error to it.
  if (item.bad() || item.kind == ExpressionKind::TypeReference)
    return true;
  context.addDiag(diag::TypeCaseItemNotType, item.sourceRange);
  return false;
}

} // namespace slang::ast

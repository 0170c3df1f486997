//===- TypeReferenceExpressions.h - type(x) as an operand -------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_TYPEREFERENCEEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_TYPEREFERENCEEXPRESSIONS_H

#include "slang/ast/Expression.h"
#include "slang/ast/ExpressionKind.h"

namespace slang::syntax {
struct TypeReferenceSyntax;
} // namespace slang::syntax

namespace slang::ast {

/// `type(x)` where a value would stand (IEEE 1800-2017 6.23): the type of
/// an expression, which is not evaluated, or a data type. Such operands
/// are only compared with each other, by `==`, `!=`, `===` and `!==` and
/// by the items of a case on a type.
class TypeReferenceExpression : public Expression {
public:
  const Type &targetType;

  TypeReferenceExpression(const Type &typeRefType, const Type &targetType,
                          SourceRange sourceRange)
      : Expression(ExpressionKind::TypeReference, typeRefType, sourceRange),
        targetType(targetType) {}

  /// A type is not a value; only comparisons of two types fold.
  ConstantValue evalImpl(EvalContext &context) const;

  /// The type `type(x)` names where a data type is written; the error type
  /// after reporting an error.
  static const Type &referencedType(const syntax::TypeReferenceSyntax &syntax,
                                    const ASTContext &context);

  static const Expression &fromSyntax(const syntax::TypeReferenceSyntax &syntax,
                                      const ASTContext &context);

  /// Binds a binary operator with a type reference operand: a `bit`
  /// comparison of two types, or an error for anything else. Null when
  /// neither operand is a type reference.
  static const Expression *bindOperator(Compilation &comp, BinaryOperator op,
                                        const Expression &lhs,
                                        const Expression &rhs,
                                        SourceRange sourceRange);

  /// Folds a comparison made by `bindOperator`: 1 when the two types
  /// match (IEEE 1800-2017 6.22.1) for `==` and `===`, the negation for
  /// `!=` and `!==`.
  static SVInt evalComparison(BinaryOperator op, const Expression &lhs,
                              const Expression &rhs);

  /// Checks that an item of a case on a type is itself a type reference.
  static bool checkCaseItem(const Expression &item, const ASTContext &context);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::TypeReference;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_TYPEREFERENCEEXPRESSIONS_H

//===- TaggedUnionExpressions.h - tagged Member value -----------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_TAGGEDUNIONEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_TAGGEDUNIONEXPRESSIONS_H

#include "slang/ast/Expression.h"

namespace slang::syntax {
struct TaggedUnionExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

class FieldSymbol;

/// `tagged Member value` (IEEE 1800-2017 11.9): a tagged union value whose
/// tag is `member`. The value is absent for a void member. The union type
/// comes from where the expression is assigned.
class TaggedUnionExpression : public Expression {
public:
  const FieldSymbol &member;
  const Expression *valueExpr;

  TaggedUnionExpression(const Type &type, const FieldSymbol &member,
                        const Expression *valueExpr, SourceRange sourceRange)
      : Expression(ExpressionKind::TaggedUnion, type, sourceRange),
        member(member), valueExpr(valueExpr) {}

  /// A packed union folds to its tag, the member's index, above the value
  /// in the low bits; an unpacked one to the member and its value.
  ConstantValue evalImpl(EvalContext &context) const;

  /// Binds the expression as a value of `target`; a null target (a
  /// self-determined context) is an error.
  static const Expression &
  fromSyntax(const syntax::TaggedUnionExpressionSyntax &syntax,
             const Type *target, const ASTContext &context);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::TaggedUnion;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_TAGGEDUNIONEXPRESSIONS_H

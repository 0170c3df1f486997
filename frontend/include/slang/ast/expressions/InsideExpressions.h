//===- InsideExpressions.h - Set membership with `inside` -------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_INSIDEEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_INSIDEEXPRESSIONS_H

#include "slang/ast/Expression.h"

#include <span>

namespace slang::syntax {
struct ExpressionSyntax;
struct InsideExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

/// `[lo:hi]` as an element of a set: matches values from `lo` to `hi`,
/// both bounds included.
class ValueRangeExpression : public Expression {
public:
  ValueRangeExpression(const Type &type, const Expression &lower,
                       const Expression &upper, SourceRange sourceRange)
      : Expression(ExpressionKind::ValueRange, type, sourceRange),
        lowerExpr(&lower), upperExpr(&upper) {}

  const Expression &left() const { return *lowerExpr; }
  const Expression &right() const { return *upperExpr; }

  /// A range is never a value of its own; only its set folds it.
  ConstantValue evalImpl(EvalContext &context) const;

  /// An item of a `case inside`: a value, or a range `[lo:hi]` whose bounds
  /// share one type.
  static const Expression &bindCaseItem(const syntax::ExpressionSyntax &syntax,
                                        const ASTContext &context);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::ValueRange;
  }

private:
  const Expression *lowerExpr;
  const Expression *upperExpr;
};

/// `value inside { elements }` (IEEE 1800-2017 11.4.13): true when the
/// value matches any element, with `==?` for single values and a bounds
/// test for ranges.
class InsideExpression : public Expression {
public:
  InsideExpression(const Type &type, const Expression &left,
                   std::span<const Expression *const> rangeList,
                   SourceRange sourceRange)
      : Expression(ExpressionKind::Inside, type, sourceRange), leftExpr(&left),
        elements(rangeList) {}

  const Expression &left() const { return *leftExpr; }
  std::span<const Expression *const> rangeList() const { return elements; }

  ConstantValue evalImpl(EvalContext &context) const;

  /// Binds the value and every element; integral operands are all compared
  /// at one common type, found as for the operands of `==`.
  static const Expression &
  fromSyntax(const syntax::InsideExpressionSyntax &syntax,
             const ASTContext &context);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::Inside;
  }

private:
  const Expression *leftExpr;
  std::span<const Expression *const> elements;
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_INSIDEEXPRESSIONS_H

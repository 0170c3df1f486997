//===- OperatorExpressions.h - Operators and conversions --------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_OPERATOREXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_OPERATOREXPRESSIONS_H

#include "slang/ast/Expression.h"

#include "llvm/ADT/ArrayRef.h"

#include <span>

namespace slang::syntax {
class ConditionalExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

class Pattern;
class Symbol;
class ValueSymbol;

/// A reference to a net, variable, parameter or other value by simple or
/// package-scoped name.
class NamedValueExpression : public Expression {
public:
  const ValueSymbol &symbol;

  NamedValueExpression(const ValueSymbol &symbol, SourceRange sourceRange);

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::NamedValue;
  }
};

class UnaryExpression : public Expression {
public:
  UnaryOperator op;

  UnaryExpression(UnaryOperator op, const Type &type, const Expression &operand,
                  SourceRange sourceRange)
      : Expression(ExpressionKind::UnaryOp, type, sourceRange), op(op),
        operandExpr(&operand) {}

  const Expression &operand() const { return *operandExpr; }
  void setOperand(const Expression &expr) { operandExpr = &expr; }

  ConstantValue evalImpl(EvalContext &context) const;

  /// Binds `op operand` with the sizing rules of the operator: `+`, `-`
  /// and `~` take their type from the context, reductions and `!` give one
  /// bit from a self-determined operand.
  static const Expression &fromComponents(Compilation &compilation,
                                          UnaryOperator op,
                                          const Expression &operand,
                                          SourceRange sourceRange);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::UnaryOp;
  }

private:
  const Expression *operandExpr;
};

class BinaryExpression : public Expression {
public:
  BinaryOperator op;

  BinaryExpression(BinaryOperator op, const Type &type, const Expression &lhs,
                   const Expression &rhs, SourceRange sourceRange)
      : Expression(ExpressionKind::BinaryOp, type, sourceRange), op(op),
        lhs(&lhs), rhs(&rhs) {}

  const Expression &left() const { return *lhs; }
  const Expression &right() const { return *rhs; }
  void setLeft(const Expression &expr) { lhs = &expr; }
  void setRight(const Expression &expr) { rhs = &expr; }

  ConstantValue evalImpl(EvalContext &context) const;

  /// Binds `lhs op rhs` with the sizing rules of IEEE 1800-2017 11.6 and
  /// 11.8, converting the operands explicitly to the types they take.
  static const Expression &fromComponents(Compilation &compilation,
                                          BinaryOperator op,
                                          const Expression &lhs,
                                          const Expression &rhs,
                                          SourceRange sourceRange);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::BinaryOp;
  }

private:
  const Expression *lhs;
  const Expression *rhs;
};

/// `cond ? left : right`, and `e matches p &&& c ? left : right` with
/// several conditions, each an expression with an optional pattern.
class ConditionalExpression : public Expression {
public:
  struct Condition {
    const Expression *expr;
    const Pattern *pattern;
  };
  /// Every condition in source order; one without a pattern for the plain
  /// form.
  std::span<const Condition> conditions;

  ConditionalExpression(const Type &type, std::span<const Condition> conditions,
                        const Expression &lhs, const Expression &rhs,
                        SourceRange sourceRange)
      : Expression(ExpressionKind::ConditionalOp, type, sourceRange),
        conditions(conditions), lhs(&lhs), rhs(&rhs) {}

  /// The first condition's expression: the whole condition of the plain
  /// form.
  const Expression &condition() const { return *conditions.front().expr; }
  const Expression &left() const { return *lhs; }
  const Expression &right() const { return *rhs; }
  void setLeft(const Expression &expr) { lhs = &expr; }
  void setRight(const Expression &expr) { rhs = &expr; }

  /// True for more than one condition or a condition with a pattern.
  bool hasComplexConditions() const {
    return conditions.size() != 1 || conditions.front().pattern;
  }

  ConstantValue evalImpl(EvalContext &context) const;

  /// Binds `condition ? lhs : rhs`; the two branches are sized together.
  static const Expression &fromComponents(Compilation &compilation,
                                          const Expression &condition,
                                          const Expression &lhs,
                                          const Expression &rhs,
                                          SourceRange sourceRange);

  /// Binds a conditional whose conditions are joined by `&&&` or match
  /// patterns; the pattern variables are visible in the later conditions
  /// and in the left branch.
  static const Expression &
  fromPatternSyntax(const syntax::ConditionalExpressionSyntax &syntax,
                    const ASTContext &context);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::ConditionalOp;
  }

private:
  static const Expression &fromConditions(Compilation &compilation,
                                          llvm::ArrayRef<Condition> conditions,
                                          const Expression &lhs,
                                          const Expression &rhs,
                                          SourceRange sourceRange);

  const Expression *lhs;
  const Expression *rhs;
};

/// A change of type: an implicit conversion of the sizing rules, a width or
/// sign pushed down from the context, or a cast written in the source.
class ConversionExpression : public Expression {
public:
  ConversionKind conversionKind;

  ConversionExpression(const Type &type, ConversionKind conversionKind,
                       const Expression &operand, SourceRange sourceRange)
      : Expression(ExpressionKind::Conversion, type, sourceRange),
        conversionKind(conversionKind), operandExpr(&operand) {}

  const Expression &operand() const { return *operandExpr; }
  bool isImplicit() const { return !isExplicitConversion(conversionKind); }

  ConstantValue evalImpl(EvalContext &context) const;

  /// Prepares `expr` for assignment to a value of type `target`: an
  /// integral expression is first evaluated at the wider of its own and the
  /// target's width (IEEE 1800-2017 11.8.2), then converted implicitly.
  static const Expression &convertAssignment(Compilation &compilation,
                                             const Type &target,
                                             const Expression &expr);

  /// Pushes a context-determined type down into `expr` and returns the
  /// node that stands for it at that type.
  static const Expression &propagateType(Compilation &compilation,
                                         const Expression &expr,
                                         const Type &newType);

  /// `expr` as a value of `target`, wrapped in a conversion of `kind` when
  /// the types differ.
  static const Expression &convert(Compilation &compilation, const Type &target,
                                   ConversionKind kind, const Expression &expr);

  /// Converts a constant to `target` as an assignment or cast does.
  static ConstantValue convert(EvalContext &context, const Type &from,
                               const Type &target, const ConstantValue &value);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::Conversion;
  }

private:
  const Expression *operandExpr;
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_OPERATOREXPRESSIONS_H

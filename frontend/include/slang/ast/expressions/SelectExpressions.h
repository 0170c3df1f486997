//===- SelectExpressions.h - Selects and concatenations ---------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_SELECTEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_SELECTEXPRESSIONS_H

#include "slang/ast/Expression.h"

#include <span>

namespace slang::ast {

class Symbol;

/// `value[index]`: an element of an array or one bit of a vector.
class ElementSelectExpression : public Expression {
public:
  ElementSelectExpression(const Type &type, const Expression &value,
                          const Expression &selector, SourceRange sourceRange)
      : Expression(ExpressionKind::ElementSelect, type, sourceRange),
        valueExpr(&value), selectorExpr(&selector) {}

  const Expression &value() const { return *valueExpr; }
  const Expression &selector() const { return *selectorExpr; }

  ConstantValue evalImpl(EvalContext &context) const;

  static const Expression &fromComponents(Compilation &compilation,
                                          const Expression &value,
                                          const Expression &selector,
                                          SourceRange sourceRange);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::ElementSelect;
  }

private:
  const Expression *valueExpr;
  const Expression *selectorExpr;
};

/// `value[left:right]`, `value[base+:width]` or `value[base-:width]`.
class RangeSelectExpression : public Expression {
public:
  RangeSelectionKind selectionKind;

  RangeSelectExpression(RangeSelectionKind selectionKind, const Type &type,
                        const Expression &value, const Expression &left,
                        const Expression &right, SourceRange sourceRange)
      : Expression(ExpressionKind::RangeSelect, type, sourceRange),
        selectionKind(selectionKind), valueExpr(&value), leftExpr(&left),
        rightExpr(&right) {}

  const Expression &value() const { return *valueExpr; }
  const Expression &left() const { return *leftExpr; }
  const Expression &right() const { return *rightExpr; }

  ConstantValue evalImpl(EvalContext &context) const;

  /// Binds the select; the bounds of a simple select and the width of an
  /// indexed one must be constants.
  static const Expression &
  fromComponents(Compilation &compilation, RangeSelectionKind selectionKind,
                 const Expression &value, const Expression &left,
                 const Expression &right, SourceRange sourceRange);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::RangeSelect;
  }

private:
  const Expression *valueExpr;
  const Expression *leftExpr;
  const Expression *rightExpr;
};

/// `value.member`: a field of a struct or union value.
class MemberAccessExpression : public Expression {
public:
  const Symbol &member;

  MemberAccessExpression(const Type &type, const Expression &value,
                         const Symbol &member, SourceRange sourceRange)
      : Expression(ExpressionKind::MemberAccess, type, sourceRange),
        member(member), valueExpr(&value) {}

  const Expression &value() const { return *valueExpr; }

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::MemberAccess;
  }

private:
  const Expression *valueExpr;
};

/// `{a, b, c}`: the operands side by side, the first in the most
/// significant bits.
class ConcatenationExpression : public Expression {
public:
  ConcatenationExpression(const Type &type,
                          std::span<const Expression *const> operands,
                          SourceRange sourceRange)
      : Expression(ExpressionKind::Concatenation, type, sourceRange),
        operandList(operands) {}

  std::span<const Expression *const> operands() const { return operandList; }

  ConstantValue evalImpl(EvalContext &context) const;

  static const Expression &
  fromComponents(Compilation &compilation,
                 std::span<const Expression *const> operands,
                 SourceRange sourceRange);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::Concatenation;
  }

private:
  std::span<const Expression *const> operandList;
};

/// `{n{a, b}}`: the count is a constant carried by the type's width; a zero
/// count is only allowed inside another concatenation and has type void.
class ReplicationExpression : public Expression {
public:
  ReplicationExpression(const Type &type, const Expression &count,
                        const Expression &concat, SourceRange sourceRange)
      : Expression(ExpressionKind::Replication, type, sourceRange),
        countExpr(&count), concatExpr(&concat) {}

  const Expression &count() const { return *countExpr; }
  const Expression &concat() const { return *concatExpr; }

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::Replication;
  }

private:
  const Expression *countExpr;
  const Expression *concatExpr;
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_SELECTEXPRESSIONS_H

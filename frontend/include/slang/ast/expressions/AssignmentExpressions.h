//===- AssignmentExpressions.h - Assignments and empty operands -*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_ASSIGNMENTEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_ASSIGNMENTEXPRESSIONS_H

#include "slang/ast/Expression.h"

namespace slang::ast {

class TimingControl;

/// `left = right` or `left <= right`. Output port connections are
/// assignments whose right side is an `EmptyArgumentExpression` standing
/// for the value the port produces.
class AssignmentExpression : public Expression {
public:
  bool isNonBlocking;

  AssignmentExpression(const Type &type, const Expression &lhs,
                       const Expression &rhs, bool isNonBlocking,
                       SourceRange sourceRange)
      : Expression(ExpressionKind::Assignment, type, sourceRange),
        isNonBlocking(isNonBlocking), lhs(&lhs), rhs(&rhs) {}

  const Expression &left() const { return *lhs; }
  const Expression &right() const { return *rhs; }
  /// The intra-assignment delay or event control, `a = #1 b`.
  const TimingControl *getTimingControl() const { return timing; }
  void setTimingControl(const TimingControl &control) { timing = &control; }

  /// Assignments change state; they are never constant here.
  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::Assignment;
  }

private:
  const Expression *lhs;
  const Expression *rhs;
  const TimingControl *timing = nullptr;
};

/// An argument left out, as between the commas of `$display(a,,b)`, or the
/// value side of an output connection.
class EmptyArgumentExpression : public Expression {
public:
  EmptyArgumentExpression(const Type &type, SourceRange sourceRange)
      : Expression(ExpressionKind::EmptyArgument, type, sourceRange) {}

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::EmptyArgument;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_ASSIGNMENTEXPRESSIONS_H

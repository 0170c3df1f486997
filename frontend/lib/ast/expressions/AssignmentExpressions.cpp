//===- AssignmentExpressions.cpp - Assignments and empty operands ---------===//

#include "slang/ast/expressions/AssignmentExpressions.h"

#include "slang/ast/EvalContext.h"

#include "../statements/ConstantEvaluation.h"

namespace slang::ast {

ConstantValue AssignmentExpression::evalImpl(EvalContext &context) const {
  // Only a blocking write to a local of a function evaluated as a constant
  // has a constant value: the value written.
  if (isNonBlocking || right().kind == ExpressionKind::EmptyArgument) {
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
  ConstantValue value = right().eval(context);
  if (value.bad() || !storeConstant(context, left(), value))
    return ConstantValue();
  return value;
}

ConstantValue EmptyArgumentExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

} // namespace slang::ast

//===- AssignmentExpressions.cpp - Assignments and empty operands ---------===//

#include "slang/ast/expressions/AssignmentExpressions.h"

#include "slang/ast/EvalContext.h"

namespace slang::ast {

ConstantValue AssignmentExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

ConstantValue EmptyArgumentExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

} // namespace slang::ast

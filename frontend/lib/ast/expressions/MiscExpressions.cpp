//===- MiscExpressions.cpp - Expressions that name something else ---------===//

#include "slang/ast/expressions/MiscExpressions.h"

#include "slang/ast/EvalContext.h"

namespace slang::ast {

ConstantValue DataTypeExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

} // namespace slang::ast

//===- Expression.cpp - Evaluation dispatch of expressions ----------------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/EvalContext.h"

namespace slang::ast {

// Charges a step to the context first, so evaluation stops as soon as the context refuses one. An
// empty value means failure.
ConstantValue Expression::eval(EvalContext &context) const {
  if (!context.step(sourceRange))
    return ConstantValue();

  // The macro yields one case per listed class, each of which needs an `evalImpl`.
  switch (kind) {
#define SLANG_EVAL_CASE(k, cls)                                                \
  case ExpressionKind::k:                                                      \
    return static_cast<const cls *>(this)->evalImpl(context);
    SLANG_EXPRESSION_CLASSES(SLANG_EVAL_CASE)
#undef SLANG_EVAL_CASE
  default:
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
}

} // namespace slang::ast

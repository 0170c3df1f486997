//===- EvalContext.cpp - State of one constant evaluation -----------------===//

#include "slang/ast/EvalContext.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

EvalContext::EvalContext(Compilation &compilation, EvalFlags flags)
    : compilation(compilation), flags(flags),
      maxSteps(compilation.getOptions().maxConstexprSteps) {}

bool EvalContext::step(SourceRange range) {
  if (exhausted)
    return false;
  if (++steps <= maxSteps)
    return true;
  exhausted = true;
  addDiag(diag::ConstEvalStepLimit, range) << maxSteps;
  return false;
}

} // namespace slang::ast

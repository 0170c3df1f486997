//===- EvalContext.cpp - State of one constant evaluation -----------------===//

#include "slang/ast/EvalContext.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

// Bounds one constant evaluation by a step count and a call depth, both limits taken from the
// compilation's options, and holds the locals of its frames. A frame must be pushed before
// setLocal, which writes to the innermost one; findLocal reads that same frame and ignores outer
// ones.
EvalContext::EvalContext(Compilation &compilation, EvalFlags flags)
    : compilation(compilation), flags(flags),
      maxSteps(compilation.getOptions().maxConstexprSteps) {}

bool EvalContext::step(SourceRange range) {
  if (exhausted)
    return false;
  // With maxSteps at 3, the fourth call fails and sets exhausted, so later calls fail without
  // another diagnostic.
  if (++steps <= maxSteps)
    return true;
  exhausted = true;
  addDiag(diag::ConstEvalStepLimit, range) << maxSteps;
  return false;
}

} // namespace slang::ast

namespace slang::ast {

bool EvalContext::pushFrame(SourceRange range) {
  uint32_t maxDepth = compilation.getOptions().maxConstexprDepth;
  if (frames.size() >= maxDepth) {
    addDiag(diag::ConstEvalDepthExceeded, range) << uint64_t(maxDepth);
    return false;
  }
  frames.emplace_back();
  return true;
}

ConstantValue *EvalContext::findLocal(const ValueSymbol &symbol) {
  if (frames.empty())
    return nullptr;
  auto it = frames.back().find(&symbol);
  return it == frames.back().end() ? nullptr : &it->second;
}

void EvalContext::setLocal(const ValueSymbol &symbol, ConstantValue value) {
  frames.back()[&symbol] = std::move(value);
}

} // namespace slang::ast

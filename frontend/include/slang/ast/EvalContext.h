//===- EvalContext.h - State of one constant evaluation ---------*- C++ -*-===//

#ifndef SLANG_AST_EVALCONTEXT_H
#define SLANG_AST_EVALCONTEXT_H

#include "slang/diagnostics/Diagnostics.h"
#include "slang/numeric/ConstantValue.h"

#include "llvm/ADT/DenseMap.h"

#include <cstdint>
#include <vector>

namespace slang::ast {

class Compilation;
class ValueSymbol;

enum class EvalFlags : uint8_t {
  None = 0,
  /// Evaluation for a script or a tool, outside any design constraints.
  IsScript = 1 << 0,
  /// Results of constant subexpressions may be cached on their nodes.
  CacheResults = 1 << 1,
  /// Specparams may be evaluated (they are not constant in general).
  SpecparamsAllowed = 1 << 2,
};

constexpr EvalFlags operator|(EvalFlags a, EvalFlags b) {
  return EvalFlags(uint8_t(a) | uint8_t(b));
}
constexpr bool hasFlag(EvalFlags flags, EvalFlags flag) {
  return (uint8_t(flags) & uint8_t(flag)) != 0;
}

/// Carries the flags, the step budget and the diagnostics of an
/// evaluation. Diagnostics stay here; callers decide whether to report them.
class EvalContext {
public:
  explicit EvalContext(Compilation &compilation,
                       EvalFlags flags = EvalFlags::None);

  Compilation &getCompilation() const { return compilation; }
  EvalFlags getFlags() const { return flags; }

  /// Counts one evaluation step; false once the budget is spent (an error
  /// has then been recorded).
  bool step(SourceRange range);

  Diagnostic &addDiag(DiagCode code, SourceRange range) {
    return diags.add(code, range);
  }
  const Diagnostics &getDiagnostics() const { return diags; }

  /// Constant function calls: each call has a frame holding the values of
  /// its arguments and locals. `pushFrame` is false (with an error) once
  /// calls nest deeper than the compilation allows.
  bool pushFrame(SourceRange range);
  void popFrame() { frames.pop_back(); }
  size_t getCallDepth() const { return frames.size(); }
  /// The value of a local of the innermost call; null when `symbol` is not
  /// one.
  ConstantValue *findLocal(const ValueSymbol &symbol);
  /// Creates or replaces a local of the innermost call.
  void setLocal(const ValueSymbol &symbol, ConstantValue value);

private:
  std::vector<llvm::DenseMap<const ValueSymbol *, ConstantValue>> frames;
  Compilation &compilation;
  EvalFlags flags;
  uint64_t steps = 0;
  uint64_t maxSteps;
  bool exhausted = false;
  Diagnostics diags;
};

} // namespace slang::ast

#endif // SLANG_AST_EVALCONTEXT_H

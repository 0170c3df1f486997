//===- EvalContext.h - State of one constant evaluation ---------*- C++ -*-===//

#ifndef SLANG_AST_EVALCONTEXT_H
#define SLANG_AST_EVALCONTEXT_H

#include "slang/diagnostics/Diagnostics.h"

#include <cstdint>

namespace slang::ast {

class Compilation;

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

private:
  Compilation &compilation;
  EvalFlags flags;
  uint64_t steps = 0;
  uint64_t maxSteps;
  bool exhausted = false;
  Diagnostics diags;
};

} // namespace slang::ast

#endif // SLANG_AST_EVALCONTEXT_H

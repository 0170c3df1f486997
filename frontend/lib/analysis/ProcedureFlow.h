//===- ProcedureFlow.h - Writes and definite assignment in a procedure -*- C++
//-*-//
//
// Walks the body of one procedure in execution order, recording every
// write with the bits it writes and, for each point, the bits that are
// assigned on every path that reaches it. `for` loops with constant bounds
// are followed iteration by iteration so that selects indexed by the loop
// variable name fixed bits; other loops may run zero times.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_ANALYSIS_PROCEDUREFLOW_H
#define SLANG_LIB_ANALYSIS_PROCEDUREFLOW_H

#include "BitIntervals.h"
#include "LValuePrefix.h"

#include "slang/analysis/AnalysisOptions.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SmallVector.h"

#include <functional>

namespace slang::ast {
class ConcurrentAssertionStatement;
class EvalContext;
class Statement;
} // namespace slang::ast

namespace slang::analysis {

struct ProcedureWrite {
  LValuePrefix prefix;
  /// Made by a subroutine the procedure calls.
  bool viaCall = false;
};

/// The bits of each variable that are assigned on every path reaching a
/// point; `unreachable` for points no path reaches.
struct FlowState {
  bool unreachable = false;
  llvm::DenseMap<const ast::ValueSymbol *, BitIntervals> assigned;

  /// The state where paths `a` and `b` join.
  static FlowState join(const FlowState &a, const FlowState &b);
};

class ProcedureFlow {
public:
  using AssertionCallback =
      std::function<void(const ast::ConcurrentAssertionStatement &)>;

  ProcedureFlow(const AnalysisOptions &options, ast::EvalContext &context,
                AssertionCallback onAssertion);

  /// Walks `body` from an entry state in which nothing is assigned and
  /// returns the state at its end.
  FlowState run(const ast::Statement &body);

  /// Every write, in the order the walk met them.
  llvm::ArrayRef<ProcedureWrite> getWrites() const { return writes; }

private:
  friend class FlowWalker;

  const AnalysisOptions &options;
  ast::EvalContext &context;
  AssertionCallback onAssertion;
  llvm::SmallVector<ProcedureWrite, 8> writes;
  uint32_t loopStepsLeft;
};

} // namespace slang::analysis

#endif // SLANG_LIB_ANALYSIS_PROCEDUREFLOW_H

//===- AnalyzedAssertion.h - A concurrent assertion and its clocks -*- C++
//-*-=//
//
// The analysis finds for each concurrent assertion the clock that governs
// each part of its property (IEEE 1800-2017 16.14.6): a clocking event the
// property gives itself, or else the clock inferred from the context - the
// event control of the procedure the assertion stands in, or the default
// clocking of its scope.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_ANALYSIS_ANALYZEDASSERTION_H
#define SLANG_ANALYSIS_ANALYZEDASSERTION_H

#include "llvm/ADT/DenseMap.h"

namespace slang::ast {
class AssertionExpr;
class ConcurrentAssertionStatement;
class ProceduralBlockSymbol;
class TimingControl;
} // namespace slang::ast

namespace slang::analysis {

class AnalyzedAssertion {
public:
  /// The assertion statement analysed.
  const ast::ConcurrentAssertionStatement &statement;
  /// The procedure the statement stands in; module-level assertions have
  /// one of their own.
  const ast::ProceduralBlockSymbol *procedure;

  AnalyzedAssertion(const ast::ConcurrentAssertionStatement &statement,
                    const ast::ProceduralBlockSymbol *procedure,
                    const ast::TimingControl *contextClock);

  /// The property of the assertion.
  const ast::AssertionExpr &getRoot() const;

  /// The clock that starts to govern at `expr`: the root's leading clock,
  /// explicit or inferred. Null for a node that inherits the clock of the
  /// node above it, and for every node of an assertion with no clock.
  const ast::TimingControl *getClock(const ast::AssertionExpr &expr) const;

private:
  llvm::DenseMap<const ast::AssertionExpr *, const ast::TimingControl *> clocks;
};

} // namespace slang::analysis

#endif // SLANG_ANALYSIS_ANALYZEDASSERTION_H

//===- AnalyzedProcedure.h - What the analysis found in a procedure -*- C++
//-*-//

#ifndef SLANG_ANALYSIS_ANALYZEDPROCEDURE_H
#define SLANG_ANALYSIS_ANALYZEDPROCEDURE_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallVector.h"

namespace slang::ast {
class ProceduralBlockSymbol;
class ValueSymbol;
} // namespace slang::ast

namespace slang::analysis {

class AnalyzedAssertion;

class AnalyzedProcedure {
public:
  const ast::ProceduralBlockSymbol &procedure;

  explicit AnalyzedProcedure(const ast::ProceduralBlockSymbol &procedure)
      : procedure(procedure) {}

  /// The variables that hold their value on some path through the
  /// procedure although it writes them elsewhere, in the order they are
  /// first written. Only `always_comb` and `always_latch` procedures are
  /// checked.
  llvm::ArrayRef<const ast::ValueSymbol *> getLatchedVariables() const {
    return latched;
  }
  /// The concurrent assertions in the procedure's body, in source order.
  llvm::ArrayRef<const AnalyzedAssertion *> getAssertions() const {
    return assertions;
  }

  void addLatchedVariable(const ast::ValueSymbol &symbol) {
    latched.push_back(&symbol);
  }
  void addAssertion(const AnalyzedAssertion &assertion) {
    assertions.push_back(&assertion);
  }

private:
  llvm::SmallVector<const ast::ValueSymbol *, 2> latched;
  llvm::SmallVector<const AnalyzedAssertion *, 1> assertions;
};

} // namespace slang::analysis

#endif // SLANG_ANALYSIS_ANALYZEDPROCEDURE_H

//===- AnalyzedAssertion.cpp - A concurrent assertion and its clocks ------===//

#include "slang/analysis/AnalyzedAssertion.h"

#include "slang/ast/statements/AssertionStatements.h"

namespace slang::analysis {

AnalyzedAssertion::AnalyzedAssertion(
    const ast::ConcurrentAssertionStatement &statement,
    const ast::ProceduralBlockSymbol *procedure,
    const ast::TimingControl *contextClock)
    : statement(statement), procedure(procedure) {
  if (contextClock)
    clocks[&statement.propertySpec] = contextClock;
}

const ast::AssertionExpr &AnalyzedAssertion::getRoot() const {
  return statement.propertySpec;
}

const ast::TimingControl *
AnalyzedAssertion::getClock(const ast::AssertionExpr &expr) const {
  return clocks.lookup(&expr);
}

} // namespace slang::analysis

//===- AnalyzedAssertion.cpp - A concurrent assertion and its clocks ------===//

#include "slang/analysis/AnalyzedAssertion.h"

#include "slang/ast/ASTVisitor.h"

namespace slang::analysis {

using namespace slang::ast;

namespace {

/// Records the clocking event of every clocking node, in the property and
/// in the bodies of the named sequences and properties it uses.
class ClockingCollector
    : public ASTVisitor<ClockingCollector, VisitFlags::Expressions> {
public:
  explicit ClockingCollector(
      llvm::DenseMap<const AssertionExpr *, const TimingControl *> &clocks)
      : clocks(clocks) {}

  void handle(const ClockingAssertionExpr &expr) {
    clocks[&expr] = &expr.clocking;
    visitDefault(expr);
  }

  /// A sequence or property declared in a clocking block is clocked by the
  /// block's event.
  void handle(const AssertionInstanceExpression &expr) {
    const Scope *owner = expr.symbol.getParentScope();
    if (auto *block =
            owner ? owner->asSymbol().as_if<ClockingBlockSymbol>() : nullptr)
      clocks.try_emplace(&expr.body, &block->getEvent());
    visitDefault(expr);
  }

private:
  llvm::DenseMap<const AssertionExpr *, const TimingControl *> &clocks;
};

} // namespace

AnalyzedAssertion::AnalyzedAssertion(
    const ConcurrentAssertionStatement &statement,
    const ProceduralBlockSymbol *procedure, const TimingControl *contextClock)
    : statement(statement), procedure(procedure) {
  const AssertionExpr &root = statement.propertySpec;
  ClockingCollector collector(clocks);
  collector.visitAssertion(&root);
  // A property without a leading clock of its own takes the one its
  // context gives.
  if (contextClock && root.kind != AssertionExprKind::Clocking)
    clocks[&root] = contextClock;
}

const AssertionExpr &AnalyzedAssertion::getRoot() const {
  return statement.propertySpec;
}

const TimingControl *
AnalyzedAssertion::getClock(const AssertionExpr &expr) const {
  return clocks.lookup(&expr);
}

} // namespace slang::analysis

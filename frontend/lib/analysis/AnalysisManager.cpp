//===- AnalysisManager.cpp - Semantic analysis of a design ----------------===//

#include "slang/analysis/AnalysisManager.h"

#include "DriverTracker.h"
#include "ProcedureClock.h"
#include "ProcedureFlow.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/AssertionExpr.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/MapVector.h"

#include <set>
#include <tuple>
#include <vector>

namespace slang::analysis {

using namespace slang::ast;

/// Walks the instance tree once, each instance body once, and analyses
/// the continuous assignments, connections and procedures it meets.
class DesignWalker {
public:
  DesignWalker(AnalysisManager &manager, Compilation &compilation)
      : manager(manager), compilation(compilation),
        drivers(manager.options, manager.diagnostics) {}

  // A top instance takes the same route as a nested one, so its port connections and the
  // once-per-body rule are handled in walkMember alone.
  void walkTop(const InstanceSymbol &top) { walkMember(top); }

private:
  void walkScope(const Scope &scope) {
    for (const Symbol &member : scope.members())
      walkMember(member);
  }

  // Recurses through walkScope for members that hold further members. Kinds without a case are
  // passed over, so a new kind of symbol that can write to variables needs a case here.
  void walkMember(const Symbol &member) {
    switch (member.kind) {
    case SymbolKind::Instance: {
      auto &instance = member.as<InstanceSymbol>();
      // Connections belong to the instance and not to its body, so they are read before the check
      // for a repeated body; two instances of one body still drive different variables outside.
      for (const PortConnection *connection : instance.getPortConnections())
        if (connection->getExpression())
          addContinuousWrites(*connection->getExpression());
      // Instances that share a canonical body are analysed through it once. Without one, the
      // instance's own body stands for itself.
      const InstanceBodySymbol *body = instance.getCanonicalBody();
      if (!body)
        body = &instance.body;
      // The insertion fails for a body already met, which keeps its procedures from being stored
      // twice and its writes from being counted as additional drivers.
      if (walkedBodies.insert(body).second)
        walkScope(*body);
      return;
    }
    case SymbolKind::InstanceArray:
    case SymbolKind::GenerateBlockArray:
      // The elements come back through walkMember, so an uninstantiated block within an array is
      // still skipped.
      walkScope(*member.scopeOrNull());
      return;
    case SymbolKind::GenerateBlock:
      if (!member.as<GenerateBlockSymbol>().isUninstantiated)
        walkScope(member.as<GenerateBlockSymbol>());
      return;
    case SymbolKind::ContinuousAssign:
      if (const Expression *assign =
              member.as<ContinuousAssignSymbol>().getAssignment())
        addContinuousWrites(*assign);
      return;
    case SymbolKind::PrimitiveInstance:
      for (const Expression *terminal :
           member.as<PrimitiveInstanceSymbol>().getPortConnections())
        if (terminal)
          addContinuousWrites(*terminal);
      return;
    case SymbolKind::ProceduralBlock:
      analyzeProcedure(member.as<ProceduralBlockSymbol>());
      return;
    default:
      return;
    }
  }

  /// The targets of the assignments in `expr`: a continuous assignment or
  /// the connection of an output port.
  void addContinuousWrites(const Expression &expr) {
    // Anything that is not an assignment, such as the plain expression of an input connection,
    // writes nothing and drops out here.
    auto *assign = expr.as_if<AssignmentExpression>();
    if (!assign || assign->bad())
      return;
    EvalContext context(compilation);
    llvm::SmallVector<LValuePrefix, 2> prefixes;
    collectLValuePrefixes(assign->left(), context, prefixes);
    for (const LValuePrefix &prefix : prefixes)
      if (DriverTracker::isTracked(*prefix.symbol))
        drivers.addContinuous(*prefix.symbol, prefix.bits(),
                              prefix.sourceRange);
  }

  void analyzeProcedure(const ProceduralBlockSymbol &procedure) {
    const Statement *body = procedure.getBody();
    if (!body)
      return;
    // The design and the assertion callback below refer to this element by address, so it must
    // stay in place while later procedures are added to the store.
    AnalyzedProcedure &analyzed =
        manager.procedureStore.emplace_back(procedure);
    manager.design.procedures.push_back(&analyzed);

    // Worked out before the flow runs because the callback hands it to addAssertion, which takes
    // the pointer by value: a default clock found for one assertion does not carry over to the
    // next.
    const TimingControl *contextClock = inferProcedureClock(procedure);
    EvalContext context(compilation);
    ProcedureFlow flow(manager.options, context,
                       [&](const ConcurrentAssertionStatement &stmt) {
                         addAssertion(stmt, procedure, contextClock, analyzed);
                       });
    // The writes read below are gathered by this run, and the returned state describes the end of
    // the body, which checkLatches compares them with.
    FlowState exit = flow.run(*body);

    for (const ProcedureWrite &write : flow.getWrites())
      if (DriverTracker::isTracked(*write.prefix.symbol))
        drivers.addProcedural(*write.prefix.symbol, write.prefix.bits(),
                              write.prefix.sourceRange, procedure);

    if (procedure.procedureKind == ProceduralBlockKind::AlwaysComb ||
        procedure.procedureKind == ProceduralBlockKind::AlwaysLatch)
      checkLatches(analyzed, flow, exit);
  }

  void addAssertion(const ConcurrentAssertionStatement &stmt,
                    const ProceduralBlockSymbol &procedure,
                    const TimingControl *contextClock,
                    AnalyzedProcedure &analyzed) {
    // Without a clock from its procedure an assertion takes the default
    // clocking of its scope.
    if (!contextClock)
      if (const Scope *scope = procedure.getParentScope())
        if (const ClockingBlockSymbol *clocking =
                compilation.getDefaultClocking(*scope))
          contextClock = &clocking->getEvent();
    // An assertion without a clock is reported but still recorded and passed to the listeners.
    if (!contextClock && !ast::hasLeadingClock(stmt.propertySpec))
      manager.diagnostics.add(diag::AssertionNoClock, stmt.sourceRange)
          << "assertion";
    AnalyzedAssertion &assertion =
        manager.assertionStore.emplace_back(stmt, &procedure, contextClock);
    analyzed.addAssertion(assertion);
    manager.design.assertions.push_back(&assertion);
    // Listeners run while the procedure is still being analysed: its writes have not reached the
    // driver tracker and its latched variables are not known yet.
    for (const AnalysisManager::AssertionListener &listener : manager.listeners)
      listener(assertion);
  }

  /// Reports the variables that keep their value on some path through an
  /// `always_comb`, and an `always_latch` that keeps none.
  void checkLatches(AnalyzedProcedure &analyzed, const ProcedureFlow &flow,
                    const FlowState &exit) {
    // What one procedure writes to one variable: the union of the bits, and the single writes in
    // order so that a diagnostic can point at one of them.
    struct Written {
      BitIntervals bits;
      llvm::SmallVector<std::pair<BitIntervals, SourceRange>, 2> writes;
      bool precise = true;
    };
    // Iterates in the order of first insertion, so diagnostics come out in the same order on each
    // run, which a map ordered by pointer would not ensure.
    llvm::MapVector<const ValueSymbol *, Written> written;
    for (const ProcedureWrite &write : flow.getWrites()) {
      const ValueSymbol &symbol = *write.prefix.symbol;
      if (!DriverTracker::isTracked(symbol))
        continue;
      Written &info = written[&symbol];
      info.bits.add(write.prefix.lo, write.prefix.hi);
      info.writes.push_back({write.prefix.bits(), write.prefix.sourceRange});
      // Writes whose bits or paths are not known exactly decide nothing.
      if (write.viaCall || !write.prefix.isStatic)
        info.precise = false;
    }

    bool anyLatch = false;
    const ProceduralBlockSymbol &procedure = analyzed.procedure;
    for (auto &[symbol, info] : written) {
      // Counting the variable as a possible latch holds back the report that an always_latch has
      // none, while no latch is claimed for it either.
      if (!info.precise) {
        anyLatch = true;
        continue;
      }
      // Starts from the bits written anywhere and removes those assigned at the exit. With bits 0
      // to 7 written and 0 to 3 assigned at the exit, 4 to 7 remain; a variable with no entry in
      // the exit state keeps its whole set.
      BitIntervals missing = info.bits;
      if (!exit.unreachable) {
        auto it = exit.assigned.find(symbol);
        if (it != exit.assigned.end())
          missing = missing.subtract(it->second);
      } else {
        // Control does not reach the end of the body, so no path arrives there with an old value.
        missing = BitIntervals();
      }
      if (missing.empty())
        continue;
      anyLatch = true;
      // Recorded for both kinds of procedure, since in an always_latch the latch is wanted; the
      // diagnostic below is for always_comb.
      analyzed.addLatchedVariable(*symbol);
      if (procedure.procedureKind != ProceduralBlockKind::AlwaysComb)
        continue;
      // Point at the first write of the bits that keep their value.
      SourceRange where = info.writes.front().second;
      // If bits 0 to 3 are written first, 4 to 7 second, and 4 to 7 are missing, the second write
      // is chosen.
      for (const auto &[bits, range] : info.writes) {
        if (bits.overlaps(missing)) {
          where = range;
          break;
        }
      }
      manager.diagnostics.add(diag::InferredLatch, where)
          << describeBits(*symbol, missing);
    }
    if (procedure.procedureKind == ProceduralBlockKind::AlwaysLatch &&
        !written.empty() && !anyLatch)
      manager.diagnostics.add(diag::AlwaysLatchNoLatch, procedure.location);
  }

  AnalysisManager &manager;
  Compilation &compilation;
  // Shared by the whole walk, so that writes to one variable from different scopes and procedures
  // meet in one place.
  DriverTracker drivers;
  llvm::DenseSet<const InstanceBodySymbol *> walkedBodies;
};

AnalysisManager::AnalysisManager(AnalysisOptions options) : options(options) {}

// Returns a reference to the manager's own design, which the next call replaces.
const AnalyzedDesign &AnalysisManager::analyze(const Compilation &compilation) {
  // Elaboration is lazy and caches what it builds in the compilation;
  // completing it here does not change the design that was handed in.
  auto &mutableCompilation = const_cast<Compilation &>(compilation);
  sourceManager = compilation.getSourceManager();
  design = AnalyzedDesign();
  const RootSymbol &root = mutableCompilation.getRoot();
  DesignWalker walker(*this, mutableCompilation);
  for (const InstanceSymbol *top : root.topInstances)
    walker.walkTop(*top);
  return design;
}

Diagnostics AnalysisManager::getDiagnostics() const {
  // Bodies that share no canonical instance repeat the findings of their
  // common source text; each is reported once.
  Diagnostics result;
  // The arguments are part of the key, so findings at one location that name different bits are
  // both kept.
  std::set<std::tuple<DiagCode, SourceLocation, std::vector<Diagnostic::Arg>>>
      seen;
  for (const Diagnostic &diagnostic : diagnostics)
    if (seen.insert({diagnostic.code, diagnostic.location, diagnostic.args})
            .second)
      result.push_back(diagnostic);
  // Without a source manager the diagnostics keep the order in which they were found.
  if (sourceManager)
    result.sort(*sourceManager);
  return result;
}

} // namespace slang::analysis

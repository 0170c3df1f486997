//===- ProcedureClock.cpp - The clock a procedure gives its assertions ----===//

#include "ProcedureClock.h"

#include "slang/ast/ASTVisitor.h"

#include "llvm/ADT/DenseSet.h"

namespace slang::analysis {

using namespace slang::ast;

namespace {

// Picks the edge event that clocks an `always` or `always_ff` procedure, working from the event
// control at the head of its body. With a single event its edge alone decides. With a list,
// `ReadCollector` first gathers the signals named in the timed statement, and an edge event on one
// of them is passed over. Exactly one edge event must remain, otherwise the result is null.
class ReadCollector
    : public ASTVisitor<ReadCollector,
                        VisitFlags::Statements | VisitFlags::Expressions> {
public:
  llvm::DenseSet<const Symbol *> symbols;

  void handle(const NamedValueExpression &expr) {
    symbols.insert(&expr.symbol);
  }
  // What an assertion reads is sampled on the clock being looked for.
  void handle(const ConcurrentAssertionStatement &) {}
};

const Symbol *eventSignal(const SignalEventControl &event) {
  if (auto *named = event.expr.as_if<NamedValueExpression>())
    return &named->symbol;
  return nullptr;
}

} // namespace

const TimingControl *
inferProcedureClock(const ProceduralBlockSymbol &procedure) {
  if (procedure.procedureKind != ProceduralBlockKind::Always &&
      procedure.procedureKind != ProceduralBlockKind::AlwaysFF)
    return nullptr;
  auto *timed = procedure.getBody()
                    ? procedure.getBody()->as_if<TimedStatement>()
                    : nullptr;
  if (!timed)
    return nullptr;

  if (auto *event = timed->timing.as_if<SignalEventControl>())
    return event->edge == EdgeKind::None ? nullptr : event;

  auto *list = timed->timing.as_if<EventListControl>();
  if (!list)
    return nullptr;
  ReadCollector reads;
  reads.visitStatement(&timed->stmt);
  const TimingControl *clock = nullptr;
  for (const TimingControl *member : list->events) {
    auto *event = member->as_if<SignalEventControl>();
    if (!event || event->edge == EdgeKind::None)
      continue;
    const Symbol *signal = eventSignal(*event);
    // For `@(posedge clk or negedge rst_n) if (!rst_n) ...`, `rst_n` is read and dropped, which
    // leaves `clk`. An event on anything but a plain name has no signal to look up and stays a
    // candidate.
    if (signal && reads.symbols.contains(signal))
      continue;
    if (clock)
      return nullptr;
    clock = event;
  }
  return clock;
}

} // namespace slang::analysis

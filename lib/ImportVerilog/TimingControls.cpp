//===- TimingControls.cpp - Delays and event controls ---------------------===//
//
// Converts delays into `quarn.wait_delay` and event controls into
// `quarn.wait_event` operations whose body detects each event. The implicit
// event control `@*` waits on every reference its statement reads, found by
// observing the reads that value conversion makes.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "mlir/IR/Diagnostics.h"

#include "llvm/ADT/SetVector.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

namespace {

/// Converts the events of an event control into detect operations at the
/// builder's insertion point, inside the body of a wait operation.
struct EventControlVisitor {
  Context &context;
  mlir::Location loc;
  mlir::OpBuilder &builder;

  EventControlVisitor(Context &context, mlir::Location loc)
      : context(context), loc(loc), builder(context.builder) {}

  llvm::LogicalResult visit(const slang::ast::SignalEventControl &event) {
    mlir::Value value = context.convertRvalueExpression(event.expr);
    if (!value)
      return llvm::failure();
    mlir::Value condition;
    if (event.iffCondition) {
      condition = context.convertToBool(
          context.convertRvalueExpression(*event.iffCondition),
          quarn::Domain::TwoValued);
      if (!condition)
        return llvm::failure();
    }
    quarn::DetectEventOp::create(
        builder, loc, static_cast<quarn::Edge>(event.edge), value, condition);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::EventListControl &list) {
    for (const slang::ast::TimingControl *event : list.events) {
      EventControlVisitor visitor(context,
                                  context.convertLocation(event->sourceRange));
      if (llvm::failed(event->visit(visitor)))
        return llvm::failure();
    }
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::TimingControl &control) {
    mlir::emitError(loc) << "unsupported event control: "
                         << slang::ast::toString(control.kind);
    return llvm::failure();
  }
};

} // namespace

/// Converts a timing control at the builder's insertion point. The implicit
/// event control is accepted only when `implicitWait` is given; its wait
/// operation, with an empty body, is handed back through it.
static llvm::LogicalResult handleRoot(Context &context,
                                      const slang::ast::TimingControl &control,
                                      quarn::WaitEventOp *implicitWait) {
  using slang::ast::TimingControlKind;
  mlir::OpBuilder &builder = context.builder;
  mlir::Location loc = context.convertLocation(control.sourceRange);

  switch (control.kind) {
  case TimingControlKind::Delay: {
    const auto &delay = control.as<slang::ast::DelayControl>();
    mlir::Value value = context.convertRvalueExpression(
        delay.expr, quarn::TimeType::get(context.getContext()));
    if (!value)
      return llvm::failure();
    quarn::WaitDelayOp::create(builder, loc, value);
    return llvm::success();
  }
  case TimingControlKind::SignalEvent:
  case TimingControlKind::EventList: {
    auto waitOp = quarn::WaitEventOp::create(builder, loc);
    InsertionGuard guard(builder);
    builder.setInsertionPointToEnd(&waitOp.getBody().emplaceBlock());
    EventControlVisitor visitor(context, loc);
    return control.visit(visitor);
  }
  case TimingControlKind::ImplicitEvent:
    if (!implicitWait) {
      mlir::emitError(loc) << "implicit events cannot be used here";
      return llvm::failure();
    }
    *implicitWait = quarn::WaitEventOp::create(builder, loc);
    return llvm::success();
  case TimingControlKind::RepeatedEvent:
    mlir::emitError(loc) << "unsupported repeated event control";
    return llvm::failure();
  case TimingControlKind::Delay3:
  case TimingControlKind::OneStepDelay:
  case TimingControlKind::CycleDelay:
    mlir::emitError(loc) << "unsupported delay control: "
                         << slang::ast::toString(control.kind);
    return llvm::failure();
  case TimingControlKind::Invalid:
  case TimingControlKind::BlockEventList:
    break;
  }
  mlir::emitError(loc) << "unsupported timing control: "
                       << slang::ast::toString(control.kind);
  return llvm::failure();
}

llvm::LogicalResult
Context::convertTimingControl(const slang::ast::TimingControl &control) {
  return handleRoot(*this, control, /*implicitWait=*/nullptr);
}

llvm::LogicalResult
Context::convertTimingControl(const slang::ast::TimingControl &control,
                              const slang::ast::Statement &stmt) {
  quarn::WaitEventOp implicitWait;
  bool wasInsideTimingControl = isInsideTimingControl;
  isInsideTimingControl = true;
  llvm::LogicalResult controlResult = handleRoot(*this, control, &implicitWait);
  isInsideTimingControl = wasInsideTimingControl;
  if (llvm::failed(controlResult))
    return llvm::failure();

  // Under `@*` every reference the statement reads becomes an event; the
  // reads still reach the observer of an enclosing implicit event control.
  std::function<void(quarn::ReadOp)> savedCallback = rvalueReadCallback;
  llvm::SetVector<mlir::Value> readValues;
  if (implicitWait) {
    rvalueReadCallback = [this, &readValues,
                          &savedCallback](quarn::ReadOp readOp) {
      if (!isInsideTimingControl)
        readValues.insert(readOp.getInput());
      if (savedCallback)
        savedCallback(readOp);
    };
  }
  llvm::LogicalResult stmtResult = convertStatement(stmt);
  rvalueReadCallback = savedCallback;
  if (llvm::failed(stmtResult) || !implicitWait)
    return stmtResult;

  InsertionGuard guard(builder);
  builder.setInsertionPointToEnd(&implicitWait.getBody().emplaceBlock());
  mlir::Location waitLoc = implicitWait.getLoc();
  for (mlir::Value readValue : readValues) {
    mlir::Value value = quarn::ReadOp::create(builder, waitLoc, readValue);
    quarn::DetectEventOp::create(builder, waitLoc, quarn::Edge::AnyChange,
                                 value);
  }
  return llvm::success();
}

//===- TimingControlBinder.cpp - Delays, events and assignments -----------===//

#include "StatementBinding.h"

#include "AssignmentTargets.h"
#include "ClockingUses.h"

#include "../assertions/AssertionBinding.h"
#include "../classes/ClassElaboration.h"
#include "../expressions/ProceduralTargets.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"
#include "slang/ast/expressions/AssignmentExpressions.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;
using parsing::TokenKind;

namespace {

// Binds the expressions that stand as statements, with the delays and events that hold them up,
// into AST nodes. An assignment binds and checks its target first, then its timing control, then
// its value, because the value is converted to the target's type and a clock variable target
// changes how a cycle delay is bound. TimingBinder does the timing part by switching on the syntax
// kind, and the free functions wrap it in short-lived instances. Failures travel as invalid nodes,
// so callers test `bad()` after binding. Whether timing is allowed at all is a separate check, and
// a control it rejects is still bound.
std::optional<BinaryOperator> compoundOperatorFor(SyntaxKind kind) {
  switch (kind) {
  case SyntaxKind::AddAssignmentExpression:
    return BinaryOperator::Add;
  case SyntaxKind::SubtractAssignmentExpression:
    return BinaryOperator::Subtract;
  case SyntaxKind::MultiplyAssignmentExpression:
    return BinaryOperator::Multiply;
  case SyntaxKind::DivideAssignmentExpression:
    return BinaryOperator::Divide;
  case SyntaxKind::ModAssignmentExpression:
    return BinaryOperator::Mod;
  case SyntaxKind::AndAssignmentExpression:
    return BinaryOperator::BinaryAnd;
  case SyntaxKind::OrAssignmentExpression:
    return BinaryOperator::BinaryOr;
  case SyntaxKind::XorAssignmentExpression:
    return BinaryOperator::BinaryXor;
  case SyntaxKind::LogicalLeftShiftAssignmentExpression:
    return BinaryOperator::LogicalShiftLeft;
  case SyntaxKind::LogicalRightShiftAssignmentExpression:
    return BinaryOperator::LogicalShiftRight;
  case SyntaxKind::ArithmeticLeftShiftAssignmentExpression:
    return BinaryOperator::ArithmeticShiftLeft;
  case SyntaxKind::ArithmeticRightShiftAssignmentExpression:
    return BinaryOperator::ArithmeticShiftRight;
  default:
    return std::nullopt;
  }
}

// Turns the syntax of one timing control into its node, recursing for nested events. It holds the
// context by reference, so an instance must not outlive the context it was given; the callers here
// use temporaries.
class TimingBinder {
public:
  // `isDriveDelay` reaches only the cycle delay case, and bindStatementExpression is the caller
  // that sets it, when the assignment's target is a clock variable.
  TimingBinder(const ASTContext &context, bool isDriveDelay = false)
      : context(context), comp(context.getCompilation()),
        isDriveDelay(isDriveDelay) {}

  const TimingControl &bind(const TimingControlSyntax &syntax) {
    // bindKind returns a const reference because it may hand back a clocking block's existing
    // event; the cast is there to fill in the syntax of a node that has none yet.
    TimingControl &result = const_cast<TimingControl &>(bindKind(syntax));
    // A clocking block's event is shared by every control naming the block
    // and keeps the syntax of its declaration.
    if (!result.syntax)
      result.syntax = &syntax;
    return result;
  }

  /// An event expression written without `@`, as an actual argument of
  /// a sequence or property.
  const TimingControl &bindEvent(const EventExpressionSyntax &syntax) {
    TimingControl &result = const_cast<TimingControl &>(
        bindEventExpression(syntax, syntax.sourceRange()));
    result.syntax = &syntax;
    return result;
  }

private:
  const TimingControl &invalid(const SyntaxNode &syntax) {
    return comp.emplace<InvalidTimingControl>(syntax.sourceRange());
  }

  // A failed part makes the whole control an InvalidTimingControl covering the control's full
  // range. Each case returns at its first failure, so the parts after it are not bound.
  const TimingControl &bindKind(const TimingControlSyntax &syntax) {
    SourceRange range = syntax.sourceRange();
    switch (syntax.kind) {
    case SyntaxKind::DelayControl: {
      const Expression *value =
          delayValue(*syntax.as<DelaySyntax>().delayValue);
      if (!value)
        return invalid(syntax);
      return comp.emplace<DelayControl>(*value, range);
    }
    case SyntaxKind::CycleDelay:
      return bindCycleDelay(syntax.as<DelaySyntax>(), context, isDriveDelay);
    case SyntaxKind::Delay3: {
      auto &delays = syntax.as<Delay3Syntax>().delays;
      // One to three values are accepted, and this test must come before the array below is
      // filled, as the array has room for three and its first entry is dereferenced.
      if (delays.count() == 0 || delays.count() > 3) {
        context.addDiag(diag::Delay3TooManyValues, range);
        return invalid(syntax);
      }
      // Values that were not written stay null: `#(2, 3)` yields 2, 3 and null.
      const Expression *values[3] = {nullptr, nullptr, nullptr};
      for (size_t i = 0; i < delays.count(); ++i)
        if (!(values[i] = delayValue(*delays[i])))
          return invalid(syntax);
      return comp.emplace<Delay3Control>(*values[0], values[1], values[2],
                                         range);
    }
    case SyntaxKind::OneStepDelay:
      return comp.emplace<OneStepDelayControl>(range);
    case SyntaxKind::EventControl: {
      // This is `@name` without parentheses. The clocking block lookup works on the syntax and
      // goes first; any other name is bound as an expression and treated as an event with no edge
      // and no `iff`.
      auto &name = *syntax.as<EventControlSyntax>().eventName;
      if (const TimingControl *event = findClockingBlockEvent(name, context))
        return *event;
      const Expression &expr = Expression::bind(name, context);
      return signalEvent(expr, EdgeKind::None, nullptr, range);
    }
    case SyntaxKind::EventControlWithExpression:
      return bindEventExpression(
          *syntax.as<EventControlWithExpressionSyntax>().expr, range);
    case SyntaxKind::ImplicitEventControl:
      return comp.emplace<ImplicitEventControl>(range);
    case SyntaxKind::RepeatedEventControl: {
      auto &repeated = syntax.as<RepeatedEventControlSyntax>();
      // The count is bound and checked before the event, so a bad count ends the binding with no
      // report about the event.
      const Expression &count = Expression::bind(*repeated.expr, context);
      if (count.bad())
        return invalid(syntax);
      if (!count.type->isIntegral()) {
        context.addDiag(diag::CountNotIntegral, count.sourceRange)
            << count.type->toString();
        return invalid(syntax);
      }
      if (!repeated.eventControl) {
        context.addDiag(diag::UnsupportedStatement, range);
        return invalid(syntax);
      }
      // The nested control goes through `bind` rather than bindKind, so that it records its own
      // syntax separately from the surrounding `repeat`.
      const TimingControl &event = bind(*repeated.eventControl);
      if (event.bad())
        return invalid(syntax);
      return comp.emplace<RepeatedEventControl>(count, event, range);
    }
    default:
      context.addDiag(diag::UnsupportedStatement, range);
      return invalid(syntax);
    }
  }

  // Returns null when the value cannot serve as a delay. An expression that is already bad adds no
  // diagnostic here; one of another type, such as a string variable, is reported with the name of
  // its type.
  const Expression *delayValue(const ExpressionSyntax &syntax) {
    const Expression &value = Expression::bind(syntax, context);
    if (value.bad())
      return nullptr;
    if (!value.type->isNumeric()) {
      context.addDiag(diag::DelayNotNumeric, value.sourceRange)
          << value.type->toString();
      return nullptr;
    }
    return &value;
  }

  /// `a or b`, `a, b` and parentheses flatten into one list of events.
  const TimingControl &bindEventExpression(const EventExpressionSyntax &syntax,
                                           SourceRange range) {
    llvm::SmallVector<const EventExpressionSyntax *, 4> leaves;
    collectEvents(syntax, leaves);
    llvm::SmallVector<const TimingControl *, 4> events;
    // All the leaves are bound before giving up, so that errors in several events of one list are
    // reported together. One bad event still invalidates the list.
    bool bad = false;
    for (const EventExpressionSyntax *leaf : leaves) {
      const TimingControl &event =
          bindSignalEvent(leaf->as<SignalEventExpressionSyntax>());
      bad |= event.bad();
      events.push_back(&event);
    }
    if (bad)
      return comp.emplace<InvalidTimingControl>(range);
    // A lone event is returned as it is, so `@(posedge clk)` gives a signal event and not a list
    // of one.
    if (events.size() == 1)
      return *events[0];
    // The list control receives only a span, and the local vector is gone after the return. The
    // pointers are therefore copied into memory that belongs to the compilation.
    auto *memory =
        static_cast<const TimingControl **>(comp.getAllocator().Allocate(
            sizeof(void *) * events.size(), alignof(void *)));
    std::copy(events.begin(), events.end(), memory);
    return comp.emplace<EventListControl>(
        std::span<const TimingControl *const>(memory, events.size()), range);
  }

  void
  collectEvents(const EventExpressionSyntax &syntax,
                llvm::SmallVectorImpl<const EventExpressionSyntax *> &out) {
    // Event lists nest only as deep as the parser allowed.
    if (auto *binary = syntax.as_if<BinaryEventExpressionSyntax>()) {
      // Left before right keeps the order of the source: `a or (b, c)` is collected as a, b, c.
      collectEvents(*binary->left, out);
      collectEvents(*binary->right, out);
      return;
    }
    if (auto *paren = syntax.as_if<ParenthesizedEventExpressionSyntax>()) {
      collectEvents(*paren->expr, out);
      return;
    }
    // Whatever is neither a pair nor parenthesized counts as a leaf, and bindEventExpression casts
    // each leaf to a signal event.
    out.push_back(&syntax);
  }

  const TimingControl &
  bindSignalEvent(const SignalEventExpressionSyntax &syntax) {
    EdgeKind edge = EdgeKind::None;
    switch (syntax.edge.kind) {
    case TokenKind::PosEdgeKeyword:
      edge = EdgeKind::PosEdge;
      break;
    case TokenKind::NegEdgeKeyword:
      edge = EdgeKind::NegEdge;
      break;
    case TokenKind::EdgeKeyword:
      edge = EdgeKind::BothEdges;
      break;
    default:
      break;
    }
    // A clocking block or a sequence can be the event only when it stands bare. With an edge or an
    // `iff`, as in `posedge x`, the operand is bound as an ordinary expression. Both lookups take
    // unbound syntax, so they have to run before the call to Expression::bind below.
    if (edge == EdgeKind::None && !syntax.iffClause) {
      if (const TimingControl *event =
              findClockingBlockEvent(*syntax.expr, context))
        return *event;
      if (const TimingControl *event =
              bindSequenceEvent(*syntax.expr, syntax.sourceRange(), context))
        return *event;
    }
    const Expression &expr = Expression::bind(*syntax.expr, context);
    const Expression *iff = nullptr;
    if (syntax.iffClause) {
      // The signal is already bound here, so errors in it and in the condition are both found. A
      // bad condition invalidates the event even when its signal is good.
      iff = &bindCondition(*syntax.iffClause->expr, context);
      if (iff->bad())
        return comp.emplace<InvalidTimingControl>(syntax.sourceRange());
    }
    return signalEvent(expr, edge, iff, syntax.sourceRange());
  }

  const TimingControl &signalEvent(const Expression &expr, EdgeKind edge,
                                   const Expression *iff, SourceRange range) {
    if (expr.bad())
      return comp.emplace<InvalidTimingControl>(range);
    // The earlier lookup saw only syntax. This one inspects the bound expression and so also
    // covers an expression that turns out to denote a clocking block.
    if (edge == EdgeKind::None && !iff)
      if (const TimingControl *event = getClockingBlockEvent(expr))
        return *event;
    const Type &type = expr.type->getCanonicalType();
    // A plain event waits for a change of value, which many types have, while an edge needs bits.
    // For a `real r`, `@(r)` passes and `@(posedge r)` is reported.
    bool valid = edge == EdgeKind::None
                     ? (type.isIntegral() || type.isEvent() || type.isClass() ||
                        type.isCHandle() || type.isFloating() ||
                        type.isString() || type.isUnpackedAggregate())
                     : type.isIntegral();
    if (!valid) {
      context.addDiag(diag::InvalidEventExpression, expr.sourceRange)
          << expr.type->toString();
      return comp.emplace<InvalidTimingControl>(range);
    }
    // A wide operand draws a diagnostic but does not invalidate the event: `posedge bus` with an
    // 8-bit `bus` reports the width 8 and still builds the control.
    if (edge != EdgeKind::None && type.getBitWidth() > 1)
      context.addDiag(diag::EdgeNotSingleBit, expr.sourceRange)
          << uint64_t(type.getBitWidth());
    return comp.emplace<SignalEventControl>(expr, edge, iff, range);
  }

  const ASTContext &context;
  Compilation &comp;
  /// The control delays a synchronous drive of a clock variable.
  bool isDriveDelay;
};

// Recognizes only a net named as a whole. A select or a concatenation of nets returns false here
// and goes on to the later target checks. `name` is written only when the result is true.
bool assignsNet(const Expression &lhs, std::string_view &name) {
  if (auto *named = lhs.as_if<NamedValueExpression>()) {
    if (named->symbol.kind == SymbolKind::Net) {
      name = named->symbol.name;
      return true;
    }
  }
  return false;
}

} // namespace

bool checkTimingAllowed(SourceRange range, const ASTContext &context,
                        const StatementContext &stmtContext) {
  // The function rule comes first, so it applies whatever kind of procedure is recorded in the
  // context.
  if (stmtContext.inFunction()) {
    context.addDiag(diag::TimingInFunction, range);
    return false;
  }
  // Past the function test, code in a subroutine, code with no recorded procedure and the top of
  // an `always_ff` are accepted before the kind of procedure is looked at.
  if (stmtContext.subroutine || !stmtContext.procedure ||
      stmtContext.atAlwaysFFTop)
    return true;
  switch (*stmtContext.procedure) {
  case ProceduralBlockKind::AlwaysComb:
  case ProceduralBlockKind::AlwaysLatch:
  case ProceduralBlockKind::AlwaysFF:
  case ProceduralBlockKind::Final:
    context.addDiag(diag::TimingInProcedure, range)
        << toString(*stmtContext.procedure);
    return false;
  default:
    return true;
  }
}

const TimingControl &bindTimingControl(const TimingControlSyntax &syntax,
                                       const ASTContext &context,
                                       const StatementContext &stmtContext) {
  // The result is ignored on purpose of the flow here: a forbidden control has been reported, and
  // binding it anyway yields a node and finds errors inside it.
  checkTimingAllowed(syntax.sourceRange(), context, stmtContext);
  return TimingBinder(context).bind(syntax);
}

const TimingControl &bindEventExpression(const EventExpressionSyntax &syntax,
                                         const ASTContext &context) {
  return TimingBinder(context).bindEvent(syntax);
}

const Expression &bindStatementExpression(const ExpressionSyntax &syntax,
                                          const ASTContext &context,
                                          const StatementContext &stmtContext) {
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();

  if (auto *postfix = syntax.as_if<PostfixUnaryExpressionSyntax>()) {
    const Expression &operand = Expression::bind(*postfix->operand, context);
    // An increment writes its operand, so the operand must pass the same assignable and procedural
    // checks as a target. The procedural check is skipped for an operand that is already bad.
    if (!checkAssignableTarget(operand, context) ||
        (!operand.bad() && !checkProceduralTarget(operand, context)))
      return comp.emplace<InvalidExpression>(&operand, comp.getErrorType());
    return UnaryExpression::fromComponents(
        comp,
        syntax.kind == SyntaxKind::PostincrementExpression
            ? UnaryOperator::Postincrement
            : UnaryOperator::Postdecrement,
        operand, range);
  }
  if (syntax.kind == SyntaxKind::UnaryPreincrementExpression ||
      syntax.kind == SyntaxKind::UnaryPredecrementExpression) {
    const Expression &operand = Expression::bind(
        *syntax.as<PrefixUnaryExpressionSyntax>().operand, context);
    if (!checkAssignableTarget(operand, context) ||
        (!operand.bad() && !checkProceduralTarget(operand, context)))
      return comp.emplace<InvalidExpression>(&operand, comp.getErrorType());
    return UnaryExpression::fromComponents(
        comp,
        syntax.kind == SyntaxKind::UnaryPreincrementExpression
            ? UnaryOperator::Preincrement
            : UnaryOperator::Predecrement,
        operand, range);
  }

  auto compound = compoundOperatorFor(syntax.kind);
  // Anything that is not an assignment, such as a call, is bound as an ordinary expression;
  // `stmtContext` has no part in it.
  if (syntax.kind != SyntaxKind::AssignmentExpression &&
      syntax.kind != SyntaxKind::NonblockingAssignmentExpression && !compound)
    return Expression::bind(syntax, context);

  auto &binary = syntax.as<BinaryExpressionSyntax>();
  bool isNonBlocking =
      syntax.kind == SyntaxKind::NonblockingAssignmentExpression;
  // The diagnostic does not stop the binding, so the target and the value are still checked.
  if (isNonBlocking && stmtContext.inFunction())
    context.addDiag(diag::NonblockingInFunction, range);

  // Only the target is bound with the LValue flag. The value, the timing and the second reading of
  // a compound target use the original context.
  ASTContext targetContext(context.scope, context.lookupLocation,
                           context.flags | ASTFlags::LValue);
  const Expression &lhs = Expression::bind(*binary.left, targetContext);
  std::string_view netName;
  // This has to return before the general target checks, which would otherwise run on the same net
  // after it was reported.
  if (assignsNet(lhs, netName)) {
    context.addDiag(diag::AssignToNet, lhs.sourceRange) << netName;
    return comp.emplace<InvalidExpression>(&lhs, comp.getErrorType());
  }
  // Local variables of sequences are written by their match items.
  bool inAssertion = hasFlag(context.flags, ASTFlags::AssertionExpr);
  // The checks run in this order and stop at the first that fails. The procedural one is skipped
  // for a target that is already bad and inside assertions.
  if (!checkAssignableTarget(lhs, context) ||
      !checkConstantAssignment(lhs, context) ||
      (!lhs.bad() && !inAssertion && !checkProceduralTarget(lhs, context)))
    return comp.emplace<InvalidExpression>(&lhs, comp.getErrorType());

  const ExpressionSyntax *valueSyntax = binary.right;
  // The parser hangs the control on the value: in `a = #5 b` the right operand is `#5 b`, which is
  // taken apart here and below.
  auto *timed = valueSyntax->as_if<TimingControlExpressionSyntax>();
  const ClockVarSymbol *drivenClockVar = getDrivenClockVar(lhs);
  // A clock variable has its own rules for the operator and the delay, so it is checked as a
  // synchronous drive. For other targets a cycle delay is reported, and the binding continues.
  if (drivenClockVar)
    checkSynchronousDrive(*drivenClockVar, isNonBlocking,
                          timed ? timed->timing : nullptr, range, context);
  else if (timed && timed->timing->kind == SyntaxKind::CycleDelay)
    context.addDiag(diag::CycleDelayNotClockVar, timed->timing->sourceRange());
  const TimingControl *timing = nullptr;
  if (timed) {
    // A nonblocking assignment's control delays only the update.
    StatementContext timingContext = stmtContext;
    // Clearing the procedure on the copy makes checkTimingAllowed accept the control. Inside an
    // `always_comb`, `q = #1 d` is reported for its timing while `q <= #1 d` is not. In a function
    // nothing is cleared, and the control is reported.
    if (isNonBlocking && !stmtContext.inFunction())
      timingContext.procedure.reset();
    checkTimingAllowed(timed->timing->sourceRange(), context, timingContext);
    timing =
        &TimingBinder(context, drivenClockVar != nullptr).bind(*timed->timing);
    valueSyntax = timed->expr;
  }

  const Expression *rhs;
  if (lhs.bad()) {
    // With no usable target type the value is bound on its own, just to find its errors; the
    // assignment becomes invalid below.
    rhs = &Expression::bind(*valueSyntax, context);
  } else if (compound) {
    // `a op= b` assigns `a op b`, sized as the binary operator is.
    // The target is bound a second time as the left operand, so that the
    // operator's sizing never rewrites the assignment's target node.
    const Expression &current = Expression::bind(*binary.left, context);
    const Expression &operand = Expression::bind(*valueSyntax, context);
    // The operation is sized first and converted afterwards. With a 4-bit `a` and an 8-bit `b`, `a
    // += b` adds in 8 bits, and the sum is then converted to the 4 bits of `a`.
    const Expression &combined = BinaryExpression::fromComponents(
        comp, *compound, current, operand, range);
    rhs = combined.bad() ? &combined
                         : &ConversionExpression::convertAssignment(
                               comp, *lhs.type, combined);
  } else if (lhs.kind == ExpressionKind::Streaming) {
    // A streaming target unpacks its source, so the value is matched against the target expression
    // itself and not converted to its type.
    rhs = &StreamingConcatenationExpression::bindSource(
        lhs.as<StreamingConcatenationExpression>(), *valueSyntax, context);
  } else {
    rhs = &Expression::bindRValue(*lhs.type, *valueSyntax, context);
  }
  // The invalid node wraps the side that failed, the target taking precedence when both did.
  if (lhs.bad() || rhs->bad())
    return comp.emplace<InvalidExpression>(lhs.bad() ? &lhs : rhs,
                                           comp.getErrorType());
  auto &assign = comp.emplace<AssignmentExpression>(*lhs.type, lhs, *rhs,
                                                    isNonBlocking, range);
  if (timing)
    assign.setTimingControl(*timing);
  return assign;
}

} // namespace slang::ast

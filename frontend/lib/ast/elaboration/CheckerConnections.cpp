//===- CheckerConnections.cpp - The actual arguments of checker instances -===//
//
// An actual is bound where the instance is written, a default where the
// checker is declared, each on first use. `$inferred_clock` and
// `$inferred_disable` as defaults stand for the clock and the default
// disable condition in force at the instance: the event control starting
// the procedure of a procedural instance, else the default clocking.
//
//===----------------------------------------------------------------------===//

#include "CheckerElaboration.h"

#include "../statements/StatementBinding.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"

namespace slang::ast {

using namespace syntax;
using State = CheckerInstanceBodySymbol::ActualState;

namespace {

/// `$inferred_clock` or `$inferred_disable` written as a whole default.
std::string_view inferredName(const SyntaxNode &syntax) {
  const SyntaxNode *name = &syntax;
  // Empty parentheses change nothing: `$inferred_clock()` is treated like `$inferred_clock`. With
  // an argument inside, the result is empty and the default is bound as an ordinary expression.
  if (auto *call = syntax.as_if<InvocationExpressionSyntax>()) {
    if (call->arguments && call->arguments->parameters.count() != 0)
      return {};
    name = call->left;
  }
  auto *system = name->as_if<SystemNameSyntax>();
  if (!system)
    return {};
  std::string_view text = system->systemIdentifier.valueText();
  return isInferredDefaultName(text) ? text : std::string_view();
}

bool isAssignable(const Expression &expr) {
  switch (expr.kind) {
  case ExpressionKind::NamedValue:
    // The expression kind says only that a name was written, so the symbol behind it decides; a
    // parameter, for example, is refused.
    return VariableSymbol::isKind(expr.as<NamedValueExpression>().symbol.kind);
  case ExpressionKind::HierarchicalValue:
    return VariableSymbol::isKind(
        expr.as<HierarchicalValueExpression>().symbol.kind);
  case ExpressionKind::ElementSelect:
  case ExpressionKind::RangeSelect:
  case ExpressionKind::MemberAccess:
  case ExpressionKind::Concatenation:
    return true;
  default:
    return false;
  }
}

// Binds the actual at one index and writes the outcome into the body's shared state for that
// index. It has no guard against running twice or re-entering itself, so it is to be used through
// `resolve`, which tracks progress.
class ActualBinder {
public:
  // The states and the formals are parallel lists, so one index selects both the formal and the
  // slot its actual is stored in.
  ActualBinder(const CheckerInstanceBodySymbol &body, size_t index)
      : body(body), index(index), comp(body.getCompilation()),
        state(body.getActualStates()[index]),
        formal(*body.getFormals()[index]) {}

  void bind() {
    // Output formals are variables and the other formals are assertion ports; the cast below
    // relies on outputs having left here.
    if (formal.kind == SymbolKind::Variable) {
      bindOutput();
      return;
    }
    auto &port = formal.as<AssertionPortSymbol>();
    const SyntaxNode *syntax = state.syntax;
    // An implicit connection has just a name token. Wrapping it in name syntax lets it take the
    // same path as an expression written out in full.
    if (state.implicitName.valid())
      syntax = &comp.emplace<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                                   state.implicitName);
    // Nothing to bind is no error here: the actual keeps its initial contents and `resolve` still
    // marks it as bound.
    if (!syntax)
      return;
    // The two inferred names have their special meaning only as defaults; written as an actual,
    // they go through the normal binding below.
    if (state.isDefault) {
      std::string_view inferred = inferredName(*syntax);
      if (inferred == "$inferred_clock") {
        bindInferredClock();
        return;
      }
      if (inferred == "$inferred_disable") {
        bindInferredDisable();
        return;
      }
    }
    bindInput(port, *syntax, contextFor());
  }

private:
  /// Actuals see the scope of the instance; defaults the checker's own
  /// formals declared before them.
  ASTContext contextFor() const {
    if (state.isDefault)
      return ASTContext(body, LookupLocation::before(formal));
    return ASTContext(*body.instantiationScope, body.instantiationLocation);
  }

  /// Without a default clocking the formal leaves what it clocks to the
  /// clock of its context.
  void bindInferredClock() {
    // Either `event` or `inferred` is set, so a reader can tell an inferred clock that found
    // nothing from an actual that was not given. The default clocking is looked up at the
    // instance, although the default itself is written in the checker.
    if (body.procedureClock)
      state.actual.event = body.procedureClock;
    else if (const ClockingBlockSymbol *clocking =
                 comp.getDefaultClocking(*body.instantiationScope))
      state.actual.event = &clocking->getEvent();
    else
      state.actual.inferred = true;
  }

  void bindInferredDisable() {
    if (const Expression *disable =
            comp.getDefaultDisable(*body.instantiationScope)) {
      state.actual.expr = disable;
      return;
    }
    // No default disable: the condition is never true.
    state.actual.inferred = true;
  }

  void bindInput(const AssertionPortSymbol &port, const SyntaxNode &syntax,
                 const ASTContext &context) {
    // The syntax form selects the field that is filled. `@(posedge clk)` is a timing control and
    // `posedge clk` alone an event expression, and both set `event`; property syntax sets
    // `assertion`; what remains must be an expression.
    if (auto *timing = syntax.as_if<TimingControlSyntax>()) {
      state.actual.event =
          &bindTimingControl(*timing, context, StatementContext());
      return;
    }
    if (auto *event = syntax.as_if<EventExpressionSyntax>()) {
      state.actual.event = &bindEventExpression(*event, context);
      return;
    }
    if (auto *prop = syntax.as_if<PropertyExprSyntax>()) {
      state.actual.assertion =
          &AssertionExpr::bind(*prop, assertionContext(context));
      return;
    }
    auto *expr = syntax.as_if<ExpressionSyntax>();
    if (!expr) {
      context.addDiag(diag::AssertionArgumentNotExpression,
                      syntax.sourceRange())
          << port.name;
      return;
    }
    const Type &type = port.getType();
    if (type.isEvent()) {
      // A value given for an event formal is a change of that value.
      const Expression &value = Expression::bind(*expr, context);
      // The value is stored even when it is bad, so that the error stays visible to readers, but
      // an event control is built only from a good value.
      state.actual.expr = &value;
      if (!value.bad())
        state.actual.event = &comp.emplace<SignalEventControl>(
            value, EdgeKind::None, nullptr, value.sourceRange);
      return;
    }
    // These formals have no value type to convert to, so the expression keeps its own. Otherwise
    // the actual converts as in an assignment: an 8-bit value given to a `bit [3:0]` formal
    // becomes 4 bits wide.
    bool untyped = port.isUntyped() || type.kind == SymbolKind::SequenceType ||
                   type.kind == SymbolKind::PropertyType;
    state.actual.expr =
        untyped ? &Expression::bind(*expr, assertionContext(context))
                : &Expression::bindRValue(type, *expr, context);
  }

  /// The actual of an output is the expression the output drives.
  void bindOutput() {
    // A default is not something the output can drive, so an output left out of the instance stays
    // without an expression.
    const SyntaxNode *syntax = state.isDefault ? nullptr : state.syntax;
    if (state.implicitName.valid())
      syntax = &comp.emplace<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                                   state.implicitName);
    if (!syntax)
      return;
    ASTContext context(*body.instantiationScope, body.instantiationLocation);
    const Expression &target = Expression::bind(*syntax, context);
    if (target.bad()) {
      state.actual.expr = &target;
      return;
    }
    if (!isAssignable(target)) {
      context.addDiag(diag::CheckerOutputNotAssignable, target.sourceRange)
          << formal.name;
      // The invalid expression wraps the target, so later users see a failed connection and do not
      // treat it as a usable destination.
      state.actual.expr =
          &comp.emplace<InvalidExpression>(&target, comp.getErrorType());
      return;
    }
    const Type &type = formal.as<VariableSymbol>().getType();
    // The value flows out of the checker, so the target is the left side of the assignment and the
    // formal the right. Widths may differ: an 8-bit output can drive a 4-bit variable. A formal
    // whose type is already an error is not reported again.
    if (!type.isError() && !target.type->isAssignmentCompatible(type)) {
      context.addDiag(diag::BadAssignment, target.sourceRange)
          << type.toString() << target.type->toString();
      state.actual.expr =
          &comp.emplace<InvalidExpression>(&target, comp.getErrorType());
      return;
    }
    state.actual.expr = &target;
  }

  const CheckerInstanceBodySymbol &body;
  size_t index;
  Compilation &comp;
  State &state;
  const Symbol &formal;
};

const AssertionActualArgument *resolve(const CheckerInstanceBodySymbol &body,
                                       size_t index) {
  State &state = body.getActualStates()[index];
  // A bound actual is returned even if its binding failed, so the work and its diagnostics are not
  // repeated.
  switch (state.progress) {
  case State::Progress::Bound:
    return &state.actual;
  case State::Progress::Binding:
    // A default that names its own formal, directly or through others,
    // has no value.
    return nullptr;
  case State::Progress::Unbound:
    break;
  }
  // The mark must be set before binding starts: if binding asks for this same actual again, the
  // switch above returns null instead of recursing without end.
  state.progress = State::Progress::Binding;
  ActualBinder(body, index).bind();
  state.progress = State::Progress::Bound;
  return &state.actual;
}

} // namespace

const AssertionActualArgument *
findCheckerActual(const CheckerInstanceBodySymbol &body,
                  const AssertionPortSymbol &port) {
  // Formals are matched by address, so the port must be the symbol that belongs to this very body.
  // Null means either that it does not or that its actual is still being bound.
  auto formals = body.getFormals();
  for (size_t i = 0; i < formals.size(); ++i)
    if (formals[i] == &port)
      return resolve(body, i);
  return nullptr;
}

std::span<const CheckerInstanceSymbol::Connection>
CheckerInstanceSymbol::getPortConnections() const {
  if (connectionsBound)
    return connections;
  // Set before the loop, so that a request made while the actuals are being bound gets the still
  // empty list and does not start a second pass.
  connectionsBound = true;
  Compilation &comp = body.getCompilation();
  auto formals = body.getFormals();
  // Room for at least one entry is requested so that the allocation is never of size zero; the
  // span below still has length 0 when there are no formals.
  auto *list = comp.getAllocator().Allocate<Connection>(
      formals.empty() ? 1 : formals.size());
  for (size_t i = 0; i < formals.size(); ++i) {
    // Asking for each actual here forces those not yet used to be bound, which also brings out
    // their diagnostics.
    const AssertionActualArgument *actual = resolve(body, i);
    // The allocator returns raw memory, so each entry is constructed in place. One is made even
    // when the actual is null, which keeps connection i matched to formal i.
    auto *connection = new (&list[i]) Connection{*formals[i]};
    if (actual) {
      connection->expr = actual->expr;
      connection->assertion = actual->assertion;
      connection->event = actual->event;
    }
  }
  connections = {list, formals.size()};
  return connections;
}

} // namespace slang::ast

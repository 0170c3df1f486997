//===- ProcedureFlow.cpp - Writes and definite assignment in a procedure --===//

#include "ProcedureFlow.h"

#include "CaseCoverage.h"

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/DenseSet.h"

#include <optional>

namespace slang::analysis {

using namespace slang::ast;

// Walks a procedure body statement by statement and keeps two results apart: a list of the writes
// met, and a `FlowState` of the bits assigned on all paths so far. `ProcedureFlow::run` opens a
// frame in the evaluation context and hands the body to `FlowWalker`, which copies the state at a
// branch and joins the copies after it. Expressions go through `WriteScanner`, which calls back
// into `recordWrite` to add new writes. Loops that can be unrolled keep their variables in that
// frame, so selects and conditions on them evaluate to constants, and a shared step budget bounds
// this work.
FlowState FlowState::join(const FlowState &a, const FlowState &b) {
  // An unreachable side puts no constraint on the join, so `if (c) return; else a = 1;` leaves `a`
  // assigned. This also makes an unreachable state the neutral start value where many branches are
  // folded together.
  if (a.unreachable)
    return b;
  if (b.unreachable)
    return a;
  FlowState result;
  // Only symbols present on both sides can survive. With bits 7 to 0 assigned in `a` and bits 3 to
  // 0 in `b`, the result holds 3 to 0; disjoint parts leave no entry.
  for (const auto &[symbol, bits] : a.assigned) {
    auto it = b.assigned.find(symbol);
    if (it == b.assigned.end())
      continue;
    BitIntervals common = bits.intersect(it->second);
    if (!common.empty())
      result.assigned[symbol] = std::move(common);
  }
  return result;
}

namespace {

bool isIncrementOrDecrement(UnaryOperator op) {
  return op == UnaryOperator::Preincrement ||
         op == UnaryOperator::Postincrement ||
         op == UnaryOperator::Predecrement ||
         op == UnaryOperator::Postdecrement;
}

/// Finds what rules out following a loop iteration by iteration: a jump
/// out of the body, or a write to a variable that controls the loop.
class LoopBodyScanner
    : public ASTVisitor<LoopBodyScanner,
                        VisitFlags::Statements | VisitFlags::Expressions> {
public:
  explicit LoopBodyScanner(llvm::ArrayRef<const ValueSymbol *> controls)
      : controls(controls) {}

  bool blocked = false;

  // A `break` or `continue` in a nested loop sets the flag too, although it affects only that
  // inner loop. The outer loop then falls back to the ordinary walk.
  void handle(const BreakStatement &) { blocked = true; }
  void handle(const ContinueStatement &) { blocked = true; }
  void handle(const ReturnStatement &) { blocked = true; }
  void handle(const DisableStatement &) { blocked = true; }
  void handle(const AssignmentExpression &expr) {
    checkTarget(expr.left());
    visitDefault(expr);
  }
  void handle(const UnaryExpression &expr) {
    if (isIncrementOrDecrement(expr.op))
      checkTarget(expr.operand());
    visitDefault(expr);
  }

private:
  void checkTarget(const Expression &target) {
    if (auto *named = target.as_if<NamedValueExpression>())
      if (llvm::is_contained(controls, &named->symbol))
        blocked = true;
  }

  llvm::ArrayRef<const ValueSymbol *> controls;
};

} // namespace

// Does the walk for one `run` call. The state travels as a parameter because branches need their
// own copies, while the writes, the context and the loop budget sit in `flow` and are shared by
// all branches.
class FlowWalker {
public:
  explicit FlowWalker(ProcedureFlow &flow) : flow(flow) {}

  void walk(const Statement &stmt, FlowState &state);
  void scan(const Expression *expr, FlowState *state, bool viaCall = false);
  void scanSubroutine(const SubroutineSymbol &subroutine);
  void recordWrite(const Expression &target, FlowState *state, bool viaCall);

private:
  /// Walks `stmt` on a copy of `state`: its writes are recorded but none
  /// of them is known to happen.
  void walkMaybe(const Statement *stmt, const FlowState &state) {
    if (!stmt)
      return;
    FlowState copy = state;
    walk(*stmt, copy);
  }
  void walkCase(const CaseStatement &stmt, FlowState &state);
  std::optional<bool> knownCondition(const ConditionalStatement &cond);
  void walk(const Statement *stmt, FlowState &state) {
    if (stmt)
      walk(*stmt, state);
  }
  bool tryUnroll(const ForLoopStatement &loop, FlowState &state);
  bool tryUnrollForeach(const ForeachLoopStatement &loop, FlowState &state);
  void
  iterateForeach(llvm::ArrayRef<const ForeachLoopStatement::LoopDim *> dims,
                 const Statement &body, FlowState &state);
  bool applyStep(const Expression &step);

  ProcedureFlow &flow;
  // Ends recursion and avoids repeated work: a subroutine called from many places is scanned once
  // per walker, so its writes enter the list once.
  llvm::DenseSet<const SubroutineSymbol *> scannedSubroutines;
  llvm::SmallVector<const SubroutineSymbol *, 4> pendingSubroutines;
  bool scanningSubroutines = false;
};

namespace {

/// Records the writes of an expression, or of a whole subroutine body.
class WriteScanner
    : public ASTVisitor<WriteScanner,
                        VisitFlags::Statements | VisitFlags::Expressions> {
public:
  WriteScanner(FlowWalker &walker, FlowState *state, bool viaCall)
      : walker(walker), state(state), viaCall(viaCall) {}

  void handle(const AssignmentExpression &expr) {
    // Nested expressions go first, so `a = b++` records the write to `b` before the one to `a`.
    visitDefault(expr);
    walker.recordWrite(expr.left(), state, viaCall);
  }
  void handle(const UnaryExpression &expr) {
    visitDefault(expr);
    if (isIncrementOrDecrement(expr.op))
      walker.recordWrite(expr.operand(), state, viaCall);
  }
  void handle(const CallExpression &expr) {
    visitDefault(expr);
    if (auto *subroutine =
            std::get_if<const SubroutineSymbol *>(&expr.subroutine);
        subroutine && *subroutine)
      walker.scanSubroutine(**subroutine);
  }
  // Procedural continuous assignments override the other writers by design.
  void handle(const ProceduralAssignStatement &) {}

private:
  FlowWalker &walker;
  FlowState *state;
  bool viaCall;
};

} // namespace

void FlowWalker::scan(const Expression *expr, FlowState *state, bool viaCall) {
  if (!expr)
    return;
  WriteScanner scanner(*this, state, viaCall);
  scanner.visitExpression(expr);
}

void FlowWalker::scanSubroutine(const SubroutineSymbol &subroutine) {
  if (!scannedSubroutines.insert(&subroutine).second)
    return;
  // Calls found while scanning wait in a list instead of nesting, so that
  // long call chains cost no stack.
  pendingSubroutines.push_back(&subroutine);
  if (scanningSubroutines)
    return;
  scanningSubroutines = true;
  while (!pendingSubroutines.empty()) {
    const SubroutineSymbol *next = pendingSubroutines.pop_back_val();
    // No state is passed, because this scan does not follow order or branches. The callee's writes
    // count for who writes what, but never as definitely assigned.
    WriteScanner scanner(*this, nullptr, /*viaCall=*/true);
    scanner.visitStatement(next->getBody());
  }
  scanningSubroutines = false;
}

void FlowWalker::recordWrite(const Expression &target, FlowState *state,
                             bool viaCall) {
  llvm::SmallVector<LValuePrefix, 2> prefixes;
  collectLValuePrefixes(target, flow.context, prefixes);
  for (const LValuePrefix &prefix : prefixes) {
    // A loop variable written outside the loop's control no longer has
    // the value the unrolled loop gave it.
    if (flow.context.findLocal(*prefix.symbol))
      flow.context.setLocal(*prefix.symbol, ConstantValue());
    flow.writes.push_back({prefix, viaCall});
    // The list above takes each write, even one in unreachable code. Definite assignment is
    // stricter: `a[i] = 0` with an unknown `i` spans all of `a` in the list but proves no single
    // bit assigned.
    if (state && !state->unreachable && !viaCall && prefix.isStatic)
      state->assigned[prefix.symbol].add(prefix.lo, prefix.hi);
  }
}

void FlowWalker::walk(const Statement &stmt, FlowState &state) {
  switch (stmt.kind) {
  case StatementKind::Invalid:
    if (const Statement *child = stmt.as<InvalidStatement>().child)
      walk(*child, state);
    return;
  case StatementKind::List:
    for (const Statement *item : stmt.as<StatementList>().list)
      walk(*item, state);
    return;
  case StatementKind::Block: {
    auto &block = stmt.as<BlockStatement>();
    // After `join_any` or `join_none` the parent may go on before the forked statements finish, so
    // their writes are only possible ones. A plain `join` waits for all of them, so they count
    // like a sequence.
    if (block.blockKind == StatementBlockKind::Sequential ||
        block.blockKind == StatementBlockKind::JoinAll)
      walk(block.body, state);
    else
      walkMaybe(&block.body, state);
    return;
  }
  case StatementKind::ExpressionStatement:
    scan(&stmt.as<ExpressionStatement>().expr, &state);
    return;
  case StatementKind::VariableDeclaration:
    scan(stmt.as<VariableDeclStatement>().symbol.getInitializer(), &state);
    return;
  case StatementKind::Return:
    scan(stmt.as<ReturnStatement>().expr, &state);
    state.unreachable = true;
    return;
  case StatementKind::Break:
  case StatementKind::Continue:
    // Loops walked without unrolling work on a copy of the state, so the flag ends with the body
    // and does not leak past the loop.
    state.unreachable = true;
    return;
  case StatementKind::Conditional: {
    auto &cond = stmt.as<ConditionalStatement>();
    for (const ConditionalStatement::Condition &part : cond.conditions)
      scan(part.expr, &state);
    // A condition fixed by the loop variables of an unrolled loop picks its
    // branch; the other one still counts for who writes what.
    if (std::optional<bool> known = knownCondition(cond)) {
      // The chosen branch works on `state` itself, with no join, so its assignments stay definite.
      // In a loop unrolled over `i` from 0, `if (i == 0)` takes the true branch once and the other
      // one afterwards.
      walk(*known ? &cond.ifTrue : cond.ifFalse, state);
      walkMaybe(*known ? cond.ifFalse : &cond.ifTrue, state);
      return;
    }
    FlowState whenTrue = state;
    walk(cond.ifTrue, whenTrue);
    // Without an `else` this copy is the path that skips the `if`, and the join then drops what
    // only the true branch assigned. Under `unique` and `priority` a value that meets no condition
    // is a violation, so that path is closed.
    FlowState whenFalse = state;
    if (cond.ifFalse)
      walk(*cond.ifFalse, whenFalse);
    else if (cond.check == UniquePriorityCheck::Unique ||
             cond.check == UniquePriorityCheck::Priority)
      whenFalse.unreachable = true;
    state = FlowState::join(whenTrue, whenFalse);
    return;
  }
  case StatementKind::Case:
    walkCase(stmt.as<CaseStatement>(), state);
    return;
  case StatementKind::PatternCase: {
    auto &patternCase = stmt.as<PatternCaseStatement>();
    scan(&patternCase.expr, &state);
    FlowState result;
    result.unreachable = true;
    for (const PatternCaseStatement::ItemGroup &group : patternCase.items) {
      FlowState branch = state;
      scan(group.filter, &branch);
      if (group.stmt)
        walk(*group.stmt, branch);
      result = FlowState::join(result, branch);
    }
    FlowState fallback = state;
    if (patternCase.defaultCase)
      walk(*patternCase.defaultCase, fallback);
    else if (patternCase.check == UniquePriorityCheck::Unique ||
             patternCase.check == UniquePriorityCheck::Priority)
      fallback.unreachable = true;
    state = FlowState::join(result, fallback);
    return;
  }
  case StatementKind::ForLoop: {
    auto &loop = stmt.as<ForLoopStatement>();
    if (tryUnroll(loop, state))
      return;
    // The initializers and the first test run even when the body never does, so their writes go to
    // `state`. The body and the steps work on a copy that is dropped at the end.
    for (const VariableSymbol *var : loop.loopVars)
      scan(var->getInitializer(), &state);
    for (const Expression *init : loop.initializers)
      scan(init, &state);
    scan(loop.stopExpr, &state);
    FlowState body = state;
    walk(loop.body, body);
    for (const Expression *step : loop.steps)
      scan(step, &body);
    return;
  }
  case StatementKind::RepeatLoop:
    scan(&stmt.as<RepeatLoopStatement>().count, &state);
    walkMaybe(&stmt.as<RepeatLoopStatement>().body, state);
    return;
  case StatementKind::ForeachLoop:
    if (!tryUnrollForeach(stmt.as<ForeachLoopStatement>(), state))
      walkMaybe(&stmt.as<ForeachLoopStatement>().body, state);
    return;
  case StatementKind::WhileLoop:
    scan(&stmt.as<WhileLoopStatement>().cond, &state);
    walkMaybe(&stmt.as<WhileLoopStatement>().body, state);
    return;
  case StatementKind::DoWhileLoop: {
    // The body runs at least once, unless it leaves the loop early.
    auto &loop = stmt.as<DoWhileLoopStatement>();
    FlowState body = state;
    walk(loop.body, body);
    scan(&loop.cond, &body);
    if (!body.unreachable)
      state = std::move(body);
    return;
  }
  case StatementKind::ForeverLoop:
    walkMaybe(&stmt.as<ForeverLoopStatement>().body, state);
    return;
  case StatementKind::Timed:
    walk(stmt.as<TimedStatement>().stmt, state);
    return;
  case StatementKind::Wait:
    scan(&stmt.as<WaitStatement>().cond, &state);
    walk(stmt.as<WaitStatement>().stmt, state);
    return;
  case StatementKind::WaitOrder:
    walkMaybe(stmt.as<WaitOrderStatement>().ifTrue, state);
    walkMaybe(stmt.as<WaitOrderStatement>().ifFalse, state);
    return;
  case StatementKind::ImmediateAssertion: {
    auto &assertion = stmt.as<ImmediateAssertionStatement>();
    scan(&assertion.cond, &state);
    FlowState pass = state;
    if (assertion.ifTrue)
      walk(*assertion.ifTrue, pass);
    FlowState fail = state;
    if (assertion.ifFalse)
      walk(*assertion.ifFalse, fail);
    state = FlowState::join(pass, fail);
    return;
  }
  case StatementKind::ConcurrentAssertion: {
    auto &assertion = stmt.as<ConcurrentAssertionStatement>();
    // The callback is optional. In an unrolled loop it gets the same statement once per iteration,
    // while the context holds that iteration's values of the loop variables.
    if (flow.onAssertion)
      flow.onAssertion(assertion);
    walkMaybe(assertion.ifTrue, state);
    walkMaybe(assertion.ifFalse, state);
    return;
  }
  case StatementKind::RandCase: {
    FlowState result;
    result.unreachable = true;
    for (const RandCaseStatement::Item &item :
         stmt.as<RandCaseStatement>().items) {
      FlowState branch = state;
      scan(item.expr, &branch);
      if (item.stmt)
        walk(*item.stmt, branch);
      result = FlowState::join(result, branch);
    }
    if (!result.unreachable)
      state = std::move(result);
    return;
  }
  case StatementKind::EventTrigger:
  case StatementKind::ProceduralAssign:
  case StatementKind::ProceduralDeassign:
  case StatementKind::Empty:
  case StatementKind::Disable:
  case StatementKind::DisableFork:
  case StatementKind::WaitFork:
  case StatementKind::RandSequence:
  case StatementKind::ProceduralChecker:
    return;
  }
}

std::optional<bool>
FlowWalker::knownCondition(const ConditionalStatement &cond) {
  if (cond.conditions.size() != 1 || cond.conditions[0].pattern)
    return std::nullopt;
  // Evaluation yields no integer for a condition that depends on run-time signals, and unknown
  // bits decide neither branch. In both cases the caller walks the two branches and joins them.
  ConstantValue value = cond.conditions[0].expr->eval(flow.context);
  if (!value.isInteger() || value.integer().hasUnknown())
    return std::nullopt;
  return value.isTrue();
}

void FlowWalker::walkCase(const CaseStatement &stmt, FlowState &state) {
  scan(&stmt.expr, &state);
  FlowState result;
  result.unreachable = true;
  for (const CaseStatement::ItemGroup &group : stmt.items) {
    FlowState branch = state;
    for (const Expression *item : group.expressions)
      scan(item, &branch);
    if (group.stmt)
      walk(*group.stmt, branch);
    result = FlowState::join(result, branch);
  }

  // The path on which no item matches. With a default it runs that statement; without one, and
  // without `unique` or `priority`, it stays open only if the coverage analysis finds the items
  // partial.
  FlowState fallback = state;
  if (stmt.defaultCase) {
    walk(*stmt.defaultCase, fallback);
  } else if (stmt.check == UniquePriorityCheck::Unique ||
             stmt.check == UniquePriorityCheck::Priority) {
    // A value no item matches is a violation the simulator reports, not a
    // path that keeps the old values.
    fallback.unreachable = true;
  } else if (analyzeCaseCoverage(stmt, flow.context,
                                 flow.options.maxCaseAnalysisSteps) !=
             CaseCoverage::Partial) {
    fallback.unreachable = true;
  }
  state = FlowState::join(result, fallback);
}

// Returns true only after the whole loop has been walked into `state`. On false, `state` and the
// write list are as before, and the caller must walk the loop as one that may run zero times.
bool FlowWalker::tryUnroll(const ForLoopStatement &loop, FlowState &state) {
  if (!loop.stopExpr)
    return false;
  llvm::SmallVector<const ValueSymbol *, 2> controls;
  for (const VariableSymbol *var : loop.loopVars) {
    if (!var->getInitializer())
      return false;
    controls.push_back(var);
  }
  for (const Expression *init : loop.initializers) {
    auto *assign = init->as_if<AssignmentExpression>();
    auto *target =
        assign ? assign->left().as_if<NamedValueExpression>() : nullptr;
    if (!target)
      return false;
    controls.push_back(&target->symbol);
  }
  if (controls.empty())
    return false;
  LoopBodyScanner scanner(controls);
  scanner.visitStatement(&loop.body);
  if (scanner.blocked)
    return false;

  EvalContext &context = flow.context;
  // Values are set one by one, so a later initializer can use an earlier variable, as in `for (int
  // i = 0, j = i + 1; ...)`.
  auto start = [&]() {
    for (const VariableSymbol *var : loop.loopVars) {
      ConstantValue value = var->getInitializer()->eval(context);
      if (value.bad())
        return false;
      context.setLocal(*var, std::move(value));
    }
    for (const Expression *init : loop.initializers) {
      auto &assign = init->as<AssignmentExpression>();
      ConstantValue value = assign.right().eval(context);
      if (value.bad())
        return false;
      context.setLocal(assign.left().as<NamedValueExpression>().symbol,
                       std::move(value));
    }
    return true;
  };
  auto test = [&]() -> std::optional<bool> {
    ConstantValue value = loop.stopExpr->eval(context);
    if (!value.isInteger() || value.integer().hasUnknown())
      return std::nullopt;
    return value.isTrue();
  };
  auto advance = [&]() {
    for (const Expression *step : loop.steps)
      if (!applyStep(*step))
        return false;
    return true;
  };

  // Once the loop is done, or given up, its variables hold no value the
  // analysis relies on.
  auto forget = [&]() {
    for (const ValueSymbol *control : controls)
      context.setLocal(*control, ConstantValue());
  };
  auto countIterations = [&]() -> std::optional<uint32_t> {
    if (!start())
      return std::nullopt;
    uint32_t iterations = 0;
    while (true) {
      std::optional<bool> more = test();
      if (!more)
        return std::nullopt;
      if (!*more)
        return iterations;
      // Tested before the step, so a budget of 4 admits a loop of 4 iterations: its fifth test is
      // false and returns above. A loop that wants a fifth iteration gives up here, which also
      // stops one that would never end.
      if (iterations == flow.loopStepsLeft || !advance())
        return std::nullopt;
      ++iterations;
    }
  };

  // Count the iterations first, so that a loop beyond the budget is
  // walked as an ordinary loop without any of it having been recorded.
  std::optional<uint32_t> iterations = countIterations();
  if (!iterations) {
    forget();
    return false;
  }
  // Paid before the body is walked, so nested loops draw on the rest, and do so again in each
  // outer iteration. With a budget of 100, an outer loop of 4 around an inner loop of 8 uses 4 + 4
  // * 8 = 36.
  flow.loopStepsLeft -= *iterations;

  // Counting left the variables at their final values, so they are set back before the real walk.
  start();
  for (uint32_t i = 0; i < *iterations; ++i) {
    walk(loop.body, state);
    advance();
  }
  forget();
  return true;
}

bool FlowWalker::tryUnrollForeach(const ForeachLoopStatement &loop,
                                  FlowState &state) {
  llvm::SmallVector<const ForeachLoopStatement::LoopDim *, 4> dims;
  llvm::SmallVector<const ValueSymbol *, 4> controls;
  uint64_t iterations = 1;
  for (const ForeachLoopStatement::LoopDim &dim : loop.loopDims) {
    // A position without a loop variable is not iterated.
    if (!dim.loopVar)
      continue;
    if (!dim.range)
      return false;
    // Checked after each factor, so the running product stays within the 32-bit budget and the
    // later narrowing loses nothing. Dimensions of 4 and 8 elements cost 32 steps.
    iterations *= dim.range->fullWidth();
    if (iterations > flow.loopStepsLeft)
      return false;
    dims.push_back(&dim);
    controls.push_back(dim.loopVar);
  }
  if (dims.empty())
    return false;
  LoopBodyScanner scanner(controls);
  scanner.visitStatement(&loop.body);
  if (scanner.blocked)
    return false;

  flow.loopStepsLeft -= uint32_t(iterations);
  iterateForeach(dims, loop.body, state);
  for (const ValueSymbol *control : controls)
    flow.context.setLocal(*control, ConstantValue());
  return true;
}

// Recurses one dimension at a time with the first one outermost, and walks the body when none is
// left, so the last index varies fastest.
void FlowWalker::iterateForeach(
    llvm::ArrayRef<const ForeachLoopStatement::LoopDim *> dims,
    const Statement &body, FlowState &state) {
  if (dims.empty()) {
    walk(body, state);
    return;
  }
  const ForeachLoopStatement::LoopDim &dim = *dims.front();
  ConstantRange range = *dim.range;
  const Type &type = dim.loopVar->getType();
  int64_t step = range.left <= range.right ? 1 : -1;
  // The exit sits at the bottom instead of in a loop condition, so the right bound is included and
  // a one-element range still runs once. `[3:0]` gives 3, 2, 1, 0 and `[0:3]` the reverse.
  for (int64_t index = range.left;; index += step) {
    flow.context.setLocal(
        *dim.loopVar,
        SVInt(type.getBitWidth(), uint64_t(index), type.isSigned()));
    iterateForeach(dims.drop_front(), body, state);
    if (index == range.right)
      break;
  }
}

// Performs a step by updating the context's local, without recording a write. Only a variable
// already held there can be stepped: with `i` at 4, `i = i + 2` stores 6. False means the step
// could not be followed.
bool FlowWalker::applyStep(const Expression &step) {
  EvalContext &context = flow.context;
  if (auto *assign = step.as_if<AssignmentExpression>()) {
    auto *target = assign->left().as_if<NamedValueExpression>();
    if (!target || !context.findLocal(target->symbol))
      return false;
    ConstantValue value = assign->right().eval(context);
    if (value.bad())
      return false;
    context.setLocal(target->symbol, std::move(value));
    return true;
  }
  if (auto *unary = step.as_if<UnaryExpression>();
      unary && isIncrementOrDecrement(unary->op)) {
    auto *target = unary->operand().as_if<NamedValueExpression>();
    ConstantValue *local = target ? context.findLocal(target->symbol) : nullptr;
    if (!local || !local->isInteger())
      return false;
    // Prefix and postfix forms differ only in the value they yield, which a step does not use.
    if (unary->op == UnaryOperator::Preincrement ||
        unary->op == UnaryOperator::Postincrement)
      ++local->integer();
    else
      --local->integer();
    return true;
  }
  return false;
}

// `options` and `context` are kept by reference and must outlive this object. The loop budget is
// set once here and `run` does not refill it, so it covers the object's whole lifetime.
ProcedureFlow::ProcedureFlow(const AnalysisOptions &options,
                             EvalContext &context,
                             AssertionCallback onAssertion)
    : options(options), context(context), onAssertion(std::move(onAssertion)),
      loopStepsLeft(options.maxLoopAnalysisSteps) {}

// If the frame cannot be pushed, the result is an empty state and no write is recorded. A pushed
// frame is popped again before returning, which leaves the caller's context balanced.
FlowState ProcedureFlow::run(const Statement &body) {
  FlowState state;
  // Loop variables of unrolled loops live in one frame for the whole
  // body, so that nested loops see the variables of the loops around them.
  if (!context.pushFrame(body.sourceRange))
    return state;
  FlowWalker(*this).walk(body, state);
  context.popFrame();
  return state;
}

} // namespace slang::analysis

//===- ConstantFunctions.cpp - Evaluating calls in constant expressions ---===//
//
// A call of a user function with constant arguments is constant when its
// body runs to completion on constants alone: locals live in a frame of the
// evaluation, assignments update them, and the function's result is the
// value of its return variable or of a `return`.
//
//===----------------------------------------------------------------------===//

#include "ConstantEvaluation.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/SystemSubroutine.h"
#include "slang/ast/types/AllTypes.h"

namespace slang::ast {

namespace {

// Folds calls in constant expressions by interpreting the function's bound statements. The call
// first rejects functions it cannot run, evaluates the arguments, pushes a frame and stores the
// arguments and return variable in it; the runner then walks the body. Each statement hands back a
// flow value that tells the enclosing one how it ended: loops absorb breaks and continues, while
// returns and failures climb to the call. Locals live in the evaluation context, where expressions
// read and change them, so a frame that was pushed must be popped on every way out.
enum class Flow { Next, Fail, Return, Break, Continue };

// Serves a single call: the result belongs to that call, while locals are kept in the shared
// context.
class FunctionRunner {
public:
  FunctionRunner(EvalContext &context, const SubroutineSymbol &function)
      : context(context), function(function) {}

  Flow run(const Statement &stmt) {
    // Each statement is charged to the evaluation's budget, nested ones and loop bodies included,
    // so even an empty endless loop comes to an end.
    if (!context.step(stmt.sourceRange))
      return Flow::Fail;
    switch (stmt.kind) {
    case StatementKind::Empty:
      return Flow::Next;
    case StatementKind::List:
      for (const Statement *item : stmt.as<StatementList>().list) {
        Flow flow = run(*item);
        // Anything but Next skips the rest of the list, which is how statements after a break or
        // return are left out.
        if (flow != Flow::Next)
          return flow;
      }
      return Flow::Next;
    case StatementKind::Block: {
      auto &block = stmt.as<BlockStatement>();
      // Parallel blocks are refused, since this walk runs one statement after another.
      if (block.blockKind != StatementBlockKind::Sequential)
        return fail(stmt);
      return run(block.body);
    }
    case StatementKind::VariableDeclaration: {
      const VariableSymbol &var = stmt.as<VariableDeclStatement>().symbol;
      // The default stands when there is no initializer; otherwise the initializer's value
      // replaces it before the local is stored.
      ConstantValue value = defaultConstantValue(var.getType());
      if (const Expression *init = var.getInitializer()) {
        value = init->eval(context);
        if (value.bad())
          return Flow::Fail;
      }
      // Variables of types without a constant form cannot take part.
      if (value.bad())
        return fail(stmt);
      context.setLocal(var, std::move(value));
      return Flow::Next;
    }
    case StatementKind::ExpressionStatement:
      return effect(stmt.as<ExpressionStatement>().expr) ? Flow::Next
                                                         : Flow::Fail;
    case StatementKind::Return: {
      auto &ret = stmt.as<ReturnStatement>();
      // A plain return leaves the result empty, which makes the call read the return variable
      // instead.
      if (ret.expr) {
        ConstantValue value = ret.expr->eval(context);
        if (value.bad())
          return Flow::Fail;
        result = std::move(value);
      }
      return Flow::Return;
    }
    case StatementKind::Break:
      return Flow::Break;
    case StatementKind::Continue:
      return Flow::Continue;
    case StatementKind::Conditional: {
      auto &cond = stmt.as<ConditionalStatement>();
      // Conditions joined by &&& must all be true. They are evaluated even after one was false, so
      // a later one that is not constant still fails the call.
      bool taken = true;
      for (auto &part : cond.conditions) {
        // Pattern matching is not folded.
        if (part.pattern)
          return fail(stmt);
        ConstantValue value = part.expr->eval(context);
        if (value.bad())
          return Flow::Fail;
        taken &= value.isTrue();
      }
      if (taken)
        return run(cond.ifTrue);
      return cond.ifFalse ? run(*cond.ifFalse) : Flow::Next;
    }
    case StatementKind::Case:
      return runCase(stmt.as<CaseStatement>());
    case StatementKind::ForLoop: {
      auto &loop = stmt.as<ForLoopStatement>();
      for (const VariableSymbol *var : loop.loopVars) {
        const Expression *init = var->getInitializer();
        ConstantValue value =
            init ? init->eval(context) : defaultConstantValue(var->getType());
        // A failed initializer just passes the failure on, whereas a type without a default value
        // has had no diagnostic yet and gets one.
        if (value.bad())
          return init ? Flow::Fail : fail(stmt);
        context.setLocal(*var, std::move(value));
      }
      for (const Expression *init : loop.initializers)
        if (!effect(*init))
          return Flow::Fail;
      while (true) {
        // Without a stop expression the loop ends by a break, a return, a failure or the budget.
        if (loop.stopExpr) {
          ConstantValue cond = loop.stopExpr->eval(context);
          if (cond.bad())
            return Flow::Fail;
          if (!cond.isTrue())
            return Flow::Next;
        }
        Flow flow = run(loop.body);
        // Continue is not tested because it behaves like Next here: the steps below still run, so
        // the loop variable advances.
        if (flow == Flow::Fail || flow == Flow::Return)
          return flow;
        if (flow == Flow::Break)
          return Flow::Next;
        for (const Expression *step : loop.steps)
          if (!effect(*step))
            return Flow::Fail;
      }
    }
    case StatementKind::ForeachLoop: {
      auto &loop = stmt.as<ForeachLoopStatement>();
      Flow flow = runForeach(loop, 0);
      return flow == Flow::Break ? Flow::Next : flow;
    }
    case StatementKind::RepeatLoop: {
      auto &loop = stmt.as<RepeatLoopStatement>();
      ConstantValue count = loop.count.eval(context);
      if (count.bad() || !count.isInteger())
        return Flow::Fail;
      // A count with no int64_t value becomes 0, and a zero or negative count runs the body no
      // times.
      int64_t times = count.integer().as<int64_t>().value_or(0);
      for (int64_t i = 0; i < times; ++i) {
        Flow flow = run(loop.body);
        if (flow == Flow::Fail || flow == Flow::Return)
          return flow;
        if (flow == Flow::Break)
          break;
      }
      return Flow::Next;
    }
    case StatementKind::WhileLoop:
    case StatementKind::DoWhileLoop:
    case StatementKind::ForeverLoop: {
      const Expression *cond = nullptr;
      const Statement *body = nullptr;
      // The three loops share one body below and differ in when, if at all, the condition is
      // tested.
      bool testFirst = stmt.kind == StatementKind::WhileLoop;
      if (auto *loop = stmt.as_if<WhileLoopStatement>()) {
        cond = &loop->cond;
        body = &loop->body;
      } else if (auto *loop = stmt.as_if<DoWhileLoopStatement>()) {
        cond = &loop->cond;
        body = &loop->body;
      } else {
        body = &stmt.as<ForeverLoopStatement>().body;
      }
      // The step budget ends loops that never finish.
      for (bool first = true;; first = false) {
        // A while loop tests before each pass. A do-while loop has testFirst false, so its first
        // pass goes untested and later ones are tested. A forever loop has no condition.
        if (cond && (testFirst || !first)) {
          ConstantValue value = cond->eval(context);
          if (value.bad())
            return Flow::Fail;
          if (!value.isTrue())
            return Flow::Next;
        }
        Flow flow = run(*body);
        if (flow == Flow::Fail || flow == Flow::Return)
          return flow;
        if (flow == Flow::Break)
          return Flow::Next;
      }
    }
    default:
      return fail(stmt);
    }
  }

  // Set by a return with a value; empty after any other ending.
  ConstantValue result;

private:
  // For constructs the runner itself refuses. Where evaluating an expression failed, the callers
  // return Fail directly and add no diagnostic.
  Flow fail(const Statement &stmt) {
    context.addDiag(diag::ExpressionNotConstant, stmt.sourceRange);
    return Flow::Fail;
  }

  /// Runs the body for every index of dimension `dim` and the ones inside
  /// it; the array's dimensions have fixed ranges here.
  Flow runForeach(const ForeachLoopStatement &loop, size_t dim) {
    // Past the last dimension the body runs once. Continue turns into Next here so that the
    // innermost index advances, while Break climbs through all dimensions and ends the whole
    // foreach.
    if (dim == loop.loopDims.size()) {
      Flow flow = run(loop.body);
      return flow == Flow::Continue ? Flow::Next : flow;
    }
    const ForeachLoopStatement::LoopDim &loopDim = loop.loopDims[dim];
    // A dimension without a fixed range, whose size depends on a value, is not folded.
    if (!loopDim.range)
      return fail(loop);
    ConstantRange range = *loopDim.range;
    // Indices run from the left bound to the right one: [7:0] steps by -1 from 7 to 0, [0:3] by 1
    // from 0 to 3.
    int32_t step = range.isLittleEndian() ? -1 : 1;
    for (int32_t index = range.left;; index += step) {
      // Widening through int64_t keeps the sign of an index such as -1 in the signed 32-bit value.
      if (loopDim.loopVar)
        context.setLocal(*loopDim.loopVar,
                         SVInt(32, uint64_t(int64_t(index)), true));
      Flow flow = runForeach(loop, dim + 1);
      if (flow != Flow::Next)
        return flow;
      // Tested after the body so that the right bound is included and [0:0] runs once; the index
      // never steps past the range.
      if (index == range.right)
        return Flow::Next;
    }
  }

  Flow runCase(const CaseStatement &stmt) {
    ConstantValue value = stmt.expr.eval(context);
    if (value.bad())
      return Flow::Fail;
    for (auto &group : stmt.items) {
      for (const Expression *item : group.expressions) {
        // Items are tried in source order and the first match wins, so later items are not
        // evaluated.
        std::optional<bool> hit = itemMatches(stmt.condition, value, *item);
        if (!hit)
          return Flow::Fail;
        if (*hit)
          return group.stmt ? run(*group.stmt) : Flow::Next;
      }
    }
    // Reached after every item has missed, wherever the default stands in the source.
    return stmt.defaultCase ? run(*stmt.defaultCase) : Flow::Next;
  }

  /// Whether a case item selects `value`; a range item of `case inside`
  /// holds the values between its bounds. Empty when the item is not
  /// constant.
  std::optional<bool> itemMatches(CaseStatementCondition condition,
                                  const ConstantValue &value,
                                  const Expression &item) {
    if (auto *range = item.as_if<ValueRangeExpression>()) {
      ConstantValue lower = range->left().eval(context);
      ConstantValue upper = range->right().eval(context);
      if (lower.bad() || upper.bad())
        return std::nullopt;
      if (!value.isInteger() || !lower.isInteger() || !upper.isInteger())
        return false;
      const SVInt &v = value.integer();
      // One unsigned operand makes the whole comparison unsigned. A signed 4-bit -1 lies within
      // signed bounds -2 and 3, but with an unsigned bound it is zero-extended to 15 or stays at
      // that value, and misses an upper bound of 3.
      bool isSigned = v.isSigned() && lower.integer().isSigned() &&
                      upper.integer().isSigned();
      bitwidth_t width =
          std::max({v.getBitWidth(), lower.integer().getBitWidth(),
                    upper.integer().getBitWidth()});
      SVInt x = v.extend(width, isSigned);
      SVInt lo = lower.integer().extend(width, isSigned);
      SVInt hi = upper.integer().extend(width, isSigned);
      // The flags are set on all three so that the comparisons follow the signedness chosen above,
      // even where the operands differed.
      x.setSigned(isSigned);
      lo.setSigned(isSigned);
      hi.setSigned(isSigned);
      return bool(lo <= x) && bool(x <= hi);
    }
    ConstantValue itemValue = item.eval(context);
    if (itemValue.bad())
      return std::nullopt;
    return matches(condition, value, itemValue);
  }

  /// `case` compares with `===`; `casez` ignores z bits and `casex` x and z
  /// bits of either side.
  static bool matches(CaseStatementCondition condition, const ConstantValue &a,
                      const ConstantValue &b) {
    // Values that are not both integers, such as strings or reals, compare as a whole, without
    // wildcards.
    if (!a.isInteger() || !b.isInteger())
      return a == b;
    const SVInt &x = a.integer();
    const SVInt &y = b.integer();
    // The shorter side is extended so that both have a bit at each position, by sign only when
    // both are signed.
    bitwidth_t width = std::max(x.getBitWidth(), y.getBitWidth());
    SVInt left = x.extend(width, x.isSigned() && y.isSigned());
    SVInt right = y.extend(width, x.isSigned() && y.isSigned());
    for (bitwidth_t i = 0; i < width; ++i) {
      logic_t l = left[int32_t(i)];
      logic_t r = right[int32_t(i)];
      bool wild = false;
      // Under casez, 4'b1010 matches the item 4'b1?1?: bits 3 and 1 are equal, and the item's z at
      // bits 2 and 0 skips the comparison. Under a plain case nothing is wild, so an x matches
      // just another x.
      if (condition == CaseStatementCondition::WildcardJustZ)
        wild = l.equivalentTo(logic_t::z) || r.equivalentTo(logic_t::z);
      else if (condition == CaseStatementCondition::WildcardXOrZ)
        wild = l.isUnknown() || r.isUnknown();
      if (!wild && !l.equivalentTo(r))
        return false;
    }
    return true;
  }

  /// Runs an expression for its effect: assignments and increments of
  /// locals or their parts, or any constant expression.
  bool effect(const Expression &expr) {
    // Tested before evaluation, so the arguments of an ignored task are not evaluated and cannot
    // fail the call.
    if (auto *call = expr.as_if<CallExpression>(); call && isIgnoredTask(*call))
      return true;
    return !expr.eval(context).bad();
  }

  /// Output tasks have nothing to write to while a constant is computed,
  /// and are passed over; the severity tasks still fail the evaluation.
  static bool isIgnoredTask(const CallExpression &call) {
    if (!call.isSystemCall())
      return false;
    std::string_view name = call.getSubroutineName();
    // Matching by prefix also takes in the radix forms, such as $displayb and $writeh.
    for (std::string_view family :
         {"$display", "$write", "$strobe", "$monitor"})
      if (name.starts_with(family))
        return true;
    return false;
  }

  EvalContext &context;
  const SubroutineSymbol &function;
};

} // namespace

ConstantValue CallExpression::evalImpl(EvalContext &context) const {
  // A system subroutine receives the argument expressions themselves, not their values, and runs
  // without a new frame.
  if (auto *info = std::get_if<SystemCallInfo>(&subroutine))
    return info->subroutine->eval(context, arguments(), sourceRange, *info);

  const SubroutineSymbol &function =
      *std::get<const SubroutineSymbol *>(subroutine);
  const Statement *body = function.getBody();
  if (function.subroutineKind != SubroutineKind::Function || !body ||
      hasFlag(function.flags, MethodFlags::DPIImport)) {
    context.addDiag(diag::ConstEvalNotConstantFunction, sourceRange)
        << function.name;
    return ConstantValue();
  }
  // Values are passed in by copy and nothing is copied back, so a formal of any other direction is
  // refused.
  for (const FormalArgumentSymbol *formal : function.arguments) {
    if (formal->direction != ArgumentDirection::In) {
      context.addDiag(diag::ConstEvalNotConstantFunction, sourceRange)
          << function.name;
      return ConstantValue();
    }
  }

  // Arguments are evaluated in the caller's frame.
  std::vector<ConstantValue> values;
  for (const Expression *arg : arguments()) {
    values.push_back(arg->eval(context));
    if (values.back().bad())
      return ConstantValue();
  }
  // From here on locals belong to the callee. A recursive call f(n - 1) needs the caller's n,
  // which is why the arguments were collected beforehand.
  if (!context.pushFrame(sourceRange))
    return ConstantValue();
  // Arguments pair with formals by position, which needs at least as many formals as values.
  for (size_t i = 0; i < values.size(); ++i)
    context.setLocal(*function.arguments[i], std::move(values[i]));
  // The return variable starts at its type's default, so a function that never assigns it still
  // has a value to give.
  if (function.returnValVar) {
    ConstantValue initial = defaultConstantValue(function.getReturnType());
    if (initial.bad()) {
      // The frame is already pushed, so this early exit has to pop it.
      context.popFrame();
      context.addDiag(diag::ConstEvalNotConstantFunction, sourceRange)
          << function.name;
      return ConstantValue();
    }
    context.setLocal(*function.returnValVar, std::move(initial));
  }

  FunctionRunner runner(context, function);
  Flow flow = runner.run(*body);
  ConstantValue result;
  // The value of a return statement takes precedence over the return variable, which serves for a
  // plain return or for running off the end.
  if (flow == Flow::Return && !runner.result.bad())
    result = std::move(runner.result);
  else if (flow != Flow::Fail && function.returnValVar)
    result = *context.findLocal(*function.returnValVar);
  // Popping comes after the return variable was read, because that variable lives in the frame.
  context.popFrame();
  if (flow == Flow::Fail)
    return ConstantValue();
  // An empty result is reported only when the function has a return type other than void.
  if (result.bad() && !function.getReturnType().isVoid()) {
    context.addDiag(diag::ConstEvalNoReturn, sourceRange) << function.name;
    return ConstantValue();
  }
  return result;
}

} // namespace slang::ast

//===- SampledValueFunctions.cpp - $sampled, $rose, $past and kin --------===//
//
// The sampled-value functions read values as they were sampled on a clock:
// the clock of the assertion they stand in, one given as their last
// argument, or for the `_gclk` forms the global clock. Those that look at
// the next tick of the global clock only make sense in a sequence or
// property, which may wait for it.
//
//===----------------------------------------------------------------------===//

#include "SystemSubroutineSupport.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

namespace slang::ast {

namespace {

using K = KnownSystemName;
using R = ArgRule;
using Args = SystemSubroutine::Args;

SubroutineSpec sampled(std::string_view name, K id, uint8_t minArgs,
                       uint8_t maxArgs, std::initializer_list<R> rules,
                       ResultRule result) {
  SubroutineSpec spec{name,    id,      SubroutineKind::Function,
                      minArgs, maxArgs, {R::Any, R::Any, R::Any},
                      R::Any,  result};
  size_t i = 0;
  for (R rule : rules)
    spec.rules[i++] = rule;
  return spec;
}

/// `$past(e, n)`: `n` is a constant of at least one tick.
bool checkPastTicks(const ASTContext &context, Args args, SourceRange) {
  if (args.size() < 2 || args[1]->kind == ExpressionKind::EmptyArgument)
    return true;
  const Expression &ticks = *args[1];
  EvalContext eval(context.getCompilation());
  ConstantValue value = ticks.eval(eval);
  if (!value.isInteger()) {
    context.addDiag(diag::ExpressionNotConstant, ticks.sourceRange);
    return false;
  }
  std::optional<int64_t> count = value.integer().as<int64_t>();
  if (!count || *count < 1) {
    context.addDiag(diag::AssertionPastTicks, ticks.sourceRange)
        << (count ? *count : int64_t(0));
    return false;
  }
  return true;
}

template <const char *Name>
bool checkFutureGclk(const ASTContext &context, Args, SourceRange range) {
  if (!hasFlag(context.flags, ASTFlags::AssertionExpr)) {
    context.addDiag(diag::AssertionFutureOutsideProperty, range) << Name;
    return false;
  }
  return true;
}

constexpr char pastGclk[] = "$past_gclk";
constexpr char roseGclk[] = "$rose_gclk";
constexpr char fellGclk[] = "$fell_gclk";
constexpr char stableGclk[] = "$stable_gclk";
constexpr char changedGclk[] = "$changed_gclk";
constexpr char futureGclk[] = "$future_gclk";
constexpr char risingGclk[] = "$rising_gclk";
constexpr char fallingGclk[] = "$falling_gclk";
constexpr char steadyGclk[] = "$steady_gclk";
constexpr char changingGclk[] = "$changing_gclk";

} // namespace

void addSampledValueFunctions(std::vector<SubroutineSpec> &out) {
  for (auto [name, id] :
       {std::pair{"$rose", K::Rose}, std::pair{"$fell", K::Fell},
        std::pair{"$stable", K::Stable}, std::pair{"$changed", K::Changed}})
    out.push_back(sampled(name, id, 1, 2, {R::Any, R::Any}, ResultRule::Bit));
  out.push_back(
      sampled("$sampled", K::Sampled, 1, 1, {R::Any}, ResultRule::Arg0));
  // `$past(e, ticks, gate, clock)`: ticks and gate may be left out.
  SubroutineSpec past = sampled(
      "$past", K::Past, 1, 4, {R::Any, R::Integral, R::Any}, ResultRule::Arg0);
  past.omittable = 0b0110;
  past.extraCheck = checkPastTicks;
  out.push_back(past);

  auto gclk = [&](std::string_view name, K id, ResultRule result,
                  ArgumentCheck check) {
    SubroutineSpec spec = sampled(name, id, 1, 1, {R::Any}, result);
    spec.extraCheck = check;
    out.push_back(spec);
  };
  gclk(pastGclk, K::PastGclk, ResultRule::Arg0, nullptr);
  gclk(roseGclk, K::RoseGclk, ResultRule::Bit, nullptr);
  gclk(fellGclk, K::FellGclk, ResultRule::Bit, nullptr);
  gclk(stableGclk, K::StableGclk, ResultRule::Bit, nullptr);
  gclk(changedGclk, K::ChangedGclk, ResultRule::Bit, nullptr);
  gclk(futureGclk, K::FutureGclk, ResultRule::Arg0,
       checkFutureGclk<futureGclk>);
  gclk(risingGclk, K::RisingGclk, ResultRule::Bit, checkFutureGclk<risingGclk>);
  gclk(fallingGclk, K::FallingGclk, ResultRule::Bit,
       checkFutureGclk<fallingGclk>);
  gclk(steadyGclk, K::SteadyGclk, ResultRule::Bit, checkFutureGclk<steadyGclk>);
  gclk(changingGclk, K::ChangingGclk, ResultRule::Bit,
       checkFutureGclk<changingGclk>);
}

} // namespace slang::ast

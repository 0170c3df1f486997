//===- AssertionLegality.cpp - Rules on a bound property as a whole -------===//
//
// Some rules on sequences and properties depend on where an expression
// stands in the property around it, across the named properties it uses:
// a sequence standing as a property must not admit an empty match; a
// `disable iff` must not be nested in another; a property that uses
// itself must do so only after time has advanced and never below a
// negation or a strong operator. They are checked once the property of an
// assertion is bound, walking the property operators and the bodies of
// the named properties.
//
//===----------------------------------------------------------------------===//

#include "AssertionBinding.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/Scope.h"
#include "slang/ast/TimingControl.h"

namespace slang::ast {

namespace {

/// The named sequence or property `expr` uses, when it is a bare use.
const AssertionInstanceExpression *instanceOf(const AssertionExpr &expr) {
  // A use with a repetition, such as `s[*2]`, gives null here, so `check` treats it as an ordinary
  // sequence and does not step into the named body.
  auto *simple = expr.as_if<SimpleAssertionExpr>();
  if (!simple || simple->repetition)
    return nullptr;
  return simple->expr.as_if<AssertionInstanceExpression>();
}

// Walks one property from the top down, stepping into the bodies of named properties as if they
// were written in place. The counters describe the path from the root to the current node, so each
// branch must restore what it changed before its sibling is visited.
class PropertyChecker {
public:
  explicit PropertyChecker(const ASTContext &context) : context(context) {}

  void check(const AssertionExpr &expr) {
    if (expr.bad())
      return;
    // Instances are handled before the sequence test, so that the rules apply to the declaration's
    // body and a property instance is expanded with the current counters.
    if (const AssertionInstanceExpression *instance = instanceOf(expr)) {
      checkInstance(*instance);
      return;
    }
    // From here down the expression is a plain sequence standing as a property. The empty match
    // test covers it as a whole, so its operands are not walked.
    if (!isPropertyOnly(expr)) {
      if (admitsEmptyMatch(expr))
        context.addDiag(diag::AssertionEmptyMatch, expr.sourceRange);
      return;
    }
    switch (expr.kind) {
    case AssertionExprKind::Unary: {
      auto &unary = expr.as<UnaryAssertionExpr>();
      bool advances = unary.op == UnaryAssertionOperator::NextTime ||
                      unary.op == UnaryAssertionOperator::SNextTime;
      // With a range whose minimum is 0, as in `nexttime[0] p`, the operand is evaluated in the
      // same tick, so a recursive use below it has not moved forward in time.
      if (advances && unary.range && unary.range->min == 0)
        advances = false;
      // Strong operators share the counter with `not`, because a recursive use is rejected in the
      // same way below either.
      bool negates = unary.op == UnaryAssertionOperator::Not ||
                     unary.op == UnaryAssertionOperator::SNextTime ||
                     unary.op == UnaryAssertionOperator::SAlways ||
                     unary.op == UnaryAssertionOperator::SEventually;
      nested(unary.expr, advances, negates);
      return;
    }
    case AssertionExprKind::Binary: {
      auto &binary = expr.as<BinaryAssertionExpr>();
      switch (binary.op) {
      case BinaryAssertionOperator::OverlappedImplication:
      case BinaryAssertionOperator::OverlappedFollowedBy:
        // Only the right side is walked, so an empty match on the left is not reported here. The
        // followed-by forms count as a negation, being the dual of implication: `a #-# p` is `not
        // (a |-> not p)`.
        nested(binary.right, false,
               binary.op == BinaryAssertionOperator::OverlappedFollowedBy);
        return;
      case BinaryAssertionOperator::NonOverlappedImplication:
      case BinaryAssertionOperator::NonOverlappedFollowedBy:
        // The right side starts one tick after the left side ends, which is the time advance a
        // recursive use needs: in `a |=> p` the inner `p` is accepted, in `a |-> p` it is not.
        nested(binary.right, true,
               binary.op == BinaryAssertionOperator::NonOverlappedFollowedBy);
        return;
      // Neither operand is counted as later in time, not even for the until forms, and only the
      // strong untils raise the negation count.
      default: {
        bool strong = binary.op == BinaryAssertionOperator::SUntil ||
                      binary.op == BinaryAssertionOperator::SUntilWith;
        nested(binary.left, false, strong);
        nested(binary.right, false, strong);
        return;
      }
      }
    }
    case AssertionExprKind::Clocking:
      check(expr.as<ClockingAssertionExpr>().expr);
      return;
    case AssertionExprKind::StrongWeak:
      // Its operand is a sequence, which may not be empty either.
      checkSequence(expr.as<StrongWeakAssertionExpr>().expr);
      return;
    case AssertionExprKind::Abort:
      check(expr.as<AbortAssertionExpr>().expr);
      return;
    case AssertionExprKind::Conditional: {
      auto &conditional = expr.as<ConditionalAssertionExpr>();
      check(conditional.ifExpr);
      if (conditional.elseExpr)
        check(*conditional.elseExpr);
      return;
    }
    case AssertionExprKind::Case: {
      auto &caseExpr = expr.as<CaseAssertionExpr>();
      for (const CaseAssertionExpr::ItemGroup &item : caseExpr.items)
        check(*item.body);
      if (caseExpr.defaultCase)
        check(*caseExpr.defaultCase);
      return;
    }
    case AssertionExprKind::DisableIff: {
      auto &disable = expr.as<DisableIffAssertionExpr>();
      // The depth carries over into the bodies of named properties, so a `disable iff` inside an
      // instance is also caught when the use stands below another one. The inner one is reported
      // once and its operand is not walked.
      if (disableDepth > 0) {
        context.addDiag(diag::AssertionNestedDisableIff, expr.sourceRange);
        return;
      }
      ++disableDepth;
      check(disable.expr);
      --disableDepth;
      return;
    }
    default:
      return;
    }
  }

private:
  /// A named property being expanded, with the counts of time advances
  /// and negations above its use.
  struct Expansion {
    // The symbol is compared by address to find the expansion that a recursive use refers back to.
    // The two counts are copies taken on entry and stay fixed while the body is walked.
    const Symbol *symbol;
    uint32_t advances;
    uint32_t negations;
  };

  // Each flag adds 0 or 1 for the time the operand is walked. The subtraction must mirror the
  // addition, or operators in one branch would seem to enclose the next.
  void nested(const AssertionExpr &expr, bool advances, bool negates) {
    advanceCount += advances;
    negationCount += negates;
    check(expr);
    advanceCount -= advances;
    negationCount -= negates;
  }

  void checkSequence(const AssertionExpr &expr) {
    if (!expr.bad() && admitsEmptyMatch(expr))
      context.addDiag(diag::AssertionEmptyMatch, expr.sourceRange);
  }

  void checkInstance(const AssertionInstanceExpression &instance) {
    // A sequence instance standing as a property is tested through its body. Any symbol that is
    // neither a property nor a sequence has nothing to check.
    if (instance.symbol.kind != SymbolKind::Property) {
      if (instance.symbol.kind == SymbolKind::Sequence)
        checkSequence(instance.body);
      return;
    }
    // A recursive use is compared with its enclosing expansion and never expanded again, which
    // ends the walk.
    if (instance.isRecursiveProperty) {
      // The innermost expansion of the same symbol is the one that counts, hence the reverse order
      // and the `break`.
      for (const Expansion &outer : llvm::reverse(expansions)) {
        if (outer.symbol != &instance.symbol)
          continue;
        // The counts only grow on the way down, so a difference means an operator stands between
        // the entry and this use. If `p` was entered with counts 0 and 0, `not p` in its body
        // gives 1 negation and is reported, `1 |=> p` gives 1 advance and passes, and `a and p`
        // leaves both at 0 and is reported as lacking a delay.
        if (outer.negations != negationCount)
          context.addDiag(diag::AssertionRecursionNegated, instance.sourceRange)
              << instance.symbol.name;
        else if (outer.advances == advanceCount)
          context.addDiag(diag::AssertionRecursionWithoutDelay,
                          instance.sourceRange)
              << instance.symbol.name;
        break;
      }
      return;
    }
    // Expansions are bounded by the instance depth limit of binding.
    expansions.push_back({&instance.symbol, advanceCount, negationCount});
    check(instance.body);
    // The entry must go once the body is done, so that a later sibling use is not measured against
    // it.
    expansions.pop_back();
  }

  // Held by reference, so the context must outlive the checker.
  const ASTContext &context;
  llvm::SmallVector<Expansion, 4> expansions;
  uint32_t advanceCount = 0;
  uint32_t negationCount = 0;
  uint32_t disableDepth = 0;
};

} // namespace

// Decides from the structure alone whether the sequence can match over zero ticks. Kinds not
// listed, property operators among them, answer false.
bool admitsEmptyMatch(const AssertionExpr &expr) {
  switch (expr.kind) {
  case AssertionExprKind::Simple: {
    auto &simple = expr.as<SimpleAssertionExpr>();
    if (simple.repetition && simple.repetition->range.min == 0)
      return true;
    // Reached when the repetition does not itself allow zero, so `s[*2]` still admits an empty
    // match if the body of `s` does.
    if (auto *instance = simple.expr.as_if<AssertionInstanceExpression>();
        instance && instance->symbol.kind == SymbolKind::Sequence)
      return admitsEmptyMatch(instance->body);
    return false;
  }
  case AssertionExprKind::SequenceWithMatch: {
    auto &withMatch = expr.as<SequenceWithMatchExpr>();
    if (withMatch.repetition && withMatch.repetition->range.min == 0)
      return true;
    return admitsEmptyMatch(withMatch.expr);
  }
  case AssertionExprKind::SequenceConcat: {
    // An empty operand joined by `##1` vanishes; by `##0`, or after a
    // leading delay, nothing is empty any more.
    auto &concat = expr.as<SequenceConcatExpr>();
    // All elements must admit an empty match and every joining delay must be able to be 1. With
    // `a[*0:1] ##1 b[*0:2]` the result is true; with `##2` it is false, because the minimum
    // exceeds 1.
    for (size_t i = 0; i < concat.elements.size(); ++i) {
      const SequenceConcatExpr::Element &element = concat.elements[i];
      if (!admitsEmptyMatch(*element.sequence))
        return false;
      if (i == 0 && (element.delay.min != 0 || element.delay.max != 0u))
        return false;
      if (i > 0 && element.delay.min > 1)
        return false;
      // A missing maximum sets no upper limit, so only an exact `##0` is refused here; `##[0:1]`
      // passes because it includes 1.
      if (i > 0 && element.delay.max && *element.delay.max < 1)
        return false;
    }
    return true;
  }
  case AssertionExprKind::Binary: {
    auto &binary = expr.as<BinaryAssertionExpr>();
    switch (binary.op) {
    case BinaryAssertionOperator::Or:
      return admitsEmptyMatch(binary.left) || admitsEmptyMatch(binary.right);
    case BinaryAssertionOperator::And:
    case BinaryAssertionOperator::Intersect:
    case BinaryAssertionOperator::Within:
      return admitsEmptyMatch(binary.left) && admitsEmptyMatch(binary.right);
    case BinaryAssertionOperator::Throughout:
      return admitsEmptyMatch(binary.right);
    default:
      return false;
    }
  }
  case AssertionExprKind::FirstMatch:
    return admitsEmptyMatch(expr.as<FirstMatchAssertionExpr>().seq);
  case AssertionExprKind::Clocking:
    return admitsEmptyMatch(expr.as<ClockingAssertionExpr>().expr);
  default:
    return false;
  }
}

// Tells whether the expression brings its own clock, so that none is needed from the context.
// `checkSequenceClock` relies on this before it falls back to the default clocking.
bool hasLeadingClock(const AssertionExpr &expr) {
  switch (expr.kind) {
  case AssertionExprKind::Clocking:
    return true;
  case AssertionExprKind::Simple:
    if (auto *instance = expr.as<SimpleAssertionExpr>()
                             .expr.as_if<AssertionInstanceExpression>()) {
      if (instance->symbol.kind == SymbolKind::LetDecl)
        return false;
      // A sequence or property declared in a clocking block is clocked by
      // the block's event.
      const Scope *owner = instance->symbol.getParentScope();
      if (owner && owner->asSymbol().kind == SymbolKind::ClockingBlock)
        return true;
      return hasLeadingClock(instance->body);
    }
    return false;
  case AssertionExprKind::SequenceWithMatch:
    return hasLeadingClock(expr.as<SequenceWithMatchExpr>().expr);
  case AssertionExprKind::SequenceConcat: {
    auto &concat = expr.as<SequenceConcatExpr>();
    // Only the first element matters, since a clock there is in force from the start of the
    // concatenation.
    return !concat.elements.empty() &&
           hasLeadingClock(*concat.elements.front().sequence);
  }
  case AssertionExprKind::Binary: {
    auto &binary = expr.as<BinaryAssertionExpr>();
    switch (binary.op) {
    case BinaryAssertionOperator::OverlappedImplication:
    case BinaryAssertionOperator::NonOverlappedImplication:
    case BinaryAssertionOperator::OverlappedFollowedBy:
    case BinaryAssertionOperator::NonOverlappedFollowedBy:
    case BinaryAssertionOperator::Throughout:
      // One clocked side is enough for these, while the other operators need both: `(@(c) a) |->
      // b` gives true, `(@(c) a) and b` gives false.
      return hasLeadingClock(binary.left) || hasLeadingClock(binary.right);
    default:
      return hasLeadingClock(binary.left) && hasLeadingClock(binary.right);
    }
  }
  case AssertionExprKind::Unary:
    return hasLeadingClock(expr.as<UnaryAssertionExpr>().expr);
  case AssertionExprKind::FirstMatch:
    return hasLeadingClock(expr.as<FirstMatchAssertionExpr>().seq);
  case AssertionExprKind::StrongWeak:
    return hasLeadingClock(expr.as<StrongWeakAssertionExpr>().expr);
  case AssertionExprKind::Abort:
    return hasLeadingClock(expr.as<AbortAssertionExpr>().expr);
  case AssertionExprKind::DisableIff:
    return hasLeadingClock(expr.as<DisableIffAssertionExpr>().expr);
  case AssertionExprKind::Conditional: {
    auto &conditional = expr.as<ConditionalAssertionExpr>();
    // Every branch that exists must be clocked; a missing `else` does not count against it.
    return hasLeadingClock(conditional.ifExpr) &&
           (!conditional.elseExpr || hasLeadingClock(*conditional.elseExpr));
  }
  case AssertionExprKind::Case: {
    auto &caseExpr = expr.as<CaseAssertionExpr>();
    for (const CaseAssertionExpr::ItemGroup &item : caseExpr.items)
      if (!hasLeadingClock(*item.body))
        return false;
    return !caseExpr.defaultCase || hasLeadingClock(*caseExpr.defaultCase);
  }
  default:
    // An invalid expression has been reported already.
    return expr.bad();
  }
}

void checkAssertedProperty(const AssertionExpr &property,
                           const ASTContext &context) {
  // A fresh checker for each assertion starts all counters at 0 with no expansions open.
  PropertyChecker(context).check(property);
}

} // namespace slang::ast

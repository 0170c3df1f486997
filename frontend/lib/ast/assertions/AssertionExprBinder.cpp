//===- AssertionExprBinder.cpp - Sequences and properties from syntax -----===//

#include "AssertionBinding.h"

#include "../statements/StatementBinding.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

// Turns sequence and property syntax into AssertionExpr nodes held by the compilation. Both
// AssertionExpr::bind overloads create a fresh binder, which dispatches on syntax kind in bindKind
// and recurses through bind for operands, or through sequence() where a property may not stand.
// Formal arguments are looked up on the way with actualFor, which reads the compilation's current
// expansion, so that expansion must be in place before a declaration's body is bound. A rejected
// operand becomes an invalid node, and later checks test bad() to avoid reporting it twice. Lists
// gathered on the stack go through copySpan before a node keeps them.
template <typename T>
std::span<const T> copySpan(Compilation &comp, llvm::ArrayRef<T> items) {
  // An empty list needs no memory: the result is a default span with a null data pointer and size
  // zero.
  if (items.empty())
    return {};
  T *memory = static_cast<T *>(
      comp.getAllocator().Allocate(sizeof(T) * items.size(), alignof(T)));
  // The allocator hands back raw memory, so the elements are constructed in place rather than
  // assigned. Nothing here destroys them later, so T should be a type that needs no destructor.
  std::uninitialized_copy(items.begin(), items.end(), memory);
  return {memory, items.size()};
}

// Holds one context for a whole expression tree. The nodes it returns belong to the compilation,
// so they outlive the binder, which is a temporary in both entry points.
class AssertionExprBinder {
public:
  // The context is stored by value after assertionContext has set the AssertionExpr flag and
  // cleared TopLevelStatement. Operands bound with it may therefore name sequences and properties,
  // which InstanceBinder::bind refuses without that flag.
  explicit AssertionExprBinder(const ASTContext &context)
      : context(assertionContext(context)), comp(context.getCompilation()) {}

  // Every nested operand comes through here, so each node gets the syntax it was built from.
  const AssertionExpr &bind(const PropertyExprSyntax &syntax) {
    AssertionExpr &result = const_cast<AssertionExpr &>(bindKind(syntax));
    // The syntax is set only once. bindKind may hand back a node that already has one, such as the
    // inner node of plain parentheses or an actual argument used in several places, and
    // overwriting it would change what the other uses see.
    if (!result.syntax)
      result.syntax = &syntax;
    return result;
  }

  // Wraps the body from the inside out: first the disable condition, then the clock. For
  // `@(posedge clk) disable iff (r) p` the result is Clocking(DisableIff(p)), so the clock governs
  // the disable node too. With neither part present the body itself is returned.
  const AssertionExpr &bindSpec(const PropertySpecSyntax &syntax) {
    const AssertionExpr &body = bind(*syntax.expr);
    const AssertionExpr *result = &body;
    if (syntax.disable && !disablesNothing(*syntax.disable->expr)) {
      // The condition is bound as an ordinary expression, so it can't name a sequence or property
      // even though the body can.
      const Expression &condition =
          bindAssertionCondition(*syntax.disable->expr, context);
      result = &comp.emplace<DisableIffAssertionExpr>(condition, *result,
                                                      syntax.sourceRange());
    }
    // A null clock means the clocking event is a formal with an inferred actual. No clocking node
    // is added then, which leaves the expression open to the clock around it.
    if (syntax.clocking)
      if (const TimingControl *clock = bindClock(*syntax.clocking))
        result = &comp.emplace<ClockingAssertionExpr>(*clock, *result,
                                                      syntax.sourceRange());
    // Otherwise the expression is the operand's own, which may be an
    // actual argument shared with other uses.
    if (result != &body)
      const_cast<AssertionExpr *>(result)->syntax = &syntax;
    return *result;
  }

private:
  // Keeps the rejected operand as a child, so the tree below the error stays reachable. Callers
  // report the error before they come here; this adds no diagnostic of its own.
  const AssertionExpr &invalid(const AssertionExpr *child,
                               const SyntaxNode &syntax) {
    return comp.emplace<InvalidAssertionExpr>(child, syntax.sourceRange());
  }

  /// Reports a property standing where only a sequence may.
  const AssertionExpr &sequence(const SequenceExprSyntax &syntax) {
    // The check runs on the bound node, not on the syntax, because a plain name can turn out to be
    // a formal whose actual is a property.
    const AssertionExpr &expr = bind(syntax);
    if (!expr.bad() && isPropertyOnly(expr)) {
      context.addDiag(diag::AssertionPropertyInSequence, expr.sourceRange);
      return invalid(&expr, syntax);
    }
    return expr;
  }

  // Operands are bound before the node that holds them. Cases that return an operand directly,
  // such as parentheses, add no node at all, so the result's kind need not match the syntax kind.
  const AssertionExpr &bindKind(const PropertyExprSyntax &syntax) {
    SourceRange range = syntax.sourceRange();
    switch (syntax.kind) {
    case SyntaxKind::SimpleSequenceExpr:
      return bindSimple(syntax.as<SimpleSequenceExprSyntax>());
    case SyntaxKind::DelayedSequenceExpr:
      return bindConcat(syntax.as<DelayedSequenceExprSyntax>());
    case SyntaxKind::ParenthesizedSequenceExpr: {
      auto &paren = syntax.as<ParenthesizedSequenceExprSyntax>();
      // The flag is cleared, used and tested before the inner expression is bound. Testing it
      // after that would blame this repetition for a count that failed somewhere inside.
      countFailed = false;
      std::optional<SequenceRepetition> repetition =
          bindRepetition(paren.repetition);
      if (countFailed)
        return invalid(nullptr, syntax);
      // Parentheses alone accept a property as well as a sequence. Only a match list or a
      // repetition, which need something that matches, force the operand through sequence().
      if (!paren.matchList && !paren.repetition)
        return bind(*paren.expr);
      const AssertionExpr &inner = sequence(*paren.expr);
      // `[->n]` and `[=n]` count the ticks at which a boolean holds, so they can't apply to a
      // longer sequence. `(a ##1 b)[*2]` passes, while `(a ##1 b)[->2]` is reported.
      // `(a[*2])[->1]` is reported too, since a repeated boolean no longer counts as one.
      if (repetition && !inner.bad() && !isBoolean(inner) &&
          repetition->kind != SequenceRepetitionKind::Consecutive) {
        context.addDiag(diag::AssertionRepetitionNotBoolean,
                        paren.repetition->sourceRange());
        return invalid(&inner, syntax);
      }
      return comp.emplace<SequenceWithMatchExpr>(
          inner, repetition, bindMatchItems(paren.matchList), range);
    }
    case SyntaxKind::ParenthesizedPropertyExpr:
      return bind(*syntax.as<ParenthesizedPropertyExprSyntax>().expr);
    case SyntaxKind::AndSequenceExpr:
    case SyntaxKind::OrSequenceExpr:
    case SyntaxKind::IntersectSequenceExpr:
    case SyntaxKind::ThroughoutSequenceExpr:
    case SyntaxKind::WithinSequenceExpr:
      return bindBinarySequence(syntax.as<BinarySequenceExprSyntax>());
    case SyntaxKind::FirstMatchSequenceExpr: {
      auto &first = syntax.as<FirstMatchSequenceExprSyntax>();
      // first_match selects among the matches of its operand, and a property has none to select,
      // so the operand must be a sequence.
      const AssertionExpr &seq = sequence(*first.expr);
      return comp.emplace<FirstMatchAssertionExpr>(
          seq, bindMatchItems(first.matchList), range);
    }
    case SyntaxKind::ClockingSequenceExpr: {
      auto &clocked = syntax.as<ClockingSequenceExprSyntax>();
      return clockedBy(*clocked.event, *clocked.expr, range);
    }
    case SyntaxKind::ClockingPropertyExpr: {
      auto &clocked = syntax.as<ClockingPropertyExprSyntax>();
      return clockedBy(*clocked.event, *clocked.expr, range);
    }
    case SyntaxKind::StrongWeakPropertyExpr: {
      auto &strongWeak = syntax.as<StrongWeakPropertyExprSyntax>();
      // `strong` and `weak` take a sequence, but the node they make counts as a property in
      // isPropertyOnly, so the result can't be used as a sequence operand again.
      const AssertionExpr &seq = sequence(*strongWeak.expr);
      return comp.emplace<StrongWeakAssertionExpr>(
          seq,
          strongWeak.keyword.kind == TokenKind::StrongKeyword
              ? StrongWeakAssertionExpr::Strong
              : StrongWeakAssertionExpr::Weak,
          range);
    }
    case SyntaxKind::UnaryPropertyExpr: {
      auto &unary = syntax.as<UnaryPropertyExprSyntax>();
      const AssertionExpr &operand = bind(*unary.expr);
      return comp.emplace<UnaryAssertionExpr>(unaryOperatorFor(unary.op.kind),
                                              operand, std::nullopt, range);
    }
    case SyntaxKind::UnarySelectPropertyExpr:
      return bindUnarySelect(syntax.as<UnarySelectPropertyExprSyntax>());
    case SyntaxKind::AcceptOnPropertyExpr: {
      auto &abort = syntax.as<AcceptOnPropertyExprSyntax>();
      const Expression &condition =
          bindAssertionCondition(*abort.condition, context);
      const AssertionExpr &body = bind(*abort.expr);
      TokenKind keyword = abort.keyword.kind;
      // Four keywords split into two independent choices. `sync_reject_on`, for example, gives
      // isAccept false and isSync true, so the node is Reject with the synchronous flag set.
      bool isAccept = keyword == TokenKind::AcceptOnKeyword ||
                      keyword == TokenKind::SyncAcceptOnKeyword;
      bool isSync = keyword == TokenKind::SyncAcceptOnKeyword ||
                    keyword == TokenKind::SyncRejectOnKeyword;
      return comp.emplace<AbortAssertionExpr>(
          condition, body,
          isAccept ? AbortAssertionExpr::Accept : AbortAssertionExpr::Reject,
          isSync, range);
    }
    case SyntaxKind::ConditionalPropertyExpr: {
      auto &conditional = syntax.as<ConditionalPropertyExprSyntax>();
      const Expression &condition =
          bindAssertionCondition(*conditional.condition, context);
      const AssertionExpr &ifExpr = bind(*conditional.expr);
      // Stays null without an `else`, so readers of the node must test for it.
      const AssertionExpr *elseExpr = nullptr;
      if (conditional.elseClause)
        elseExpr = &bind(*conditional.elseClause->expr);
      return comp.emplace<ConditionalAssertionExpr>(condition, ifExpr, elseExpr,
                                                    range);
    }
    case SyntaxKind::CasePropertyExpr:
      return bindCase(syntax.as<CasePropertyExprSyntax>());
    default:
      break;
    }
    // The binary property operators span many syntax kinds that share one class, so they are
    // caught by class here, and bindBinaryProperty sorts out the kind.
    if (auto *binary = syntax.as_if<BinaryPropertyExprSyntax>())
      return bindBinaryProperty(*binary);
    // Reached only by syntax that matched no case above and is not a binary property.
    context.addDiag(diag::UnsupportedExpression, range);
    return invalid(nullptr, syntax);
  }

  // Handles a leaf: a boolean, a use of a named sequence or property, or a formal argument, each
  // with an optional repetition. Only the leaf's type tells these apart, so the checks below look
  // at the bound type.
  const AssertionExpr &bindSimple(const SimpleSequenceExprSyntax &syntax) {
    // Cleared here because an earlier leaf or delay bound by the same binder may have left it set.
    countFailed = false;
    std::optional<SequenceRepetition> repetition =
        bindRepetition(syntax.repetition);
    if (countFailed)
      return invalid(nullptr, syntax);
    SourceRange range = syntax.sourceRange();
    // A formal argument whose actual is a sequence or property stands for
    // that expression itself.
    if (const AssertionActualArgument *actual = actualFor(*syntax.expr);
        actual && actual->assertion) {
      // Returns the actual's own node, not a copy, so several uses of one formal share it.
      if (!repetition)
        return *actual->assertion;
      return comp.emplace<SequenceWithMatchExpr>(
          *actual->assertion, repetition, std::span<const Expression *const>(),
          range);
    }

    const Expression &expr = Expression::bind(*syntax.expr, context);
    // Integral values and named sequences or properties pass. A real or a string is reported,
    // because it is not integral and these checks don't convert it.
    if (!expr.bad() && !isValidOperand(*expr.type)) {
      context.addDiag(diag::AssertionExprNotBoolean, expr.sourceRange)
          << expr.type->toString();
      return invalid(nullptr, syntax);
    }
    // Repetition strings matches together, and a property has no matches, so `p[*2]` is an error
    // for a named property p whatever the repetition kind.
    if (repetition &&
        expr.type->getCanonicalType().kind == SymbolKind::PropertyType) {
      context.addDiag(diag::AssertionPropertyInSequence, expr.sourceRange);
      return invalid(nullptr, syntax);
    }
    // The same rule as for parenthesized sequences, applied to a named one: `s[*2]` is accepted
    // and `s[->2]` is reported.
    if (repetition && expr.type->isSequenceType() &&
        repetition->kind != SequenceRepetitionKind::Consecutive) {
      context.addDiag(diag::AssertionRepetitionNotBoolean,
                      syntax.repetition->sourceRange());
      return invalid(nullptr, syntax);
    }
    return comp.emplace<SimpleAssertionExpr>(expr, repetition, range);
  }

  /// A boolean expression: an operand of no sequence operator and no
  /// named sequence.
  static bool isBoolean(const AssertionExpr &expr) {
    auto *simple = expr.as_if<SimpleAssertionExpr>();
    return simple && !simple->repetition &&
           !simple->expr.type->isSequenceType();
  }

  // Tests the canonical type, so a typedef of an integral type counts as integral. Error types
  // pass because whatever produced them was already reported.
  static bool isValidOperand(const Type &type) {
    const Type &canonical = type.getCanonicalType();
    return canonical.isIntegral() || canonical.isError() ||
           canonical.kind == SymbolKind::SequenceType ||
           canonical.kind == SymbolKind::PropertyType;
  }

  // Builds a flat list in which each element carries the delay before it. `a ##1 b ##[2:$] c`
  // becomes a with {0,0}, b with {1,1} and c with {2, no maximum}.
  const AssertionExpr &bindConcat(const DelayedSequenceExprSyntax &syntax) {
    llvm::SmallVector<SequenceConcatExpr::Element, 4> elements;
    bool bad = false;
    // Absent when the sequence starts with a delay, as in `##1 a`. The list then begins with a
    // itself, carrying the delay {1,1}.
    if (syntax.first) {
      const AssertionExpr &first = sequence(*syntax.first);
      bad |= first.bad();
      elements.push_back({&first, SequenceRange{0, 0}});
    }
    for (const DelayedSequenceElementSyntax *element : syntax.elements) {
      SequenceRange delay;
      if (element->delayVal) {
        uint32_t count = evalCount(*element->delayVal).value_or(0);
        delay = {count, count};
      } else if (element->range) {
        delay = bindRange(*element->range);
      } else if (element->op.kind == TokenKind::Plus) {
        // `##[+]` means one or more ticks. The remaining form, `##[*]`, means zero or more.
        delay = {1, std::nullopt};
      } else {
        delay = {0, std::nullopt};
      }
      const AssertionExpr &seq = sequence(*element->expr);
      bad |= seq.bad();
      elements.push_back({&seq, delay});
    }
    // The node is made before the checks so that a failed concatenation still has its elements
    // attached, as the child of the invalid node.
    auto &result = comp.emplace<SequenceConcatExpr>(
        copySpan<SequenceConcatExpr::Element>(comp, elements),
        syntax.sourceRange());
    // The clock check is skipped when an element is bad. It looks inside neighbouring elements,
    // and judging a broken one would only add a second error.
    if (bad || !checkMulticlockConcat(elements))
      return invalid(&result, syntax);
    return result;
  }

  /// Where a clock changes inside a concatenation the two sides may only
  /// be joined by `##1` or `##0`, and neither may match empty, so that
  /// the point of the change is defined.
  bool
  checkMulticlockConcat(llvm::ArrayRef<SequenceConcatExpr::Element> elements) {
    // Starts at the second element because the check needs a left neighbour; a clock on the first
    // element changes nothing within the concatenation.
    for (size_t i = 1; i < elements.size(); ++i) {
      const SequenceConcatExpr::Element &element = elements[i];
      if (element.sequence->kind != AssertionExprKind::Clocking)
        continue;
      // `##1` gives {1,1} and passes. `##2` fails the limit, and `##[0:1]` fails because its ends
      // differ. An open range has no maximum, which never equals the minimum, so it fails as well.
      bool singleTick =
          element.delay.max == element.delay.min && element.delay.min <= 1;
      if (!singleTick) {
        context.addDiag(diag::AssertionMulticlockConcat,
                        element.sequence->sourceRange);
        return false;
      }
      // Both neighbours of the clock change are tested, and the error points at the side that can
      // match empty.
      for (const AssertionExpr *side :
           {elements[i - 1].sequence, element.sequence}) {
        if (admitsEmptyMatch(*side)) {
          context.addDiag(diag::AssertionMulticlockEmptyMatch,
                          side->sourceRange);
          return false;
        }
      }
    }
    return true;
  }

  const AssertionExpr &
  bindBinarySequence(const BinarySequenceExprSyntax &syntax) {
    // And is the starting value because `and` has no case in the switch below.
    BinaryAssertionOperator op = BinaryAssertionOperator::And;
    switch (syntax.kind) {
    case SyntaxKind::OrSequenceExpr:
      op = BinaryAssertionOperator::Or;
      break;
    case SyntaxKind::IntersectSequenceExpr:
      op = BinaryAssertionOperator::Intersect;
      break;
    case SyntaxKind::ThroughoutSequenceExpr:
      op = BinaryAssertionOperator::Throughout;
      break;
    case SyntaxKind::WithinSequenceExpr:
      op = BinaryAssertionOperator::Within;
      break;
    default:
      break;
    }
    // `and` and `or` of two sequences are also those of two properties, so
    // only the operators that need matches insist on sequences.
    bool needsSequences =
        op != BinaryAssertionOperator::And && op != BinaryAssertionOperator::Or;
    const AssertionExpr &left =
        needsSequences ? sequence(*syntax.left) : bind(*syntax.left);
    const AssertionExpr &right =
        needsSequences ? sequence(*syntax.right) : bind(*syntax.right);
    // The left side of `throughout` must hold at each tick of the right side's match, which makes
    // sense only for a value sampled at a tick. `a throughout (b ##1 c)` passes, and `(a ##1 b)
    // throughout c` is reported.
    if (op == BinaryAssertionOperator::Throughout && !left.bad() &&
        !isBoolean(left)) {
      context.addDiag(diag::AssertionThroughoutNotBoolean, left.sourceRange);
      return invalid(&left, syntax);
    }
    // Operators that line the matches of both sides up tick by tick need
    // one clock for both.
    auto *leftClocked = left.as_if<ClockingAssertionExpr>();
    auto *rightClocked = right.as_if<ClockingAssertionExpr>();
    // Compares clocks only when both operands are themselves clocking nodes. An operand without
    // one takes its clock from outside, so there is nothing to compare here.
    if (needsSequences && leftClocked && rightClocked &&
        !sameClock(leftClocked->clocking, rightClocked->clocking)) {
      context.addDiag(diag::AssertionMulticlockOperator, syntax.sourceRange())
          << syntax.op.valueText();
      return invalid(&left, syntax);
    }
    return comp.emplace<BinaryAssertionExpr>(op, left, right,
                                             syntax.sourceRange());
  }

  // Maps the syntax kind to an operator and binds both sides. Only implication and followed-by
  // restrict the left side to a sequence, because the right side starts where the left side's
  // match ends.
  const AssertionExpr &
  bindBinaryProperty(const BinaryPropertyExprSyntax &syntax) {
    BinaryAssertionOperator op = BinaryAssertionOperator::And;
    bool leftIsSequence = false;
    TokenKind token = syntax.op.kind;
    switch (syntax.kind) {
    case SyntaxKind::OrPropertyExpr:
      op = BinaryAssertionOperator::Or;
      break;
    case SyntaxKind::IffPropertyExpr:
      op = BinaryAssertionOperator::Iff;
      break;
    case SyntaxKind::UntilPropertyExpr:
      op = BinaryAssertionOperator::Until;
      break;
    case SyntaxKind::SUntilPropertyExpr:
      op = BinaryAssertionOperator::SUntil;
      break;
    case SyntaxKind::UntilWithPropertyExpr:
      op = BinaryAssertionOperator::UntilWith;
      break;
    case SyntaxKind::SUntilWithPropertyExpr:
      op = BinaryAssertionOperator::SUntilWith;
      break;
    case SyntaxKind::ImpliesPropertyExpr:
      op = BinaryAssertionOperator::Implies;
      break;
    case SyntaxKind::ImplicationPropertyExpr:
      // `|->` starts the right side at the tick where the left match ends, and `|=>` one tick
      // later. The syntax kind is the same for both, so the token decides.
      op = token == TokenKind::OrMinusArrow
               ? BinaryAssertionOperator::OverlappedImplication
               : BinaryAssertionOperator::NonOverlappedImplication;
      leftIsSequence = true;
      break;
    case SyntaxKind::FollowedByPropertyExpr:
      // `#-#` and `#=#` differ in the same way as the two implication arrows.
      op = token == TokenKind::HashMinusHash
               ? BinaryAssertionOperator::OverlappedFollowedBy
               : BinaryAssertionOperator::NonOverlappedFollowedBy;
      leftIsSequence = true;
      break;
    case SyntaxKind::IntersectPropertyExpr:
      op = BinaryAssertionOperator::Intersect;
      break;
    default:
      break;
    }
    const AssertionExpr *left;
    if (leftIsSequence) {
      // A left side parsed as property syntax is rejected by its class alone. It is still bound,
      // so that errors inside it are reported too, and then wrapped as invalid.
      if (auto *seq = syntax.left->as_if<SequenceExprSyntax>()) {
        left = &sequence(*seq);
      } else {
        context.addDiag(diag::AssertionPropertyInSequence,
                        syntax.left->sourceRange());
        left = &invalid(&bind(*syntax.left), *syntax.left);
      }
    } else {
      left = &bind(*syntax.left);
    }
    const AssertionExpr &right = bind(*syntax.right);
    return comp.emplace<BinaryAssertionExpr>(op, *left, right,
                                             syntax.sourceRange());
  }

  /// Two clocking events written alike: the same edge of the same signal.
  static bool sameClock(const TimingControl &a, const TimingControl &b) {
    // Catches one event shared by both sides, such as a formal's event actual used twice, whatever
    // its form.
    if (&a == &b)
      return true;
    auto *left = a.as_if<SignalEventControl>();
    auto *right = b.as_if<SignalEventControl>();
    // Events with an `iff` are treated as different even when written alike, since the conditions
    // are not compared. The same goes for events that are not plain signal events.
    if (!left || !right || left->edge != right->edge || left->iffCondition ||
        right->iffCondition)
      return false;
    // Only simple names are matched, by symbol and not by spelling, so two different signals with
    // the same name in different scopes stay different.
    auto *leftSignal = left->expr.as_if<NamedValueExpression>();
    auto *rightSignal = right->expr.as_if<NamedValueExpression>();
    return leftSignal && rightSignal &&
           &leftSignal->symbol == &rightSignal->symbol;
  }

  static UnaryAssertionOperator unaryOperatorFor(TokenKind kind) {
    switch (kind) {
    case TokenKind::AlwaysKeyword:
      return UnaryAssertionOperator::Always;
    case TokenKind::SAlwaysKeyword:
      return UnaryAssertionOperator::SAlways;
    case TokenKind::EventuallyKeyword:
      return UnaryAssertionOperator::Eventually;
    case TokenKind::SEventuallyKeyword:
      return UnaryAssertionOperator::SEventually;
    case TokenKind::NextTimeKeyword:
      return UnaryAssertionOperator::NextTime;
    case TokenKind::SNextTimeKeyword:
      return UnaryAssertionOperator::SNextTime;
    default:
      // `not` has no case of its own and lands here, so a new unary keyword needs a case above or
      // it would be bound as a negation.
      return UnaryAssertionOperator::Not;
    }
  }

  // Handles unary operators that take a tick range, such as `nexttime [2] p`, whose range becomes
  // {2,2}. Without a selector the range stays empty, which differs from an open-ended range.
  const AssertionExpr &
  bindUnarySelect(const UnarySelectPropertyExprSyntax &syntax) {
    UnaryAssertionOperator op = unaryOperatorFor(syntax.op.kind);
    std::optional<SequenceRange> range;
    if (syntax.selector)
      range = bindRange(*syntax.selector);
    // The weak `eventually` and the strong `s_always` must end in bounded
    // time.
    bool needsBound = op == UnaryAssertionOperator::Eventually ||
                      op == UnaryAssertionOperator::SAlways;
    // A missing maximum stands for `$`. `eventually [2:$]` is reported while `s_eventually [2:$]`
    // is not. The node is still built after the report, so errors in the operand are found as
    // well.
    if (range && needsBound && !range->max)
      context.addDiag(diag::AssertionUnboundedRange,
                      syntax.selector->sourceRange())
          << syntax.op.valueText();
    const AssertionExpr &operand = bind(*syntax.expr);
    return comp.emplace<UnaryAssertionExpr>(op, operand, range,
                                            syntax.sourceRange());
  }

  const AssertionExpr &bindCase(const CasePropertyExprSyntax &syntax) {
    const Expression &expr = Expression::bind(*syntax.expr, context);
    llvm::SmallVector<CaseAssertionExpr::ItemGroup, 4> items;
    const AssertionExpr *defaultCase = nullptr;
    for (const PropertyCaseItemSyntax *item : syntax.items) {
      // Bound before the default check so that the body of a repeated default is still examined,
      // though only the first default is kept.
      const AssertionExpr &body = bind(*item->expr);
      // The default item is recognized by its single expression being the `default` keyword's own
      // syntax kind; it is not an ordinary value and must not be bound as one.
      bool isDefault = item->expressions.count() == 1 &&
                       (*item->expressions.begin())->kind ==
                           SyntaxKind::DefaultPatternKeyExpression;
      if (isDefault) {
        if (defaultCase)
          context.addDiag(diag::MultipleDefaultCases, item->sourceRange());
        else
          defaultCase = &body;
        continue;
      }
      llvm::SmallVector<const Expression *, 4> expressions;
      for (const ExpressionSyntax *value : item->expressions)
        expressions.push_back(&Expression::bind(*value, context));
      // Value lists are copied group by group, because the local vector is reused for the next
      // item and dies with the loop body.
      items.push_back({copySpan<const Expression *>(comp, expressions), &body});
    }
    return comp.emplace<CaseAssertionExpr>(
        expr, copySpan<CaseAssertionExpr::ItemGroup>(comp, items), defaultCase,
        syntax.sourceRange());
  }

  std::span<const Expression *const>
  bindMatchItems(const SequenceMatchListSyntax *list) {
    if (!list)
      return {};
    // Match items are assignments, increments and calls of any subroutine,
    // tasks included, run when the sequence matches.
    ASTContext itemContext(context.scope, context.lookupLocation,
                           context.flags | ASTFlags::TopLevelStatement);
    llvm::SmallVector<const Expression *, 4> items;
    for (const ExpressionSyntax *item : list->items) {
      const Expression &bound =
          bindStatementExpression(*item, itemContext, StatementContext());
      // A bad item has been rejected already, so its target is left alone, but it still goes into
      // the list to keep the positions.
      if (!bound.bad())
        checkMatchItemTarget(*item, bound);
      items.push_back(&bound);
    }
    return copySpan<const Expression *>(comp, items);
  }

  /// A match item may only assign the local variables of the sequence or
  /// property, and its `local` formals.
  void checkMatchItemTarget(const ExpressionSyntax &item,
                            const Expression &bound) {
    // The target is taken from the syntax, not from the bound tree. A formal in the bound tree is
    // replaced by its actual's expression, and the formal's own name, which the rule depends on,
    // is gone.
    const ExpressionSyntax *target = nullptr;
    // Covers `v = x` and the compound assignments. Increments and decrements are found by their
    // syntax below, and a call has no target, so it returns early.
    if (bound.kind == ExpressionKind::Assignment)
      if (auto *binary = item.as_if<BinaryExpressionSyntax>())
        target = binary->left;
    if (auto *postfix = item.as_if<PostfixUnaryExpressionSyntax>())
      target = postfix->operand;
    if (item.kind == SyntaxKind::UnaryPreincrementExpression ||
        item.kind == SyntaxKind::UnaryPredecrementExpression)
      target = item.as<PrefixUnaryExpressionSyntax>().operand;
    if (!target)
      return;
    Token name;
    if (auto *id = target->as_if<IdentifierNameSyntax>())
      name = id->identifier;
    else if (auto *select = target->as_if<IdentifierSelectNameSyntax>())
      name = select->identifier;
    else
      return;
    const Symbol *found = Lookup::unqualified(context.scope, name.valueText(),
                                              context.lookupLocation);
    // A name that isn't found is not reported here; the rule concerns only names that resolve to
    // something other than a local variable.
    if (!found || found->kind == SymbolKind::LocalAssertionVar)
      return;
    if (auto *port = found->as_if<AssertionPortSymbol>();
        port && port->localVarDirection)
      return;
    context.addDiag(diag::AssertionMatchItemNotLocal, name.range())
        << name.valueText();
  }

  // Shared by the sequence and property forms of a clocked expression. With an inferred clock the
  // body comes back without a clocking node, so it is free to take the clock around it.
  const AssertionExpr &clockedBy(const TimingControlSyntax &event,
                                 const PropertyExprSyntax &expr,
                                 SourceRange range) {
    const TimingControl *clock = bindClock(event);
    const AssertionExpr &body = bind(expr);
    if (!clock)
      return body;
    return comp.emplace<ClockingAssertionExpr>(*clock, body, range);
  }

  /// The actual of the formal argument `syntax` names, in the expansion
  /// being bound; null when it names no formal.
  const AssertionActualArgument *actualFor(const SyntaxNode &syntax) {
    auto *id = syntax.as_if<IdentifierNameSyntax>();
    if (!id)
      return nullptr;
    const Symbol *found = Lookup::unqualified(
        context.scope, id->identifier.valueText(), context.lookupLocation);
    auto *port = found ? found->as_if<AssertionPortSymbol>() : nullptr;
    return port ? findAssertionActual(*port, comp) : nullptr;
  }

  /// `disable iff (r)` whose `r` defaults to `$inferred_disable` where no
  /// `default disable iff` holds.
  bool disablesNothing(const ExpressionSyntax &condition) {
    // Parentheses are peeled off because actualFor accepts only a bare name. `disable iff ((r))`
    // is then treated just like `disable iff (r)`.
    const ExpressionSyntax *inner = &condition;
    while (auto *paren = inner->as_if<ParenthesizedExpressionSyntax>())
      inner = paren->expression;
    const AssertionActualArgument *actual = actualFor(*inner);
    // An inferred actual that does have an expression came with a disable condition, so it must be
    // kept.
    return actual && actual->inferred && !actual->expr;
  }

  /// The clocking event of a sequence or property: an event control
  /// (which may name a clocking block), or a formal argument whose actual
  /// is an event. Null for a formal defaulting to `$inferred_clock`: the
  /// expression then takes the clock of its context.
  const TimingControl *bindClock(const TimingControlSyntax &syntax) {
    // Set only when the whole event is one name, as in `@clk` or `@(clk)`. With an edge or an
    // `iff`, as in `@(posedge clk)`, it stays null and the event is bound in full below.
    const NameSyntax *name = nullptr;
    if (auto *event = syntax.as_if<EventControlSyntax>()) {
      name = event->eventName;
    } else if (auto *withExpr =
                   syntax.as_if<EventControlWithExpressionSyntax>()) {
      const EventExpressionSyntax *inner = withExpr->expr;
      while (auto *paren = inner->as_if<ParenthesizedEventExpressionSyntax>())
        inner = paren->expr;
      if (auto *signal = inner->as_if<SignalEventExpressionSyntax>();
          signal && !signal->edge.valid() && !signal->iffClause)
        name = signal->expr->as_if<NameSyntax>();
    }
    if (const AssertionActualArgument *actual =
            name ? actualFor(*name) : nullptr) {
      // Tested before the event so that an inferred actual leads to no clock at all. The two
      // callers rely on null having just this meaning.
      if (actual->inferred)
        return nullptr;
      if (actual->event)
        return actual->event;
    }
    // Also the path for a formal whose actual is a plain expression: the event is then bound like
    // any other, with the formal standing for that expression.
    return &bindTimingControl(syntax, context, StatementContext());
  }

  // Returns nothing when there is no repetition. When a count fails it still returns a value, so
  // callers must test countFailed and not the result.
  std::optional<SequenceRepetition>
  bindRepetition(const SequenceRepetitionSyntax *syntax) {
    if (!syntax)
      return std::nullopt;
    SequenceRepetition repetition;
    switch (syntax->op.kind) {
    case TokenKind::Equals:
      repetition.kind = SequenceRepetitionKind::Nonconsecutive;
      break;
    case TokenKind::MinusArrow:
      repetition.kind = SequenceRepetitionKind::GoTo;
      break;
    default:
      repetition.kind = SequenceRepetitionKind::Consecutive;
      break;
    }
    // `a[*2:3]` gives {2,3} and `a[->2]` gives GoTo with {2,2}. Without a selector, `[+]` means
    // one or more and `[*]` zero or more.
    if (syntax->selector)
      repetition.range = bindRange(*syntax->selector);
    else if (syntax->op.kind == TokenKind::Plus)
      repetition.range = {1, std::nullopt};
    else
      repetition.range = {0, std::nullopt};
    return repetition;
  }

  /// `[n]` or `[m:n]` with `$` for no upper bound.
  SequenceRange bindRange(const SelectorSyntax &syntax) {
    if (auto *bit = syntax.as_if<BitSelectSyntax>()) {
      uint32_t count = evalCount(*bit->expr).value_or(0);
      return {count, count};
    }
    auto &rangeSyntax = syntax.as<RangeSelectSyntax>();
    SequenceRange range;
    range.min = evalCount(*rangeSyntax.left).value_or(0);
    // The maximum is left unset for `$`; users of the range take that as no upper limit.
    if (rangeSyntax.right->kind == SyntaxKind::WildcardLiteralExpression)
      return range;
    std::optional<uint32_t> max = evalCount(*rangeSyntax.right);
    // If the upper bound fails to evaluate, the lower one is used for both ends, so the range
    // stays ordered and can't be mistaken for an open one.
    range.max = max.value_or(range.min);
    // `[5:2]` is reported with both numbers and then treated as {5,5}, so later code never sees a
    // maximum below the minimum. countFailed stays unset, so this alone doesn't invalidate a
    // repetition.
    if (max && *max < range.min) {
      context.addDiag(diag::AssertionRangeReversed, syntax.sourceRange())
          << uint64_t(range.min) << uint64_t(*max);
      range.max = range.min;
    }
    return range;
  }

  // Evaluates a count as a constant. Failure is signalled twice, by the empty result and by
  // countFailed, because callers replace the empty result with a number and would otherwise lose
  // track of it.
  std::optional<uint32_t> evalCount(const ExpressionSyntax &syntax) {
    ASTContext constant(context.scope, context.lookupLocation,
                        context.flags | ASTFlags::Constant);
    std::optional<int32_t> value = constant.evalInteger(syntax);
    if (!value) {
      countFailed = true;
      return std::nullopt;
    }
    // Checked while the value is still signed. After the conversion below, -1 would turn into
    // 4294967295 ticks.
    if (*value < 0) {
      context.addDiag(diag::AssertionRangeNegative, syntax.sourceRange())
          << int64_t(*value);
      countFailed = true;
      return std::nullopt;
    }
    return uint32_t(*value);
  }

  ASTContext context;
  Compilation &comp;
  /// Set when a delay or repetition count did not evaluate; it has been
  /// reported.
  bool countFailed = false;
};

} // namespace

// Tells whether an expression can stand only as a property. It reads operators and types of the
// bound tree, so it sees through formals and named declarations. Invalid nodes answer false, which
// keeps them from being reported again.
bool isPropertyOnly(const AssertionExpr &expr) {
  switch (expr.kind) {
  case AssertionExprKind::Simple:
    return expr.as<SimpleAssertionExpr>().expr.type->getCanonicalType().kind ==
           SymbolKind::PropertyType;
  case AssertionExprKind::Unary:
  case AssertionExprKind::StrongWeak:
  case AssertionExprKind::Abort:
  case AssertionExprKind::Conditional:
  case AssertionExprKind::Case:
  case AssertionExprKind::DisableIff:
    return true;
  case AssertionExprKind::Clocking:
    // A clock doesn't change what it wraps, so the answer comes from the inner expression.
    return isPropertyOnly(expr.as<ClockingAssertionExpr>().expr);
  case AssertionExprKind::Binary: {
    auto &binary = expr.as<BinaryAssertionExpr>();
    switch (binary.op) {
    case BinaryAssertionOperator::And:
    case BinaryAssertionOperator::Or:
    case BinaryAssertionOperator::Intersect:
      // These operators exist for both sequences and properties, and one property operand is
      // enough to make the whole a property. `a and (b |-> c)` is one because of its right side.
      return isPropertyOnly(binary.left) || isPropertyOnly(binary.right);
    case BinaryAssertionOperator::Throughout:
    // bindBinarySequence already forces both operands of these two to be sequences, so there is no
    // need to look at them.
    case BinaryAssertionOperator::Within:
      return false;
    default:
      // What remains are implication, followed-by, `until`, `iff` and `implies`, which give a
      // property even when both operands are sequences.
      return true;
    }
  }
  default:
    return false;
  }
}

// Clears TopLevelStatement because an operand is not a statement of its own, and sets the flag
// that permits uses of named sequences and properties. Other flags carry over from the caller.
ASTContext assertionContext(const ASTContext &context) {
  return ASTContext(context.scope, context.lookupLocation,
                    (context.flags & ~ASTFlags::TopLevelStatement) |
                        ASTFlags::AssertionExpr);
}

// Binds the conditions of `disable iff`, the abort operators and `if`. These are plain values, not
// sequences, so the AssertionExpr flag is cleared; a named sequence used here is refused by
// InstanceBinder::bind, while a `let` is still accepted.
const Expression &bindAssertionCondition(const ExpressionSyntax &syntax,
                                         const ASTContext &context) {
  ASTContext plain(
      context.scope, context.lookupLocation,
      context.flags & ~(ASTFlags::TopLevelStatement | ASTFlags::AssertionExpr));
  const Expression &cond = Expression::bind(syntax, plain);
  if (cond.bad())
    return cond;
  const Type &type = cond.type->getCanonicalType();
  if (!type.isIntegral() && !type.isError()) {
    context.addDiag(diag::AssertionExprNotBoolean, cond.sourceRange)
        << cond.type->toString();
    Compilation &comp = context.getCompilation();
    // The rejected condition is kept as a child and given the error type, so checks further up
    // don't complain about its type again.
    return comp.emplace<InvalidExpression>(&cond, comp.getErrorType());
  }
  return cond;
}

const AssertionExpr &AssertionExpr::bind(const PropertyExprSyntax &syntax,
                                         const ASTContext &context) {
  return AssertionExprBinder(context).bind(syntax);
}

// For a full specification with an optional clock and disable condition, as in the body of a
// property declaration; the overload above takes the bare expression.
const AssertionExpr &AssertionExpr::bind(const PropertySpecSyntax &syntax,
                                         const ASTContext &context) {
  return AssertionExprBinder(context).bindSpec(syntax);
}

} // namespace slang::ast

//===- ParserAssertions.cpp - Timing controls, sequences, properties ------===//

#include "slang/parsing/Parser.h"

namespace slang::parsing {

// Parses timing controls, event expressions, and the sequences and properties of assertions into
// syntax nodes. Sequences and properties share one precedence-climbing loop, parsePropertyExpr,
// which takes its operands from parsePropertyPrimary and recurses for right-hand sides. The node
// kind of the result tells which of the two was read, and asSequence converts or diagnoses where
// only a sequence will do. The shared flag inAssertion is raised during this work and put back to
// its earlier value afterwards. Absent pieces are filled with missing tokens or placeholder nodes,
// so parsing can go on after an error.
bool isBinaryExpressionOperator(TokenKind kind);

namespace {

/// Precedence of sequence and property operators, from IEEE 1800-2017
/// table 16-3 (higher binds tighter).
enum PropertyPrecedence {
  // No operator has this value, so passing it as the minimum lets an operand take in every
  // operator that follows.
  LowestPrec = 0,
  ImplicationPrec = 2,
  UntilPrec = 3,
  IffPrec = 4,
  OrPrec = 5,
  AndPrec = 6,
  NotPrec = 7,
  IntersectPrec = 8,
  WithinPrec = 9,
  ThroughoutPrec = 10,
  DelayPrec = 11,
  // Higher than every operator in getPropertyOp and than DelayPrec, so a call with this minimum
  // reads one primary and stops.
  RepetitionPrec = 12,
};

// Describes one infix operator. SyntaxKind::Unknown in either kind field means the operator has no
// node of that form; no entry has Unknown in both.
struct PropertyOp {
  SyntaxKind propertyKind;
  SyntaxKind sequenceKind;
  int precedence;
  bool rightAssoc;
};

// An empty result is what ends the operator loop in parsePropertyExpr. The `##` delay is absent
// because it carries a delay value of its own and is handled separately there.
std::optional<PropertyOp> getPropertyOp(TokenKind kind) {
  using SK = SyntaxKind;
  switch (kind) {
  case TokenKind::OrMinusArrow:
  case TokenKind::OrEqualsArrow:
    return PropertyOp{SK::ImplicationPropertyExpr, SK::Unknown, ImplicationPrec,
                      true};
  case TokenKind::HashMinusHash:
  case TokenKind::HashEqualsHash:
    return PropertyOp{SK::FollowedByPropertyExpr, SK::Unknown, ImplicationPrec,
                      true};
  case TokenKind::UntilKeyword:
    return PropertyOp{SK::UntilPropertyExpr, SK::Unknown, UntilPrec, true};
  case TokenKind::SUntilKeyword:
    return PropertyOp{SK::SUntilPropertyExpr, SK::Unknown, UntilPrec, true};
  case TokenKind::UntilWithKeyword:
    return PropertyOp{SK::UntilWithPropertyExpr, SK::Unknown, UntilPrec, true};
  case TokenKind::SUntilWithKeyword:
    return PropertyOp{SK::SUntilWithPropertyExpr, SK::Unknown, UntilPrec, true};
  case TokenKind::ImpliesKeyword:
    return PropertyOp{SK::ImpliesPropertyExpr, SK::Unknown, UntilPrec, true};
  case TokenKind::IffKeyword:
    return PropertyOp{SK::IffPropertyExpr, SK::Unknown, IffPrec, true};
  case TokenKind::OrKeyword:
    // `or`, `and` and `intersect` have both forms; which one is built is known only after both
    // operands are parsed.
    return PropertyOp{SK::OrPropertyExpr, SK::OrSequenceExpr, OrPrec, false};
  case TokenKind::AndKeyword:
    return PropertyOp{SK::AndPropertyExpr, SK::AndSequenceExpr, AndPrec, false};
  case TokenKind::IntersectKeyword:
    return PropertyOp{SK::IntersectPropertyExpr, SK::IntersectSequenceExpr,
                      IntersectPrec, false};
  case TokenKind::WithinKeyword:
    return PropertyOp{SK::Unknown, SK::WithinSequenceExpr, WithinPrec, false};
  case TokenKind::ThroughoutKeyword:
    return PropertyOp{SK::Unknown, SK::ThroughoutSequenceExpr, ThroughoutPrec,
                      true};
  default:
    return std::nullopt;
  }
}

} // namespace

// Looks ahead without consuming. It also serves to tell a repetition from a select after a closing
// parenthesis, so `[+` counts only when `]` follows: `[+1]` could be a select with a signed index.
bool Parser::isSequenceRepetitionAhead() {
  if (!peek(TokenKind::OpenBracket))
    return false;
  switch (peek(1).kind) {
  case TokenKind::Star:
  case TokenKind::Equals:
  case TokenKind::MinusArrow:
    return true;
  case TokenKind::Plus:
    return peek(TokenKind::CloseBracket, 2);
  default:
    return false;
  }
}

// Returns null, with nothing consumed and no diagnostic, when the next token cannot start a timing
// control. Callers that have already seen `@` therefore get a node.
TimingControlSyntax *Parser::parseTimingControl() {
  switch (peek().kind) {
  case TokenKind::Hash:
  case TokenKind::DoubleHash:
    return &parseDelayControl();
  case TokenKind::At:
  case TokenKind::DoubleAt: {
    Token at = consume();
    if (peek(TokenKind::Star))
      return &make<ImplicitEventControlSyntax>(SyntaxKind::ImplicitEventControl,
                                               at, Token(), consume(), Token());
    // In `@(*)` the characters `(*` can arrive as one token. The star field then stays empty
    // because the opening token already holds the star.
    if (peek(TokenKind::OpenParenthesisStar) &&
        peek(TokenKind::CloseParenthesis, 1)) {
      Token open = consume();
      return &make<ImplicitEventControlSyntax>(SyntaxKind::ImplicitEventControl,
                                               at, open, Token(), consume());
    }
    if (peek(TokenKind::OpenParenthesis) && peek(TokenKind::Star, 1) &&
        peek(TokenKind::CloseParenthesis, 2)) {
      // Tokens are taken into locals first because C++ leaves the evaluation order of arguments
      // unspecified; two consume() calls in one argument list could swap the tokens.
      Token open = consume();
      Token star = consume();
      return &make<ImplicitEventControlSyntax>(SyntaxKind::ImplicitEventControl,
                                               at, open, star, consume());
    }
    if (peek(TokenKind::OpenParenthesis)) {
      Token open = consume();
      EventExpressionSyntax &expr = parseEventExpression();
      Token close = expect(TokenKind::CloseParenthesis);
      auto &paren = make<ParenthesizedEventExpressionSyntax>(
          SyntaxKind::ParenthesizedEventExpression, open, &expr, close);
      return &make<EventControlWithExpressionSyntax>(
          SyntaxKind::EventControlWithExpression, at, &paren);
    }
    // Without parentheses only a name is read, so whatever follows it is left to the caller.
    return &make<EventControlSyntax>(SyntaxKind::EventControl, at,
                                     &parseName());
  }
  case TokenKind::RepeatKeyword: {
    Token repeat = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &count = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    TimingControlSyntax *event = nullptr;
    // The event stays null when no `@` follows the count; the node is still built and no error is
    // reported here.
    if (peek(TokenKind::At))
      event = parseTimingControl();
    return &make<RepeatedEventControlSyntax>(
        SyntaxKind::RepeatedEventControl, repeat, open, &count, close, event);
  }
  default:
    return nullptr;
  }
}

// Expects the caller to have seen `#` or `##`, since the first token is consumed unchecked. That
// token later selects between DelayControl and CycleDelay.
TimingControlSyntax &Parser::parseDelayControl() {
  Token hash = consume();
  if (hash.kind == TokenKind::Hash && peek(TokenKind::OneStep))
    return make<OneStepDelaySyntax>(SyntaxKind::OneStepDelay, hash, consume());
  ExpressionSyntax *value;
  // A delay that is more than one primary has to be in parentheses. Reading a full expression here
  // could pull in an operator that belongs to what follows, such as the arrow in `#5 -> done;`.
  if (peek(TokenKind::OpenParenthesis))
    value = &parseParenthesized();
  else if (peek(TokenKind::IntegerLiteral) || peek(TokenKind::RealLiteral) ||
           peek(TokenKind::TimeLiteral) || peek(TokenKind::Identifier) ||
           peek(TokenKind::IntegerBase) || peek(TokenKind::Dollar) ||
           peek(TokenKind::UnbasedUnsizedLiteral))
    value = &parsePrimary();
  else {
    // The offending token is not consumed. A missing identifier takes the place of the value so
    // that the delay node never holds a null expression.
    addDiag(diag::ExpectedExpression, peek().location());
    value = &make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                        missingToken(TokenKind::Identifier));
  }
  return make<DelaySyntax>(hash.kind == TokenKind::Hash
                               ? SyntaxKind::DelayControl
                               : SyntaxKind::CycleDelay,
                           hash, value);
}

// Builds a left-leaning tree in which `or` and comma have equal rank: `a or b, c` becomes ((a or
// b), c). Each node keeps its operator token, so the two spellings remain distinguishable.
EventExpressionSyntax &Parser::parseEventExpression() {
  DepthGuard guard(*this);
  EventExpressionSyntax *left = &parseEventPrimary();
  while (!guard.tooDeep() &&
         (peek(TokenKind::OrKeyword) || peek(TokenKind::Comma))) {
    Token op = consume();
    left = &make<BinaryEventExpressionSyntax>(SyntaxKind::BinaryEventExpression,
                                              left, op, &parseEventPrimary());
  }
  return *left;
}

// Returns null without consuming anything unless an edge keyword comes first, which leaves the
// caller free to parse the argument another way.
EventExpressionSyntax *Parser::parseEdgeEventArgument() {
  if (!peek(TokenKind::PosEdgeKeyword) && !peek(TokenKind::NegEdgeKeyword) &&
      !peek(TokenKind::EdgeKeyword))
    return nullptr;
  // Only `or` joins events here: a comma separates the arguments.
  DepthGuard guard(*this);
  EventExpressionSyntax *left = &parseEventPrimary();
  while (!guard.tooDeep() && peek(TokenKind::OrKeyword)) {
    Token op = consume();
    left = &make<BinaryEventExpressionSyntax>(SyntaxKind::BinaryEventExpression,
                                              left, op, &parseEventPrimary());
  }
  return left;
}

EventExpressionSyntax &Parser::parseEventPrimary() {
  // A parenthesis is taken as event grouping only when an edge keyword follows it directly.
  // Otherwise it is left to parseExpr, since in `(a + b) == c` it belongs to an operand.
  if (peek(TokenKind::OpenParenthesis) &&
      (peek(TokenKind::PosEdgeKeyword, 1) ||
       peek(TokenKind::NegEdgeKeyword, 1) || peek(TokenKind::EdgeKeyword, 1))) {
    DepthGuard guard(*this);
    Token open = consume();
    // Past the depth limit the guard has already stepped over the remaining input, so the direct
    // call finds no further parenthesis to descend into and the recursion ends.
    EventExpressionSyntax &inner =
        guard.tooDeep() ? parseEventPrimary() : parseEventExpression();
    Token close = expect(TokenKind::CloseParenthesis);
    return make<ParenthesizedEventExpressionSyntax>(
        SyntaxKind::ParenthesizedEventExpression, open, &inner, close);
  }
  // Stays an empty token when the event has no edge keyword.
  Token edge;
  if (peek(TokenKind::PosEdgeKeyword) || peek(TokenKind::NegEdgeKeyword) ||
      peek(TokenKind::EdgeKeyword))
    edge = consume();
  ExpressionSyntax &expr = parseExpr();
  IffEventClauseSyntax *iff = nullptr;
  if (peek(TokenKind::IffKeyword)) {
    Token keyword = consume();
    iff = &make<IffEventClauseSyntax>(SyntaxKind::IffEventClause, keyword,
                                      &parseExpr());
  }
  return make<SignalEventExpressionSyntax>(SyntaxKind::SignalEventExpression,
                                           edge, &expr, iff);
}

PropertySpecSyntax &Parser::parsePropertySpec() {
  bool wasInAssertion = inAssertion;
  // Raised before the clock and the disable condition are read, because parsePropertyExpr sets the
  // flag only for its own part. The saved value is restored rather than false, so a spec nested in
  // another assertion does not switch it off.
  inAssertion = true;
  TimingControlSyntax *clocking = nullptr;
  // A leading clock is taken here and stored on the spec. An `@` met later, inside the property,
  // goes through parsePropertyPrimary and becomes a clocking expression node instead.
  if (peek(TokenKind::At))
    clocking = parseTimingControl();
  DisableIffSyntax *disable = nullptr;
  if (peek(TokenKind::DisableKeyword) && peek(TokenKind::IffKeyword, 1)) {
    Token keyword = consume();
    Token iff = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &expr = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    disable = &make<DisableIffSyntax>(SyntaxKind::DisableIff, keyword, iff,
                                      open, &expr, close);
  }
  PropertyExprSyntax &expr = parsePropertyExpr();
  inAssertion = wasInAssertion;
  return make<PropertySpecSyntax>(SyntaxKind::PropertySpec, clocking, disable,
                                  &expr);
}

// Returns a sequence unchanged. A property is reported at its first token and wrapped in a bad
// expression, which keeps its tokens in the tree while giving the caller the type it needs.
SequenceExprSyntax &Parser::asSequence(PropertyExprSyntax &expr) {
  if (auto *seq = expr.as_if<SequenceExprSyntax>())
    return *seq;
  addDiag(diag::ExpectedSequenceExpression, expr.getFirstToken().location());
  return make<SimpleSequenceExprSyntax>(
      SyntaxKind::SimpleSequenceExpr,
      &make<BadExpressionSyntax>(SyntaxKind::BadExpression, &expr), nullptr);
}

// Returns null when no comma follows. The leading comma is stored apart from the list, so the
// list's own separators are just those between items.
SequenceMatchListSyntax *Parser::parseSequenceMatchList() {
  if (!peek(TokenKind::Comma))
    return nullptr;
  Token comma = consume();
  SmallVector<TokenOrSyntax, 4> items;
  parseCommaSeparated(items, [&] { return &parseExpr(); });
  return &make<SequenceMatchListSyntax>(SyntaxKind::SequenceMatchList, comma,
                                        sepList<ExpressionSyntax>(items));
}

SequenceRepetitionSyntax *Parser::parseSequenceRepetition() {
  if (!isSequenceRepetitionAhead())
    return nullptr;
  // The lookahead has already confirmed both the bracket and the operator, so neither consume()
  // needs a check. For `[*]` and `[+]` the selector stays null; for `[*2:4]` it holds the range.
  Token open = consume();
  Token op = consume();
  SelectorSyntax *selector = nullptr;
  if (!peek(TokenKind::CloseBracket))
    selector = parseSelector();
  Token close = expect(TokenKind::CloseBracket);
  return &make<SequenceRepetitionSyntax>(SyntaxKind::SequenceRepetition, open,
                                         op, selector, close);
}

// Fills one of three shapes and leaves the other fields empty: `##2` or `##(n)` sets delay,
// `##[1:3]` sets range, and `##[*]` or `##[+]` sets op. The caller must have seen `##`.
DelayedSequenceElementSyntax &Parser::parseDelayedElement() {
  Token doubleHash = consume();
  ExpressionSyntax *delay = nullptr;
  Token open, op, close;
  SelectorSyntax *range = nullptr;
  if (peek(TokenKind::OpenBracket)) {
    open = consume();
    // The closing bracket is checked as well because a plus sign can also begin a range, as in
    // `##[+1:3]`.
    if ((peek(TokenKind::Star) || peek(TokenKind::Plus)) &&
        peek(TokenKind::CloseBracket, 1))
      op = consume();
    else
      range = parseSelector();
    close = expect(TokenKind::CloseBracket);
  } else if (peek(TokenKind::OpenParenthesis)) {
    delay = &parseParenthesized();
  } else {
    delay = &parsePrimary();
  }
  // The minimum of RepetitionPrec keeps this operand from taking the next `##`. In `a ##1 b ##2
  // c`, the element for `##1` ends after b, and the caller's loop collects `##2 c` as a sibling
  // rather than a nested node.
  SequenceExprSyntax &expr = asSequence(parsePropertyExpr(RepetitionPrec));
  return make<DelayedSequenceElementSyntax>(SyntaxKind::DelayedSequenceElement,
                                            doubleHash, delay, open, op, range,
                                            close, &expr);
}

// Reads a primary, then folds in operators whose precedence is at least minPrecedence. A weaker
// operator is left unconsumed for an outer call.
PropertyExprSyntax &Parser::parsePropertyExpr(int minPrecedence) {
  DepthGuard guard(*this);
  // Returns before inAssertion is touched, so there is nothing to restore on this path. The
  // placeholder is a sequence, which asSequence accepts without a further error.
  if (guard.tooDeep())
    return make<SimpleSequenceExprSyntax>(
        SyntaxKind::SimpleSequenceExpr,
        &make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                    missingToken(TokenKind::Identifier)),
        nullptr);
  bool wasInAssertion = inAssertion;
  inAssertion = true;
  PropertyExprSyntax *left = &parsePropertyPrimary();
  while (true) {
    // The whole run of delays becomes one node, with the operand read so far as its first element.
    // That operand has to be a sequence, so a property to the left of `##` is reported.
    if (peek(TokenKind::DoubleHash) && minPrecedence <= DelayPrec) {
      SequenceExprSyntax &first = asSequence(*left);
      SmallVector<DelayedSequenceElementSyntax *, 4> elements;
      while (peek(TokenKind::DoubleHash))
        elements.push_back(&parseDelayedElement());
      left = &make<DelayedSequenceExprSyntax>(SyntaxKind::DelayedSequenceExpr,
                                              &first, list(elements));
      continue;
    }
    auto op = getPropertyOp(peek().kind);
    if (!op || op->precedence < minPrecedence)
      break;
    Token opToken = consume();
    // Adding one for left-associative operators makes an equal operator end the right side: `a or
    // b or c` gives ((a or b) or c). In `a or b and c` the right side is parsed with minimum 6,
    // which admits `and`, giving a or (b and c). A right-associative operator passes its own
    // level, so `a |-> b |-> c` nests to the right.
    PropertyExprSyntax &right =
        parsePropertyExpr(op->rightAssoc ? op->precedence : op->precedence + 1);
    bool bothSequences = SequenceExprSyntax::isKind(left->kind) &&
                         SequenceExprSyntax::isKind(right.kind);
    // `a and b` over two sequences gives a sequence node, while `a and not b` gives a property
    // node. `within` and `throughout` have no property form, so their operands are forced through
    // asSequence. `|->` has no sequence form and yields a property even between two sequences.
    if (op->sequenceKind != SyntaxKind::Unknown &&
        (bothSequences || op->propertyKind == SyntaxKind::Unknown)) {
      left = &make<BinarySequenceExprSyntax>(
          op->sequenceKind, &asSequence(*left), opToken, &asSequence(right));
    } else {
      left = &make<BinaryPropertyExprSyntax>(op->propertyKind, left, opToken,
                                             &right);
    }
  }
  inAssertion = wasInAssertion;
  return *left;
}

PropertyExprSyntax &Parser::parsePropertyPrimary() {
  // Only peeked at, so the default case can hand the same token on to parseExpr.
  Token token = peek();
  switch (token.kind) {
  case TokenKind::AlwaysKeyword:
  case TokenKind::SAlwaysKeyword:
  case TokenKind::EventuallyKeyword:
  case TokenKind::SEventuallyKeyword:
  case TokenKind::NextTimeKeyword:
  case TokenKind::SNextTimeKeyword: {
    Token op = consume();
    bool nexttime = op.kind == TokenKind::NextTimeKeyword ||
                    op.kind == TokenKind::SNextTimeKeyword;
    // `nexttime` binds as tightly as `not`, the others as loosely as possible: `nexttime a and b`
    // is (nexttime a) and b, but `always a and b` is always (a and b).
    int operandPrec = nexttime ? NotPrec : LowestPrec;
    if (peek(TokenKind::OpenBracket)) {
      Token open = consume();
      SelectorSyntax *selector = parseSelector();
      Token close = expect(TokenKind::CloseBracket);
      return make<UnarySelectPropertyExprSyntax>(
          SyntaxKind::UnarySelectPropertyExpr, op, open, selector, close,
          &parsePropertyExpr(operandPrec));
    }
    return make<UnaryPropertyExprSyntax>(SyntaxKind::UnaryPropertyExpr, op,
                                         &parsePropertyExpr(operandPrec));
  }
  case TokenKind::NotKeyword: {
    Token op = consume();
    return make<UnaryPropertyExprSyntax>(SyntaxKind::UnaryPropertyExpr, op,
                                         &parsePropertyExpr(NotPrec));
  }
  case TokenKind::AcceptOnKeyword:
  case TokenKind::RejectOnKeyword:
  case TokenKind::SyncAcceptOnKeyword:
  case TokenKind::SyncRejectOnKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &cond = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    return make<AcceptOnPropertyExprSyntax>(SyntaxKind::AcceptOnPropertyExpr,
                                            keyword, open, &cond, close,
                                            &parsePropertyExpr(LowestPrec));
  }
  case TokenKind::IfKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &cond = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    // A nested `if` in the body looks for `else` before this one does, so in `if (a) if (b) p else
    // q` the else belongs to the inner condition.
    PropertyExprSyntax &body = parsePropertyExpr(LowestPrec);
    ElsePropertyClauseSyntax *elseClause = nullptr;
    if (peek(TokenKind::ElseKeyword)) {
      Token elseKeyword = consume();
      elseClause = &make<ElsePropertyClauseSyntax>(
          SyntaxKind::ElsePropertyClause, elseKeyword,
          &parsePropertyExpr(LowestPrec));
    }
    return make<ConditionalPropertyExprSyntax>(
        SyntaxKind::ConditionalPropertyExpr, keyword, open, &cond, close, &body,
        elseClause);
  }
  case TokenKind::CaseKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &expr = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    SmallVector<PropertyCaseItemSyntax *, 4> items;
    parseCaseItems(items, [&] {
      SmallVector<TokenOrSyntax, 4> exprs;
      if (peek(TokenKind::DefaultKeyword)) {
        exprs.push_back(&make<LiteralExpressionSyntax>(
            SyntaxKind::DefaultPatternKeyExpression, consume()));
      } else {
        parseCommaSeparated(exprs, [&] { return &parseExpr(); });
      }
      // The colon may be left out only after `default`; after expressions its absence is an error.
      // The size test comes first so that an empty list is not indexed.
      Token colon =
          peek(TokenKind::Colon) ? consume()
          : exprs.size() == 1 && exprs[0].node()->kind ==
                                     SyntaxKind::DefaultPatternKeyExpression
              ? Token()
              : expect(TokenKind::Colon);
      PropertyExprSyntax &body = parsePropertyExpr(LowestPrec);
      Token semi = expect(TokenKind::Semicolon);
      return &make<PropertyCaseItemSyntax>(SyntaxKind::PropertyCaseItem,
                                           sepList<ExpressionSyntax>(exprs),
                                           colon, &body, semi);
    });
    Token endcase = expect(TokenKind::EndCaseKeyword);
    return make<CasePropertyExprSyntax>(SyntaxKind::CasePropertyExpr, keyword,
                                        open, &expr, close, list(items),
                                        endcase);
  }
  case TokenKind::At: {
    TimingControlSyntax *event = parseTimingControl();
    // The clock covers everything after it, including weak operators: in `@(posedge clk) a |-> b`
    // it applies to the whole implication. A sequence operand gets a clocking sequence node, so it
    // can still be used where a sequence is required.
    PropertyExprSyntax &expr = parsePropertyExpr(LowestPrec);
    if (auto *seq = expr.as_if<SequenceExprSyntax>())
      return make<ClockingSequenceExprSyntax>(SyntaxKind::ClockingSequenceExpr,
                                              event, seq);
    return make<ClockingPropertyExprSyntax>(SyntaxKind::ClockingPropertyExpr,
                                            event, &expr);
  }
  case TokenKind::DoubleHash: {
    SmallVector<DelayedSequenceElementSyntax *, 4> elements;
    while (peek(TokenKind::DoubleHash))
      elements.push_back(&parseDelayedElement());
    // A sequence that begins with a delay has no first operand, hence the null. The element list
    // holds at least one entry because the case was entered on `##`.
    return make<DelayedSequenceExprSyntax>(SyntaxKind::DelayedSequenceExpr,
                                           nullptr, list(elements));
  }
  case TokenKind::StrongKeyword:
  case TokenKind::WeakKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    SequenceExprSyntax &expr = asSequence(parsePropertyExpr());
    Token close = expect(TokenKind::CloseParenthesis);
    return make<StrongWeakPropertyExprSyntax>(
        SyntaxKind::StrongWeakPropertyExpr, keyword, open, &expr, close);
  }
  case TokenKind::FirstMatchKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    SequenceExprSyntax &expr = asSequence(parsePropertyExpr());
    // Match items stand inside the parentheses, so they are read before the closing token is
    // expected.
    SequenceMatchListSyntax *matchItems = parseSequenceMatchList();
    Token close = expect(TokenKind::CloseParenthesis);
    return make<FirstMatchSequenceExprSyntax>(
        SyntaxKind::FirstMatchSequenceExpr, keyword, open, &expr, matchItems,
        close);
  }
  case TokenKind::OpenParenthesis: {
    Token open = consume();
    // What the parentheses enclose is unknown until after the `)`, so the contents are first
    // parsed as a property and reinterpreted below if they turn out to be part of a larger
    // expression.
    PropertyExprSyntax &inner = parsePropertyExpr();
    SequenceMatchListSyntax *matchItems = parseSequenceMatchList();
    Token close = expect(TokenKind::CloseParenthesis);
    auto *simple = inner.as_if<SimpleSequenceExprSyntax>();
    TokenKind next = peek().kind;
    // Lists the tokens that show an expression going on after `)`. A bracket counts only if it
    // does not open a repetition: `(a)[*3]` repeats a sequence, whereas `(a)[3]` selects from a
    // value.
    bool continuesExpression =
        isBinaryExpressionOperator(next) || next == TokenKind::Question ||
        next == TokenKind::Dot || next == TokenKind::InsideKeyword ||
        next == TokenKind::DistKeyword || next == TokenKind::Apostrophe ||
        (next == TokenKind::OpenBracket && !isSequenceRepetitionAhead());
    // Only a bare expression can be rewrapped; one with a repetition or match items is already a
    // sequence. For `(a + b) == c`, a + b is put into an expression node with the same
    // parentheses, then `== c` is attached by parseBinaryContinuation.
    if (simple && !simple->repetition && !matchItems && continuesExpression) {
      // The parentheses belonged to an expression operand: (a + b) == c.
      auto &paren = make<ParenthesizedExpressionSyntax>(
          SyntaxKind::ParenthesizedExpression, open, simple->expr, close);
      ExpressionSyntax &expr = parseBinaryContinuation(parsePostfix(paren), 0);
      return make<SimpleSequenceExprSyntax>(SyntaxKind::SimpleSequenceExpr,
                                            &expr, parseSequenceRepetition());
    }
    // Parentheses around a sequence yield a sequence node again, so an enclosing `and` or `or` can
    // still pick its sequence form.
    if (auto *seq = inner.as_if<SequenceExprSyntax>())
      return make<ParenthesizedSequenceExprSyntax>(
          SyntaxKind::ParenthesizedSequenceExpr, open, seq, matchItems, close,
          parseSequenceRepetition());
    // Match items apply to sequences alone, so a property followed by them is reported through
    // asSequence.
    if (matchItems)
      return make<ParenthesizedSequenceExprSyntax>(
          SyntaxKind::ParenthesizedSequenceExpr, open, &asSequence(inner),
          matchItems, close, parseSequenceRepetition());
    return make<ParenthesizedPropertyExprSyntax>(
        SyntaxKind::ParenthesizedPropertyExpr, open, &inner, close);
  }
  // Any other token is treated as the start of an ordinary expression. A repetition after it is
  // stored on the same node, and that field is null when there is none.
  default: {
    ExpressionSyntax &expr = parseExpr();
    return make<SimpleSequenceExprSyntax>(SyntaxKind::SimpleSequenceExpr, &expr,
                                          parseSequenceRepetition());
  }
  }
}

} // namespace slang::parsing

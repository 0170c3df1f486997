//===- ParserExpressions.cpp - Expressions by precedence climbing ---------===//

#include "slang/parsing/Parser.h"

namespace slang::parsing {

namespace {

// One row of the operator table. A higher precedence binds tighter, and rightAssoc decides whether
// the right operand may contain another operator of the same level.
struct BinaryOp {
  SyntaxKind kind;
  int precedence;
  bool rightAssoc;
};

// The named levels are those that the parsing code compares against; the remaining ones are plain
// numbers in getBinaryOp. Inserting a level means renumbering both, as well as the literal 3 that
// parseConstraintItem passes to parseExpr.
constexpr int AssignmentPrecedence = 1;
constexpr int ImplicationPrecedence = 2;
constexpr int ConditionalPrecedence = 3;
constexpr int RelationalPrecedence = 10;

/// Binary operators of expressions, from IEEE 1800-2017 table 11-2.
std::optional<BinaryOp> getBinaryOp(TokenKind kind) {
  using SK = SyntaxKind;
  switch (kind) {
  // The thirteen assignment operators share the lowest level, which parseBinaryContinuation also
  // uses to recognise them and to allow timing controls on their right. Their kinds must match the
  // list in isAssignmentOperatorKind.
  case TokenKind::Equals:
    return BinaryOp{SK::AssignmentExpression, AssignmentPrecedence, true};
  case TokenKind::PlusEqual:
    return BinaryOp{SK::AddAssignmentExpression, AssignmentPrecedence, true};
  case TokenKind::MinusEqual:
    return BinaryOp{SK::SubtractAssignmentExpression, AssignmentPrecedence,
                    true};
  case TokenKind::StarEqual:
    return BinaryOp{SK::MultiplyAssignmentExpression, AssignmentPrecedence,
                    true};
  case TokenKind::SlashEqual:
    return BinaryOp{SK::DivideAssignmentExpression, AssignmentPrecedence, true};
  case TokenKind::PercentEqual:
    return BinaryOp{SK::ModAssignmentExpression, AssignmentPrecedence, true};
  case TokenKind::AndEqual:
    return BinaryOp{SK::AndAssignmentExpression, AssignmentPrecedence, true};
  case TokenKind::OrEqual:
    return BinaryOp{SK::OrAssignmentExpression, AssignmentPrecedence, true};
  case TokenKind::XorEqual:
    return BinaryOp{SK::XorAssignmentExpression, AssignmentPrecedence, true};
  case TokenKind::LeftShiftEqual:
    return BinaryOp{SK::LogicalLeftShiftAssignmentExpression,
                    AssignmentPrecedence, true};
  case TokenKind::RightShiftEqual:
    return BinaryOp{SK::LogicalRightShiftAssignmentExpression,
                    AssignmentPrecedence, true};
  case TokenKind::TripleLeftShiftEqual:
    return BinaryOp{SK::ArithmeticLeftShiftAssignmentExpression,
                    AssignmentPrecedence, true};
  case TokenKind::TripleRightShiftEqual:
    return BinaryOp{SK::ArithmeticRightShiftAssignmentExpression,
                    AssignmentPrecedence, true};
  // Implication and equivalence group to the right, so `a -> b -> c` becomes a -> (b -> c).
  case TokenKind::MinusArrow:
    return BinaryOp{SK::LogicalImplicationExpression, ImplicationPrecedence,
                    true};
  case TokenKind::LessThanMinusArrow:
    return BinaryOp{SK::LogicalEquivalenceExpression, ImplicationPrecedence,
                    true};
  case TokenKind::DoubleOr:
    return BinaryOp{SK::LogicalOrExpression, 4, false};
  case TokenKind::DoubleAnd:
    return BinaryOp{SK::LogicalAndExpression, 5, false};
  case TokenKind::Or:
    return BinaryOp{SK::BinaryOrExpression, 6, false};
  case TokenKind::Xor:
    return BinaryOp{SK::BinaryXorExpression, 7, false};
  // `~^` and `^~` are two spellings of one operator and yield the same kind; only the operator
  // token in the node preserves which was written.
  case TokenKind::TildeXor:
  case TokenKind::XorTilde:
    return BinaryOp{SK::BinaryXnorExpression, 7, false};
  case TokenKind::And:
    return BinaryOp{SK::BinaryAndExpression, 8, false};
  case TokenKind::DoubleEquals:
    return BinaryOp{SK::EqualityExpression, 9, false};
  case TokenKind::ExclamationEquals:
    return BinaryOp{SK::InequalityExpression, 9, false};
  case TokenKind::TripleEquals:
    return BinaryOp{SK::CaseEqualityExpression, 9, false};
  case TokenKind::ExclamationDoubleEquals:
    return BinaryOp{SK::CaseInequalityExpression, 9, false};
  case TokenKind::DoubleEqualsQuestion:
    return BinaryOp{SK::WildcardEqualityExpression, 9, false};
  case TokenKind::ExclamationEqualsQuestion:
    return BinaryOp{SK::WildcardInequalityExpression, 9, false};
  case TokenKind::LessThan:
    return BinaryOp{SK::LessThanExpression, RelationalPrecedence, false};
  // This table knows `<=` only as a comparison, so `a <= b` read through parseExpr becomes a
  // LessThanEqualExpression even where a statement means a nonblocking assignment.
  case TokenKind::LessThanEquals:
    return BinaryOp{SK::LessThanEqualExpression, RelationalPrecedence, false};
  case TokenKind::GreaterThan:
    return BinaryOp{SK::GreaterThanExpression, RelationalPrecedence, false};
  case TokenKind::GreaterThanEquals:
    return BinaryOp{SK::GreaterThanEqualExpression, RelationalPrecedence,
                    false};
  case TokenKind::LeftShift:
    return BinaryOp{SK::LogicalShiftLeftExpression, 11, false};
  case TokenKind::RightShift:
    return BinaryOp{SK::LogicalShiftRightExpression, 11, false};
  case TokenKind::TripleLeftShift:
    return BinaryOp{SK::ArithmeticShiftLeftExpression, 11, false};
  case TokenKind::TripleRightShift:
    return BinaryOp{SK::ArithmeticShiftRightExpression, 11, false};
  case TokenKind::Plus:
    return BinaryOp{SK::AddExpression, 12, false};
  case TokenKind::Minus:
    return BinaryOp{SK::SubtractExpression, 12, false};
  case TokenKind::Star:
    return BinaryOp{SK::MultiplyExpression, 13, false};
  case TokenKind::Slash:
    return BinaryOp{SK::DivideExpression, 13, false};
  case TokenKind::Percent:
    return BinaryOp{SK::ModExpression, 13, false};
  // Power is left-associative in SystemVerilog, unlike in many languages: `2 ** 3 ** 2` groups as
  // (2 ** 3) ** 2, which is 64.
  case TokenKind::DoubleStar:
    return BinaryOp{SK::PowerExpression, 14, false};
  // No value ends the climbing loop. `inside`, `dist`, `?`, `matches` and `&&&` are absent on
  // purpose of form: their right sides are not plain operands, and parseBinaryContinuation tests
  // for them before it consults this table.
  default:
    return std::nullopt;
  }
}

// Several of these tokens, such as `-`, `&` and `^`, are also binary operators. Position decides:
// parsePrefixOrPrimary asks here where an operand is due, while getBinaryOp is asked after one has
// been read.
std::optional<SyntaxKind> getUnaryKind(TokenKind kind) {
  using SK = SyntaxKind;
  switch (kind) {
  case TokenKind::Plus:
    return SK::UnaryPlusExpression;
  case TokenKind::Minus:
    return SK::UnaryMinusExpression;
  case TokenKind::And:
    return SK::UnaryBitwiseAndExpression;
  case TokenKind::TildeAnd:
    return SK::UnaryBitwiseNandExpression;
  case TokenKind::Or:
    return SK::UnaryBitwiseOrExpression;
  case TokenKind::TildeOr:
    return SK::UnaryBitwiseNorExpression;
  case TokenKind::Xor:
    return SK::UnaryBitwiseXorExpression;
  case TokenKind::TildeXor:
  case TokenKind::XorTilde:
    return SK::UnaryBitwiseXnorExpression;
  case TokenKind::DoublePlus:
    return SK::UnaryPreincrementExpression;
  case TokenKind::DoubleMinus:
    return SK::UnaryPredecrementExpression;
  case TokenKind::Exclamation:
    return SK::UnaryLogicalNotExpression;
  case TokenKind::Tilde:
    return SK::UnaryBitwiseNotExpression;
  default:
    return std::nullopt;
  }
}

// Used by parseTypeOrExpression to send `int'(x)` and similar casts down the expression path.
// Types outside the list, such as `string`, take the type path there even when a cast follows.
bool isIntegerTypeKeyword(TokenKind kind) {
  switch (kind) {
  case TokenKind::BitKeyword:
  case TokenKind::LogicKeyword:
  case TokenKind::RegKeyword:
  case TokenKind::ByteKeyword:
  case TokenKind::ShortIntKeyword:
  case TokenKind::IntKeyword:
  case TokenKind::LongIntKeyword:
  case TokenKind::IntegerKeyword:
  case TokenKind::TimeKeyword:
    return true;
  default:
    return false;
  }
}

} // namespace

// False for `inside`, `dist`, `?`, `matches` and `&&&`, although they also continue an expression,
// because they are handled outside the operator table.
bool isBinaryExpressionOperator(TokenKind kind) {
  return getBinaryOp(kind).has_value();
}

// Covers the same kinds that getBinaryOp lists at AssignmentPrecedence. A new assignment operator
// has to be added in both places.
bool isAssignmentOperatorKind(SyntaxKind kind) {
  switch (kind) {
  case SyntaxKind::AssignmentExpression:
  case SyntaxKind::AddAssignmentExpression:
  case SyntaxKind::SubtractAssignmentExpression:
  case SyntaxKind::MultiplyAssignmentExpression:
  case SyntaxKind::DivideAssignmentExpression:
  case SyntaxKind::ModAssignmentExpression:
  case SyntaxKind::AndAssignmentExpression:
  case SyntaxKind::OrAssignmentExpression:
  case SyntaxKind::XorAssignmentExpression:
  case SyntaxKind::LogicalLeftShiftAssignmentExpression:
  case SyntaxKind::LogicalRightShiftAssignmentExpression:
  case SyntaxKind::ArithmeticLeftShiftAssignmentExpression:
  case SyntaxKind::ArithmeticRightShiftAssignmentExpression:
    return true;
  default:
    return false;
  }
}

ExpressionSyntax &Parser::parseExpression() { return parseExpr(); }

// Accepts plain `=` only: `a += b` parses but is diagnosed as lacking `=`. The expression is
// returned either way, so callers can receive a node that is not an AssignmentExpression.
ExpressionSyntax &Parser::parseAssignment() {
  ExpressionSyntax &expr = parseExpr();
  if (expr.kind != SyntaxKind::AssignmentExpression) {
    // addDiag returns a pointer that may be null, so the argument is streamed only when a
    // diagnostic exists.
    if (Diagnostic *diag =
            addDiag(diag::ExpectedToken, locationAfterPrevious()))
      *diag << "=";
  }
  return expr;
}

// Reads one operand and then extends it with operators of at least minPrecedence. Past the depth
// limit it returns a missing identifier without consuming anything, so a loop that calls it needs
// its own way to advance or stop.
ExpressionSyntax &Parser::parseExpr(int minPrecedence) {
  DepthGuard guard(*this);
  if (guard.tooDeep())
    return make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                      missingToken(TokenKind::Identifier));
  ExpressionSyntax &left = parsePrefixOrPrimary();
  return parseBinaryContinuation(left, minPrecedence);
}

// Precedence climbing over an operand that is already parsed, which lets parseTypeOrExpression
// start from a data type. For `a + b * c`, `+` has level 12 and reads its right side with minimum
// 13; `*` qualifies, giving a + (b * c). For `a - b - c` the second `-` has level 12, below 13, so
// it returns to the outer loop and gives (a - b) - c.
ExpressionSyntax &Parser::parseBinaryContinuation(ExpressionSyntax &first,
                                                  int minPrecedence) {
  ExpressionSyntax *left = &first;
  // Later walks of the tree recurse along the chain of left operands.
  ChainGuard chain(*this);
  while (true) {
    // The token is only peeked at. An operator that is too weak for this call must remain in the
    // stream for the outer call that can take it.
    Token token = peek();
    // `inside` ranks with the relational operators, so `a + b inside {1, 2}` tests the sum: the
    // right operand of `+` is read with minimum 13 and leaves `inside` alone.
    if (token.kind == TokenKind::InsideKeyword &&
        minPrecedence <= RelationalPrecedence) {
      Token inside = consume();
      left = &make<InsideExpressionSyntax>(SyntaxKind::InsideExpression, left,
                                           inside, &parseRangeList());
      continue;
    }
    if (token.kind == TokenKind::DistKeyword &&
        minPrecedence <= RelationalPrecedence) {
      Token dist = consume();
      Token open = expect(TokenKind::OpenBrace);
      SmallVector<TokenOrSyntax, 8> items;
      parseCommaSeparatedInBraces(items, [&] {
        ExpressionSyntax &range = parseValueRange();
        // Stays null when an item has no weight, as in `x dist {1, [2:4] := 5}`, where only the
        // second item has one. The operator token is stored because `:=` weights each value in a
        // range while `:/` spreads the weight over the range.
        DistWeightSyntax *weight = nullptr;
        if (peek(TokenKind::ColonEquals) || peek(TokenKind::ColonSlash)) {
          Token op = consume();
          weight =
              &make<DistWeightSyntax>(SyntaxKind::DistWeight, op, &parseExpr());
        }
        return &make<DistItemSyntax>(SyntaxKind::DistItem, &range, weight);
      });
      Token close = expect(TokenKind::CloseBrace);
      auto &list = make<DistConstraintListSyntax>(
          SyntaxKind::DistConstraintList, dist, open,
          sepList<DistItemSyntax>(items), close);
      left =
          &make<DistExpressionSyntax>(SyntaxKind::DistExpression, left, &list);
      continue;
    }
    // A conditional may begin with `?` or with a predicate that starts at `matches` or `&&&`; its
    // first operand is already in left. Inside a coverage bin `matches` is left unread, as it
    // belongs to the bin syntax there.
    if ((token.kind == TokenKind::Question ||
         (token.kind == TokenKind::MatchesKeyword && !inCoverageBin) ||
         token.kind == TokenKind::TripleAnd) &&
        minPrecedence <= ConditionalPrecedence) {
      ConditionalPredicateSyntax &predicate = parseConditionalPredicate(*left);
      Token question = expect(TokenKind::Question);
      AttrList attrs = parseAttributes();
      // Both arms are read at the conditional's own level, so nesting goes to the right: `a ? b :
      // c ? d : e` becomes a ? b : (c ? d : e). Weaker operators stay outside, so `a ? b : c -> d`
      // becomes (a ? b : c) -> d.
      ExpressionSyntax &lhs = parseExpr(ConditionalPrecedence);
      Token colon = expect(TokenKind::Colon);
      ExpressionSyntax &rhs = parseExpr(ConditionalPrecedence);
      left = &make<ConditionalExpressionSyntax>(
          SyntaxKind::ConditionalExpression, &predicate, question, attrs, &lhs,
          colon, &rhs);
      continue;
    }
    auto op = getBinaryOp(token.kind);
    // Stops at tokens that are not binary operators and at operators weaker than the caller
    // allows. Nothing has been consumed at this point.
    if (!op || op->precedence < minPrecedence)
      break;
    Token opToken = consume();
    AttrList attrs = parseAttributes();
    ExpressionSyntax *right;
    // Assignments need their own right side because a delay or event may come first. For the rest,
    // passing the same level groups to the right and passing one more groups to the left.
    if (op->precedence == AssignmentPrecedence)
      right = &parseAssignmentRhs();
    else
      right = &parseExpr(op->rightAssoc ? op->precedence : op->precedence + 1);
    left = &make<BinaryExpressionSyntax>(op->kind, left, opToken, attrs, right);
    // A long `a + b + c ...` deepens the tree in this loop without recursion, so the DepthGuard in
    // parseExpr does not count it. When the chain limit is hit, the tree built so far is returned
    // and later operators stay unread.
    if (!chain.deepen())
      break;
  }
  return *left;
}

// Takes the first condition ready parsed, because the caller learns that this is a predicate only
// from the token after it. It stops in front of `?`, which the caller then expects.
ConditionalPredicateSyntax &
Parser::parseConditionalPredicate(ExpressionSyntax &first) {
  SmallVector<TokenOrSyntax, 4> conditions;
  ExpressionSyntax *expr = &first;
  while (true) {
    MatchesClauseSyntax *matches = nullptr;
    if (peek(TokenKind::MatchesKeyword)) {
      Token keyword = consume();
      matches = &make<MatchesClauseSyntax>(SyntaxKind::MatchesClause, keyword,
                                           &parsePattern());
    }
    conditions.push_back(&make<ConditionalPatternSyntax>(
        SyntaxKind::ConditionalPattern, expr, matches));
    if (!peek(TokenKind::TripleAnd))
      break;
    conditions.push_back(consume());
    // One level above the conditional keeps this operand from taking the `?`, `matches` or `&&&`
    // that follows it; those belong to this predicate. In `a &&& b matches p ? x : y` it returns
    // just b.
    expr = &parseExpr(ConditionalPrecedence + 1);
  }
  return make<ConditionalPredicateSyntax>(
      SyntaxKind::ConditionalPredicate,
      sepList<ConditionalPatternSyntax>(conditions));
}

ExpressionSyntax &Parser::parseAssignmentRhs() {
  // Intra-assignment timing: a = #5 b, a <= @(posedge clk) b,
  // a = repeat (3) @(e) b, and the cycle delay of a synchronous drive,
  // cb.q <= ##2 b.
  if (peek(TokenKind::Hash) || peek(TokenKind::DoubleHash) ||
      peek(TokenKind::At) || peek(TokenKind::RepeatKeyword)) {
    TimingControlSyntax *timing = parseTimingControl();
    return make<TimingControlExpressionSyntax>(
        SyntaxKind::TimingControlExpression, timing, &parseExpr());
  }
  // Reading at the assignment level itself makes `a = b = c` group as a = (b = c).
  return parseExpr(AssignmentPrecedence);
}

// Returns a lone expression unwrapped. Since it treats a following colon as the start of
// `min:typ:max`, it must not be used where a colon means something else, such as a bit range or a
// pattern key.
ExpressionSyntax &Parser::parseMinTypMax() {
  ExpressionSyntax &min = parseExpr();
  if (!peek(TokenKind::Colon))
    return min;
  Token colon1 = consume();
  ExpressionSyntax &typ = parseExpr();
  Token colon2 = expect(TokenKind::Colon);
  ExpressionSyntax &max = parseExpr();
  return make<MinTypMaxExpressionSyntax>(SyntaxKind::MinTypMaxExpression, &min,
                                         colon1, &typ, colon2, &max);
}

// The operand is parsed by this method again, not by parseExpr, so a prefix operator binds tighter
// than binary ones: `-a + b` is (-a) + b. Postfix forms bind tighter still, making `-a[1]` the
// negation of a[1].
ExpressionSyntax &Parser::parsePrefixOrPrimary() {
  if (auto kind = getUnaryKind(peek().kind)) {
    // Repeated prefixes such as `!!!!a` recurse here without passing through parseExpr, so this
    // path needs a guard of its own. The operator is consumed before the limit is tested, so the
    // error path still moves forward.
    DepthGuard guard(*this);
    Token op = consume();
    AttrList attrs = parseAttributes();
    if (guard.tooDeep())
      return make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                        missingToken(TokenKind::Identifier));
    ExpressionSyntax &operand = parsePrefixOrPrimary();
    return make<PrefixUnaryExpressionSyntax>(*kind, op, attrs, &operand);
  }
  return parsePostfix(parsePrimary());
}

// Goes through parseMinTypMax, so `(1:2:3)` is valid wherever a parenthesised expression is,
// including the operand of a cast.
ParenthesizedExpressionSyntax &Parser::parseParenthesized() {
  Token open = expect(TokenKind::OpenParenthesis);
  ExpressionSyntax &expr = parseMinTypMax();
  Token close = expect(TokenKind::CloseParenthesis);
  return make<ParenthesizedExpressionSyntax>(
      SyntaxKind::ParenthesizedExpression, open, &expr, close);
}

// Reads one operand without its suffixes; selects, calls and casts are added by parsePostfix when
// the caller wants them. On a token that cannot start an operand it reports an error and returns a
// missing identifier, leaving that token unread.
ExpressionSyntax &Parser::parsePrimary() {
  Token token = peek();
  auto literal = [&](SyntaxKind kind) -> ExpressionSyntax & {
    return make<LiteralExpressionSyntax>(kind, consume());
  };
  switch (token.kind) {
  case TokenKind::IntegerLiteral:
    // `8'hFF` arrives as three tokens: size, base and digits. One token of lookahead separates it
    // from a plain 8. A form without a size, `'hFF`, enters at the IntegerBase case and stores an
    // empty size token.
    if (peek(TokenKind::IntegerBase, 1)) {
      Token size = consume();
      Token base = consume();
      Token value = expect(TokenKind::IntegerLiteral);
      return make<IntegerVectorExpressionSyntax>(
          SyntaxKind::IntegerVectorExpression, size, base, value);
    }
    return literal(SyntaxKind::IntegerLiteralExpression);
  case TokenKind::IntegerBase: {
    Token base = consume();
    Token value = expect(TokenKind::IntegerLiteral);
    return make<IntegerVectorExpressionSyntax>(
        SyntaxKind::IntegerVectorExpression, Token(), base, value);
  }
  case TokenKind::UnbasedUnsizedLiteral:
    return literal(SyntaxKind::UnbasedUnsizedLiteralExpression);
  case TokenKind::RealLiteral:
    return literal(SyntaxKind::RealLiteralExpression);
  case TokenKind::TimeLiteral:
    return literal(SyntaxKind::TimeLiteralExpression);
  case TokenKind::StringLiteral:
    return literal(SyntaxKind::StringLiteralExpression);
  case TokenKind::NullKeyword:
    return literal(SyntaxKind::NullLiteralExpression);
  // `$` is a value here, as the upper bound in `[1:$]` or the last index in `q[$]`.
  case TokenKind::Dollar:
    return literal(SyntaxKind::WildcardLiteralExpression);
  // Accepted as an operand so that `'{default: 0}` can read its key through the ordinary
  // expression path.
  case TokenKind::DefaultKeyword:
    return literal(SyntaxKind::DefaultPatternKeyExpression);
  case TokenKind::OpenParenthesis:
    return parseParenthesized();
  case TokenKind::OpenBrace:
    return parseConcatenation();
  // A pattern with no type in front has a null type. The typed form `T'{...}` is built in
  // parsePostfix once T has been read.
  case TokenKind::ApostropheOpenBrace:
    return make<AssignmentPatternExpressionSyntax>(
        SyntaxKind::AssignmentPatternExpression, nullptr,
        &parseAssignmentPattern());
  case TokenKind::OpenBracket:
    return parseValueRange();
  case TokenKind::TaggedKeyword: {
    Token tagged = consume();
    Token member = expect(TokenKind::Identifier);
    // The value is optional, because a void union member has none; expr then remains null. Only a
    // primary is read, so an operator after it applies to the whole tagged expression.
    ExpressionSyntax *expr = nullptr;
    if (isStartOfExpression(peek().kind))
      expr = &parsePrimary();
    return make<TaggedUnionExpressionSyntax>(SyntaxKind::TaggedUnionExpression,
                                             tagged, member, expr);
  }
  case TokenKind::SignedKeyword:
  case TokenKind::UnsignedKeyword:
  case TokenKind::ConstKeyword:
    // The apostrophe separates the cast `signed'(x)` from a type that begins with its signing.
    // Without it the keyword is left unread for parseDataType.
    if (peek(TokenKind::Apostrophe, 1)) {
      Token signing = consume();
      Token apostrophe = consume();
      return make<SignedCastExpressionSyntax>(SyntaxKind::SignedCastExpression,
                                              signing, apostrophe,
                                              &parseParenthesized());
    }
    return parseDataType(true);
  case TokenKind::NewKeyword: {
    Token keyword = consume();
    // Tested first among the `new` forms: `new[n]` allocates a dynamic array, and `new[n](old)`
    // also gives its initial contents.
    if (peek(TokenKind::OpenBracket)) {
      Token open = consume();
      ExpressionSyntax &size = parseExpr();
      Token close = expect(TokenKind::CloseBracket);
      ParenthesizedExpressionSyntax *init = nullptr;
      if (peek(TokenKind::OpenParenthesis))
        init = &parseParenthesized();
      return make<NewArrayExpressionSyntax>(SyntaxKind::NewArrayExpression,
                                            keyword, open, &size, close, init);
    }
    // `new other` copies an object, whereas `new (x)` passes x to a constructor. The parenthesis
    // also starts an expression, so it has to be ruled out explicitly before the copy form is
    // chosen.
    if (!peek(TokenKind::OpenParenthesis) && !peek(TokenKind::Semicolon) &&
        isStartOfExpression(peek().kind))
      return make<CopyClassExpressionSyntax>(SyntaxKind::CopyClassExpression,
                                             keyword, &parsePrimary());
    auto &name = make<KeywordNameSyntax>(SyntaxKind::ConstructorName, keyword);
    return parseNewExpression(name);
  }
  case TokenKind::BinsOfKeyword: {
    Token binsof = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    NameSyntax &name = parseName();
    Token close = expect(TokenKind::CloseParenthesis);
    // The `intersect` part is optional. Without it the token tests false and ranges stays null, so
    // a bare `binsof(x)` is accepted.
    Token intersect = consumeIf(TokenKind::IntersectKeyword);
    RangeListSyntax *ranges = intersect ? &parseRangeList() : nullptr;
    return make<BinsSelectConditionExpressionSyntax>(
        SyntaxKind::BinsSelectConditionExpression, binsof, open, &name, close,
        intersect, ranges);
  }
  case TokenKind::Identifier:
  case TokenKind::SystemIdentifier:
  case TokenKind::ThisKeyword:
  case TokenKind::SuperKeyword:
  case TokenKind::UnitSystemName:
  case TokenKind::RootSystemName:
  case TokenKind::LocalKeyword:
    return parseName();
  default:
    // A type keyword can be an operand, mainly as the target of a cast: for `int'(x)` the type is
    // returned here and parsePostfix turns it into the cast.
    if (isStartOfDataType())
      return parseDataType(false);
    break;
  }
  if (Diagnostic *diag = addDiag(diag::ExpectedExpression, token.location()))
    (void)diag;
  return make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                    missingToken(TokenKind::Identifier));
}

// Takes both the bare `new` and a scoped `C::new` as the name. Args is null when no parenthesis
// follows, so `new` and `new()` remain distinguishable.
ExpressionSyntax &Parser::parseNewExpression(NameSyntax &newName) {
  ArgumentListSyntax *args = nullptr;
  if (peek(TokenKind::OpenParenthesis))
    args = &parseArgumentList();
  return make<NewClassExpressionSyntax>(SyntaxKind::NewClassExpression,
                                        &newName, args);
}

// Wraps the operand again for each suffix found, so suffixes nest to the left: `f(1).x` is a
// member access whose left side is the call. It ends at the first token that cannot extend the
// operand.
ExpressionSyntax &Parser::parsePostfix(ExpressionSyntax &first) {
  ExpressionSyntax *expr = &first;
  while (true) {
    switch (peek().kind) {
    case TokenKind::OpenBracket:
      // The bracket in `a[*2]` is a sequence repetition, not a select, and is left for the
      // sequence parser.
      if (isSequenceRepetitionAhead())
        return *expr;
      expr = &make<ElementSelectExpressionSyntax>(
          SyntaxKind::ElementSelectExpression, expr, &parseElementSelect());
      continue;
    case TokenKind::Dot:
      // The token after the dot is checked before either is consumed, so a dot that does not lead
      // to a member stays in the stream.
      if (peek(TokenKind::Identifier, 1) || peek(TokenKind::NewKeyword, 1)) {
        Token dot = consume();
        Token name = consume();
        expr = &make<MemberAccessExpressionSyntax>(
            SyntaxKind::MemberAccessExpression, expr, dot, name);
        continue;
      }
      return *expr;
    case TokenKind::OpenParenthesis:
    case TokenKind::OpenParenthesisStar: {
      // Only names and member accesses can be called. After a literal, a parenthesised expression
      // or a finished call, a parenthesis belongs to whatever comes next and ends the operand.
      if (!NameSyntax::isKind(expr->kind) &&
          expr->kind != SyntaxKind::MemberAccessExpression)
        return *expr;
      if (peek(TokenKind::OpenParenthesisStar) &&
          !peek(TokenKind::OpenParenthesis, 1) &&
          !NameSyntax::isKind(expr->kind))
        return *expr;
      // A constructor named through a class scope: C::new(...).
      if (auto *scoped = expr->as_if<ScopedNameSyntax>();
          scoped && scoped->right->kind == SyntaxKind::ConstructorName &&
          scoped->separator.kind == TokenKind::DoubleColon &&
          peek(TokenKind::OpenParenthesis)) {
        // Restricted to the `::` separator. `super.new(...)` has the same right-hand name but a
        // dot, so it falls through and becomes an ordinary invocation.
        expr = &parseNewExpression(*scoped);
        continue;
      }
      AttrList attrs = parseAttributes();
      // Attributes may stand between a function's name and its arguments. If they were read and no
      // argument list follows, the call is still recorded, with null arguments.
      if (!peek(TokenKind::OpenParenthesis)) {
        expr = &make<InvocationExpressionSyntax>(
            SyntaxKind::InvocationExpression, expr, attrs, nullptr);
        continue;
      }
      expr = &make<InvocationExpressionSyntax>(
          SyntaxKind::InvocationExpression, expr, attrs, &parseArgumentList());
      continue;
    }
    case TokenKind::Apostrophe:
      if (peek(TokenKind::OpenParenthesis, 1)) {
        Token apostrophe = consume();
        expr = &make<CastExpressionSyntax>(SyntaxKind::CastExpression, expr,
                                           apostrophe, &parseParenthesized());
        continue;
      }
      return *expr;
    case TokenKind::ApostropheOpenBrace: {
      DataTypeSyntax *type = nullptr;
      // A pattern needs a data type in front. A type is used as it stands, and a name such as `T`
      // in `T'{1, 2}` is wrapped in a NamedType without dimensions. After other expressions `'{`
      // ends the operand.
      if (DataTypeSyntax::isKind(expr->kind))
        type = &expr->as<DataTypeSyntax>();
      else if (NameSyntax::isKind(expr->kind))
        type = &make<NamedTypeSyntax>(SyntaxKind::NamedType,
                                      &expr->as<NameSyntax>(),
                                      SyntaxList<VariableDimensionSyntax>());
      else
        return *expr;
      expr = &make<AssignmentPatternExpressionSyntax>(
          SyntaxKind::AssignmentPatternExpression, type,
          &parseAssignmentPattern());
      continue;
    }
    case TokenKind::DoublePlus:
    case TokenKind::DoubleMinus: {
      Token op = consume();
      expr = &make<PostfixUnaryExpressionSyntax>(
          op.kind == TokenKind::DoublePlus
              ? SyntaxKind::PostincrementExpression
              : SyntaxKind::PostdecrementExpression,
          expr, AttrList(), op);
      continue;
    }
    case TokenKind::WithKeyword:
      // `with [` is the array range of a stream operand, never a method's
      // clause.
      if (!peek(TokenKind::OpenBracket, 1) && !inCoverageBin &&
          (expr->kind == SyntaxKind::InvocationExpression ||
           NameSyntax::isKind(expr->kind))) {
        expr = &parseWithClause(*expr);
        continue;
      }
      return *expr;
    default:
      return *expr;
    }
  }
}

// Called with `with` as the current token. The parenthesised part and the constraint block are
// each optional, so args, constraints or both may be null in the result.
ExpressionSyntax &Parser::parseWithClause(ExpressionSyntax &method) {
  Token with = consume();
  SyntaxNode *args = nullptr;
  ConstraintBlockSyntax *constraints = nullptr;
  if (peek(TokenKind::OpenParenthesis)) {
    Token open = consume();
    // randomize() with (a, b) {...} names variables; array methods take an
    // expression.
    bool identifierList =
        peek(TokenKind::CloseParenthesis) ||
        (peek(TokenKind::Identifier) &&
         (peek(TokenKind::Comma, 1) || (peek(TokenKind::CloseParenthesis, 1) &&
                                        peek(TokenKind::OpenBrace, 2))));
    // `with (item)` and `with (a) { ... }` look alike up to the closing parenthesis, so the test
    // looks two tokens past the name for a brace. The first is an expression for an array method,
    // the second a list of random variables. An empty list or a comma after the first name settles
    // it earlier.
    if (identifierList) {
      SmallVector<TokenOrSyntax, 4> ids;
      while (peek(TokenKind::Identifier)) {
        ids.push_back(
            &make<IdentifierNameSyntax>(SyntaxKind::IdentifierName, consume()));
        if (!peek(TokenKind::Comma))
          break;
        ids.push_back(consume());
      }
      Token close = expect(TokenKind::CloseParenthesis);
      args = &make<IdentifierListSyntax>(SyntaxKind::IdentifierList, open,
                                         sepList<IdentifierNameSyntax>(ids),
                                         close);
    } else {
      ExpressionSyntax &expr = parseExpr();
      Token close = expect(TokenKind::CloseParenthesis);
      args = &make<ParenthesizedExpressionSyntax>(
          SyntaxKind::ParenthesizedExpression, open, &expr, close);
    }
  }
  if (peek(TokenKind::OpenBrace))
    constraints = &parseConstraintBlock();
  return make<ArrayOrRandomizeMethodExpressionSyntax>(
      SyntaxKind::ArrayOrRandomizeMethodExpression, &method, with, args,
      constraints);
}

// The opening brace must be the current token, since it is consumed unchecked. What follows
// selects the form: `}` gives the empty queue, a shift operator a stream, a second `{` after one
// expression a replication, and otherwise a comma list.
ExpressionSyntax &Parser::parseConcatenation() {
  Token open = consume();
  if (peek(TokenKind::CloseBrace)) {
    Token close = consume();
    return make<ConcatenationExpressionSyntax>(
        SyntaxKind::EmptyQueueExpression, open,
        SeparatedSyntaxList<ExpressionSyntax>(), close);
  }
  if (peek(TokenKind::LeftShift) || peek(TokenKind::RightShift)) {
    Token op = consume();
    ExpressionSyntax *slice = nullptr;
    // The slice size is optional and may be a type: `{<<{a}}`, `{<<8{a}}` and `{<<byte{a}}` are
    // all read here.
    if (!peek(TokenKind::OpenBrace))
      slice = &parseTypeOrExpression();
    Token innerOpen = expect(TokenKind::OpenBrace);
    SmallVector<TokenOrSyntax, 8> items;
    parseCommaSeparatedInBraces(items, [&] {
      ExpressionSyntax &expr = parseExpr();
      StreamExpressionWithRangeSyntax *withRange = nullptr;
      // parsePostfix deliberately stops at `with [`, so the array range of a stream operand is
      // still unread when this test runs.
      if (peek(TokenKind::WithKeyword)) {
        Token with = consume();
        withRange = &make<StreamExpressionWithRangeSyntax>(
            SyntaxKind::StreamExpressionWithRange, with, &parseElementSelect());
      }
      return &make<StreamExpressionSyntax>(SyntaxKind::StreamExpression, &expr,
                                           withRange);
    });
    Token innerClose = expect(TokenKind::CloseBrace);
    Token close = expect(TokenKind::CloseBrace);
    return make<StreamingConcatenationExpressionSyntax>(
        SyntaxKind::StreamingConcatenationExpression, open, op, slice,
        innerOpen, sepList<StreamExpressionSyntax>(items), innerClose, close);
  }
  ExpressionSyntax &first = parseExpr();
  // In `{3{a, b}}` the count 3 has just been read, and a brace cannot continue an expression, so
  // it must open the repeated part. The recursive call reads that part with its closing brace, and
  // the outer brace is expected after it.
  if (peek(TokenKind::OpenBrace)) {
    auto &inner = parseConcatenation();
    Token close = expect(TokenKind::CloseBrace);
    // The replication node takes a ConcatenationExpressionSyntax. If the inner braces produced
    // another class, such as a stream, an empty concatenation made of missing tokens fills the
    // slot.
    auto *concat = inner.as_if<ConcatenationExpressionSyntax>();
    if (!concat)
      concat = &make<ConcatenationExpressionSyntax>(
          SyntaxKind::ConcatenationExpression,
          missingToken(TokenKind::OpenBrace),
          SeparatedSyntaxList<ExpressionSyntax>(),
          missingToken(TokenKind::CloseBrace));
    return make<MultipleConcatenationExpressionSyntax>(
        SyntaxKind::MultipleConcatenationExpression, open, &first, concat,
        close);
  }
  SmallVector<TokenOrSyntax, 8> items;
  items.push_back(&first);
  while (peek(TokenKind::Comma)) {
    items.push_back(consume());
    items.push_back(&parseExpr());
  }
  Token close = expect(TokenKind::CloseBrace);
  return make<ConcatenationExpressionSyntax>(
      SyntaxKind::ConcatenationExpression, open,
      sepList<ExpressionSyntax>(items), close);
}

// Expects `'{` as the current token. The form is known only after the first element: a colon makes
// it keyed, a brace makes it replicated, and anything else makes it positional.
AssignmentPatternSyntax &Parser::parseAssignmentPattern() {
  Token open = consume();
  if (peek(TokenKind::CloseBrace)) {
    Token close = consume();
    return make<SimpleAssignmentPatternSyntax>(
        SyntaxKind::SimpleAssignmentPattern, open,
        SeparatedSyntaxList<ExpressionSyntax>(), close);
  }
  // Minimum, typical and maximum values are turned off, because in `'{a: 1, b: 2}` the colon would
  // otherwise be taken as the start of a triple. A type is allowed since it can serve as a key, as
  // in `'{int: 0}`.
  ExpressionSyntax &first = parseTypeOrExpression(false);
  if (peek(TokenKind::Colon)) {
    SmallVector<TokenOrSyntax, 8> items;
    ExpressionSyntax *key = &first;
    while (true) {
      // The first pass uses the key that was read before the form was known. Later keys are read
      // at the end of the loop body, so each pass begins at a colon.
      Token colon = expect(TokenKind::Colon);
      ExpressionSyntax &value = parseExpr();
      items.push_back(&make<AssignmentPatternItemSyntax>(
          SyntaxKind::AssignmentPatternItem, key, colon, &value));
      if (!peek(TokenKind::Comma))
        break;
      items.push_back(consume());
      key = &parseTypeOrExpression(false);
    }
    Token close = expect(TokenKind::CloseBrace);
    return make<StructuredAssignmentPatternSyntax>(
        SyntaxKind::StructuredAssignmentPattern, open,
        sepList<AssignmentPatternItemSyntax>(items), close);
  }
  if (peek(TokenKind::OpenBrace)) {
    // In `'{2{a, b}}` the count is in first. Two closing braces are needed, one for the repeated
    // list and one for the pattern.
    Token innerOpen = consume();
    SmallVector<TokenOrSyntax, 8> items;
    parseCommaSeparatedInBraces(items, [&] { return &parseExpr(); });
    Token innerClose = expect(TokenKind::CloseBrace);
    Token close = expect(TokenKind::CloseBrace);
    return make<ReplicatedAssignmentPatternSyntax>(
        SyntaxKind::ReplicatedAssignmentPattern, open, &first, innerOpen,
        sepList<ExpressionSyntax>(items), innerClose, close);
  }
  SmallVector<TokenOrSyntax, 8> items;
  items.push_back(&first);
  while (peek(TokenKind::Comma)) {
    items.push_back(consume());
    items.push_back(&parseExpr());
  }
  Token close = expect(TokenKind::CloseBrace);
  return make<SimpleAssignmentPatternSyntax>(
      SyntaxKind::SimpleAssignmentPattern, open,
      sepList<ExpressionSyntax>(items), close);
}

// Reads one segment of a name. Keywords with a meaning inside names get their own kinds, including
// `unique`, `and`, `or` and `xor`, which name array methods as in `q.unique`. When no segment is
// present the result is a name around a missing identifier.
NameSyntax &Parser::parseNamePart(bool allowSelects) {
  Token token = peek();
  switch (token.kind) {
  case TokenKind::ThisKeyword:
    return make<KeywordNameSyntax>(SyntaxKind::ThisHandle, consume());
  case TokenKind::SuperKeyword:
    return make<KeywordNameSyntax>(SyntaxKind::SuperHandle, consume());
  case TokenKind::UnitSystemName:
    return make<KeywordNameSyntax>(SyntaxKind::UnitScope, consume());
  case TokenKind::RootSystemName:
    return make<KeywordNameSyntax>(SyntaxKind::RootScope, consume());
  case TokenKind::LocalKeyword:
    return make<KeywordNameSyntax>(SyntaxKind::LocalScope, consume());
  case TokenKind::NewKeyword:
    return make<KeywordNameSyntax>(SyntaxKind::ConstructorName, consume());
  case TokenKind::UniqueKeyword:
    return make<KeywordNameSyntax>(SyntaxKind::ArrayUniqueMethod, consume());
  case TokenKind::AndKeyword:
    return make<KeywordNameSyntax>(SyntaxKind::ArrayAndMethod, consume());
  case TokenKind::OrKeyword:
    return make<KeywordNameSyntax>(SyntaxKind::ArrayOrMethod, consume());
  case TokenKind::XorKeyword:
    return make<KeywordNameSyntax>(SyntaxKind::ArrayXorMethod, consume());
  case TokenKind::SystemIdentifier:
    return make<SystemNameSyntax>(SyntaxKind::SystemName, consume());
  default:
    break;
  }
  Token identifier = expect(TokenKind::Identifier);
  // Both `#` and `(` are required, so a plain delay such as `#5` after a name is not mistaken for
  // class parameters.
  if (peek(TokenKind::Hash) && peek(TokenKind::OpenParenthesis, 1))
    return make<ClassNameSyntax>(SyntaxKind::ClassName, identifier,
                                 &parseParameterValueAssignment());
  if (allowSelects && peek(TokenKind::OpenBracket) &&
      !isSequenceRepetitionAhead()) {
    SmallVector<ElementSelectSyntax *, 4> selects;
    // The repetition test is repeated for each bracket: `a[1][*3]` keeps the select `[1]` and
    // leaves `[*3]` for the sequence parser.
    while (peek(TokenKind::OpenBracket) && !isSequenceRepetitionAhead())
      selects.push_back(&parseElementSelect());
    return make<IdentifierSelectNameSyntax>(SyntaxKind::IdentifierSelectName,
                                            identifier, list(selects));
  }
  return make<IdentifierNameSyntax>(SyntaxKind::IdentifierName, identifier);
}

// Joins segments to the left, so `a::b::c` becomes ((a::b)::c). With allowSelects false, neither
// brackets nor dots are taken, which suits places where just a type or class name may stand, such
// as the base of a class.
NameSyntax &Parser::parseName(bool allowSelects) {
  NameSyntax *name = &parseNamePart(allowSelects);
  while (true) {
    if (peek(TokenKind::DoubleColon)) {
      Token sep = consume();
      name = &make<ScopedNameSyntax>(SyntaxKind::ScopedName, name, sep,
                                     &parseNamePart(allowSelects));
      continue;
    }
    if (peek(TokenKind::Dot) && allowSelects) {
      TokenKind next = peek(1).kind;
      // The dot is consumed only if a segment that parseNamePart can read follows. Otherwise the
      // name ends in front of the dot and the caller decides what it means.
      if (next == TokenKind::Identifier || next == TokenKind::NewKeyword ||
          next == TokenKind::UniqueKeyword || next == TokenKind::AndKeyword ||
          next == TokenKind::OrKeyword || next == TokenKind::XorKeyword ||
          next == TokenKind::SuperKeyword) {
        Token sep = consume();
        name = &make<ScopedNameSyntax>(SyntaxKind::ScopedName, name, sep,
                                       &parseNamePart(allowSelects));
        continue;
      }
    }
    return *name;
  }
}

ElementSelectSyntax &Parser::parseElementSelect() {
  Token open = expect(TokenKind::OpenBracket);
  // Null for empty brackets, so `[]` is accepted here and the node simply has no selector.
  SelectorSyntax *selector = parseSelector();
  Token close = expect(TokenKind::CloseBracket);
  return make<ElementSelectSyntax>(SyntaxKind::ElementSelect, open, selector,
                                   close);
}

SelectorSyntax *Parser::parseSelector() {
  if (peek(TokenKind::CloseBracket))
    return nullptr;
  // The false argument leaves the colon of `[7:0]` unread, so that the switch below can see it.
  // The separator then picks the kind: `:` for a simple range, `+:` for ascending and `-:` for
  // descending.
  ExpressionSyntax &left = parseTypeOrExpression(false);
  SyntaxKind kind;
  switch (peek().kind) {
  case TokenKind::Colon:
    kind = SyntaxKind::SimpleRangeSelect;
    break;
  case TokenKind::PlusColon:
    kind = SyntaxKind::AscendingRangeSelect;
    break;
  case TokenKind::MinusColon:
    kind = SyntaxKind::DescendingRangeSelect;
    break;
  default:
    return &make<BitSelectSyntax>(SyntaxKind::BitSelect, &left);
  }
  Token op = consume();
  ExpressionSyntax &right = parseExpr();
  return &make<RangeSelectSyntax>(kind, &left, op, &right);
}

ArgumentListSyntax &Parser::parseArgumentList() {
  Token open = expect(TokenKind::OpenParenthesis);
  SmallVector<TokenOrSyntax, 8> items;
  // Needed because parseArgument returns an empty argument when it sees `)`: without the test,
  // `f()` would have one argument instead of none. In `f(a,,b)` the middle one is an empty
  // argument by intent.
  if (!peek(TokenKind::CloseParenthesis)) {
    parseCommaSeparated(items, [&] { return &parseArgument(); });
  }
  Token close = expect(TokenKind::CloseParenthesis);
  return make<ArgumentListSyntax>(SyntaxKind::ArgumentList, open,
                                  sepList<ArgumentSyntax>(items), close);
}

ArgumentSyntax &Parser::parseArgument() {
  if (peek(TokenKind::Comma) || peek(TokenKind::CloseParenthesis))
    return make<EmptyArgumentSyntax>(SyntaxKind::EmptyArgument);
  // In `.name()` the expression stays null, which records a port or argument that was named but
  // left unconnected. An edge event is tried before a type or expression.
  if (peek(TokenKind::Dot) && peek(TokenKind::Identifier, 1)) {
    Token dot = consume();
    Token name = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    SyntaxNode *expr = parseEdgeEventArgument();
    if (!expr && !peek(TokenKind::CloseParenthesis))
      expr = &parseTypeOrExpression();
    Token close = expect(TokenKind::CloseParenthesis);
    return make<NamedArgumentSyntax>(SyntaxKind::NamedArgument, dot, name, open,
                                     expr, close);
  }
  if (peek(TokenKind::At)) {
    // A clocking event passed on: $past(a, 1, en, @(posedge clk)).
    TimingControlSyntax *event = parseTimingControl();
    // An event with nothing after it is the argument itself. If more follows, the event is the
    // clock of the sequence or property behind it, and the node kind depends on which of the two
    // was parsed.
    if (peek(TokenKind::Comma) || peek(TokenKind::CloseParenthesis))
      return make<OrderedArgumentSyntax>(SyntaxKind::OrderedArgument, event);
    PropertyExprSyntax &prop = parsePropertyExpr();
    SyntaxNode *clocked;
    if (auto *seq = prop.as_if<SequenceExprSyntax>())
      clocked = &make<ClockingSequenceExprSyntax>(
          SyntaxKind::ClockingSequenceExpr, event, seq);
    else
      clocked = &make<ClockingPropertyExprSyntax>(
          SyntaxKind::ClockingPropertyExpr, event, &prop);
    return make<OrderedArgumentSyntax>(SyntaxKind::OrderedArgument, clocked);
  }
  if (EventExpressionSyntax *event = parseEdgeEventArgument())
    return make<OrderedArgumentSyntax>(SyntaxKind::OrderedArgument, event);
  // Inside assertions an argument may be a whole sequence or property, so the wider grammar is
  // used. A simple sequence without repetition is unwrapped to its expression, so that a call such
  // as `f(a)` has the same shape there as elsewhere.
  if (inAssertion) {
    PropertyExprSyntax &prop = parsePropertyExpr();
    if (auto *simple = prop.as_if<SimpleSequenceExprSyntax>();
        simple && !simple->repetition)
      return make<OrderedArgumentSyntax>(SyntaxKind::OrderedArgument,
                                         simple->expr);
    return make<OrderedArgumentSyntax>(SyntaxKind::OrderedArgument, &prop);
  }
  return make<OrderedArgumentSyntax>(SyntaxKind::OrderedArgument,
                                     &parseTypeOrExpression());
}

ParameterValueAssignmentSyntax &Parser::parseParameterValueAssignment() {
  Token hash = expect(TokenKind::Hash);
  if (!peek(TokenKind::OpenParenthesis)) {
    // Verilog's single unparenthesised value: m #5 u(...).
    SmallVector<TokenOrSyntax, 1> items;
    // parsePrimary alone reads the value, without parsePostfix, so the parser takes a single
    // operand and leaves the instance name after it. The two empty parenthesis tokens mark this
    // short form.
    items.push_back(&make<OrderedArgumentSyntax>(SyntaxKind::OrderedArgument,
                                                 &parsePrimary()));
    return make<ParameterValueAssignmentSyntax>(
        SyntaxKind::ParameterValueAssignment, hash, Token(),
        sepList<ArgumentSyntax>(items), Token());
  }
  // Reuses the argument parser and then copies its parentheses and items into the parameter node;
  // the intermediate list node is not linked into the tree.
  ArgumentListSyntax &args = parseArgumentList();
  return make<ParameterValueAssignmentSyntax>(
      SyntaxKind::ParameterValueAssignment, hash, args.openParen,
      args.parameters, args.closeParen);
}

// For places where either a type or a value may stand. Identifiers are ambiguous and take the
// expression path, where a bare name is valid as both.
ExpressionSyntax &Parser::parseTypeOrExpression(bool allowMinTypMax) {
  if (isStartOfDataType() && !peek(TokenKind::Identifier) &&
      !peek(TokenKind::TypeKeyword)) {
    TokenKind kind = peek().kind;
    bool castOrPattern = peek(TokenKind::Apostrophe, 1) ||
                         peek(TokenKind::ApostropheOpenBrace, 1);
    // `int'(x) + 1` is a value, so integer types followed by a cast or pattern go to the
    // expression parser. Other type keywords are read as a type here.
    if (!castOrPattern || !isIntegerTypeKeyword(kind)) {
      DataTypeSyntax &type = parseDataType(false);
      // A type on its own passes through both calls unchanged. If a cast or an operator follows,
      // they build on it, and the minimum of 0 admits operators of every level in the table.
      return parseBinaryContinuation(parsePostfix(type), 0);
    }
  }
  return allowMinTypMax ? parseMinTypMax() : parseExpr();
}

ExpressionSyntax &Parser::parseValueRange() {
  if (!peek(TokenKind::OpenBracket))
    return parseExpr();
  Token open = consume();
  ExpressionSyntax &left = parseExpr();
  // Besides `[lo:hi]`, the tolerance separators `+/-` and `+%-` are accepted, and the stored token
  // tells them apart. With none of the three present, expecting a colon reports the error and the
  // right bound is still parsed.
  Token op = peek(TokenKind::Colon) || peek(TokenKind::PlusDivMinus) ||
                     peek(TokenKind::PlusModMinus)
                 ? consume()
                 : expect(TokenKind::Colon);
  ExpressionSyntax &right = parseExpr();
  Token close = expect(TokenKind::CloseBracket);
  return make<OpenRangeExpressionSyntax>(SyntaxKind::OpenRangeExpression, open,
                                         &left, op, &right, close);
}

// Shared by `inside`, `unique` and `intersect`. Entries may mix single values and ranges, as in
// `{1, [4:7]}`, because parseValueRange returns a plain expression when no bracket comes first.
RangeListSyntax &Parser::parseRangeList() {
  Token open = expect(TokenKind::OpenBrace);
  SmallVector<TokenOrSyntax, 8> items;
  parseCommaSeparatedInBraces(items, [&] { return &parseValueRange(); });
  Token close = expect(TokenKind::CloseBrace);
  return make<RangeListSyntax>(SyntaxKind::RangeList, open,
                               sepList<ExpressionSyntax>(items), close);
}

} // namespace slang::parsing

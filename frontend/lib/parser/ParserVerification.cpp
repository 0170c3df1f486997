//===- ParserVerification.cpp - Clocking blocks and covergroups -----------===//

#include "slang/parsing/Parser.h"

namespace slang::parsing {

// Handles both a full clocking block and the short `default clocking cb;` that refers to an
// existing one. The two share their first tokens, so the choice is made by lookahead after
// `clocking`.
MemberSyntax &Parser::parseClockingDeclaration(AttrList attrs) {
  Token globalOrDefault;
  if (peek(TokenKind::DefaultKeyword) || peek(TokenKind::GlobalKeyword))
    globalOrDefault = consume();
  Token clocking = expect(TokenKind::ClockingKeyword);
  // The semicolon must be checked too, since `default clocking cb @(posedge clk);` starts the same
  // way but declares a block. `global` does not lead into this branch.
  if (globalOrDefault.kind == TokenKind::DefaultKeyword &&
      peek(TokenKind::Identifier) && peek(TokenKind::Semicolon, 1)) {
    Token name = consume();
    return make<DefaultClockingReferenceSyntax>(
        SyntaxKind::DefaultClockingReference, attrs, globalOrDefault, clocking,
        name, consume());
  }
  // The name is optional here, and the resulting token is also handed to parseEndLabel at the end.
  Token name = consumeIf(TokenKind::Identifier);
  TimingControlSyntax *event = nullptr;
  if (peek(TokenKind::At))
    event = parseTimingControl();
  // The declaration node is given an event even when the source has none. The result of expect is
  // discarded, and the placeholder is built from missing tokens instead.
  if (!event) {
    expect(TokenKind::At);
    event = &make<EventControlSyntax>(
        SyntaxKind::EventControl, missingToken(TokenKind::At),
        &make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                    missingToken(TokenKind::Identifier)));
  }
  Token semi = expect(TokenKind::Semicolon);
  SmallVector<MemberSyntax *, 8> items;
  // A skew is an edge, a delay or both in that order, such as `negedge #1`. Null means neither was
  // found and nothing was consumed.
  auto parseSkew = [&]() -> ClockingSkewSyntax * {
    Token edge;
    if (peek(TokenKind::PosEdgeKeyword) || peek(TokenKind::NegEdgeKeyword) ||
        peek(TokenKind::EdgeKeyword))
      edge = consume();
    TimingControlSyntax *delay = nullptr;
    if (peek(TokenKind::Hash))
      delay = &parseDelayControl();
    if (!edge && !delay)
      return nullptr;
    return &make<ClockingSkewSyntax>(SyntaxKind::ClockingSkew, edge, delay);
  };
  // Reads `input`, `output` or both, in that order, each with its own optional skew: `input #2
  // output negedge` gives a delay for the input and an edge for the output. Both parts are
  // optional, so the result may be an empty direction.
  auto parseDirection = [&]() -> ClockingDirectionSyntax & {
    Token input, output;
    ClockingSkewSyntax *inputSkew = nullptr, *outputSkew = nullptr;
    // `inout` is stored in the `input` slot, and no skew is read after it.
    if (peek(TokenKind::InoutKeyword)) {
      input = consume();
    } else {
      if (peek(TokenKind::InputKeyword)) {
        input = consume();
        inputSkew = parseSkew();
      }
      if (peek(TokenKind::OutputKeyword)) {
        output = consume();
        outputSkew = parseSkew();
      }
    }
    return make<ClockingDirectionSyntax>(SyntaxKind::ClockingDirection, input,
                                         inputSkew, output, outputSkew);
  };
  while (!peek(TokenKind::EndOfFile) && !isClosingKeyword(peek().kind)) {
    // Taken before the attributes, so attributes alone count as progress. If a stray token follows
    // them, it is skipped in the next round.
    size_t before = position();
    AttrList itemAttrs = parseAttributes();
    // Must be tested before the fallback to parseMember, because here `default` introduces default
    // skews, as in `default input #1;`.
    if (peek(TokenKind::DefaultKeyword)) {
      Token keyword = consume();
      ClockingDirectionSyntax &dir = parseDirection();
      Token itemSemi = expect(TokenKind::Semicolon);
      items.push_back(&make<DefaultSkewItemSyntax>(
          SyntaxKind::DefaultSkewItem, itemAttrs, keyword, &dir, itemSemi));
    } else if (peek(TokenKind::InputKeyword) ||
               peek(TokenKind::OutputKeyword) ||
               peek(TokenKind::InoutKeyword)) {
      ClockingDirectionSyntax &dir = parseDirection();
      SmallVector<TokenOrSyntax, 4> decls;
      // Each name may be bound to an expression: in `input a, b = top.x;` the value of a is null
      // and that of b is `top.x`.
      parseCommaSeparated(decls, [&] {
        Token declName = expect(TokenKind::Identifier);
        EqualsValueClauseSyntax *value = nullptr;
        if (peek(TokenKind::Equals)) {
          Token equals = consume();
          value = &make<EqualsValueClauseSyntax>(SyntaxKind::EqualsValueClause,
                                                 equals, &parseExpr());
        }
        return &make<ClockingDeclAssignSyntax>(SyntaxKind::ClockingDeclAssign,
                                               declName, value);
      });
      Token itemSemi = expect(TokenKind::Semicolon);
      items.push_back(&make<ClockingItemSyntax>(
          SyntaxKind::ClockingItem, itemAttrs, &dir,
          sepList<ClockingDeclAssignSyntax>(decls), itemSemi));
    } else if (MemberSyntax *member =
                   parseMember(SyntaxKind::ClockingDeclaration, itemAttrs)) {
      items.push_back(member);
    } else {
      // parseMember returned null, so the problem is reported here. The position check below then
      // drops the offending token if nothing was consumed.
      addDiag(diag::ExpectedMember, peek().location());
    }
    if (position() == before)
      skipToken();
  }
  Token end = expect(TokenKind::EndClockingKeyword);
  // parseEndLabel is the only argument that reads tokens. The `end` token has to be taken in an
  // earlier statement, as C++ does not fix the order in which arguments are evaluated.
  return make<ClockingDeclarationSyntax>(
      SyntaxKind::ClockingDeclaration, attrs, globalOrDefault, clocking, name,
      event, semi, list(items), end, parseEndLabel(name));
}

// The caller must have seen the introducing keyword, which is consumed unchecked. The three event
// forms below share one node pointer, which stays null when a covergroup has none of them.
MemberSyntax &Parser::parseCovergroup(AttrList attrs) {
  Token keyword = consume();
  Token name = expect(TokenKind::Identifier);
  FunctionPortListSyntax *ports = parseFunctionPortList();
  SyntaxNode *event = nullptr;
  if (peek(TokenKind::DoubleAt)) {
    event = &parseBlockCoverageEvent();
  } else if (peek(TokenKind::At)) {
    event = parseTimingControl();
  } else if (peek(TokenKind::WithKeyword)) {
    Token with = consume();
    Token function = expect(TokenKind::FunctionKeyword);
    // Any identifier is accepted after `with function`; its spelling is not compared with `sample`
    // here.
    Token sample = expect(TokenKind::Identifier);
    event = &make<WithFunctionSampleSyntax>(SyntaxKind::WithFunctionSample,
                                            with, function, sample,
                                            parseFunctionPortList());
  }
  Token semi = expect(TokenKind::Semicolon);
  SmallVector<MemberSyntax *, 16> members;
  while (!peek(TokenKind::EndOfFile) && !isClosingKeyword(peek().kind)) {
    size_t before = position();
    AttrList memberAttrs = parseAttributes();
    // parseCoverageMember hands back placeholder nodes for errors it has already reported, so the
    // diagnostic below is only for a null result.
    if (MemberSyntax *member = parseCoverageMember(memberAttrs))
      members.push_back(member);
    else
      addDiag(diag::ExpectedMember, peek().location());
    if (position() == before)
      skipToken();
  }
  Token end = expect(TokenKind::EndGroupKeyword);
  return make<CovergroupDeclarationSyntax>(
      SyntaxKind::CovergroupDeclaration, attrs, keyword, name, ports, event,
      semi, list(members), end, parseEndLabel(name));
}

// Parses an expression with `inCoverageBin` set. The previous value is put back rather than false,
// so a nested call does not clear the flag for the outer expression still being parsed.
ExpressionSyntax &Parser::parseCoverageBinExpr() {
  bool outer = inCoverageBin;
  inCoverageBin = true;
  ExpressionSyntax &expr = parseExpr();
  inCoverageBin = outer;
  return expr;
}

// @@(begin t or end f): the start or end of tasks, functions and blocks.
BlockCoverageEventSyntax &Parser::parseBlockCoverageEvent() {
  Token doubleAt = consume();
  Token open = expect(TokenKind::OpenParenthesis);
  SmallVector<TokenOrSyntax, 4> items;
  while (true) {
    // Only `end` is tested for. Anything else goes through expect, so a missing keyword is treated
    // as a missing `begin`.
    Token keyword = peek(TokenKind::EndKeyword)
                        ? consume()
                        : expect(TokenKind::BeginKeyword);
    NameSyntax &name = parseName();
    items.push_back(&make<BlockEventItemSyntax>(SyntaxKind::BlockEventItem,
                                                keyword, &name));
    if (!peek(TokenKind::OrKeyword))
      break;
    // `items` alternates events and separators: `begin a or end b` gives an event, the `or` token
    // and another event.
    items.push_back(consume());
  }
  Token close = expect(TokenKind::CloseParenthesis);
  return make<BlockCoverageEventSyntax>(
      SyntaxKind::BlockCoverageEvent, doubleAt, open,
      sepList<BlockEventItemSyntax>(items), close);
}

// A cross bin's select expression, with an optional `with` filter and
// `matches` count after it.
ExpressionSyntax &Parser::parseBinsSelectExpression() {
  // If neither `with` nor `matches` follows, this expression is returned as it is, without a
  // wrapper node.
  ExpressionSyntax &expr = parseCoverageBinExpr();
  if (peek(TokenKind::WithKeyword)) {
    Token with = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &filter = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    // `matches` is taken here because it belongs to the filtered node. `x with (y) matches 3`
    // yields one node with a count, and without `matches` the count is null.
    Token matches = consumeIf(TokenKind::MatchesKeyword);
    ExpressionSyntax *count = matches ? &parseExpr() : nullptr;
    return make<BinSelectWithFilterExprSyntax>(
        SyntaxKind::BinSelectWithFilterExpr, &expr, with, open, &filter, close,
        matches, count);
  }
  if (peek(TokenKind::MatchesKeyword)) {
    Token matches = consume();
    return make<SimpleBinsSelectExprSyntax>(SyntaxKind::SimpleBinsSelectExpr,
                                            &expr, matches, &parseExpr());
  }
  return expr;
}

// Works by elimination: an optional type and label first, then `coverpoint`, `cross`, an option
// and finally a general member. Null can only come from that last parseMember call.
MemberSyntax *Parser::parseCoverageMember(AttrList attrs) {
  // Shared by bins, coverpoints and crosses. Returns null without consuming anything when there is
  // no `iff`.
  auto parseIff = [&]() -> CoverageIffClauseSyntax * {
    if (!peek(TokenKind::IffKeyword))
      return nullptr;
    Token iff = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &expr = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    return &make<CoverageIffClauseSyntax>(SyntaxKind::CoverageIffClause, iff,
                                          open, &expr, close);
  };
  // Fills the caller's tokens by reference. `coverpoint x;` sets only `emptySemi`, while a braced
  // body sets `open` and `close`; the others keep their default value.
  auto parseBody = [&](SmallVectorImpl<MemberSyntax *> &members, Token &open,
                       Token &close, Token &emptySemi, bool inCross) {
    if (!peek(TokenKind::OpenBrace)) {
      emptySemi = expect(TokenKind::Semicolon);
      return;
    }
    open = consume();
    while (!peek(TokenKind::CloseBrace) && !peek(TokenKind::EndOfFile) &&
           !isClosingKeyword(peek().kind)) {
      size_t before = position();
      AttrList binAttrs = parseAttributes();
      // Consumed before the kind of item is known, so each later branch has to take an already
      // read `wildcard` into account.
      Token wildcard = consumeIf(TokenKind::WildcardKeyword);
      if (peek(TokenKind::BinsKeyword) || peek(TokenKind::IllegalBinsKeyword) ||
          peek(TokenKind::IgnoreBinsKeyword)) {
        Token keyword = consume();
        Token binName = expect(TokenKind::Identifier);
        // In a cross, plain `bins b = ...` takes a select expression. With `wildcard` or a `[`
        // after the name, the coverpoint form below is used even inside a cross.
        if (inCross && !wildcard && !peek(TokenKind::OpenBracket)) {
          Token equals = expect(TokenKind::Equals);
          ExpressionSyntax &select = parseBinsSelectExpression();
          CoverageIffClauseSyntax *iff = parseIff();
          Token semi = expect(TokenKind::Semicolon);
          members.push_back(&make<BinsSelectionSyntax>(
              SyntaxKind::BinsSelection, binAttrs, keyword, binName, equals,
              &select, iff, semi));
        } else {
          ElementSelectSyntax *size = nullptr;
          if (peek(TokenKind::OpenBracket))
            size = &parseElementSelect();
          Token equals = expect(TokenKind::Equals);
          CoverageBinInitializerSyntax &init = parseBinInitializer();
          CoverageIffClauseSyntax *iff = parseIff();
          Token semi = expect(TokenKind::Semicolon);
          members.push_back(&make<CoverageBinsSyntax>(
              SyntaxKind::CoverageBins, binAttrs, wildcard, keyword, binName,
              size, equals, &init, iff, semi));
        }
      } else if (!wildcard && inCross &&
                 (peek(TokenKind::FunctionKeyword) ||
                  peek(TokenKind::TaskKeyword))) {
        // A cross may declare the functions its bins are computed with.
        if (MemberSyntax *function =
                parseMember(SyntaxKind::CoverCross, binAttrs))
          members.push_back(function);
      } else if (!wildcard) {
        // The whole of `option.weight = 2` is parsed as one expression, and the option name is not
        // checked here.
        ExpressionSyntax &option = parseExpr();
        Token semi = expect(TokenKind::Semicolon);
        members.push_back(&make<CoverageOptionSyntax>(
            SyntaxKind::CoverageOption, binAttrs, &option, semi));
      } else {
        // `wildcard` was read but no bins keyword follows. The token is kept in an empty member so
        // that it stays in the tree, and having consumed it already satisfies the position check
        // below.
        expect(TokenKind::BinsKeyword);
        SmallVector<Token, 1> stray{wildcard};
        members.push_back(&make<EmptyMemberSyntax>(
            SyntaxKind::EmptyMember, binAttrs, tokenList(stray),
            missingToken(TokenKind::Semicolon)));
      }
      if (position() == before)
        skipToken();
    }
    close = expect(TokenKind::CloseBrace);
  };

  // [type] [label :] coverpoint expr ... / [label :] cross ...
  DataTypeSyntax *type = nullptr;
  // Settled by lookahead alone, because once parseDataType has consumed tokens the other
  // alternatives can no longer be tried.
  bool typed = false;
  if (!peek(TokenKind::CoverPointKeyword) && !peek(TokenKind::CrossKeyword) &&
      !(peek(TokenKind::Identifier) && peek(TokenKind::Colon, 1))) {
    // A leading name may also start an option or another declaration, so the full pattern is
    // required. For `my_t cp : coverpoint x` the type ends at 1, where `cp` is, with the colon at
    // 2 and `coverpoint` at 3.
    size_t afterType = skipTypeTokens(0);
    if (afterType > 0 && peek(TokenKind::Identifier, afterType) &&
        peek(TokenKind::Colon, afterType + 1) &&
        peek(TokenKind::CoverPointKeyword, afterType + 2))
      typed = true;
    // A type that does not begin with an identifier, such as `int`, is accepted without that
    // pattern. This commits the method to a coverpoint, and a missing keyword is reported further
    // down.
    if (!peek(TokenKind::Identifier) && isStartOfDataType())
      typed = true;
  }
  if (typed)
    type = &parseDataType(true);
  NamedLabelSyntax *label = nullptr;
  if (peek(TokenKind::Identifier) && peek(TokenKind::Colon, 1)) {
    // Taken in its own statement, since two consume calls in one argument list could run in either
    // order and swap the name and the colon.
    Token name = consume();
    label = &make<NamedLabelSyntax>(SyntaxKind::NamedLabel, name, consume());
  }
  if (peek(TokenKind::CoverPointKeyword)) {
    Token keyword = consume();
    ExpressionSyntax &expr = parseExpr();
    CoverageIffClauseSyntax *iff = parseIff();
    SmallVector<MemberSyntax *, 8> members;
    Token open, close, emptySemi;
    parseBody(members, open, close, emptySemi, false);
    return &make<CoverpointSyntax>(SyntaxKind::Coverpoint, attrs, type, label,
                                   keyword, &expr, iff, open, list(members),
                                   close, emptySemi);
  }
  if (peek(TokenKind::CrossKeyword)) {
    Token keyword = consume();
    SmallVector<TokenOrSyntax, 4> items;
    // Cross items are plain identifiers here; each is wrapped in a name node, with a missing token
    // if none is found.
    parseCommaSeparated(items, [&] {
      return &make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                         expect(TokenKind::Identifier));
    });
    CoverageIffClauseSyntax *iff = parseIff();
    SmallVector<MemberSyntax *, 8> members;
    Token open, close, emptySemi;
    parseBody(members, open, close, emptySemi, true);
    return &make<CoverCrossSyntax>(SyntaxKind::CoverCross, attrs, label,
                                   keyword,
                                   sepList<IdentifierNameSyntax>(items), iff,
                                   open, list(members), close, emptySemi);
  }
  // The label or type is already consumed, so the forms below no longer fit. Returning a node
  // instead of null keeps parseCovergroup from adding a second diagnostic.
  if (label || type) {
    expect(TokenKind::CoverPointKeyword);
    return &make<EmptyMemberSyntax>(SyntaxKind::EmptyMember, attrs,
                                    syntax::TokenList(),
                                    missingToken(TokenKind::Semicolon));
  }
  // The dot sets an option such as `option.weight = 2;` apart from a declaration that starts with
  // a type name.
  if (peek(TokenKind::Identifier) && peek(TokenKind::Dot, 1)) {
    ExpressionSyntax &option = parseExpr();
    Token semi = expect(TokenKind::Semicolon);
    return &make<CoverageOptionSyntax>(SyntaxKind::CoverageOption, attrs,
                                       &option, semi);
  }
  // Anything else is parsed as the declaration it looks like, which
  // elaboration rejects in a covergroup.
  return parseMember(SyntaxKind::ModuleDeclaration, attrs);
}

// The next token alone selects the form. An opening parenthesis always means a transition list, so
// a parenthesized expression does not reach the last branch.
CoverageBinInitializerSyntax &Parser::parseBinInitializer() {
  // The optional filter is read after ranges, transition lists and expressions, but not after
  // `default`.
  auto parseWith = [&]() -> WithClauseSyntax * {
    if (!peek(TokenKind::WithKeyword))
      return nullptr;
    Token with = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &expr = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    return &make<WithClauseSyntax>(SyntaxKind::WithClause, with, open, &expr,
                                   close);
  };
  if (peek(TokenKind::DefaultKeyword)) {
    Token keyword = consume();
    return make<DefaultCoverageBinInitializerSyntax>(
        SyntaxKind::DefaultCoverageBinInitializer, keyword,
        consumeIf(TokenKind::SequenceKeyword));
  }
  if (peek(TokenKind::OpenBrace)) {
    RangeListSyntax &ranges = parseRangeList();
    return make<RangeCoverageBinInitializerSyntax>(
        SyntaxKind::RangeCoverageBinInitializer, &ranges, parseWith());
  }
  // Three nested lists: sets split by `,` outside the parentheses, ranges split by `=>`, and
  // values split by `,`. In `(1 => 2[*3]), (4,5 => 6)` there are two sets of two ranges each, and
  // the first range of the second set holds two values.
  if (peek(TokenKind::OpenParenthesis)) {
    SmallVector<TokenOrSyntax, 4> sets;
    while (true) {
      Token open = expect(TokenKind::OpenParenthesis);
      SmallVector<TokenOrSyntax, 4> ranges;
      while (true) {
        SmallVector<TokenOrSyntax, 4> items;
        parseCommaSeparated(items, [&] { return &parseValueRange(); });
        TransRepeatRangeSyntax *repeat = nullptr;
        if (peek(TokenKind::OpenBracket)) {
          Token bracket = consume();
          // The repeat operator is `*`, `->` or `=`. Anything else is handled as a missing `*`,
          // and the selector is still parsed.
          Token specifier = peek(TokenKind::Star) ||
                                    peek(TokenKind::MinusArrow) ||
                                    peek(TokenKind::Equals)
                                ? consume()
                                : expect(TokenKind::Star);
          SelectorSyntax *selector = parseSelector();
          Token closeBracket = expect(TokenKind::CloseBracket);
          repeat = &make<TransRepeatRangeSyntax>(SyntaxKind::TransRepeatRange,
                                                 bracket, specifier, selector,
                                                 closeBracket);
        }
        ranges.push_back(&make<TransRangeSyntax>(
            SyntaxKind::TransRange, sepList<ExpressionSyntax>(items), repeat));
        if (!peek(TokenKind::EqualsArrow))
          break;
        // The arrow is stored between the ranges, as sepList expects nodes and separators to
        // alternate.
        ranges.push_back(consume());
      }
      Token close = expect(TokenKind::CloseParenthesis);
      sets.push_back(&make<TransSetSyntax>(SyntaxKind::TransSet, open,
                                           sepList<TransRangeSyntax>(ranges),
                                           close));
      if (!peek(TokenKind::Comma))
        break;
      sets.push_back(consume());
    }
    return make<TransListCoverageBinInitializerSyntax>(
        SyntaxKind::TransListCoverageBinInitializer,
        sepList<TransSetSyntax>(sets), parseWith());
  }
  // Goes through parseCoverageBinExpr so that `inCoverageBin` is set while the expression is read;
  // parseWith then looks for the filter after it.
  ExpressionSyntax &expr = parseCoverageBinExpr();
  return make<ExpressionCoverageBinInitializerSyntax>(
      SyntaxKind::ExpressionCoverageBinInitializer, &expr, parseWith());
}

} // namespace slang::parsing

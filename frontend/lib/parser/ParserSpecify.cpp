//===- ParserSpecify.cpp - Specify blocks, primitives, configurations -----===//

#include "slang/parsing/Parser.h"

namespace slang::parsing {

// Parses specify blocks, user-defined primitives and configurations into syntax nodes, choosing
// each production from the next token or two. In a specify block every item goes through
// parseSpecifyItem, which passes path forms on to parsePathDeclaration; parseUdp and parseConfig
// work independently of these. They all advance the parser's single token position, so calls must
// run in source order. The three block parsers consume their opening keyword unchecked, so the
// caller must already have seen it. Their member loops record the position and skip a token when a
// pass consumed nothing, which keeps bad input from stalling them.
MemberSyntax &Parser::parseSpecify(AttrList attrs) {
  Token keyword = consume();
  SmallVector<MemberSyntax *, 16> items;
  // Stops at any closing keyword, not just endspecify, so when endspecify is absent the closer of
  // an enclosing construct is not eaten as a bad item.
  while (!peek(TokenKind::EndOfFile) && !isClosingKeyword(peek().kind)) {
    size_t before = position();
    AttrList itemAttrs = parseAttributes();
    if (MemberSyntax *item = parseSpecifyItem(itemAttrs))
      items.push_back(item);
    else
      addDiag(diag::ExpectedMember, peek().location());
    // Attributes count as progress. If they precede a token that starts no item, this pass leaves
    // that token in place and the next pass, finding no attributes, skips it.
    if (position() == before)
      skipToken();
  }
  Token end = expect(TokenKind::EndSpecifyKeyword);
  return make<SpecifyBlockSyntax>(SyntaxKind::SpecifyBlock, attrs, keyword,
                                  list(items), end);
}

// Returns null without consuming anything when the next token starts no specify item; the caller
// then reports the error and handles recovery. Attributes have already been read and are only
// attached here.
MemberSyntax *Parser::parseSpecifyItem(AttrList attrs) {
  switch (peek().kind) {
  case TokenKind::SpecParamKeyword:
    return &parseSpecparam(attrs);
  case TokenKind::PulseStyleOnEventKeyword:
  case TokenKind::PulseStyleOnDetectKeyword:
  case TokenKind::ShowCancelledKeyword:
  case TokenKind::NoShowCancelledKeyword: {
    Token keyword = consume();
    // Holds names and commas in source order, because sepList takes elements and separators
    // interleaved.
    SmallVector<TokenOrSyntax, 4> names;
    // A semicolon where a name would start ends the list without calling parseName, so the list
    // can be empty.
    while (!peek(TokenKind::Semicolon) && !peek(TokenKind::EndOfFile)) {
      names.push_back(&parseName());
      if (!peek(TokenKind::Comma))
        break;
      names.push_back(consume());
    }
    Token semi = expect(TokenKind::Semicolon);
    return &make<PulseStyleDeclarationSyntax>(SyntaxKind::PulseStyleDeclaration,
                                              attrs, keyword,
                                              sepList<NameSyntax>(names), semi);
  }
  case TokenKind::IfKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &cond = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    // The path parser also reads the delays and the final semicolon, so nothing is expected after
    // it. The attributes stay on this outer node and the nested path has none.
    return &make<ConditionalPathDeclarationSyntax>(
        SyntaxKind::ConditionalPathDeclaration, attrs, keyword, open, &cond,
        close, &parsePathDeclaration());
  }
  case TokenKind::IfNoneKeyword: {
    Token keyword = consume();
    return &make<IfNonePathDeclarationSyntax>(SyntaxKind::IfNonePathDeclaration,
                                              attrs, keyword,
                                              &parsePathDeclaration());
  }
  case TokenKind::OpenParenthesis: {
    auto &path = parsePathDeclaration();
    // parsePathDeclaration builds its node with an empty attribute list. When attributes were
    // given, a second node is made around the same parts to carry them.
    if (!attrs.empty())
      return &make<PathDeclarationSyntax>(
          SyntaxKind::PathDeclaration, attrs, path.desc, path.equals,
          path.openParen, path.delays, path.closeParen, path.semi);
    return &path;
  }
  case TokenKind::SystemIdentifier: {
    Token name = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    SmallVector<TokenOrSyntax, 8> args;
    // Runs at least once, so an empty pair of parentheses still produces one empty argument.
    while (true) {
      TimingCheckArgSyntax *arg;
      // A comma or closing parenthesis here means the argument was left out. A placeholder node
      // keeps later arguments at their positions: "(a, , b)" gives a, comma, empty, comma, b.
      if (peek(TokenKind::Comma) || peek(TokenKind::CloseParenthesis)) {
        arg = &make<EmptyTimingCheckArgSyntax>(SyntaxKind::EmptyTimingCheckArg);
      } else {
        Token edge;
        if (peek(TokenKind::PosEdgeKeyword) ||
            peek(TokenKind::NegEdgeKeyword) || peek(TokenKind::EdgeKeyword))
          edge = consume();
        EdgeControlSpecifierSyntax *control = nullptr;
        // Only the edge keyword can take a bracketed descriptor list. After posedge or negedge a
        // bracket is left for the expression parser.
        if (edge.kind == TokenKind::EdgeKeyword &&
            peek(TokenKind::OpenBracket)) {
          Token openBracket = consume();
          SmallVector<Token, 8> descriptors;
          // Descriptors are kept as raw tokens, including any commas between them; their values
          // are not checked here. The end-of-file test keeps an unclosed bracket from looping
          // forever.
          while (!peek(TokenKind::CloseBracket) && !peek(TokenKind::EndOfFile))
            descriptors.push_back(consume());
          Token closeBracket = expect(TokenKind::CloseBracket);
          control = &make<EdgeControlSpecifierSyntax>(
              SyntaxKind::EdgeControlSpecifier, openBracket,
              tokenList(descriptors), closeBracket);
        }
        // Stop below the conditional operator: `&&&` starts a condition.
        ExpressionSyntax &expr = parseExpr(4);
        TimingCheckEventConditionSyntax *cond = nullptr;
        if (peek(TokenKind::TripleAnd)) {
          Token tripleAnd = consume();
          cond = &make<TimingCheckEventConditionSyntax>(
              SyntaxKind::TimingCheckEventCondition, tripleAnd, &parseExpr());
        }
        // A control specifier exists only together with an edge, so testing edge and cond covers
        // all event syntax. A bare signal such as "clk" becomes an expression argument even where
        // an event is meant, so code reading the tree must accept both node kinds there.
        if (edge || cond)
          arg = &make<TimingCheckEventArgSyntax>(
              SyntaxKind::TimingCheckEventArg, edge, control, &expr, cond);
        else
          arg = &make<ExpressionTimingCheckArgSyntax>(
              SyntaxKind::ExpressionTimingCheckArg, &expr);
      }
      args.push_back(arg);
      if (!peek(TokenKind::Comma))
        break;
      args.push_back(consume());
    }
    Token close = expect(TokenKind::CloseParenthesis);
    Token semi = expect(TokenKind::Semicolon);
    return &make<SystemTimingCheckSyntax>(
        SyntaxKind::SystemTimingCheck, attrs, name, open,
        sepList<TimingCheckArgSyntax>(args), close, semi);
  }
  default:
    return nullptr;
  }
}

// Reads a whole path declaration from the opening parenthesis through the semicolon. For "(posedge
// clk => (q +: d)) = (3, 4);" edge is posedge, inputs is clk, the suffix holds q, "+:" and d, and
// delays holds 3, comma, 4.
PathDeclarationSyntax &Parser::parsePathDeclaration() {
  // Reads at least one name, then continues only after a comma, so names sit at even indices and
  // commas at odd ones.
  auto parseTerminals = [&](SmallVectorImpl<TokenOrSyntax> &names) {
    while (true) {
      names.push_back(&parseName());
      if (!peek(TokenKind::Comma))
        break;
      names.push_back(consume());
    }
  };
  // Needs two tokens of lookahead: a sign is a polarity only when an arrow follows it directly, as
  // in "a + => b".
  auto isPolarity = [&]() {
    return (peek(TokenKind::Plus) || peek(TokenKind::Minus)) &&
           (peek(TokenKind::EqualsArrow, 1) || peek(TokenKind::StarArrow, 1));
  };
  Token open = expect(TokenKind::OpenParenthesis);
  Token edge;
  if (peek(TokenKind::PosEdgeKeyword) || peek(TokenKind::NegEdgeKeyword) ||
      peek(TokenKind::EdgeKeyword))
    edge = consume();
  SmallVector<TokenOrSyntax, 4> inputs;
  parseTerminals(inputs);
  Token polarity;
  if (isPolarity())
    polarity = consume();
  // Anything other than "*>" goes through expect, so an absent operator is recorded as a missing
  // "=>".
  Token pathOp =
      peek(TokenKind::StarArrow) ? consume() : expect(TokenKind::EqualsArrow);
  PathSuffixSyntax *suffix;
  if (peek(TokenKind::OpenParenthesis)) {
    // An edge-sensitive path: (posedge clk => (q +: d)).
    Token innerOpen = consume();
    SmallVector<TokenOrSyntax, 4> outputs;
    parseTerminals(outputs);
    Token innerPolarity, colon;
    // A sign written against the colon arrives as one token and is stored in colon with
    // innerPolarity left empty. Written apart, as "+ :", it fills both. Code looking for the
    // polarity must therefore check both tokens.
    if (peek(TokenKind::PlusColon) || peek(TokenKind::MinusColon)) {
      colon = consume();
    } else {
      if (peek(TokenKind::Plus) || peek(TokenKind::Minus))
        innerPolarity = consume();
      colon = expect(TokenKind::Colon);
    }
    ExpressionSyntax &data = parseExpr();
    Token innerClose = expect(TokenKind::CloseParenthesis);
    suffix = &make<EdgeSensitivePathSuffixSyntax>(
        SyntaxKind::EdgeSensitivePathSuffix, innerOpen,
        sepList<NameSyntax>(outputs), innerPolarity, colon, &data, innerClose);
  } else {
    SmallVector<TokenOrSyntax, 4> outputs;
    parseTerminals(outputs);
    suffix = &make<SimplePathSuffixSyntax>(SyntaxKind::SimplePathSuffix,
                                           sepList<NameSyntax>(outputs));
  }
  Token close = expect(TokenKind::CloseParenthesis);
  auto &desc = make<PathDescriptionSyntax>(SyntaxKind::PathDescription, open,
                                           edge, sepList<NameSyntax>(inputs),
                                           polarity, pathOp, suffix, close);
  Token equals = expect(TokenKind::Equals);
  SmallVector<TokenOrSyntax, 6> delays;
  Token delayOpen, delayClose;
  // The parenthesized form allows several min:typ:max delays. The bare form takes one primary and
  // leaves delayOpen and delayClose as default tokens.
  if (peek(TokenKind::OpenParenthesis)) {
    delayOpen = consume();
    while (true) {
      delays.push_back(&parseMinTypMax());
      if (!peek(TokenKind::Comma))
        break;
      delays.push_back(consume());
    }
    delayClose = expect(TokenKind::CloseParenthesis);
  } else {
    delays.push_back(&parsePrimary());
  }
  Token semi = expect(TokenKind::Semicolon);
  return make<PathDeclarationSyntax>(
      SyntaxKind::PathDeclaration, AttrList(), &desc, equals, delayOpen,
      sepList<ExpressionSyntax>(delays), delayClose, semi);
}

// Follows the fixed order of a primitive: header, port and data declarations, optional initial
// statement, then the table.
MemberSyntax &Parser::parseUdp(AttrList attrs) {
  Token keyword = consume();
  Token name = expect(TokenKind::Identifier);
  PortListSyntax *ports = parsePortList();
  // With no port list, an empty one with a missing closing parenthesis stands in, so the
  // declaration node always gets a non-null ports pointer.
  if (!ports) {
    Token open = expect(TokenKind::OpenParenthesis);
    ports =
        &make<NonAnsiPortListSyntax>(SyntaxKind::NonAnsiPortList, open,
                                     SeparatedSyntaxList<NonAnsiPortSyntax>(),
                                     missingToken(TokenKind::CloseParenthesis));
  }
  Token semi = expect(TokenKind::Semicolon);
  SmallVector<MemberSyntax *, 8> decls;
  // Stopping at initial keeps that statement away from the declaration parsers; it is handled
  // once, after this loop.
  while (!peek(TokenKind::TableKeyword) && !peek(TokenKind::InitialKeyword) &&
         !peek(TokenKind::EndPrimitiveKeyword) && !peek(TokenKind::EndOfFile)) {
    size_t before = position();
    AttrList declAttrs = parseAttributes();
    if (peek(TokenKind::InputKeyword) || peek(TokenKind::OutputKeyword))
      decls.push_back(&parsePortDeclaration(declAttrs));
    else if (MemberSyntax *decl = parseDataOrInstance(declAttrs))
      decls.push_back(decl);
    else
      addDiag(diag::ExpectedMember, peek().location());
    if (position() == before)
      skipToken();
  }
  UdpInitialStatementSyntax *initial = nullptr;
  if (peek(TokenKind::InitialKeyword)) {
    Token initialKeyword = consume();
    Token target = expect(TokenKind::Identifier);
    Token equals = expect(TokenKind::Equals);
    ExpressionSyntax &value = parsePrimary();
    Token initSemi = expect(TokenKind::Semicolon);
    initial = &make<UdpInitialStatementSyntax>(SyntaxKind::UdpInitialStatement,
                                               initialKeyword, target, equals,
                                               &value, initSemi);
  }
  Token table = expect(TokenKind::TableKeyword);
  SmallVector<UdpEntrySyntax *, 16> entries;
  // Besides the colon and semicolon, a field ends at the closing keywords and at end of file, so
  // an unfinished row cannot swallow the end of the table.
  auto isEntryEnd = [&]() {
    return peek(TokenKind::Colon) || peek(TokenKind::Semicolon) ||
           peek(TokenKind::EndTableKeyword) ||
           peek(TokenKind::EndPrimitiveKeyword) || peek(TokenKind::EndOfFile);
  };
  while (!peek(TokenKind::EndTableKeyword) &&
         !peek(TokenKind::EndPrimitiveKeyword) && !peek(TokenKind::EndOfFile)) {
    // The meaning of current depends on colon2. "0 1 : 1 ;" has one colon, so current holds the
    // output 1 and next is empty. "r 0 : ? : 1 ;" has two, so current holds the state "?" and next
    // holds 1.
    SmallVector<Token, 8> inputs, current, next;
    while (!isEntryEnd())
      inputs.push_back(consume());
    Token colon1 = expect(TokenKind::Colon);
    while (!isEntryEnd())
      current.push_back(consume());
    Token colon2;
    if (peek(TokenKind::Colon)) {
      colon2 = consume();
      while (!isEntryEnd())
        next.push_back(consume());
    }
    Token entrySemi = expect(TokenKind::Semicolon);
    entries.push_back(&make<UdpEntrySyntax>(
        SyntaxKind::UdpEntry, tokenList(inputs), colon1, tokenList(current),
        colon2, tokenList(next), entrySemi));
    // A row without its semicolon ends the table. It was already stored, so the partial row stays
    // in the tree, and the remaining tokens are left for the endtable check.
    if (entrySemi.isMissing())
      break;
  }
  Token endTable = expect(TokenKind::EndTableKeyword);
  auto &body = make<UdpBodySyntax>(SyntaxKind::UdpBody, initial, table,
                                   list(entries), endTable);
  Token end = expect(TokenKind::EndPrimitiveKeyword);
  // parseEndLabel is the only argument here that reads tokens. C++ does not fix the order of
  // argument evaluation, so a second reading call must go into a local first, as end does.
  return make<UdpDeclarationSyntax>(SyntaxKind::UdpDeclaration, attrs, keyword,
                                    name, ports, semi, list(decls), &body, end,
                                    parseEndLabel(name));
}

MemberSyntax &Parser::parseConfig(AttrList attrs) {
  Token keyword = consume();
  Token name = expect(TokenKind::Identifier);
  Token semi1 = expect(TokenKind::Semicolon);
  SmallVector<ParameterDeclarationStatementSyntax *, 2> params;
  // Local parameters are accepted only before the design statement. The helper leaves the
  // semicolon, which is read here.
  while (peek(TokenKind::LocalParamKeyword)) {
    Token local = consume();
    ParameterDeclarationBaseSyntax &param = parseParameterDecl(local, false);
    Token semi = expect(TokenKind::Semicolon);
    params.push_back(&make<ParameterDeclarationStatementSyntax>(
        SyntaxKind::ParameterDeclarationStatement, AttrList(), &param, semi));
  }
  // The first identifier's role is known only once a dot is or isn't seen. "work.top" fills all
  // three slots; plain "top" goes in the last one, with default tokens in the first two.
  auto parseCell = [&]() -> ConfigCellIdentifierSyntax & {
    Token first = expect(TokenKind::Identifier);
    if (peek(TokenKind::Dot)) {
      Token dot = consume();
      return make<ConfigCellIdentifierSyntax>(SyntaxKind::ConfigCellIdentifier,
                                              first, dot,
                                              expect(TokenKind::Identifier));
    }
    return make<ConfigCellIdentifierSyntax>(SyntaxKind::ConfigCellIdentifier,
                                            Token(), Token(), first);
  };
  Token design = expect(TokenKind::DesignKeyword);
  SmallVector<ConfigCellIdentifierSyntax *, 4> tops;
  // Top cells are separated by whitespace alone, so "design a work.b;" gives two entries. The loop
  // stops at the first token that is not an identifier and may add none.
  while (peek(TokenKind::Identifier))
    tops.push_back(&parseCell());
  Token semi2 = expect(TokenKind::Semicolon);

  // Returns the common base type because a clause is either a liblist or a use clause. Anything
  // that is not liblist is treated as use, so an absent clause shows up as a missing use keyword.
  auto parseRuleClause = [&]() -> SyntaxNode & {
    if (peek(TokenKind::LibListKeyword)) {
      Token liblist = consume();
      SmallVector<Token, 4> libs;
      while (peek(TokenKind::Identifier))
        libs.push_back(consume());
      return make<ConfigLiblistSyntax>(SyntaxKind::ConfigLiblist, liblist,
                                       tokenList(libs));
    }
    Token use = expect(TokenKind::UseKeyword);
    ConfigCellIdentifierSyntax *cell = nullptr;
    // The cell, parameter assignments and config suffix are independent and optional; those absent
    // stay null or default tokens. Once a colon is seen, the config keyword is required.
    if (peek(TokenKind::Identifier))
      cell = &parseCell();
    ParameterValueAssignmentSyntax *params = nullptr;
    if (peek(TokenKind::Hash))
      params = &parseParameterValueAssignment();
    Token colon, config;
    if (peek(TokenKind::Colon)) {
      colon = consume();
      config = expect(TokenKind::ConfigKeyword);
    }
    return make<ConfigUseClauseSyntax>(SyntaxKind::ConfigUseClause, use, cell,
                                       params, colon, config);
  };

  SmallVector<ConfigRuleSyntax *, 8> rules;
  // Unlike the specify loop, this stops only at endconfig or end of file. Other closing keywords
  // are reported and skipped like any stray token.
  while (!peek(TokenKind::EndConfigKeyword) && !peek(TokenKind::EndOfFile)) {
    size_t before = position();
    if (peek(TokenKind::DefaultKeyword)) {
      Token def = consume();
      SyntaxNode &clause = parseRuleClause();
      Token semi = expect(TokenKind::Semicolon);
      auto *liblist = clause.as_if<ConfigLiblistSyntax>();
      // The default rule node holds a liblist, so when the clause was a use clause, an empty
      // liblist with a missing keyword takes its place.
      if (!liblist)
        liblist = &make<ConfigLiblistSyntax>(
            SyntaxKind::ConfigLiblist, missingToken(TokenKind::LibListKeyword),
            syntax::TokenList());
      rules.push_back(&make<DefaultConfigRuleSyntax>(
          SyntaxKind::DefaultConfigRule, def, liblist, semi));
    } else if (peek(TokenKind::CellKeyword)) {
      Token cell = consume();
      ConfigCellIdentifierSyntax &id = parseCell();
      SyntaxNode &clause = parseRuleClause();
      Token semi = expect(TokenKind::Semicolon);
      rules.push_back(&make<CellConfigRuleSyntax>(SyntaxKind::CellConfigRule,
                                                  cell, &id, &clause, semi));
    } else if (peek(TokenKind::InstanceKeyword)) {
      Token instance = consume();
      SmallVector<TokenOrSyntax, 4> path;
      // Each identifier is wrapped in a name node so that sepList can treat the dots as
      // separators: "top.a.b" gives three names and two dots.
      while (true) {
        path.push_back(&make<IdentifierNameSyntax>(
            SyntaxKind::IdentifierName, expect(TokenKind::Identifier)));
        if (!peek(TokenKind::Dot))
          break;
        path.push_back(consume());
      }
      SyntaxNode &clause = parseRuleClause();
      Token semi = expect(TokenKind::Semicolon);
      rules.push_back(&make<InstanceConfigRuleSyntax>(
          SyntaxKind::InstanceConfigRule, instance,
          sepList<IdentifierNameSyntax>(path), &clause, semi));
    } else {
      addDiag(diag::ExpectedMember, peek().location());
    }
    // The three rule branches each consume their keyword, so this skip applies only after the
    // error branch and drops one token at a time until a rule keyword or the end appears.
    if (position() == before)
      skipToken();
  }
  Token end = expect(TokenKind::EndConfigKeyword);
  return make<ConfigDeclarationSyntax>(
      SyntaxKind::ConfigDeclaration, attrs, keyword, name, semi1, list(params),
      design, list(tops), semi2, list(rules), end, parseEndLabel(name));
}

} // namespace slang::parsing

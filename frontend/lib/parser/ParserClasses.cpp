//===- ParserClasses.cpp - Classes and constraints ------------------------===//

#include "slang/parsing/Parser.h"

namespace slang::parsing {

namespace {

// The set only answers whether a token may stand in front of a class member. parseClassMember
// still looks one token further at `virtual`, which can also begin a nested class or a data type,
// before it accepts the token as a qualifier.
bool isClassQualifier(TokenKind kind) {
  switch (kind) {
  case TokenKind::StaticKeyword:
  case TokenKind::ProtectedKeyword:
  case TokenKind::LocalKeyword:
  case TokenKind::RandKeyword:
  case TokenKind::RandCKeyword:
  case TokenKind::VirtualKeyword:
  case TokenKind::PureKeyword:
  case TokenKind::ExternKeyword:
  case TokenKind::ConstKeyword:
  case TokenKind::AutomaticKeyword:
  case TokenKind::ForkJoinKeyword:
    return true;
  default:
    return false;
  }
}

} // namespace

// Parses from the optional `virtual` or `interface` through the label after `endclass`. Optional
// tokens stay default-constructed when absent, and optional clauses stay null, so a consumer of
// the node must test for both.
MemberSyntax &Parser::parseClass(AttrList attrs) {
  Token virtualOrInterface;
  if (peek(TokenKind::VirtualKeyword) || peek(TokenKind::InterfaceKeyword))
    virtualOrInterface = consume();
  Token keyword = expect(TokenKind::ClassKeyword);
  Token lifetime;
  if (peek(TokenKind::StaticKeyword) || peek(TokenKind::AutomaticKeyword))
    lifetime = consume();
  Token name = expect(TokenKind::Identifier);
  ParameterPortListSyntax *params = parseParameterPortList();
  ExtendsClauseSyntax *extends = nullptr;
  ImplementsClauseSyntax *implements = nullptr;
  bool interfaceClass = virtualOrInterface.kind == TokenKind::InterfaceKeyword;
  // Builds the same ImplementsClauseSyntax for two spellings: `implements A, B` and the `extends
  // A, B` of an interface class. The vector holds names and commas alternately, as sepList needs
  // them, and the keyword token kept in the node tells the two apart.
  auto parseNameList = [&](Token keyword) -> ImplementsClauseSyntax & {
    SmallVector<TokenOrSyntax, 4> names;
    while (true) {
      names.push_back(&parseName(false));
      if (!peek(TokenKind::Comma))
        break;
      names.push_back(consume());
    }
    return make<ImplementsClauseSyntax>(SyntaxKind::ImplementsClause, keyword,
                                        sepList<NameSyntax>(names));
  };
  if (peek(TokenKind::ExtendsKeyword)) {
    Token extendsKeyword = consume();
    if (interfaceClass) {
      // An interface class may extend several interface classes.
      implements = &parseNameList(extendsKeyword);
    } else {
      // An ordinary class has one base, optionally followed by constructor arguments, as in
      // `extends Base(8)`. Without a parenthesis args stays null, which keeps `extends Base`
      // distinct from `extends Base()`.
      NameSyntax &base = parseName(false);
      ArgumentListSyntax *args = nullptr;
      if (peek(TokenKind::OpenParenthesis))
        args = &parseArgumentList();
      extends = &make<ExtendsClauseSyntax>(SyntaxKind::ExtendsClause,
                                           extendsKeyword, &base, args);
    }
  }
  // For an interface class the extends list already fills this slot, so the test keeps a second
  // list from overwriting it.
  if (!implements && peek(TokenKind::ImplementsKeyword))
    implements = &parseNameList(consume());
  Token semi = expect(TokenKind::Semicolon);
  SmallVector<MemberSyntax *, 32> members;
  // The loop stops at whichever closing keyword comes first, not just `endclass`. If `endclass` is
  // missing, a following `endmodule` is left for the enclosing construct, and the expect after the
  // loop reports the gap.
  while (!peek(TokenKind::EndOfFile) && !isClosingKeyword(peek().kind)) {
    // Taken before the attributes, so that consumed attributes count as progress. A member that
    // consumed nothing falls through to skipToken, and so does a null member; without that the
    // loop could spin on one bad token.
    size_t before = position();
    AttrList memberAttrs = parseAttributes();
    if (MemberSyntax *member = parseClassMember(memberAttrs)) {
      members.push_back(member);
      if (position() != before)
        continue;
    } else {
      addDiag(diag::ExpectedMember, peek().location());
    }
    skipToken();
  }
  // Read into a local before the node is built. C++ does not fix the order in which arguments are
  // evaluated, so `endclass` must be consumed before parseEndLabel runs inside the make call.
  Token end = expect(TokenKind::EndClassKeyword);
  return make<ClassDeclarationSyntax>(SyntaxKind::ClassDeclaration, attrs,
                                      virtualOrInterface, keyword, lifetime,
                                      name, params, extends, implements, semi,
                                      list(members), end, parseEndLabel(name));
}

// Collects the qualifiers first and then picks the member form from the token after them. Null
// comes back only when no qualifier was read and parseMember found nothing; parseClass then
// reports the error and skips a token.
MemberSyntax *Parser::parseClassMember(AttrList attrs) {
  SmallVector<Token, 4> qualifiers;
  while (isClassQualifier(peek().kind)) {
    // virtual class / interface class nested in a class.
    if (peek(TokenKind::VirtualKeyword) && peek(TokenKind::ClassKeyword, 1))
      break;
    // `virtual interface` and `virtual intf` start a data type.
    if (peek(TokenKind::VirtualKeyword) &&
        (peek(TokenKind::InterfaceKeyword, 1) ||
         peek(TokenKind::Identifier, 1)))
      break;
    qualifiers.push_back(consume());
  }
  auto has = [&](TokenKind kind) {
    for (Token q : qualifiers)
      if (q.kind == kind)
        return true;
    return false;
  };
  Token token = peek();
  if (token.kind == TokenKind::FunctionKeyword ||
      token.kind == TokenKind::TaskKeyword) {
    // `pure` and `extern` methods have no body here, so the prototype must be closed by a
    // semicolon. The other methods go through the full declaration parser.
    if (has(TokenKind::PureKeyword) || has(TokenKind::ExternKeyword)) {
      FunctionPrototypeSyntax &proto = parseFunctionPrototype();
      Token semi = expect(TokenKind::Semicolon);
      return &make<ClassMethodPrototypeSyntax>(SyntaxKind::ClassMethodPrototype,
                                               attrs, tokenList(qualifiers),
                                               &proto, semi);
    }
    // The attributes belong to the wrapping class method node, so the inner declaration receives
    // an empty list. Functions and tasks share FunctionDeclarationSyntax and differ in the syntax
    // kind passed in.
    auto &decl = parseFunctionDeclaration(
        AttrList(), token.kind == TokenKind::FunctionKeyword
                        ? SyntaxKind::FunctionDeclaration
                        : SyntaxKind::TaskDeclaration);
    return &make<ClassMethodDeclarationSyntax>(
        SyntaxKind::ClassMethodDeclaration, attrs, tokenList(qualifiers),
        &decl.as<FunctionDeclarationSyntax>());
  }
  if (token.kind == TokenKind::ConstraintKeyword)
    return &parseConstraint(attrs, qualifiers);
  // Qualifiers followed directly by a semicolon are kept on an empty member. A bare semicolon does
  // not match here and takes the unqualified path below.
  if (token.kind == TokenKind::Semicolon && !qualifiers.empty())
    return &make<EmptyMemberSyntax>(SyntaxKind::EmptyMember, attrs,
                                    tokenList(qualifiers), consume());
  MemberSyntax *member;
  // For `rand bit [3:0] x;` the loop above has taken `rand`, and `bit` starts the type, so the
  // rest is parsed as a data declaration. The qualifiers go on the wrapper, not on the inner
  // declaration.
  if (!qualifiers.empty() && (isStartOfDataType() || isImplicitTypeStart())) {
    SmallVector<Token, 2> modifiers;
    while (peek(TokenKind::VarKeyword) || peek(TokenKind::ConstKeyword) ||
           peek(TokenKind::StaticKeyword))
      modifiers.push_back(consume());
    member = &parseDataDeclaration(AttrList(), modifiers);
  } else if (!qualifiers.empty() && peek(TokenKind::VarKeyword)) {
    SmallVector<Token, 2> modifiers;
    modifiers.push_back(consume());
    member = &parseDataDeclaration(AttrList(), modifiers);
  } else if (!qualifiers.empty()) {
    member = parseMember(SyntaxKind::ClassDeclaration);
  } else {
    // Without qualifiers, a variable declaration must still be wrapped as a class property. The
    // excluded keywords also start block declarations but stand as members of their own, so they
    // are returned unwrapped with the attributes attached directly.
    bool property =
        isBlockDeclarationStart() && !peek(TokenKind::TypedefKeyword) &&
        !peek(TokenKind::ParameterKeyword) &&
        !peek(TokenKind::LocalParamKeyword) &&
        !peek(TokenKind::ImportKeyword) && !peek(TokenKind::LetKeyword);
    if (!property)
      return parseMember(SyntaxKind::ClassDeclaration, attrs);
    // No attributes are passed, because the property wrapper made at the end carries them and they
    // would otherwise appear twice.
    member = parseMember(SyntaxKind::ClassDeclaration);
    if (!member)
      return nullptr;
  }
  // Qualifiers have been consumed by now, so returning null would drop them from the tree. An
  // empty member with a missing semicolon holds their place, and the offending token stays unread
  // for the next round of parseClass.
  if (!member) {
    addDiag(diag::ExpectedMember, peek().location());
    member = &make<EmptyMemberSyntax>(SyntaxKind::EmptyMember, AttrList(),
                                      syntax::TokenList(),
                                      missingToken(TokenKind::Semicolon));
  }
  return &make<ClassPropertyDeclarationSyntax>(
      SyntaxKind::ClassPropertyDeclaration, attrs, tokenList(qualifiers),
      member);
}

// The caller must have seen `constraint`, since the keyword is consumed unchecked. The name may be
// scoped, as in `constraint C::c { ... }`, and nests to the left: `A::B::c` becomes ((A::B)::c).
MemberSyntax &Parser::parseConstraint(AttrList attrs,
                                      SmallVectorImpl<Token> &qualifiers) {
  Token keyword = consume();
  NameSyntax *name = &parseNamePart(false);
  while (peek(TokenKind::DoubleColon)) {
    Token sep = consume();
    name = &make<ScopedNameSyntax>(SyntaxKind::ScopedName, name, sep,
                                   &parseNamePart(false));
  }
  // Without a brace this is a prototype such as `constraint c;`. A forgotten body ends up here too
  // and is reported as a missing semicolon.
  if (!peek(TokenKind::OpenBrace)) {
    Token semi = expect(TokenKind::Semicolon);
    return make<ConstraintPrototypeSyntax>(SyntaxKind::ConstraintPrototype,
                                           attrs, tokenList(qualifiers),
                                           keyword, name, semi);
  }
  return make<ConstraintDeclarationSyntax>(
      SyntaxKind::ConstraintDeclaration, attrs, tokenList(qualifiers), keyword,
      name, &parseConstraintBlock());
}

// Serves both as the body of a constraint and as a nested item, since parseConstraintItem returns
// this node for an opening brace. Closing keywords end the loop, so an unclosed block does not
// swallow the rest of the class.
ConstraintBlockSyntax &Parser::parseConstraintBlock() {
  Token open = expect(TokenKind::OpenBrace);
  SmallVector<ConstraintItemSyntax *, 8> items;
  while (!peek(TokenKind::CloseBrace) && !peek(TokenKind::EndOfFile) &&
         !isClosingKeyword(peek().kind)) {
    // parseConstraintItem can return a placeholder without consuming a token, for example when
    // nesting is too deep. Comparing positions forces the loop forward in that case.
    size_t before = position();
    items.push_back(&parseConstraintItem());
    if (position() == before)
      skipToken();
  }
  Token close = expect(TokenKind::CloseBrace);
  return make<ConstraintBlockSyntax>(SyntaxKind::ConstraintBlock, open,
                                     list(items), close);
}

// Items recurse through blocks, `if`, `else`, `foreach` and `->`, hence the depth guard. Beyond
// the limit the result is an expression constraint made of missing tokens, and nothing is read.
ConstraintItemSyntax &Parser::parseConstraintItem() {
  DepthGuard guard(*this);
  if (guard.tooDeep())
    return make<ExpressionConstraintSyntax>(
        SyntaxKind::ExpressionConstraint, Token(),
        &make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                    missingToken(TokenKind::Identifier)),
        missingToken(TokenKind::Semicolon));
  switch (peek().kind) {
  case TokenKind::OpenBrace:
    return parseConstraintBlock();
  case TokenKind::SoftKeyword: {
    Token soft = consume();
    ExpressionSyntax &expr = parseExpr();
    Token semi = expect(TokenKind::Semicolon);
    return make<ExpressionConstraintSyntax>(SyntaxKind::ExpressionConstraint,
                                            soft, &expr, semi);
  }
  case TokenKind::UniqueKeyword: {
    Token unique = consume();
    RangeListSyntax &ranges = parseRangeList();
    Token semi = expect(TokenKind::Semicolon);
    return make<UniquenessConstraintSyntax>(SyntaxKind::UniquenessConstraint,
                                            unique, &ranges, semi);
  }
  case TokenKind::IfKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &cond = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    ConstraintItemSyntax &body = parseConstraintItem();
    ElseConstraintClauseSyntax *elseClause = nullptr;
    // The body is parsed before `else` is looked for, so an `else` binds to the nearest `if`: in
    // `if (a) if (b) x; else y;` the inner item takes it.
    if (peek(TokenKind::ElseKeyword)) {
      Token elseKeyword = consume();
      elseClause = &make<ElseConstraintClauseSyntax>(
          SyntaxKind::ElseConstraintClause, elseKeyword,
          &parseConstraintItem());
    }
    return make<ConditionalConstraintSyntax>(SyntaxKind::ConditionalConstraint,
                                             keyword, open, &cond, close, &body,
                                             elseClause);
  }
  case TokenKind::ForEachKeyword: {
    Token keyword = consume();
    ForeachLoopListSyntax &loopList = parseForeachLoopList();
    return make<LoopConstraintSyntax>(SyntaxKind::LoopConstraint, keyword,
                                      &loopList, &parseConstraintItem());
  }
  case TokenKind::DisableKeyword: {
    Token disable = consume();
    Token soft = expect(TokenKind::SoftKeyword);
    NameSyntax &name = parseName();
    Token semi = expect(TokenKind::Semicolon);
    return make<DisableConstraintSyntax>(SyntaxKind::DisableConstraint, disable,
                                         soft, &name, semi);
  }
  case TokenKind::SolveKeyword: {
    Token solve = consume();
    SmallVector<TokenOrSyntax, 4> before;
    while (true) {
      // Operands are primaries with postfix selects or calls rather than full expressions. In
      // `solve a, b before c;` the first vector receives a, the comma and b, and the second
      // receives c.
      before.push_back(&parsePostfix(parsePrimary()));
      if (!peek(TokenKind::Comma))
        break;
      before.push_back(consume());
    }
    Token beforeKeyword = expect(TokenKind::BeforeKeyword);
    SmallVector<TokenOrSyntax, 4> after;
    while (true) {
      after.push_back(&parsePostfix(parsePrimary()));
      if (!peek(TokenKind::Comma))
        break;
      after.push_back(consume());
    }
    Token semi = expect(TokenKind::Semicolon);
    return make<SolveBeforeConstraintSyntax>(
        SyntaxKind::SolveBeforeConstraint, solve,
        sepList<ExpressionSyntax>(before), beforeKeyword,
        sepList<ExpressionSyntax>(after), semi);
  }
  default:
    break;
  }
  // Stop below `->`: in a constraint it introduces the implied constraints.
  ExpressionSyntax &expr = parseExpr(3);
  if (peek(TokenKind::MinusArrow)) {
    // The implied item consumes its own semicolon or closing brace, so none is expected after it.
    Token arrow = consume();
    return make<ImplicationConstraintSyntax>(SyntaxKind::ImplicationConstraint,
                                             &expr, arrow,
                                             &parseConstraintItem());
  }
  Token semi = expect(TokenKind::Semicolon);
  return make<ExpressionConstraintSyntax>(SyntaxKind::ExpressionConstraint,
                                          Token(), &expr, semi);
}

} // namespace slang::parsing

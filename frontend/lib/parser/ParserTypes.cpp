//===- ParserTypes.cpp - Data types, dimensions and declarators -----------===//

#include "slang/parsing/Parser.h"

namespace slang::parsing {

namespace {

// Returns the syntax kind for keywords of types that may carry a signing and dimensions, and
// nullopt for the rest. The optional lets callers use it both as a test and as a lookup:
// isStartOfDataType only checks for a value, while parseDataType builds the node from it.
std::optional<SyntaxKind> getIntegerTypeKind(TokenKind kind) {
  switch (kind) {
  case TokenKind::BitKeyword:
    return SyntaxKind::BitType;
  case TokenKind::LogicKeyword:
    return SyntaxKind::LogicType;
  case TokenKind::RegKeyword:
    return SyntaxKind::RegType;
  case TokenKind::ByteKeyword:
    return SyntaxKind::ByteType;
  case TokenKind::ShortIntKeyword:
    return SyntaxKind::ShortIntType;
  case TokenKind::IntKeyword:
    return SyntaxKind::IntType;
  case TokenKind::LongIntKeyword:
    return SyntaxKind::LongIntType;
  case TokenKind::IntegerKeyword:
    return SyntaxKind::IntegerType;
  case TokenKind::TimeKeyword:
    return SyntaxKind::TimeType;
  default:
    return std::nullopt;
  }
}

// Same contract as getIntegerTypeKind, but for types that parseDataType completes with the keyword
// alone. After `real`, a following `[` or `signed` is therefore left for the caller.
std::optional<SyntaxKind> getKeywordTypeKind(TokenKind kind) {
  switch (kind) {
  case TokenKind::ShortRealKeyword:
    return SyntaxKind::ShortRealType;
  case TokenKind::RealKeyword:
    return SyntaxKind::RealType;
  case TokenKind::RealTimeKeyword:
    return SyntaxKind::RealTimeType;
  case TokenKind::StringKeyword:
    return SyntaxKind::StringType;
  case TokenKind::CHandleKeyword:
    return SyntaxKind::CHandleType;
  case TokenKind::EventKeyword:
    return SyntaxKind::EventType;
  case TokenKind::VoidKeyword:
    return SyntaxKind::VoidType;
  case TokenKind::UntypedKeyword:
    return SyntaxKind::Untyped;
  case TokenKind::PropertyKeyword:
    return SyntaxKind::PropertyType;
  case TokenKind::SequenceKeyword:
    return SyntaxKind::SequenceType;
  default:
    return std::nullopt;
  }
}

} // namespace

// Looks at a single token and consumes nothing. An identifier is enough for true, so for `a = 1`
// the answer only means that a type is possible. Callers that must tell a type name from another
// name need more lookahead, such as skipTypeTokens.
bool Parser::isStartOfDataType(size_t offset) {
  TokenKind kind = peek(offset).kind;
  if (getIntegerTypeKind(kind) || getKeywordTypeKind(kind))
    return true;
  switch (kind) {
  case TokenKind::StructKeyword:
  case TokenKind::UnionKeyword:
  case TokenKind::EnumKeyword:
  case TokenKind::VirtualKeyword:
  case TokenKind::TypeKeyword:
  case TokenKind::Identifier:
  case TokenKind::UnitSystemName:
    return true;
  default:
    return false;
  }
}

// An implicit type has no keyword or name, only a signing or a dimension, as in `signed [7:0] x`.
bool Parser::isImplicitTypeStart() {
  return peek(TokenKind::SignedKeyword) || peek(TokenKind::UnsignedKeyword) ||
         peek(TokenKind::OpenBracket);
}

// A null result means that no token was consumed. Since an identifier counts as the start of a
// type, a lone `x` is read as a named type, so the caller must first rule out a bare declarator
// name.
DataTypeSyntax *Parser::parseOptionalDataType() {
  if (isStartOfDataType() || isImplicitTypeStart())
    return &parseDataType(true);
  return nullptr;
}

// Appends to `dims` and leaves it unchanged when no `[` follows. Each round consumes at least the
// bracket, so the loop ends.
void Parser::parseDimensions(SmallVectorImpl<VariableDimensionSyntax *> &dims) {
  while (peek(TokenKind::OpenBracket))
    dims.push_back(&parseDimension());
}

// The caller must have seen the `[`, which is consumed unchecked. For `[]` no branch below applies
// and `spec` stays null.
VariableDimensionSyntax &Parser::parseDimension() {
  Token open = consume();
  DimensionSpecifierSyntax *spec = nullptr;
  // `*` is the wildcard only when `]` comes right after it. Any other dimension starting with `*`
  // goes to parseSelector.
  if (peek(TokenKind::Star) && peek(TokenKind::CloseBracket, 1)) {
    spec = &make<WildcardDimensionSpecifierSyntax>(
        SyntaxKind::WildcardDimensionSpecifier, consume());
  } else if (peek(TokenKind::Dollar) &&
             (peek(TokenKind::CloseBracket, 1) || peek(TokenKind::Colon, 1))) {
    // Reached for `[$]`, which leaves `max` null, and for `[$:7]`, where `max` holds the colon and
    // 7. Something like `[$-1]` fails the lookahead and is parsed as a selector instead.
    Token dollar = consume();
    ColonExpressionClauseSyntax *max = nullptr;
    if (peek(TokenKind::Colon)) {
      Token colon = consume();
      max = &make<ColonExpressionClauseSyntax>(
          SyntaxKind::ColonExpressionClause, colon, &parseExpr());
    }
    spec = &make<QueueDimensionSpecifierSyntax>(
        SyntaxKind::QueueDimensionSpecifier, dollar, max);
  } else if (!peek(TokenKind::CloseBracket)) {
    spec = &make<RangeDimensionSpecifierSyntax>(
        SyntaxKind::RangeDimensionSpecifier, parseSelector());
  }
  Token close = expect(TokenKind::CloseBracket);
  return make<VariableDimensionSyntax>(SyntaxKind::VariableDimension, open,
                                       spec, close);
}

NameSyntax &Parser::parseTypeName() { return parseName(false); }

// Picks the type form from the next token and returns a node in every case, even when no type is
// present. That fallback node may cover no tokens at all, so loops that call this must check that
// the position moved.
DataTypeSyntax &Parser::parseDataType(bool allowImplicit) {
  DepthGuard guard(*this);
  // Struct members, enum bases and `type(...)` lead back into this method, so deep nesting is cut
  // off here. The empty implicit type is returned before any token is consumed.
  if (guard.tooDeep())
    return make<ImplicitTypeSyntax>(SyntaxKind::ImplicitType, Token(),
                                    SyntaxList<VariableDimensionSyntax>());
  Token token = peek();
  SmallVector<VariableDimensionSyntax *, 4> dims;
  // For `logic signed [7:0]` the keyword is `logic`, `signing` is `signed` and `dims` gets one
  // entry. The signing must come before the dimensions.
  if (auto kind = getIntegerTypeKind(token.kind)) {
    Token keyword = consume();
    Token signing;
    if (peek(TokenKind::SignedKeyword) || peek(TokenKind::UnsignedKeyword))
      signing = consume();
    parseDimensions(dims);
    return make<IntegerTypeSyntax>(*kind, keyword, signing, list(dims));
  }
  if (auto kind = getKeywordTypeKind(token.kind))
    return make<KeywordTypeSyntax>(*kind, consume());
  switch (token.kind) {
  case TokenKind::StructKeyword:
  case TokenKind::UnionKeyword:
    return parseStructUnion();
  case TokenKind::EnumKeyword:
    return parseEnum();
  case TokenKind::TypeKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &expr = parseTypeOrExpression();
    Token close = expect(TokenKind::CloseParenthesis);
    return make<TypeReferenceSyntax>(SyntaxKind::TypeReference, keyword, open,
                                     &expr, close);
  }
  case TokenKind::VirtualKeyword: {
    Token virtualKeyword = consume();
    // The `interface` keyword is optional, so `virtual bus` and `virtual interface bus` yield the
    // same kind of node.
    Token interfaceKeyword = consumeIf(TokenKind::InterfaceKeyword);
    Token name = expect(TokenKind::Identifier);
    ParameterValueAssignmentSyntax *params = nullptr;
    if (peek(TokenKind::Hash))
      params = &parseParameterValueAssignment();
    DotMemberClauseSyntax *modport = nullptr;
    // The dot is taken only together with an identifier after it. Otherwise it stays in the stream
    // for the caller.
    if (peek(TokenKind::Dot) && peek(TokenKind::Identifier, 1)) {
      Token dot = consume();
      modport = &make<DotMemberClauseSyntax>(SyntaxKind::DotMemberClause, dot,
                                             consume());
    }
    return make<VirtualInterfaceTypeSyntax>(SyntaxKind::VirtualInterfaceType,
                                            virtualKeyword, interfaceKeyword,
                                            name, params, modport);
  }
  case TokenKind::Identifier:
  case TokenKind::UnitSystemName: {
    NameSyntax &name = parseTypeName();
    parseDimensions(dims);
    return make<NamedTypeSyntax>(SyntaxKind::NamedType, &name, list(dims));
  }
  default:
    break;
  }
  // No type keyword or name came next, so only an implicit type is left: `[3:0] x` gives one
  // dimension and no signing.
  Token signing;
  if (peek(TokenKind::SignedKeyword) || peek(TokenKind::UnsignedKeyword))
    signing = consume();
  parseDimensions(dims);
  // Only a completely empty type is reported. A signing or a dimension alone passes even when
  // `allowImplicit` is false.
  if (!allowImplicit && !signing && dims.empty())
    addDiag(diag::ExpectedDataType, token.location());
  return make<ImplicitTypeSyntax>(SyntaxKind::ImplicitType, signing,
                                  list(dims));
}

// The caller must have checked for `struct` or `union`: the keyword is consumed unchecked, and
// whatever is not `struct` becomes a union.
DataTypeSyntax &Parser::parseStructUnion() {
  Token keyword = consume();
  SyntaxKind kind = keyword.kind == TokenKind::StructKeyword
                        ? SyntaxKind::StructType
                        : SyntaxKind::UnionType;
  Token tagged = consumeIf(TokenKind::TaggedKeyword);
  Token packed = consumeIf(TokenKind::PackedKeyword);
  Token signing;
  if (peek(TokenKind::SignedKeyword) || peek(TokenKind::UnsignedKeyword))
    signing = consume();
  Token open = expect(TokenKind::OpenBrace);
  SmallVector<StructUnionMemberSyntax *, 8> members;
  // Stopping at a closing keyword as well as at `}` keeps a missing brace from making this loop
  // swallow the end of an enclosing construct.
  while (!peek(TokenKind::CloseBrace) && !peek(TokenKind::EndOfFile) &&
         !isClosingKeyword(peek().kind)) {
    AttrList attrs = parseAttributes();
    Token rand;
    if (peek(TokenKind::RandKeyword) || peek(TokenKind::RandCKeyword))
      rand = consume();
    // Taken after the attributes and `rand`, so progress is measured on the type, declarators and
    // semicolon alone.
    size_t start = position();
    DataTypeSyntax &type = parseDataType(false);
    auto declarators = parseDeclarators();
    Token semi = expect(TokenKind::Semicolon);
    members.push_back(&make<StructUnionMemberSyntax>(
        SyntaxKind::StructUnionMember, attrs, rand, &type, declarators, semi));
    // When all of those were missing, nothing was consumed. Dropping one token is what keeps the
    // loop from running forever.
    if (position() == start)
      skipToken();
  }
  Token close = expect(TokenKind::CloseBrace);
  SmallVector<VariableDimensionSyntax *, 4> dims;
  parseDimensions(dims);
  return make<StructUnionTypeSyntax>(kind, keyword, tagged, packed, signing,
                                     open, list(members), close, list(dims));
}

DataTypeSyntax &Parser::parseEnum() {
  Token keyword = consume();
  DataTypeSyntax *base = nullptr;
  // Whatever stands before the brace is the base type. `enum [2:0] {` gets an implicit type with
  // one dimension, while `enum {` leaves `base` null.
  if (!peek(TokenKind::OpenBrace))
    base = &parseDataType(true);
  Token open = expect(TokenKind::OpenBrace);
  SmallVector<TokenOrSyntax, 16> items;
  while (!peek(TokenKind::CloseBrace) && !peek(TokenKind::EndOfFile) &&
         !isClosingKeyword(peek().kind)) {
    // Enumerators are parsed as declarators, so the range in `A[3]` is stored as a dimension.
    items.push_back(&parseDeclarator());
    if (!peek(TokenKind::Comma))
      break;
    // `items` alternates nodes and commas. After a trailing comma, as in `{A, }`, the loop
    // condition sees the brace, so the list ends with a separator and no empty enumerator is
    // added.
    items.push_back(consume());
  }
  Token close = expect(TokenKind::CloseBrace);
  SmallVector<VariableDimensionSyntax *, 4> dims;
  parseDimensions(dims);
  return make<EnumTypeSyntax>(SyntaxKind::EnumType, keyword, base, open,
                              sepList<DeclaratorSyntax>(items), close,
                              list(dims));
}

DeclaratorSyntax &Parser::parseDeclarator(bool allowInitializer) {
  Token name = expect(TokenKind::Identifier);
  SmallVector<VariableDimensionSyntax *, 4> dims;
  parseDimensions(dims);
  EqualsValueClauseSyntax *init = nullptr;
  // With `allowInitializer` false, an `=` is left unconsumed for the caller.
  if (allowInitializer && peek(TokenKind::Equals)) {
    Token equals = consume();
    init = &make<EqualsValueClauseSyntax>(SyntaxKind::EqualsValueClause, equals,
                                          &parseMinTypMax());
  }
  return make<DeclaratorSyntax>(SyntaxKind::Declarator, name, list(dims), init);
}

SeparatedSyntaxList<DeclaratorSyntax>
Parser::parseDeclarators(bool allowInitializer) {
  SmallVector<TokenOrSyntax, 4> items;
  while (true) {
    items.push_back(&parseDeclarator(allowInitializer));
    // A comma continues the list only if an identifier follows. In `a, b, input c` the result is a
    // and b, and the second comma remains for the enclosing list.
    if (!peek(TokenKind::Comma) || !peek(TokenKind::Identifier, 1))
      break;
    items.push_back(consume());
  }
  return sepList<DeclaratorSyntax>(items);
}

// Pure lookahead: returns the offset just past a possibly scoped type name and its dimensions, or
// `offset` itself if no name starts there. For `p::c#(4)::t [3:0] x` from 0, the parameter group
// moves it from 4 to 7, the brackets from 9 to 14, and 14 is the offset of `x`.
size_t Parser::skipTypeTokens(size_t offset) {
  // Steps over a balanced group starting at `offset` when there is one.
  auto skipGroup = [&](size_t at, TokenKind open, TokenKind close) {
    int level = 0;
    for (size_t i = at;; ++i) {
      TokenKind kind = peek(i).kind;
      // An unclosed group ends at the semicolon or end of file, and that token's own offset is
      // returned, so a caller testing for an identifier there fails.
      if (kind == TokenKind::EndOfFile || kind == TokenKind::Semicolon)
        return i;
      if (kind == open)
        ++level;
      else if (kind == close && --level == 0)
        return i + 1;
    }
  };
  if (peek(TokenKind::UnitSystemName, offset) &&
      peek(TokenKind::DoubleColon, offset + 1))
    offset += 2;
  while (true) {
    // After a dangling `a::` this returns the offset behind the colons, so a changed offset does
    // not prove a complete type. Callers must also test the token found there.
    if (!peek(TokenKind::Identifier, offset))
      return offset;
    ++offset;
    if (peek(TokenKind::Hash, offset) &&
        peek(TokenKind::OpenParenthesis, offset + 1))
      offset = skipGroup(offset + 1, TokenKind::OpenParenthesis,
                         TokenKind::CloseParenthesis);
    if (!peek(TokenKind::DoubleColon, offset))
      break;
    ++offset;
  }
  while (peek(TokenKind::OpenBracket, offset))
    offset = skipGroup(offset, TokenKind::OpenBracket, TokenKind::CloseBracket);
  return offset;
}

// True for a type name followed by another name, as in `foo bar`, and false for `foo = 1` or
// `foo[3] = 1`. Keyword types such as `int x` also give false, because skipTypeTokens only steps
// over names.
bool Parser::scanDeclaration(size_t offset) {
  size_t next = skipTypeTokens(offset);
  return next != offset && peek(TokenKind::Identifier, next);
}

} // namespace slang::parsing

//===- ParserStatements.cpp - Procedural statements -----------------------===//

#include "slang/parsing/Parser.h"

namespace slang::parsing {

// Recursive-descent parsing of SystemVerilog procedural code: statements, begin and fork blocks,
// case items, patterns, assertions and randsequence productions. Control enters through
// parseStatement, and parseStatementImpl picks a routine from the first token after an optional
// label and attributes; bodies come back to parseStatementImpl, so its depth guard bounds the
// nesting. All routines share the parser's token position, so they must read tokens in source
// order. A token that is absent becomes a missing or empty one in the tree and parsing goes on.
// Loops over items therefore compare the position before and after an item and force progress when
// nothing was read.
bool isAssignmentOperatorKind(SyntaxKind kind);

StatementSyntax &Parser::parseStatement() { return parseStatementImpl(); }

namespace {

// The terminators of begin and fork blocks are tested together, so a block also stops at the other
// kind's terminator. In `begin fork a; end` the fork stops at `end`, parseBlock asks for the
// absent `join`, and `end` is still there to close the outer begin.
bool isEndOfBlock(TokenKind kind) {
  switch (kind) {
  case TokenKind::EndKeyword:
  case TokenKind::JoinKeyword:
  case TokenKind::JoinAnyKeyword:
  case TokenKind::JoinNoneKeyword:
  case TokenKind::EndOfFile:
    return true;
  default:
    return false;
  }
}

/// Block declarations that a keyword introduces and that parse exactly as
/// they do among the members of a module.
bool isKeywordBlockDeclaration(TokenKind kind) {
  switch (kind) {
  case TokenKind::ParameterKeyword:
  case TokenKind::LocalParamKeyword:
  case TokenKind::TypedefKeyword:
  case TokenKind::ImportKeyword:
  case TokenKind::LetKeyword:
    return true;
  default:
    return false;
  }
}

} // namespace

// Decides by lookahead alone, consuming nothing, whether the next block item is a declaration or a
// statement. parseBlockItem relies on this, because after a false answer the statement parser must
// start from the same token.
bool Parser::isBlockDeclarationStart() {
  switch (peek().kind) {
  case TokenKind::VarKeyword:
  case TokenKind::ConstKeyword:
  case TokenKind::StaticKeyword:
  case TokenKind::AutomaticKeyword:
  case TokenKind::TypedefKeyword:
  case TokenKind::ParameterKeyword:
  case TokenKind::LocalParamKeyword:
  case TokenKind::ImportKeyword:
  case TokenKind::LetKeyword:
  case TokenKind::StructKeyword:
  case TokenKind::UnionKeyword:
  case TokenKind::EnumKeyword:
  case TokenKind::VirtualKeyword:
  case TokenKind::SequenceKeyword:
  case TokenKind::PropertyKeyword:
    // An apostrophe right after the keyword makes it the start of a cast expression, as in
    // `const'(x)`, so the item is left to the statement parser.
    return !peek(TokenKind::Apostrophe, 1);
  case TokenKind::Identifier:
  case TokenKind::UnitSystemName:
    // A leading name is ambiguous: `T x;` declares x, while `x = 1;` assigns to it. One token
    // can't settle this, so scanDeclaration looks further ahead from offset 0, the current token.
    return scanDeclaration(0);
  case TokenKind::TypeKeyword:
    return false;
  default:
    // Built-in types need the same cast test as the keywords above: `int i;` is a declaration, but
    // in `int'(x)` the type is only the target of a cast.
    return isStartOfDataType() && !peek(TokenKind::Apostrophe, 1);
  }
}

// Tries a declaration first and otherwise parses a statement. Both results are returned as a
// SyntaxNode, so declarations and statements may be mixed in one list. The item may consume no
// tokens at all, and a loop that calls this must check the position itself, as parseBlockItems and
// parseRsProd do.
SyntaxNode &Parser::parseBlockItem() {
  if (isBlockDeclarationStart()) {
    AttrList attrs = parseAttributes();
    // A keyword declaration goes to parseMember, except when a string literal follows the keyword,
    // as in `import "DPI-C" ...`; that form and the data declarations go to parseDataOrInstance.
    // The SequentialBlockStatement kind tells parseMember that the member stands in a procedural
    // block.
    MemberSyntax *member =
        isKeywordBlockDeclaration(peek().kind) &&
                !peek(TokenKind::StringLiteral, 1)
            ? parseMember(SyntaxKind::SequentialBlockStatement, attrs)
            : parseDataOrInstance(attrs);
    // parseMember can yield null, in which case control falls through and the tokens that remain
    // are parsed as a statement.
    if (member)
      return *member;
  }
  return parseStatementImpl();
}

// Appends items until a block terminator, the end of the file or some other closing keyword. The
// terminator isn't consumed: the caller checks which one it is. Stopping at foreign closing
// keywords keeps a block without its `end` from swallowing the end of the construct around it.
void Parser::parseBlockItems(SmallVectorImpl<SyntaxNode *> &items) {
  while (!isEndOfBlock(peek().kind) && !isClosingKeyword(peek().kind)) {
    // An item built purely from missing tokens leaves the position where it was. Without the
    // comparison below, the loop would then push such items forever on the same token.
    size_t before = position();
    items.push_back(&parseBlockItem());
    if (position() == before)
      skipBrokenItem();
  }
}

// Parses one statement with its optional label and attributes, and is the point through which
// nested bodies recurse. Past the depth limit it returns an empty statement without consuming
// anything, so a caller can't assume that the position has moved.
StatementSyntax &Parser::parseStatementImpl(bool allowEmpty) {
  DepthGuard guard(*this);
  if (guard.tooDeep())
    return make<EmptyStatementSyntax>(SyntaxKind::EmptyStatement, nullptr,
                                      AttrList(),
                                      missingToken(TokenKind::Semicolon));
  NamedLabelSyntax *label = nullptr;
  // Two tokens of lookahead are needed, since a name alone may also begin an assignment or a call.
  // The name is consumed into a local before the colon because C++ leaves the evaluation order of
  // call arguments unspecified; two consume() calls in one argument list could swap the tokens.
  if (peek(TokenKind::Identifier) && peek(TokenKind::Colon, 1)) {
    Token name = consume();
    label = &make<NamedLabelSyntax>(SyntaxKind::NamedLabel, name, consume());
  }
  AttrList attrs = parseAttributes();
  // This copy keeps the statement's first token after the keyword has been consumed. Cases that
  // share a body, such as while and repeat, or break and continue, read token.kind later to choose
  // the node kind.
  Token token = peek();
  switch (token.kind) {
  case TokenKind::Semicolon:
    (void)allowEmpty;
    return make<EmptyStatementSyntax>(SyntaxKind::EmptyStatement, label, attrs,
                                      consume());
  case TokenKind::BeginKeyword:
  case TokenKind::ForkKeyword:
    return parseBlock(label, attrs);
  case TokenKind::UniqueKeyword:
  case TokenKind::Unique0Keyword:
  case TokenKind::PriorityKeyword:
    // `unique`, `unique0` and `priority` can precede either an if or a case, so the token after
    // them decides. Whatever isn't `if` goes to parseCase, which reports an absent case keyword.
    // The qualifier itself is left for the chosen routine to consume.
    if (peek(TokenKind::IfKeyword, 1))
      return parseConditional(label, attrs);
    return parseCase(label, attrs);
  case TokenKind::IfKeyword:
    return parseConditional(label, attrs);
  case TokenKind::CaseKeyword:
  case TokenKind::CaseXKeyword:
  case TokenKind::CaseZKeyword:
    return parseCase(label, attrs);
  case TokenKind::ForKeyword:
    return parseForLoop(label, attrs);
  // The loop list must be parsed into a local before the node is made. The body is parsed inside
  // the argument list, and a second parsing call there could run after it and read the tokens in
  // the wrong order.
  case TokenKind::ForEachKeyword: {
    Token keyword = consume();
    ForeachLoopListSyntax &loopList = parseForeachLoopList();
    return make<ForeachLoopStatementSyntax>(SyntaxKind::ForeachLoopStatement,
                                            label, attrs, keyword, &loopList,
                                            &parseStatementImpl());
  }
  case TokenKind::WhileKeyword:
  case TokenKind::RepeatKeyword: {
    // A statement that starts with `repeat` is always a loop: the repeated
    // event control exists only inside assignments, so `repeat (n) @e s` is
    // a loop whose body waits for e.
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &expr = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    return make<LoopStatementSyntax>(
        token.kind == TokenKind::WhileKeyword ? SyntaxKind::WhileLoopStatement
                                              : SyntaxKind::RepeatLoopStatement,
        label, attrs, keyword, open, &expr, close, &parseStatementImpl());
  }
  // The body is a full statement that brings its own terminator, so in `do a = 1; while (b);` the
  // first semicolon belongs to the assignment and the last one to the loop.
  case TokenKind::DoKeyword: {
    Token keyword = consume();
    StatementSyntax &body = parseStatementImpl();
    Token whileKeyword = expect(TokenKind::WhileKeyword);
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &expr = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    Token semi = expect(TokenKind::Semicolon);
    return make<DoWhileStatementSyntax>(SyntaxKind::DoWhileStatement, label,
                                        attrs, keyword, &body, whileKeyword,
                                        open, &expr, close, semi);
  }
  case TokenKind::ForeverKeyword: {
    Token keyword = consume();
    return make<ForeverStatementSyntax>(SyntaxKind::ForeverStatement, label,
                                        attrs, keyword, &parseStatementImpl());
  }
  case TokenKind::ReturnKeyword: {
    Token keyword = consume();
    ExpressionSyntax *value = nullptr;
    // A semicolon directly after the keyword means a return without a value, and value stays null.
    // Otherwise an expression is required, so `return` followed by a stray token is handled by
    // parseExpr.
    if (!peek(TokenKind::Semicolon))
      value = &parseExpr();
    Token semi = expect(TokenKind::Semicolon);
    return make<ReturnStatementSyntax>(SyntaxKind::ReturnStatement, label,
                                       attrs, keyword, value, semi);
  }
  case TokenKind::BreakKeyword:
  case TokenKind::ContinueKeyword: {
    Token keyword = consume();
    Token semi = expect(TokenKind::Semicolon);
    return make<JumpStatementSyntax>(token.kind == TokenKind::BreakKeyword
                                         ? SyntaxKind::BreakStatement
                                         : SyntaxKind::ContinueStatement,
                                     label, attrs, keyword, semi);
  }
  case TokenKind::DisableKeyword: {
    Token keyword = consume();
    // `disable fork;` is told from `disable name;` by the token after the keyword. `fork` is
    // itself a keyword and can't be read as a name, so it has to be tested before parseName.
    if (peek(TokenKind::ForkKeyword)) {
      Token fork = consume();
      Token semi = expect(TokenKind::Semicolon);
      return make<DisableForkStatementSyntax>(
          SyntaxKind::DisableForkStatement, label, attrs, keyword, fork, semi);
    }
    NameSyntax &name = parseName();
    Token semi = expect(TokenKind::Semicolon);
    return make<DisableStatementSyntax>(SyntaxKind::DisableStatement, label,
                                        attrs, keyword, &name, semi);
  }
  case TokenKind::WaitKeyword: {
    Token keyword = consume();
    // `wait fork;` ends at its semicolon, whereas `wait (expr) stmt` goes on with a statement. In
    // `wait (done);` that statement is the empty one, which is why no semicolon is expected here
    // for the second form.
    if (peek(TokenKind::ForkKeyword)) {
      Token fork = consume();
      Token semi = expect(TokenKind::Semicolon);
      return make<WaitForkStatementSyntax>(SyntaxKind::WaitForkStatement, label,
                                           attrs, keyword, fork, semi);
    }
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &expr = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    return make<WaitStatementSyntax>(SyntaxKind::WaitStatement, label, attrs,
                                     keyword, open, &expr, close,
                                     &parseStatementImpl());
  }
  case TokenKind::WaitOrderKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    SmallVector<TokenOrSyntax, 4> names;
    parseCommaSeparated(names, [&] { return &parseName(); });
    Token close = expect(TokenKind::CloseParenthesis);
    // The action block follows the closing parenthesis and supplies the rest of the statement,
    // including its semicolon and an optional else branch.
    return make<WaitOrderStatementSyntax>(
        SyntaxKind::WaitOrderStatement, label, attrs, keyword, open,
        sepList<NameSyntax>(names), close, &parseActionBlock());
  }
  case TokenKind::MinusArrow:
  case TokenKind::MinusDoubleArrow: {
    Token trigger = consume();
    TimingControlSyntax *timing = nullptr;
    // Only the nonblocking trigger takes a delay or event control before the event name, as in
    // `->> #5 e;`. For `->` timing stays null and the name must follow at once.
    if (trigger.kind == TokenKind::MinusDoubleArrow &&
        (peek(TokenKind::Hash) || peek(TokenKind::At) ||
         peek(TokenKind::RepeatKeyword)))
      timing = parseTimingControl();
    ExpressionSyntax &name = parsePostfix(parseName());
    Token semi = expect(TokenKind::Semicolon);
    return make<EventTriggerStatementSyntax>(
        trigger.kind == TokenKind::MinusArrow
            ? SyntaxKind::BlockingEventTriggerStatement
            : SyntaxKind::NonblockingEventTriggerStatement,
        label, attrs, trigger, timing, &name, semi);
  }
  case TokenKind::AssignKeyword:
  case TokenKind::ForceKeyword: {
    Token keyword = consume();
    // parseAssignment is used rather than parseExpr because these statements need a whole
    // assignment, target and value. The deassign and release case below takes just the target.
    ExpressionSyntax &expr = parseAssignment();
    Token semi = expect(TokenKind::Semicolon);
    return make<ProceduralAssignStatementSyntax>(
        token.kind == TokenKind::AssignKeyword
            ? SyntaxKind::ProceduralAssignStatement
            : SyntaxKind::ProceduralForceStatement,
        label, attrs, keyword, &expr, semi);
  }
  case TokenKind::DeassignKeyword:
  case TokenKind::ReleaseKeyword: {
    Token keyword = consume();
    ExpressionSyntax &expr = parseExpr();
    Token semi = expect(TokenKind::Semicolon);
    return make<ProceduralDeassignStatementSyntax>(
        token.kind == TokenKind::DeassignKeyword
            ? SyntaxKind::ProceduralDeassignStatement
            : SyntaxKind::ProceduralReleaseStatement,
        label, attrs, keyword, &expr, semi);
  }
  case TokenKind::Hash:
  case TokenKind::DoubleHash:
  case TokenKind::At:
  case TokenKind::DoubleAt: {
    // The timing control is a prefix to another statement: `#5 a = b;` wraps the assignment. In
    // `@(posedge clk);` the wrapped statement is the empty one, made from the semicolon, so none
    // is expected here.
    TimingControlSyntax *timing = parseTimingControl();
    return make<TimingControlStatementSyntax>(
        SyntaxKind::TimingControlStatement, label, attrs, timing,
        &parseStatementImpl());
  }
  case TokenKind::RandCaseKeyword: {
    Token keyword = consume();
    SmallVector<RandCaseItemSyntax *, 8> items;
    // Each item is a weight, a colon and a statement, as in `3: a = 1;`. The weight and colon are
    // read into locals first so that the statement in the argument list is parsed last.
    parseCaseItems(items, [&] {
      ExpressionSyntax &weight = parseExpr();
      Token colon = expect(TokenKind::Colon);
      return &make<RandCaseItemSyntax>(SyntaxKind::RandCaseItem, &weight, colon,
                                       &parseStatementImpl());
    });
    Token endcase = expect(TokenKind::EndCaseKeyword);
    return make<RandCaseStatementSyntax>(SyntaxKind::RandCaseStatement, label,
                                         attrs, keyword, list(items), endcase);
  }
  case TokenKind::RandSequenceKeyword:
    return parseRandSequence(label, attrs);
  case TokenKind::AssertKeyword:
  case TokenKind::AssumeKeyword:
  case TokenKind::CoverKeyword:
  case TokenKind::RestrictKeyword:
  case TokenKind::ExpectKeyword:
    return parseAssertionStatement(label, attrs);
  case TokenKind::Identifier:
    // A checker instantiated in procedural code: chk u(...);
    if (peek(TokenKind::Identifier, 1) && peek(TokenKind::OpenParenthesis, 2)) {
      // The label and attributes read above belong to the wrapping statement, so the instantiation
      // gets an empty attribute list; passing attrs to both would put the same attributes in the
      // tree twice.
      auto &inst = parseHierarchyInstantiation(AttrList());
      return make<ProceduralCheckerStatementSyntax>(
          SyntaxKind::ProceduralCheckerStatement, label, attrs,
          &inst.as<HierarchyInstantiationSyntax>());
    }
    break;
  default:
    break;
  }

  // A token that can't start an expression is reported here and left unconsumed. The returned
  // empty statement is then pure filler, and it's up to the enclosing loop to step over the token.
  if (!isStartOfExpression(token.kind)) {
    addDiag(diag::ExpectedStatement, token.location());
    return make<EmptyStatementSyntax>(SyntaxKind::EmptyStatement, label, attrs,
                                      missingToken(TokenKind::Semicolon));
  }
  ExpressionSyntax &expr = parseLvalueStatementExpression();
  // The expression is parsed in full before it's judged, so `a + b;` gets a diagnostic but still
  // yields a statement, and parsing resumes after the semicolon. If the expression has no first
  // token, the statement's first token supplies the location.
  if (!isStatementExpression(expr))
    addDiag(diag::InvalidExpressionStatement,
            expr.getFirstToken() ? expr.getFirstToken().location()
                                 : token.location());
  Token semi = expect(TokenKind::Semicolon);
  return make<ExpressionStatementSyntax>(SyntaxKind::ExpressionStatement, label,
                                         attrs, &expr, semi);
}

// Accepts expressions that have an effect when used alone. It looks at the outermost kind only, so
// `a + f();` is refused although it contains a call. Names and member accesses pass because a call
// may omit its parentheses; whether the name really denotes a subroutine can't be known from
// syntax.
bool Parser::isStatementExpression(const ExpressionSyntax &expr) {
  // Assignments, increments and calls; a call without arguments is a name.
  if (isAssignmentOperatorKind(expr.kind) ||
      (NameSyntax::isKind(expr.kind) && expr.kind != SyntaxKind::ClassName))
    return true;
  switch (expr.kind) {
  case SyntaxKind::NonblockingAssignmentExpression:
  case SyntaxKind::UnaryPreincrementExpression:
  case SyntaxKind::UnaryPredecrementExpression:
  case SyntaxKind::PostincrementExpression:
  case SyntaxKind::PostdecrementExpression:
  case SyntaxKind::InvocationExpression:
  case SyntaxKind::ArrayOrRandomizeMethodExpression:
  case SyntaxKind::NewClassExpression:
  case SyntaxKind::MemberAccessExpression:
    return true;
  case SyntaxKind::CastExpression:
    // void'(f()) discards a function's result.
    return expr.as<CastExpressionSyntax>().left->kind == SyntaxKind::VoidType;
  default:
    return false;
  }
}

// Reads the left side with parsePrefixOrPrimary, which stops before a binary operator, so that a
// following `<=` can be claimed as an assignment. For `a <= b + 1` the left side is a and the
// right side is the whole of `b + 1`. With another operator, the left side is handed to
// parseBinaryContinuation, which carries on from it as an ordinary expression.
ExpressionSyntax &Parser::parseLvalueStatementExpression() {
  // In a statement `a <= b` is a nonblocking assignment, not a comparison.
  ExpressionSyntax &lhs = parsePrefixOrPrimary();
  if (peek(TokenKind::LessThanEquals)) {
    Token op = consume();
    AttrList attrs = parseAttributes();
    ExpressionSyntax &rhs = parseAssignmentRhs();
    return make<BinaryExpressionSyntax>(
        SyntaxKind::NonblockingAssignmentExpression, &lhs, op, attrs, &rhs);
  }
  return parseBinaryContinuation(lhs, 0);
}

// Parses both begin and fork blocks, which differ in their terminator and node kind. The current
// token must already be `begin` or `fork`, since it's consumed unchecked. The optional `: name`
// comes before the items and may be repeated after the terminator.
StatementSyntax &Parser::parseBlock(NamedLabelSyntax *label, AttrList attrs) {
  Token begin = consume();
  bool parallel = begin.kind == TokenKind::ForkKeyword;
  NamedBlockClauseSyntax *name = parseNamedBlockClause();
  checkLabelAndName(label, name);
  SmallVector<SyntaxNode *, 16> items;
  parseBlockItems(items);
  Token end;
  if (parallel) {
    // Any of the three join forms closes a fork, and the token kept in the node records which. If
    // none is there, a plain `join` is expected, and the token that stopped the items stays for
    // the enclosing construct.
    if (peek(TokenKind::JoinKeyword) || peek(TokenKind::JoinAnyKeyword) ||
        peek(TokenKind::JoinNoneKeyword))
      end = consume();
    else
      end = expect(TokenKind::JoinKeyword);
  } else {
    end = expect(TokenKind::EndKeyword);
  }
  // The end label is compared with the block's name if it has one, otherwise with the statement
  // label, so `L: begin end : L` is accepted. With neither, an empty token is passed, which makes
  // parseEndLabel report any label it finds.
  NamedBlockClauseSyntax *endName = parseEndLabel(name    ? name->name
                                                  : label ? label->name
                                                          : Token());
  return make<BlockStatementSyntax>(
      parallel ? SyntaxKind::ParallelBlockStatement
               : SyntaxKind::SequentialBlockStatement,
      label, attrs, begin, name, list(items), end, endName);
}

// A block may have a label before it or a name after its keyword, but not both: `L: begin : b` is
// reported at b. A missing name is skipped, since it's already an error of its own.
void Parser::checkLabelAndName(NamedLabelSyntax *label,
                               NamedBlockClauseSyntax *name) {
  if (label && name && !name->name.isMissing())
    addDiag(diag::LabelAndName, name->name.location());
}

// Parses an optional label after a terminator and checks it against the opening name. For `begin :
// a ... end : b` it reports a mismatch with b and then a; for `begin ... end : x` it reports a
// label without a name. The clause is returned either way, and null means that no label was
// written.
NamedBlockClauseSyntax *Parser::parseEndLabel(Token name) {
  NamedBlockClauseSyntax *clause = parseNamedBlockClause();
  // If either name is a placeholder for a missing token, its text says nothing, and comparing it
  // would add a second error to the same mistake.
  if (!clause || clause->name.isMissing() || name.isMissing())
    return clause;
  Token label = clause->name;
  if (!name) {
    // addDiag can return null, so the arguments are streamed only when there is a diagnostic to
    // receive them.
    if (Diagnostic *diag = addDiag(diag::EndLabelWithoutName, label.location()))
      *diag << label.valueText();
  } else if (label.valueText() != name.valueText()) {
    if (Diagnostic *diag = addDiag(diag::MismatchedEndLabel, label.location()))
      *diag << label.valueText() << name.valueText();
  }
  return clause;
}

// Returns null and consumes nothing when no colon follows, so callers may try it at any place
// where a name is optional. Once the colon is there, a name is required.
NamedBlockClauseSyntax *Parser::parseNamedBlockClause() {
  if (!peek(TokenKind::Colon))
    return nullptr;
  Token colon = consume();
  // `new` is a keyword, so expect(Identifier) would refuse it; taking it here allows a clause such
  // as `: new`, with the keyword token as the name.
  Token name =
      peek(TokenKind::NewKeyword) ? consume() : expect(TokenKind::Identifier);
  return &make<NamedBlockClauseSyntax>(SyntaxKind::NamedBlockClause, colon,
                                       name);
}

// Called with the current token on `if`, or on a qualifier directly followed by `if`. Both are
// consumed without a check, so the caller has to guarantee this, as parseStatementImpl does with
// its lookahead.
StatementSyntax &Parser::parseConditional(NamedLabelSyntax *label,
                                          AttrList attrs) {
  Token unique;
  if (!peek(TokenKind::IfKeyword))
    unique = consume();
  Token ifKeyword = consume();
  Token open = expect(TokenKind::OpenParenthesis);
  // Parse below the conditional operator first: a `matches` or `&&&` that
  // follows belongs to the predicate.
  ExpressionSyntax *first = &parseExpr(4);
  // In `if (a ? b : c)` the first call yields a, and since `?` is neither `matches` nor `&&&`, the
  // continuation takes in the rest. In `if (v matches p)` the expression stays at v, and
  // parseConditionalPredicate finds `matches` as its next token.
  if (!peek(TokenKind::MatchesKeyword) && !peek(TokenKind::TripleAnd))
    first = &parseBinaryContinuation(*first, 0);
  ConditionalPredicateSyntax &predicate = parseConditionalPredicate(*first);
  Token close = expect(TokenKind::CloseParenthesis);
  StatementSyntax &body = parseStatementImpl();
  ElseClauseSyntax *elseClause = nullptr;
  // An else belongs to the nearest if, because the body has been parsed completely by now. In `if
  // (a) if (b) x; else y;` the inner call takes the else, and the outer one finds none. An `else
  // if` needs no code of its own: the if is simply the statement of the else clause.
  if (peek(TokenKind::ElseKeyword)) {
    Token elseKeyword = consume();
    elseClause = &make<ElseClauseSyntax>(SyntaxKind::ElseClause, elseKeyword,
                                         &parseStatementImpl());
  }
  return make<ConditionalStatementSyntax>(SyntaxKind::ConditionalStatement,
                                          label, attrs, unique, ifKeyword, open,
                                          &predicate, close, &body, elseClause);
}

// Parses case, casex and casez, with or without a qualifier. A first token that isn't one of the
// three keywords is taken as the qualifier, so the caller must have checked it. If a qualifier is
// followed by something else, the keyword becomes a missing `case`.
StatementSyntax &Parser::parseCase(NamedLabelSyntax *label, AttrList attrs) {
  Token unique;
  if (!peek(TokenKind::CaseKeyword) && !peek(TokenKind::CaseXKeyword) &&
      !peek(TokenKind::CaseZKeyword))
    unique = consume();
  Token keyword = peek(TokenKind::CaseKeyword) ||
                          peek(TokenKind::CaseXKeyword) ||
                          peek(TokenKind::CaseZKeyword)
                      ? consume()
                      : expect(TokenKind::CaseKeyword);
  Token open = expect(TokenKind::OpenParenthesis);
  ExpressionSyntax &expr = parseExpr();
  Token close = expect(TokenKind::CloseParenthesis);
  Token matchesOrInside;
  if (peek(TokenKind::MatchesKeyword) || peek(TokenKind::InsideKeyword))
    matchesOrInside = consume();
  // The word after the closing parenthesis decides how item labels are read: patterns after
  // `matches`, value ranges after `inside`, plain expressions otherwise. Both flags are false when
  // neither word was present.
  bool patterns = matchesOrInside.kind == TokenKind::MatchesKeyword;
  bool inside = matchesOrInside.kind == TokenKind::InsideKeyword;
  SmallVector<CaseItemSyntax *, 16> items;
  parseCaseItems(items,
                 [&] { return &parseCaseItem(patterns, false, inside); });
  Token endcase = expect(TokenKind::EndCaseKeyword);
  return make<CaseStatementSyntax>(SyntaxKind::CaseStatement, label, attrs,
                                   unique, keyword, open, &expr, close,
                                   matchesOrInside, list(items), endcase);
}

// Parses one case item, both for procedural case statements and, with inGenerate set, for generate
// constructs, where the clause is a generate item instead of a statement. If patterns is set, it
// takes precedence over inside.
CaseItemSyntax &Parser::parseCaseItem(bool patterns, bool inGenerate,
                                      bool inside) {
  auto parseClause = [&]() -> SyntaxNode & {
    if (inGenerate)
      return parseGenerateItem();
    return parseStatementImpl();
  };
  // `default` is tested before the label forms because it's valid with each of them. Its colon is
  // optional, so consumeIf is used and its absence isn't an error.
  if (peek(TokenKind::DefaultKeyword)) {
    Token keyword = consume();
    Token colon = consumeIf(TokenKind::Colon);
    return make<DefaultCaseItemSyntax>(SyntaxKind::DefaultCaseItem, keyword,
                                       colon, &parseClause());
  }
  if (patterns) {
    PatternSyntax &pattern = parsePattern();
    Token tripleAnd;
    ExpressionSyntax *guard = nullptr;
    // An optional `&&& expr` after the pattern adds a condition, as in `tagged Valid .n &&& n > 3:
    // s;`. Without it, both the operator token and the guard stay empty.
    if (peek(TokenKind::TripleAnd)) {
      tripleAnd = consume();
      guard = &parseExpr();
    }
    Token colon = expect(TokenKind::Colon);
    return make<PatternCaseItemSyntax>(SyntaxKind::PatternCaseItem, &pattern,
                                       tripleAnd, guard, colon,
                                       &parseStatementImpl());
  }
  SmallVector<TokenOrSyntax, 4> exprs;
  parseCommaSeparated(
      exprs, [&] { return inside ? &parseValueRange() : &parseExpr(); });
  Token colon = expect(TokenKind::Colon);
  return make<StandardCaseItemSyntax>(SyntaxKind::StandardCaseItem,
                                      sepList<ExpressionSyntax>(exprs), colon,
                                      &parseClause());
}

// Parses one pattern, recursing for the members of tagged and structure patterns. The guard limits
// that nesting as it does for statements; past the limit a wildcard made of missing tokens is
// returned and nothing is consumed.
PatternSyntax &Parser::parsePattern() {
  DepthGuard guard(*this);
  if (guard.tooDeep())
    return make<WildcardPatternSyntax>(SyntaxKind::WildcardPattern,
                                       missingToken(TokenKind::Dot),
                                       missingToken(TokenKind::Star));
  switch (peek().kind) {
  case TokenKind::Dot:
    // In `(.*)` the characters `*)` also spell the end of an attribute list, so the star may have
    // to be split from the parenthesis first. The call must come before the dot is consumed,
    // because its argument 1 counts from the dot. If there is no star, the dot introduces a
    // variable such as `.n`.
    if (splitStarCloseParen(1)) {
      Token dot = consume();
      return make<WildcardPatternSyntax>(SyntaxKind::WildcardPattern, dot,
                                         consume());
    } else {
      Token dot = consume();
      return make<VariablePatternSyntax>(SyntaxKind::VariablePattern, dot,
                                         expect(TokenKind::Identifier));
    }
  case TokenKind::TaggedKeyword: {
    Token tagged = consume();
    Token member = expect(TokenKind::Identifier);
    PatternSyntax *inner = nullptr;
    // The member's own pattern is optional. `tagged Valid .n` has the inner pattern `.n`, while in
    // `tagged Invalid: s;` the colon ends the case label and inner stays null.
    if (peek(TokenKind::Dot) || peek(TokenKind::TaggedKeyword) ||
        peek(TokenKind::ApostropheOpenBrace) ||
        peek(TokenKind::OpenParenthesis) ||
        (isStartOfExpression(peek().kind) && !peek(TokenKind::Colon)))
      inner = &parsePattern();
    return make<TaggedPatternSyntax>(SyntaxKind::TaggedPattern, tagged, member,
                                     inner);
  }
  case TokenKind::ApostropheOpenBrace: {
    Token open = consume();
    SmallVector<TokenOrSyntax, 4> members;
    // The return type is spelled out because the two returns have different pointer types, which a
    // lambda can't deduce to one. A name followed by a colon marks a named member, as in `'{a:
    // .x}`; anything else, such as `'{.x, 3}`, is matched by order.
    parseCommaSeparatedInBraces(members, [&]() -> SyntaxNode * {
      if (peek(TokenKind::Identifier) && peek(TokenKind::Colon, 1)) {
        Token name = consume();
        Token colon = consume();
        return &make<NamedStructurePatternMemberSyntax>(
            SyntaxKind::NamedStructurePatternMember, name, colon,
            &parsePattern());
      }
      return &make<OrderedStructurePatternMemberSyntax>(
          SyntaxKind::OrderedStructurePatternMember, &parsePattern());
    });
    Token close = expect(TokenKind::CloseBrace);
    return make<StructurePatternSyntax>(
        SyntaxKind::StructurePattern, open,
        sepList<StructurePatternMemberSyntax>(members), close);
  }
  default:
    // The raised precedence keeps the expression from running into a following `&&&`, which
    // parseCaseItem or the conditional predicate has to see as the start of the next condition.
    return make<ExpressionPatternSyntax>(
        SyntaxKind::ExpressionPattern,
        &parseExpr(/* above the conditional operator */ 4));
  }
}

// Each of the three header parts may be empty: `for (;;)` gives an empty initializer list, a null
// stop expression and an empty step list. The list loops also stop at the end of the file, so an
// unclosed header can't keep them running.
StatementSyntax &Parser::parseForLoop(NamedLabelSyntax *label, AttrList attrs) {
  Token keyword = consume();
  Token open = expect(TokenKind::OpenParenthesis);
  SmallVector<TokenOrSyntax, 4> inits;
  bool declaring = false;
  while (!peek(TokenKind::Semicolon) && !peek(TokenKind::EndOfFile)) {
    // After `int i = 0`, a following `j = 1` declares j with the same type.
    if (declaring && peek(TokenKind::Identifier) &&
        peek(TokenKind::Equals, 1)) {
      inits.push_back(&make<ForVariableDeclarationSyntax>(
          SyntaxKind::ForVariableDeclaration, Token(), nullptr,
          &parseDeclarator()));
    } else if (peek(TokenKind::VarKeyword) ||
               (isStartOfDataType() &&
                (!peek(TokenKind::Identifier) || scanDeclaration(0)))) {
      Token var = consumeIf(TokenKind::VarKeyword);
      DataTypeSyntax *type = nullptr;
      // After `var`, a name followed by `=` is the variable itself, so `var i = 0` leaves the type
      // null. Parsing a type here would risk taking i as the type name.
      if (!(var && peek(TokenKind::Identifier) && peek(TokenKind::Equals, 1)))
        type = &parseDataType(var.valid());
      inits.push_back(&make<ForVariableDeclarationSyntax>(
          SyntaxKind::ForVariableDeclaration, var, type, &parseDeclarator()));
      // Set only after an entry with a `var` or type has been seen, so in `for (i = 0, j = 1;
      // ...)` both entries are parsed as assignments to existing variables.
      declaring = true;
    } else {
      inits.push_back(&parseExpr());
    }
    if (!peek(TokenKind::Comma))
      break;
    inits.push_back(consume());
  }
  Token semi1 = expect(TokenKind::Semicolon);
  ExpressionSyntax *stop = nullptr;
  if (!peek(TokenKind::Semicolon))
    stop = &parseExpr();
  Token semi2 = expect(TokenKind::Semicolon);
  SmallVector<TokenOrSyntax, 4> steps;
  while (!peek(TokenKind::CloseParenthesis) && !peek(TokenKind::EndOfFile)) {
    steps.push_back(&parseExpr());
    if (!peek(TokenKind::Comma))
      break;
    steps.push_back(consume());
  }
  Token close = expect(TokenKind::CloseParenthesis);
  return make<ForLoopStatementSyntax>(
      SyntaxKind::ForLoopStatement, label, attrs, keyword, open,
      sepList<SyntaxNode>(inits), semi1, stop, semi2,
      sepList<ExpressionSyntax>(steps), close, &parseStatementImpl());
}

// Parses the parenthesized list of a foreach: the array's name, which may be scoped and indexed,
// and then the loop variables in the last brackets. For `(obj.a[2][i])` the name is `obj.a[2]` and
// the only variable is i.
ForeachLoopListSyntax &Parser::parseForeachLoopList() {
  Token open = expect(TokenKind::OpenParenthesis);
  // The last bracket group before the closing parenthesis holds the loop
  // variables; bracket groups before it select parts of the array's name.
  auto isLoopVariableGroup = [&]() {
    int level = 0;
    for (size_t i = 0;; ++i) {
      TokenKind kind = peek(i).kind;
      if (kind == TokenKind::EndOfFile || kind == TokenKind::Semicolon)
        return true;
      if (kind == TokenKind::OpenBracket)
        ++level;
      else if (kind == TokenKind::CloseBracket && --level == 0)
        return peek(TokenKind::CloseParenthesis, i + 1);
    }
  };
  NameSyntax *name = nullptr;
  Token separator;
  while (true) {
    NameSyntax *part = &parseNamePart(false);
    if (auto *ident = part->as_if<IdentifierNameSyntax>();
        ident && peek(TokenKind::OpenBracket) && !isLoopVariableGroup()) {
      SmallVector<ElementSelectSyntax *, 2> selects;
      while (peek(TokenKind::OpenBracket) && !isLoopVariableGroup())
        selects.push_back(&parseElementSelect());
      part = &make<IdentifierSelectNameSyntax>(
          SyntaxKind::IdentifierSelectName, ident->identifier, list(selects));
    }
    // The name grows to the left: for `p::q.a` the first node joins p and q, and the second joins
    // that node with a. separator holds the token read at the end of the previous pass, so it's
    // valid from the second part on.
    name = name ? &make<ScopedNameSyntax>(SyntaxKind::ScopedName, name,
                                          separator, part)
                : part;
    if (!peek(TokenKind::Dot) && !peek(TokenKind::DoubleColon))
      break;
    separator = consume();
  }
  Token openBracket = expect(TokenKind::OpenBracket);
  SmallVector<TokenOrSyntax, 4> vars;
  // A position without a name gets an empty placeholder, which keeps every later variable at its
  // own dimension. `[i, , k]` yields i, an empty name and k, with the commas between them; `[]`
  // yields an empty list.
  while (!peek(TokenKind::CloseBracket) && !peek(TokenKind::EndOfFile)) {
    if (peek(TokenKind::Identifier))
      vars.push_back(
          &make<IdentifierNameSyntax>(SyntaxKind::IdentifierName, consume()));
    else
      vars.push_back(
          &make<EmptyIdentifierNameSyntax>(SyntaxKind::EmptyIdentifierName));
    if (!peek(TokenKind::Comma))
      break;
    vars.push_back(consume());
    // The loop condition would end at the bracket right after a trailing comma, so the last empty
    // name is added here. `[i,]` thus still counts two positions.
    if (peek(TokenKind::CloseBracket))
      vars.push_back(
          &make<EmptyIdentifierNameSyntax>(SyntaxKind::EmptyIdentifierName));
  }
  Token closeBracket = expect(TokenKind::CloseBracket);
  Token close = expect(TokenKind::CloseParenthesis);
  return make<ForeachLoopListSyntax>(SyntaxKind::ForeachLoopList, open, name,
                                     openBracket, sepList<NameSyntax>(vars),
                                     closeBracket, close);
}

// Parses what follows an assertion or wait_order: a statement, an else clause, or both. In `assert
// (x) else f();` the statement is null, whereas in `assert (x);` it's an empty statement that
// holds the semicolon. If the first statement is itself an if, it takes the else.
ActionBlockSyntax &Parser::parseActionBlock() {
  StatementSyntax *stmt = nullptr;
  if (!peek(TokenKind::ElseKeyword))
    stmt = &parseStatementImpl();
  ElseClauseSyntax *elseClause = nullptr;
  if (peek(TokenKind::ElseKeyword)) {
    Token elseKeyword = consume();
    elseClause = &make<ElseClauseSyntax>(SyntaxKind::ElseClause, elseKeyword,
                                         &parseStatementImpl());
  }
  return make<ActionBlockSyntax>(SyntaxKind::ActionBlock, stmt, elseClause);
}

// Separates concurrent assertions, which have `property` or `sequence` after the keyword, from
// immediate ones, which check an expression. `expect` is always handled as concurrent although no
// second keyword follows it, so which stays empty in that case.
StatementSyntax &Parser::parseAssertionStatement(NamedLabelSyntax *label,
                                                 AttrList attrs) {
  Token keyword = consume();
  if (keyword.kind == TokenKind::ExpectKeyword ||
      peek(TokenKind::PropertyKeyword) || peek(TokenKind::SequenceKeyword)) {
    SyntaxKind kind;
    Token which;
    if (keyword.kind != TokenKind::ExpectKeyword)
      which = peek(TokenKind::SequenceKeyword)
                  ? consume()
                  : expect(TokenKind::PropertyKeyword);
    switch (keyword.kind) {
    case TokenKind::AssertKeyword:
      kind = SyntaxKind::AssertPropertyStatement;
      break;
    case TokenKind::AssumeKeyword:
      kind = SyntaxKind::AssumePropertyStatement;
      break;
    case TokenKind::CoverKeyword:
      // Of these node kinds, only cover depends on the second keyword, which is why it's read
      // before the switch.
      kind = which.kind == TokenKind::SequenceKeyword
                 ? SyntaxKind::CoverSequenceStatement
                 : SyntaxKind::CoverPropertyStatement;
      break;
    case TokenKind::RestrictKeyword:
      kind = SyntaxKind::RestrictPropertyStatement;
      break;
    default:
      kind = SyntaxKind::ExpectPropertyStatement;
      break;
    }
    Token open = expect(TokenKind::OpenParenthesis);
    PropertySpecSyntax &spec = parsePropertySpec();
    Token close = expect(TokenKind::CloseParenthesis);
    ActionBlockSyntax *action;
    // A restrict has no action to run and ends in a plain semicolon. That semicolon is wrapped in
    // an empty statement inside an action block, so the node holds an action block for each kind
    // of assertion.
    if (kind == SyntaxKind::RestrictPropertyStatement)
      action = &make<ActionBlockSyntax>(
          SyntaxKind::ActionBlock,
          &make<EmptyStatementSyntax>(SyntaxKind::EmptyStatement, nullptr,
                                      AttrList(), expect(TokenKind::Semicolon)),
          nullptr);
    else
      action = &parseActionBlock();
    return make<ConcurrentAssertionStatementSyntax>(
        kind, label, attrs, keyword, which, open, &spec, close, action);
  }
  SyntaxKind kind = keyword.kind == TokenKind::AssertKeyword
                        ? SyntaxKind::ImmediateAssertStatement
                    : keyword.kind == TokenKind::AssumeKeyword
                        ? SyntaxKind::ImmediateAssumeStatement
                        : SyntaxKind::ImmediateCoverStatement;
  DeferredAssertionSyntax *deferred = nullptr;
  // Immediate assertions may be deferred in two ways: `assert #0 (x)` fills the hash and literal
  // tokens, and `assert final (x)` fills the third one. Without either, deferred stays null.
  if (peek(TokenKind::Hash)) {
    Token hash = consume();
    Token zero = expect(TokenKind::IntegerLiteral);
    deferred = &make<DeferredAssertionSyntax>(SyntaxKind::DeferredAssertion,
                                              hash, zero, Token());
  } else if (peek(TokenKind::FinalKeyword)) {
    deferred = &make<DeferredAssertionSyntax>(SyntaxKind::DeferredAssertion,
                                              Token(), Token(), consume());
  }
  ParenthesizedExpressionSyntax &expr = parseParenthesized();
  return make<ImmediateAssertionStatementSyntax>(
      kind, label, attrs, keyword, deferred, &expr, &parseActionBlock());
}

// Parses `randsequence (main) ... endsequence`. The name in the parentheses is optional and left
// empty if absent. Each production has an optional type, a name, optional ports and a colon,
// followed by rules separated by `|` and a closing semicolon.
StatementSyntax &Parser::parseRandSequence(NamedLabelSyntax *label,
                                           AttrList attrs) {
  Token keyword = consume();
  Token open = expect(TokenKind::OpenParenthesis);
  Token first = consumeIf(TokenKind::Identifier);
  Token close = expect(TokenKind::CloseParenthesis);
  SmallVector<ProductionSyntax *, 8> productions;
  while (!peek(TokenKind::EndSequenceKeyword) && !peek(TokenKind::EndOfFile)) {
    size_t before = position();
    DataTypeSyntax *type = nullptr;
    // A name followed by a colon or an open parenthesis is the production itself, as in `main : a
    // b;`, and has no type. Otherwise a type is read first, as in `void main : a b;`.
    if (!(peek(TokenKind::Identifier) &&
          (peek(TokenKind::Colon, 1) || peek(TokenKind::OpenParenthesis, 1))))
      type = &parseDataType(false);
    Token name = expect(TokenKind::Identifier);
    FunctionPortListSyntax *ports = parseFunctionPortList();
    Token colon = expect(TokenKind::Colon);
    SmallVector<TokenOrSyntax, 4> rules;
    while (true) {
      // `rand join [(expr)]` runs the productions after it interleaved.
      RsRandJoinClauseSyntax *randJoin = nullptr;
      if (peek(TokenKind::RandKeyword) && peek(TokenKind::JoinKeyword, 1)) {
        Token rand = consume();
        Token join = consume();
        ParenthesizedExpressionSyntax *bias = nullptr;
        if (peek(TokenKind::OpenParenthesis))
          bias = &parseParenthesized();
        randJoin = &make<RsRandJoinClauseSyntax>(SyntaxKind::RsRandJoinClause,
                                                 rand, join, bias);
      }
      SmallVector<RsProdSyntax *, 4> prods;
      // A rule's items have no separator, so the loop runs until a token that can follow the rule:
      // `|`, `;`, `:=` or the end of the file. An unexpected token makes parseRsProd return
      // without progress, and the break then leaves it to the checks after the loop.
      while (!peek(TokenKind::Or) && !peek(TokenKind::Semicolon) &&
             !peek(TokenKind::ColonEquals) && !peek(TokenKind::EndOfFile)) {
        size_t start = position();
        prods.push_back(&parseRsProd());
        if (position() == start)
          break;
      }
      RsWeightClauseSyntax *weight = nullptr;
      if (peek(TokenKind::ColonEquals)) {
        Token op = consume();
        // parsePrimary is needed because parseExpr would take the rule separator as a bitwise or.
        // In `a := 1 | b := 2` the weight is just 1, and `| b := 2` remains as the next rule.
        ExpressionSyntax &value = parsePrimary();
        RsCodeBlockSyntax *code = nullptr;
        if (peek(TokenKind::OpenBrace))
          code = &parseRsProd().as<RsCodeBlockSyntax>();
        weight = &make<RsWeightClauseSyntax>(SyntaxKind::RsWeightClause, op,
                                             &value, code);
      }
      rules.push_back(&make<RsRuleSyntax>(SyntaxKind::RsRule, randJoin,
                                          list(prods), weight));
      if (!peek(TokenKind::Or))
        break;
      rules.push_back(consume());
    }
    Token semi = expect(TokenKind::Semicolon);
    productions.push_back(
        &make<ProductionSyntax>(SyntaxKind::Production, type, name, ports,
                                colon, sepList<RsRuleSyntax>(rules), semi));
    // A broken production may consist of missing tokens alone; skipping one token then guarantees
    // that the loop reaches `endsequence` or the end of the file.
    if (position() == before)
      skipToken();
  }
  Token end = expect(TokenKind::EndSequenceKeyword);
  return make<RandSequenceStatementSyntax>(SyntaxKind::RandSequenceStatement,
                                           label, attrs, keyword, open, first,
                                           close, list(productions), end);
}

// Reads a production name with optional arguments, as in `a` or `a(1, 2)`. It takes no semicolon,
// because its callers differ in what may follow.
RsProdItemSyntax &Parser::parseRsProdItem() {
  Token name = expect(TokenKind::Identifier);
  ArgumentListSyntax *args = nullptr;
  if (peek(TokenKind::OpenParenthesis))
    args = &parseArgumentList();
  return make<RsProdItemSyntax>(SyntaxKind::RsProdItem, name, args);
}

// Parses one element of a rule, chosen by its first token: a code block, an if, a repeat, a case,
// or a production name by default. The branches of if and repeat take a single production item,
// not a nested element or a statement.
RsProdSyntax &Parser::parseRsProd() {
  switch (peek().kind) {
  case TokenKind::OpenBrace: {
    Token open = consume();
    SmallVector<SyntaxNode *, 8> items;
    // The items are the same as in a begin block, but `}` ends them, which parseBlockItems doesn't
    // stop at. The loop is therefore written out here with its own progress check.
    while (!peek(TokenKind::CloseBrace) && !peek(TokenKind::EndOfFile) &&
           !isClosingKeyword(peek().kind)) {
      size_t before = position();
      items.push_back(&parseBlockItem());
      if (position() == before)
        skipToken();
    }
    Token close = expect(TokenKind::CloseBrace);
    return make<RsCodeBlockSyntax>(SyntaxKind::RsCodeBlock, open, list(items),
                                   close);
  }
  case TokenKind::IfKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &cond = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    RsProdItemSyntax &item = parseRsProdItem();
    RsElseClauseSyntax *elseClause = nullptr;
    if (peek(TokenKind::ElseKeyword)) {
      Token elseKeyword = consume();
      elseClause = &make<RsElseClauseSyntax>(SyntaxKind::RsElseClause,
                                             elseKeyword, &parseRsProdItem());
    }
    return make<RsIfElseSyntax>(SyntaxKind::RsIfElse, keyword, open, &cond,
                                close, &item, elseClause);
  }
  case TokenKind::RepeatKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &count = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    return make<RsRepeatSyntax>(SyntaxKind::RsRepeat, keyword, open, &count,
                                close, &parseRsProdItem());
  }
  case TokenKind::CaseKeyword: {
    Token keyword = consume();
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax &expr = parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    SmallVector<RsCaseItemSyntax *, 4> items;
    parseCaseItems(items, [&] {
      SmallVector<TokenOrSyntax, 4> exprs;
      // `default` may go without its colon.
      bool isDefault = peek(TokenKind::DefaultKeyword);
      if (isDefault)
        exprs.push_back(&make<LiteralExpressionSyntax>(
            SyntaxKind::DefaultPatternKeyExpression, consume()));
      else
        parseCommaSeparated(exprs, [&] { return &parseExpr(); });
      // The default item always has one entry in its expression list, the `default` keyword
      // wrapped as a literal. If its colon is left out, an empty token is stored and no error
      // arises; other items must have one. In `1, 2: a; default b;` both items are complete.
      Token colon = isDefault && !peek(TokenKind::Colon)
                        ? Token()
                        : expect(TokenKind::Colon);
      RsProdItemSyntax &item = parseRsProdItem();
      Token semi = expect(TokenKind::Semicolon);
      return &make<RsCaseItemSyntax>(SyntaxKind::RsCaseItem,
                                     sepList<ExpressionSyntax>(exprs), colon,
                                     &item, semi);
    });
    Token endcase = expect(TokenKind::EndCaseKeyword);
    return make<RsCaseSyntax>(SyntaxKind::RsCase, keyword, open, &expr, close,
                              list(items), endcase);
  }
  default:
    return parseRsProdItem();
  }
}

} // namespace slang::parsing

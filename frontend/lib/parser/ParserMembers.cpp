//===- ParserMembers.cpp - Design units and their members -----------------===//

#include "slang/parsing/Parser.h"

namespace slang::parsing {

namespace {

// Tells whether a token opens a net declaration. `supply0` and `supply1` are also in
// isStrengthKeyword, so position decides their meaning: at the start of a member they are net
// types, and just after an opening parenthesis they are strengths.
bool isNetTypeKeyword(TokenKind kind) {
  switch (kind) {
  case TokenKind::WireKeyword:
  case TokenKind::WAndKeyword:
  case TokenKind::WOrKeyword:
  case TokenKind::TriKeyword:
  case TokenKind::TriAndKeyword:
  case TokenKind::TriOrKeyword:
  case TokenKind::Tri0Keyword:
  case TokenKind::Tri1Keyword:
  case TokenKind::TriRegKeyword:
  case TokenKind::Supply0Keyword:
  case TokenKind::Supply1Keyword:
  case TokenKind::UWireKeyword:
  case TokenKind::InterconnectKeyword:
    return true;
  default:
    return false;
  }
}

// Covers the built-in gate and switch names. parseMember uses it to send such a token to
// parsePrimitiveInstantiation. User-defined primitives are plain identifiers and cannot be
// recognised here; parseDataOrInstance sorts those out by lookahead.
bool isGateKeyword(TokenKind kind) {
  switch (kind) {
  case TokenKind::AndKeyword:
  case TokenKind::OrKeyword:
  case TokenKind::NandKeyword:
  case TokenKind::NorKeyword:
  case TokenKind::XorKeyword:
  case TokenKind::XnorKeyword:
  case TokenKind::BufKeyword:
  case TokenKind::NotKeyword:
  case TokenKind::BufIf0Keyword:
  case TokenKind::BufIf1Keyword:
  case TokenKind::NotIf0Keyword:
  case TokenKind::NotIf1Keyword:
  case TokenKind::PullUpKeyword:
  case TokenKind::PullDownKeyword:
  case TokenKind::CmosKeyword:
  case TokenKind::RcmosKeyword:
  case TokenKind::NmosKeyword:
  case TokenKind::PmosKeyword:
  case TokenKind::RnmosKeyword:
  case TokenKind::RpmosKeyword:
  case TokenKind::TranKeyword:
  case TokenKind::RtranKeyword:
  case TokenKind::TranIf0Keyword:
  case TokenKind::TranIf1Keyword:
  case TokenKind::RtranIf0Keyword:
  case TokenKind::RtranIf1Keyword:
    return true;
  default:
    return false;
  }
}

// Mixes drive strengths with the three charge strengths `small`, `medium` and `large`.
// parseNetStrength relies on this one set to recognise a strength clause and separates the two
// groups afterwards by looking at the keyword it read.
bool isStrengthKeyword(TokenKind kind) {
  switch (kind) {
  case TokenKind::Supply0Keyword:
  case TokenKind::Supply1Keyword:
  case TokenKind::Strong0Keyword:
  case TokenKind::Strong1Keyword:
  case TokenKind::Pull0Keyword:
  case TokenKind::Pull1Keyword:
  case TokenKind::Weak0Keyword:
  case TokenKind::Weak1Keyword:
  case TokenKind::HighZ0Keyword:
  case TokenKind::HighZ1Keyword:
  case TokenKind::SmallKeyword:
  case TokenKind::MediumKeyword:
  case TokenKind::LargeKeyword:
    return true;
  default:
    return false;
  }
}

// Shared by the port, subroutine port, modport and assertion port parsers, so a keyword added here
// is taken as a direction in all of them.
bool isDirection(TokenKind kind) {
  return kind == TokenKind::InputKeyword || kind == TokenKind::OutputKeyword ||
         kind == TokenKind::InoutKeyword || kind == TokenKind::RefKeyword;
}

// Maps the keyword of a design unit to the keyword that closes it. The default serves both
// `module` and `macromodule`, which both end with `endmodule`. A new kind of unit needs its own
// case here, or its body would be read up to `endmodule`.
TokenKind getEndKeyword(TokenKind keyword) {
  switch (keyword) {
  case TokenKind::InterfaceKeyword:
    return TokenKind::EndInterfaceKeyword;
  case TokenKind::ProgramKeyword:
    return TokenKind::EndProgramKeyword;
  case TokenKind::PackageKeyword:
    return TokenKind::EndPackageKeyword;
  default:
    return TokenKind::EndModuleKeyword;
  }
}

} // namespace

// The recursion limit goes to the base class, while the full option set is kept in the member that
// shares the parameter's name.
Parser::Parser(Preprocessor &preprocessor, BumpAllocator &alloc,
               const ParserOptions &options)
    : ParserBase(preprocessor, alloc, options.maxRecursionDepth),
      options(options) {}

// Reads zero or more attribute instances and returns an empty list, without reading a token, when
// none is present. Callers can therefore call it wherever attributes are allowed. In `(* a, b = 3
// *) (* c *)` the outer loop runs twice: the first instance holds two specs, where `a` has a null
// value and `b` has the clause `= 3`.
AttrList Parser::parseAttributes() {
  SmallVector<AttributeInstanceSyntax *, 2> attrs;
  while (peek(TokenKind::OpenParenthesisStar)) {
    Token open = consume();
    SmallVector<TokenOrSyntax, 4> specs;
    parseCommaSeparated(specs, [&] {
      Token name = expect(TokenKind::Identifier);
      EqualsValueClauseSyntax *value = nullptr;
      if (peek(TokenKind::Equals)) {
        Token equals = consume();
        value = &make<EqualsValueClauseSyntax>(SyntaxKind::EqualsValueClause,
                                               equals, &parseExpr());
      }
      return &make<AttributeSpecSyntax>(SyntaxKind::AttributeSpec, name, value);
    });
    Token close = expect(TokenKind::StarCloseParenthesis);
    attrs.push_back(&make<AttributeInstanceSyntax>(
        SyntaxKind::AttributeInstance, open,
        sepList<AttributeSpecSyntax>(specs), close));
  }
  return list(attrs);
}

// A pure test on the token kind that reads nothing. Type keywords such as `int` and `logic` are in
// the set because an expression can begin with a cast like `int'(x)`. The operators listed are
// those that can stand before an operand, so a purely binary operator such as `*` is absent.
bool Parser::isStartOfExpression(TokenKind kind) {
  switch (kind) {
  case TokenKind::IntegerLiteral:
  case TokenKind::IntegerBase:
  case TokenKind::UnbasedUnsizedLiteral:
  case TokenKind::RealLiteral:
  case TokenKind::TimeLiteral:
  case TokenKind::StringLiteral:
  case TokenKind::NullKeyword:
  case TokenKind::Dollar:
  case TokenKind::OpenParenthesis:
  case TokenKind::OpenBrace:
  case TokenKind::ApostropheOpenBrace:
  case TokenKind::TaggedKeyword:
  case TokenKind::NewKeyword:
  case TokenKind::Identifier:
  case TokenKind::SystemIdentifier:
  case TokenKind::ThisKeyword:
  case TokenKind::SuperKeyword:
  case TokenKind::UnitSystemName:
  case TokenKind::RootSystemName:
  case TokenKind::LocalKeyword:
  case TokenKind::SignedKeyword:
  case TokenKind::UnsignedKeyword:
  case TokenKind::ConstKeyword:
  case TokenKind::TypeKeyword:
  case TokenKind::Plus:
  case TokenKind::Minus:
  case TokenKind::And:
  case TokenKind::TildeAnd:
  case TokenKind::Or:
  case TokenKind::TildeOr:
  case TokenKind::Xor:
  case TokenKind::TildeXor:
  case TokenKind::XorTilde:
  case TokenKind::DoublePlus:
  case TokenKind::DoubleMinus:
  case TokenKind::Exclamation:
  case TokenKind::Tilde:
  case TokenKind::VoidKeyword:
  case TokenKind::BitKeyword:
  case TokenKind::LogicKeyword:
  case TokenKind::RegKeyword:
  case TokenKind::ByteKeyword:
  case TokenKind::ShortIntKeyword:
  case TokenKind::IntKeyword:
  case TokenKind::LongIntKeyword:
  case TokenKind::IntegerKeyword:
  case TokenKind::TimeKeyword:
  case TokenKind::StringKeyword:
  case TokenKind::RealKeyword:
  case TokenKind::ShortRealKeyword:
  case TokenKind::RealTimeKeyword:
    return true;
  default:
    return false;
  }
}

// Runs the member loop with end of file as its end keyword. The end token itself is kept in the
// tree as the last child of the compilation unit.
CompilationUnitSyntax &Parser::parseCompilationUnit() {
  SmallVector<MemberSyntax *, 32> members;
  parseMemberList(SyntaxKind::CompilationUnit, TokenKind::EndOfFile, members);
  Token eof = expect(TokenKind::EndOfFile);
  return make<CompilationUnitSyntax>(SyntaxKind::CompilationUnit, list(members),
                                     eof);
}

// The loop behind the bodies of design units, checkers, generate blocks, generate regions and
// anonymous programs. It appends to `members` and stops in front of the end keyword without
// reading it, so the caller must call expect for that keyword. It reports items that cannot be
// parsed and makes sure that each round moves forward.
void Parser::parseMemberList(SyntaxKind parentKind, TokenKind endKind,
                             SmallVectorImpl<MemberSyntax *> &members) {
  bool nested = parentKind != SyntaxKind::CompilationUnit;
  // Inside a nested body, a closing keyword of another construct also stops the loop. If an `end`
  // is missing before `endmodule`, the inner list stops at `endmodule`, the inner caller's expect
  // deals with the missing `end`, and the module still finds its own end keyword. At the top level
  // there is no enclosing construct to protect, so a stray closing keyword goes through
  // parseMember like any other token.
  while (!peek(endKind) && !peek(TokenKind::EndOfFile) &&
         !(nested && isClosingKeyword(peek().kind))) {
    // Remembered so that the code below can tell whether parseMember really read something.
    size_t before = position();
    // The directive before a design element has been read by now: the
    // element's first token is in view.
    std::optional<DirectiveTimeScale> timeScale;
    TokenKind netType = TokenKind::WireKeyword;
    // Directive state is sampled only at the top level and before parseMember runs. Afterwards the
    // whole body of the element has been read, and directives met on the way could have changed
    // the current values.
    if (!nested) {
      timeScale = currentTimeScale();
      netType = currentDefaultNetType();
    }
    if (MemberSyntax *member = parseMember(parentKind)) {
      members.push_back(member);
      // The side tables are keyed by the address of the syntax node and filled only for kinds that
      // ModuleDeclarationSyntax covers. Other members, such as a class or a typedef at file level,
      // get no entry.
      if (timeScale && ModuleDeclarationSyntax::isKind(member->kind))
        directiveTimeScales[member] = *timeScale;
      // `wire` is the default, so it is not recorded: a design element without an entry in this
      // table was read while the default net type was `wire`.
      if (netType != TokenKind::WireKeyword &&
          ModuleDeclarationSyntax::isKind(member->kind))
        directiveNetTypes[member] = netType;
      // A member that was built without reading a token would make the loop spin on the same token
      // for ever. Such a member stays in the list, but control falls through to skipBrokenItem
      // just as it does after a null result.
      if (position() != before)
        continue;
    } else {
      addDiag(diag::ExpectedMember, peek().location());
    }
    skipBrokenItem();
  }
}

// Chooses a parser for one member from its first token, looking further ahead where that token is
// shared by several constructs. `parentKind` matters for covergroup bodies, where identifiers and
// otherwise unmatched tokens go to parseCoverageMember. A null result means that no member was
// recognised, and the caller must report that and recover: parseMemberList and parseGenerateItem
// both do.
MemberSyntax *Parser::parseMember(SyntaxKind parentKind, AttrList inherited) {
  // Members nest through generate blocks and design units, so deeply nested input would deepen the
  // call stack. The guard lives until this function returns, and when the limit is passed the
  // member counts as not recognised.
  DepthGuard guard(*this);
  if (guard.tooDeep())
    return nullptr;
  // Attributes handed in by the caller take the place of parsing them here. With an empty
  // `inherited` list the attributes are read first, so `token` below is the first token after
  // them.
  AttrList attrs = inherited.empty() ? parseAttributes() : inherited;
  Token token = peek();
  switch (token.kind) {
  case TokenKind::ModuleKeyword:
  case TokenKind::MacroModuleKeyword:
  case TokenKind::ProgramKeyword:
  case TokenKind::PackageKeyword:
    // `program ;` without a name is an anonymous program. It has no header to parse, so it is
    // handled here and not in parseModule, which would demand a name. Two tokens are needed to
    // tell the forms apart.
    if (token.kind == TokenKind::ProgramKeyword &&
        peek(TokenKind::Semicolon, 1)) {
      Token keyword = consume();
      Token semi = consume();
      SmallVector<MemberSyntax *, 16> members;
      parseMemberList(SyntaxKind::AnonymousProgram,
                      TokenKind::EndProgramKeyword, members);
      Token end = expect(TokenKind::EndProgramKeyword);
      return &make<AnonymousProgramSyntax>(SyntaxKind::AnonymousProgram, attrs,
                                           keyword, semi, list(members), end);
    }
    return &parseModule(attrs);
  case TokenKind::InterfaceKeyword:
    // `interface class` declares a class, while `interface` followed by anything else declares a
    // design unit.
    if (peek(TokenKind::ClassKeyword, 1))
      return &parseClass(attrs);
    return &parseModule(attrs);
  case TokenKind::ExternKeyword:
    // An extern design unit is just a header ending in a semicolon, with no body and no end
    // keyword, so parseModuleHeader is called directly. Other uses of `extern` are treated as
    // class members.
    if (peek(TokenKind::ModuleKeyword, 1) ||
        peek(TokenKind::MacroModuleKeyword, 1) ||
        peek(TokenKind::InterfaceKeyword, 1) ||
        peek(TokenKind::ProgramKeyword, 1)) {
      Token keyword = consume();
      return &make<ExternModuleDeclSyntax>(SyntaxKind::ExternModuleDecl, attrs,
                                           keyword, &parseModuleHeader());
    }
    return parseClassMember(attrs);
  case TokenKind::PrimitiveKeyword:
    return &parseUdp(attrs);
  case TokenKind::ConfigKeyword:
    return &parseConfig(attrs);
  case TokenKind::ClassKeyword:
    return &parseClass(attrs);
  case TokenKind::VirtualKeyword:
    // `virtual class` opens a class. Any other `virtual` at this place begins a type, as in a
    // virtual interface variable, and is left unread for the data declaration path.
    if (peek(TokenKind::ClassKeyword, 1))
      return &parseClass(attrs);
    return parseDataOrInstance(attrs);
  case TokenKind::CheckerKeyword:
    return &parseChecker(attrs);
  case TokenKind::InputKeyword:
  case TokenKind::OutputKeyword:
  case TokenKind::InoutKeyword:
  case TokenKind::RefKeyword:
    return &parsePortDeclaration(attrs);
  case TokenKind::ParameterKeyword:
  case TokenKind::LocalParamKeyword: {
    Token keyword = consume();
    ParameterDeclarationBaseSyntax &param = parseParameterDecl(keyword, false);
    Token semi = expect(TokenKind::Semicolon);
    return &make<ParameterDeclarationStatementSyntax>(
        SyntaxKind::ParameterDeclarationStatement, attrs, &param, semi);
  }
  case TokenKind::SpecParamKeyword:
    return &parseSpecparam(attrs);
  case TokenKind::DefParamKeyword:
    return &parseDefParam(attrs);
  case TokenKind::TypedefKeyword:
    return &parseTypedef(attrs);
  case TokenKind::NetTypeKeyword:
    return &parseNetTypeDeclaration(attrs);
  case TokenKind::ImportKeyword:
    // A string literal after the keyword marks the foreign function form, as in `import "DPI-C"
    // function int f();`. Without it this is a package import such as `import p::*;`. The `export`
    // case below is split in the same way.
    if (peek(TokenKind::StringLiteral, 1))
      return &parseDPI(attrs);
    return &parseImportExport(attrs, SyntaxKind::PackageImportDeclaration);
  case TokenKind::ExportKeyword:
    if (peek(TokenKind::StringLiteral, 1))
      return &parseDPI(attrs);
    return &parseImportExport(attrs, SyntaxKind::PackageExportDeclaration);
  case TokenKind::TimeUnitKeyword:
  case TokenKind::TimePrecisionKeyword:
    return &parseTimeUnits(attrs);
  case TokenKind::AssignKeyword:
    return &parseContinuousAssign(attrs);
  case TokenKind::AliasKeyword: {
    Token keyword = consume();
    SmallVector<TokenOrSyntax, 4> nets;
    // Operands are read as a primary with its postfix parts, and the loop itself takes each `=` as
    // the list separator. `alias a = b = c;` therefore stores five entries: a, `=`, b, `=`, c.
    // This alternation of node and token is the layout passed on to sepList.
    while (true) {
      nets.push_back(&parsePostfix(parsePrimary()));
      if (!peek(TokenKind::Equals))
        break;
      nets.push_back(consume());
    }
    Token semi = expect(TokenKind::Semicolon);
    return &make<NetAliasSyntax>(SyntaxKind::NetAlias, attrs, keyword,
                                 sepList<ExpressionSyntax>(nets), semi);
  }
  case TokenKind::InitialKeyword:
  case TokenKind::FinalKeyword:
  case TokenKind::AlwaysKeyword:
  case TokenKind::AlwaysCombKeyword:
  case TokenKind::AlwaysFFKeyword:
  case TokenKind::AlwaysLatchKeyword:
    return &parseProceduralBlock(attrs);
  case TokenKind::GenerateKeyword:
    return &parseGenerateRegion(attrs);
  case TokenKind::GenVarKeyword:
    return &parseGenvarDeclaration(attrs);
  case TokenKind::ForKeyword:
    return &parseLoopGenerate(attrs);
  case TokenKind::IfKeyword:
    return &parseIfGenerate(attrs);
  case TokenKind::CaseKeyword:
    return &parseCaseGenerate(attrs);
  case TokenKind::BeginKeyword:
    return &parseGenerateBlock(attrs, nullptr);
  case TokenKind::FunctionKeyword:
    return &parseFunctionDeclaration(attrs, SyntaxKind::FunctionDeclaration);
  case TokenKind::TaskKeyword:
    return &parseFunctionDeclaration(attrs, SyntaxKind::TaskDeclaration);
  case TokenKind::ModportKeyword:
    return &parseModport(attrs);
  case TokenKind::ClockingKeyword:
    return &parseClockingDeclaration(attrs);
  case TokenKind::GlobalKeyword:
    // `global` and `default` have meaning here only together with the next keyword. When that
    // keyword does not fit, nothing has been read yet and the token takes the general path after
    // the switch.
    if (peek(TokenKind::ClockingKeyword, 1))
      return &parseClockingDeclaration(attrs);
    break;
  case TokenKind::DefaultKeyword:
    if (peek(TokenKind::ClockingKeyword, 1))
      return &parseClockingDeclaration(attrs);
    if (peek(TokenKind::DisableKeyword, 1)) {
      Token keyword = consume();
      Token disable = consume();
      Token iff = expect(TokenKind::IffKeyword);
      ExpressionSyntax &expr = parseExpr();
      Token semi = expect(TokenKind::Semicolon);
      return &make<DefaultDisableDeclarationSyntax>(
          SyntaxKind::DefaultDisableDeclaration, attrs, keyword, disable, iff,
          &expr, semi);
    }
    break;
  case TokenKind::CoverGroupKeyword:
    return &parseCovergroup(attrs);
  case TokenKind::ConstraintKeyword: {
    // An out-of-class constraint body: constraint C::name { ... }
    SmallVector<Token, 1> qualifiers;
    return &parseConstraint(attrs, qualifiers);
  }
  case TokenKind::SpecifyKeyword:
    return &parseSpecify(attrs);
  case TokenKind::PropertyKeyword:
  case TokenKind::SequenceKeyword:
    return &parseSequenceOrProperty(attrs);
  case TokenKind::LetKeyword:
    return &parseLet(attrs);
  case TokenKind::AssertKeyword:
  case TokenKind::AssumeKeyword:
  case TokenKind::CoverKeyword:
  case TokenKind::RestrictKeyword:
    return parseAssertionMember(attrs);
  case TokenKind::BindKeyword:
    return &parseBind(attrs);
  case TokenKind::SystemIdentifier:
    return &parseElabSystemTask(attrs);
  case TokenKind::Semicolon:
    return &make<EmptyMemberSyntax>(SyntaxKind::EmptyMember, attrs,
                                    syntax::TokenList(), consume());
  case TokenKind::Identifier:
    // A label can precede a generate block, an assertion or a coverage item, so the token after
    // the colon decides. For `g : begin` the label is read here and passed on, whereas for `a1 :
    // assert ...` it stays unread because parseAssertionMember reads labels itself.
    if (peek(TokenKind::Colon, 1)) {
      TokenKind next = peek(2).kind;
      if (next == TokenKind::BeginKeyword) {
        Token name = consume();
        Token colon = consume();
        auto &label =
            make<NamedLabelSyntax>(SyntaxKind::NamedLabel, name, colon);
        return &parseGenerateBlock(attrs, &label);
      }
      if (next == TokenKind::AssertKeyword ||
          next == TokenKind::AssumeKeyword || next == TokenKind::CoverKeyword ||
          next == TokenKind::RestrictKeyword)
        return parseAssertionMember(attrs);
      if (parentKind == SyntaxKind::CovergroupDeclaration)
        return parseCoverageMember(attrs);
    }
    // In a covergroup an identifier cannot start a data declaration or an instance, so this test
    // has to come before parseDataOrInstance.
    if (parentKind == SyntaxKind::CovergroupDeclaration)
      return parseCoverageMember(attrs);
    return parseDataOrInstance(attrs);
  default:
    break;
  }
  // Tested after the switch, so these keyword families need no case labels there. The two sets do
  // not overlap, which makes the order of these two tests unimportant.
  if (isNetTypeKeyword(token.kind))
    return &parseNetDeclaration(attrs);
  if (isGateKeyword(token.kind))
    return &parsePrimitiveInstantiation(attrs);
  if (parentKind == SyntaxKind::CovergroupDeclaration)
    return parseCoverageMember(attrs);
  if (token.kind == TokenKind::ExternKeyword ||
      token.kind == TokenKind::PureKeyword)
    return parseClassMember(attrs);
  return parseDataOrInstance(attrs);
}

// The header decides both the declaration kind and the end keyword. The kind also goes to
// parseMemberList as the parent, which is what marks the body as nested. The label after the end
// keyword is read last, and parseEndLabel is given the header's name for it.
MemberSyntax &Parser::parseModule(AttrList attrs) {
  ModuleHeaderSyntax &header = parseModuleHeader();
  SyntaxKind kind;
  switch (header.kind) {
  case SyntaxKind::InterfaceHeader:
    kind = SyntaxKind::InterfaceDeclaration;
    break;
  case SyntaxKind::ProgramHeader:
    kind = SyntaxKind::ProgramDeclaration;
    break;
  case SyntaxKind::PackageHeader:
    kind = SyntaxKind::PackageDeclaration;
    break;
  default:
    kind = SyntaxKind::ModuleDeclaration;
    break;
  }
  TokenKind endKind = getEndKeyword(header.moduleKeyword.kind);
  SmallVector<MemberSyntax *, 32> members;
  parseMemberList(kind, endKind, members);
  Token end = expect(endKind);
  return make<ModuleDeclarationSyntax>(kind, attrs, &header, list(members), end,
                                       parseEndLabel(header.name));
}

// Reads the opening keyword without checking it, so callers must have seen a design unit keyword
// first; parseMember does so for both whole units and extern declarations. The default case covers
// `module` and `macromodule`.
ModuleHeaderSyntax &Parser::parseModuleHeader() {
  Token keyword = consume();
  SyntaxKind kind;
  switch (keyword.kind) {
  case TokenKind::InterfaceKeyword:
    kind = SyntaxKind::InterfaceHeader;
    break;
  case TokenKind::ProgramKeyword:
    kind = SyntaxKind::ProgramHeader;
    break;
  case TokenKind::PackageKeyword:
    kind = SyntaxKind::PackageHeader;
    break;
  default:
    kind = SyntaxKind::ModuleHeader;
    break;
  }
  Token lifetime;
  if (peek(TokenKind::StaticKeyword) || peek(TokenKind::AutomaticKeyword))
    lifetime = consume();
  Token name = expect(TokenKind::Identifier);
  SmallVector<PackageImportDeclarationSyntax *, 2> imports;
  // Imports in a header come before the parameter and port lists, as in `module m import p::*;
  // #(int W = 8) (input a);`. Each import ends with its own semicolon, separate from the one that
  // closes the header.
  while (peek(TokenKind::ImportKeyword))
    imports.push_back(
        &parseImportExport(AttrList(), SyntaxKind::PackageImportDeclaration)
             .as<PackageImportDeclarationSyntax>());
  ParameterPortListSyntax *params = nullptr;
  // Packages have neither parameters nor ports. Leaving the lists unparsed means that a `#` or `(`
  // after a package name is met by the expect for the semicolon.
  if (kind != SyntaxKind::PackageHeader)
    params = parseParameterPortList();
  PortListSyntax *ports = nullptr;
  if (kind != SyntaxKind::PackageHeader)
    ports = parsePortList();
  Token semi = expect(TokenKind::Semicolon);
  return make<ModuleHeaderSyntax>(kind, keyword, lifetime, name, list(imports),
                                  params, ports, semi);
}

// Returns null when there is no `#`, which keeps a missing list distinct from an empty `#()`. Each
// pass reads one declaration that may itself hold several names; parseParameterDecl decides where
// it ends, and the comma left over separates it from the next.
ParameterPortListSyntax *Parser::parseParameterPortList() {
  if (!peek(TokenKind::Hash))
    return nullptr;
  Token hash = consume();
  Token open = expect(TokenKind::OpenParenthesis);
  SmallVector<TokenOrSyntax, 8> decls;
  while (!peek(TokenKind::CloseParenthesis) && !peek(TokenKind::EndOfFile)) {
    Token keyword;
    if (peek(TokenKind::ParameterKeyword) || peek(TokenKind::LocalParamKeyword))
      keyword = consume();
    // The position is taken after the optional keyword, so the check below measures the
    // declaration alone. If that read nothing, the loop ends and the expect for the closing
    // parenthesis takes over.
    size_t before = position();
    decls.push_back(&parseParameterDecl(keyword, true));
    if (position() == before || !peek(TokenKind::Comma))
      break;
    decls.push_back(consume());
  }
  Token close = expect(TokenKind::CloseParenthesis);
  return &make<ParameterPortListSyntax>(
      SyntaxKind::ParameterPortList, hash, open,
      sepList<ParameterDeclarationBaseSyntax>(decls), close);
}

// Parses one parameter declaration, either of types (`type T = int`) or of values. The caller has
// already read the `parameter` or `localparam` keyword, which may be an empty token inside a port
// list. The closing semicolon or comma is left to the caller.
ParameterDeclarationBaseSyntax &Parser::parseParameterDecl(Token keyword,
                                                           bool inPortList) {
  // In a parameter port list a comma also separates declarations; it
  // continues this one only when a plain name follows.
  auto continuesDeclaration = [&]() {
    if (!peek(TokenKind::Comma) || !peek(TokenKind::Identifier, 1))
      return false;
    if (!inPortList)
      return true;
    // Looks one token past the name to see whether it is a name or a type. In `#(int A = 1, B = 2,
    // T C = 3)` the comma before B is followed by `B =`, so B joins A's declaration. The comma
    // before T is followed by `T C`, so this declaration ends and parseParameterPortList starts a
    // new one. Outside a port list this doubt does not arise, because a semicolon ends the
    // declaration.
    TokenKind after = peek(2).kind;
    return after == TokenKind::Equals || after == TokenKind::Comma ||
           after == TokenKind::CloseParenthesis ||
           after == TokenKind::OpenBracket;
  };
  if (peek(TokenKind::TypeKeyword)) {
    Token typeKeyword = consume();
    SmallVector<TokenOrSyntax, 4> items;
    while (true) {
      Token name = expect(TokenKind::Identifier);
      EqualsTypeClauseSyntax *assignment = nullptr;
      if (peek(TokenKind::Equals)) {
        Token equals = consume();
        assignment = &make<EqualsTypeClauseSyntax>(
            SyntaxKind::EqualsTypeClause, equals, &parseDataType(false));
      }
      items.push_back(&make<TypeAssignmentSyntax>(SyntaxKind::TypeAssignment,
                                                  name, assignment));
      if (!continuesDeclaration())
        break;
      items.push_back(consume());
    }
    return make<TypeParameterDeclarationSyntax>(
        SyntaxKind::TypeParameterDeclaration, keyword, typeKeyword,
        sepList<TypeAssignmentSyntax>(items));
  }
  DataTypeSyntax *type;
  // An identifier can be the parameter's name or its type. In `parameter W = 8` there is no type,
  // so an empty implicit type is created and W stays unread for parseDeclarator. In `parameter T x
  // = 1` the scan finds a declaration and T is parsed as the type.
  if (peek(TokenKind::Identifier) && !scanDeclaration(0))
    type = &make<ImplicitTypeSyntax>(SyntaxKind::ImplicitType, Token(),
                                     SyntaxList<VariableDimensionSyntax>());
  else
    type = &parseDataType(true);
  SmallVector<TokenOrSyntax, 4> items;
  while (true) {
    items.push_back(&parseDeclarator());
    if (!continuesDeclaration())
      break;
    items.push_back(consume());
  }
  return make<ParameterDeclarationSyntax>(SyntaxKind::ParameterDeclaration,
                                          keyword, type,
                                          sepList<DeclaratorSyntax>(items));
}

// Chooses among the wildcard, ANSI and non-ANSI forms by looking at the first port only. Returns
// null when there is no parenthesis. The opening parenthesis is read here and handed to the chosen
// parser, which reads up to and including the closing one.
PortListSyntax *Parser::parsePortList() {
  if (!peek(TokenKind::OpenParenthesis))
    return nullptr;
  Token open = consume();
  // In `(.*)` the characters `*)` form a single token, the one that also ends an attribute. It has
  // to be split before the test for a separate `)` at offset 2 can succeed, so the order of these
  // conditions matters. The check for the dot comes first so that a real attribute end is not
  // split.
  if (peek(TokenKind::Dot) && splitStarCloseParen(1) &&
      peek(TokenKind::CloseParenthesis, 2)) {
    Token dot = consume();
    Token star = consume();
    return &make<WildcardPortListSyntax>(SyntaxKind::WildcardPortList, open,
                                         dot, star, consume());
  }
  // Steps over leading attributes by lookahead alone, because the ANSI port parser will read them
  // again as part of the first port. For `(* keep *) input a` the inner loop stops at offset 2,
  // the attribute's end, and the increment moves to offset 3, where `input` settles the form.
  // Stopping at a semicolon or the end of file keeps an unclosed attribute from running through
  // the rest of the source.
  size_t offset = 0;
  while (peek(TokenKind::OpenParenthesisStar, offset)) {
    while (!peek(TokenKind::StarCloseParenthesis, offset) &&
           !peek(TokenKind::EndOfFile, offset) &&
           !peek(TokenKind::Semicolon, offset))
      ++offset;
    ++offset;
  }
  Token first = peek(offset);
  // A list is non-ANSI when its first port merely names something declared later: `{a, b}`,
  // `.x(y)`, an empty first port, or a bare name as in `(a, b)`. An identifier that starts a
  // declaration, as in `(my_t x)`, is ANSI, and so is `(bus.master m)`, which the last condition
  // recognises by its four tokens. An empty `()` matches none of these and becomes an empty ANSI
  // list.
  bool nonAnsi =
      first.kind == TokenKind::OpenBrace ||
      (first.kind == TokenKind::Dot && !peek(TokenKind::Star, offset + 1)) ||
      first.kind == TokenKind::Comma ||
      (first.kind == TokenKind::Identifier && !scanDeclaration(offset) &&
       !(peek(TokenKind::Dot, offset + 1) &&
         peek(TokenKind::Identifier, offset + 2) &&
         peek(TokenKind::Identifier, offset + 3)));
  if (nonAnsi)
    return &parseNonAnsiPortList(open);
  return &parseAnsiPortList(open);
}

// Called with the opening parenthesis already read. The loop tests for `)` before each port, so
// `()` gives a list with no entries, and it stops when a port reads nothing or no comma follows.
PortListSyntax &Parser::parseAnsiPortList(Token open) {
  SmallVector<TokenOrSyntax, 8> ports;
  while (!peek(TokenKind::CloseParenthesis) && !peek(TokenKind::EndOfFile)) {
    size_t before = position();
    ports.push_back(&parseAnsiPort());
    if (position() == before || !peek(TokenKind::Comma))
      break;
    ports.push_back(consume());
  }
  Token close = expect(TokenKind::CloseParenthesis);
  return make<AnsiPortListSyntax>(SyntaxKind::AnsiPortList, open,
                                  sepList<MemberSyntax>(ports), close);
}

MemberSyntax &Parser::parseAnsiPort() {
  AttrList attrs = parseAttributes();
  // The explicit form may or may not have a direction: `input .x(a[3:0])` or `.x(a)`. The form
  // without one is met only from the second port on, since parsePortList sends a list that starts
  // with it to the non-ANSI parser. With `.x()` the expression stays null.
  if (peek(TokenKind::Dot) ||
      (isDirection(peek().kind) && peek(TokenKind::Dot, 1))) {
    Token direction;
    if (isDirection(peek().kind))
      direction = consume();
    Token dot = expect(TokenKind::Dot);
    Token name = expect(TokenKind::Identifier);
    Token open = expect(TokenKind::OpenParenthesis);
    ExpressionSyntax *expr = nullptr;
    if (!peek(TokenKind::CloseParenthesis))
      expr = &parseExpr();
    Token close = expect(TokenKind::CloseParenthesis);
    return make<ExplicitAnsiPortSyntax>(SyntaxKind::ExplicitAnsiPort, attrs,
                                        direction, dot, name, open, expr,
                                        close);
  }
  PortHeaderSyntax *header = parsePortHeader(true);
  return make<ImplicitAnsiPortSyntax>(SyntaxKind::ImplicitAnsiPort, attrs,
                                      header, &parseDeclarator());
}

// Reads what comes before a port's name and leaves the name itself for the caller's declarator.
// `ansi` is true for ports in a module header and false for port declarations in a body; the two
// readings of a plain identifier as an interface are tried only when it is true.
PortHeaderSyntax *Parser::parsePortHeader(bool ansi) {
  Token constKeyword = consumeIf(TokenKind::ConstKeyword);
  Token direction;
  if (isDirection(peek().kind))
    direction = consume();
  auto implicit = [&]() -> DataTypeSyntax & {
    return make<ImplicitTypeSyntax>(SyntaxKind::ImplicitType, Token(),
                                    SyntaxList<VariableDimensionSyntax>());
  };
  if (peek(TokenKind::InterfaceKeyword)) {
    Token keyword = consume();
    DotMemberClauseSyntax *modport = nullptr;
    if (peek(TokenKind::Dot)) {
      Token dot = consume();
      modport = &make<DotMemberClauseSyntax>(SyntaxKind::DotMemberClause, dot,
                                             expect(TokenKind::Identifier));
    }
    return &make<InterfacePortHeaderSyntax>(SyntaxKind::InterfacePortHeader,
                                            keyword, modport);
  }
  if (isNetTypeKeyword(peek().kind)) {
    Token netType = consume();
    DataTypeSyntax *type;
    if (peek(TokenKind::Identifier) && !scanDeclaration(0))
      type = &implicit();
    else
      type = &parseDataType(true);
    return &make<NetPortHeaderSyntax>(SyntaxKind::NetPortHeader, direction,
                                      netType, type);
  }
  Token var = consumeIf(TokenKind::VarKeyword);
  // The order of the tests below matters, since each one takes a meaning away from the identifier:
  // first an interface with a modport, then a port name without a type, then a single type or
  // interface name. Whatever remains is parsed as a data type.
  if (peek(TokenKind::Identifier)) {
    // An interface port with a modport: intf.mp name.
    if (ansi && !direction && !var && peek(TokenKind::Dot, 1) &&
        peek(TokenKind::Identifier, 2) && peek(TokenKind::Identifier, 3)) {
      // For `bus.master m` the header takes `bus` as its keyword token and `master` as the
      // modport. `m` is left as the declarator.
      Token name = consume();
      Token dot = consume();
      auto &modport = make<DotMemberClauseSyntax>(SyntaxKind::DotMemberClause,
                                                  dot, consume());
      return &make<InterfacePortHeaderSyntax>(SyntaxKind::InterfacePortHeader,
                                              name, &modport);
    }
    // No type is written, as in `input a` or `output var b`, so the identifier is the port's name
    // and must stay unread.
    if (!scanDeclaration(0))
      return &make<VariablePortHeaderSyntax>(SyntaxKind::VariablePortHeader,
                                             constKeyword, direction, var,
                                             &implicit());
    // Without a direction a named type may be an interface; elaboration
    // decides which it is.
    if (ansi && !direction && !var && !constKeyword &&
        peek(TokenKind::Identifier, 1))
      return &make<InterfacePortHeaderSyntax>(SyntaxKind::InterfacePortHeader,
                                              consume(), nullptr);
  }
  return &make<VariablePortHeaderSyntax>(SyntaxKind::VariablePortHeader,
                                         constKeyword, direction, var,
                                         &parseDataType(true));
}

// These ports carry no types or directions; those come from port declarations in the body, read by
// parsePortDeclaration.
PortListSyntax &Parser::parseNonAnsiPortList(Token open) {
  SmallVector<TokenOrSyntax, 8> ports;
  parseCommaSeparated(ports, [&] {
    NonAnsiPortSyntax *port;
    // An empty position is a port of its own. `(a, , b)` gives three ports with an empty one in
    // the middle, which keeps the positions right for connections by order.
    if (peek(TokenKind::Comma) || peek(TokenKind::CloseParenthesis)) {
      port = &make<EmptyNonAnsiPortSyntax>(SyntaxKind::EmptyNonAnsiPort);
    } else if (peek(TokenKind::Dot)) {
      Token dot = consume();
      Token name = expect(TokenKind::Identifier);
      Token openParen = expect(TokenKind::OpenParenthesis);
      PortExpressionSyntax *expr = nullptr;
      if (!peek(TokenKind::CloseParenthesis))
        expr = parsePortExpression();
      Token close = expect(TokenKind::CloseParenthesis);
      port = &make<ExplicitNonAnsiPortSyntax>(
          SyntaxKind::ExplicitNonAnsiPort, dot, name, openParen, expr, close);
    } else {
      port = &make<ImplicitNonAnsiPortSyntax>(SyntaxKind::ImplicitNonAnsiPort,
                                              parsePortExpression());
    }
    return port;
  });
  Token close = expect(TokenKind::CloseParenthesis);
  return make<NonAnsiPortListSyntax>(SyntaxKind::NonAnsiPortList, open,
                                     sepList<NonAnsiPortSyntax>(ports), close);
}

// Returns either a single reference such as `a[3:0]` or a concatenation such as `{a, b[1]}`. A
// reference takes at most one select in brackets, and concatenations do not nest, because the
// elements are read by the same small lambda.
PortExpressionSyntax *Parser::parsePortExpression() {
  auto reference = [&]() -> PortReferenceSyntax & {
    Token name = expect(TokenKind::Identifier);
    ElementSelectSyntax *select = nullptr;
    if (peek(TokenKind::OpenBracket))
      select = &parseElementSelect();
    return make<PortReferenceSyntax>(SyntaxKind::PortReference, name, select);
  };
  if (!peek(TokenKind::OpenBrace))
    return &reference();
  Token open = consume();
  SmallVector<TokenOrSyntax, 4> refs;
  parseCommaSeparated(refs, [&] { return &reference(); });
  Token close = expect(TokenKind::CloseBrace);
  return &make<PortConcatenationSyntax>(SyntaxKind::PortConcatenation, open,
                                        sepList<PortReferenceSyntax>(refs),
                                        close);
}

// Handles `input logic [7:0] a, b;` in a module body and also the ports declared inside a function
// or task body, which parseFunctionDeclaration sends here. One header applies to the whole list of
// declarators.
MemberSyntax &Parser::parsePortDeclaration(AttrList attrs) {
  PortHeaderSyntax *header = parsePortHeader(false);
  auto declarators = parseDeclarators();
  Token semi = expect(TokenKind::Semicolon);
  return make<PortDeclarationSyntax>(SyntaxKind::PortDeclaration, attrs, header,
                                     declarators, semi);
}

// Separates instances from data declarations, which both may begin with an identifier. All
// decisions are made by lookahead. Both null returns happen before this function has read a token,
// so the caller can still report the position of the offending token and skip from there.
MemberSyntax *Parser::parseDataOrInstance(AttrList attrs) {
  Token token = peek();
  if (token.kind == TokenKind::Identifier) {
    // A user-defined primitive with a drive strength: udp (weak0, weak1) u(..).
    if (peek(TokenKind::OpenParenthesis, 1) && isStrengthKeyword(peek(2).kind))
      return &parsePrimitiveInstantiation(attrs);
    // `#` not followed by a parenthesis, as in `udp #5 u(a, b);`, cannot belong to a parameterised
    // type in a declaration, so it is taken as an instantiation.
    if (peek(TokenKind::Hash, 1) && !peek(TokenKind::OpenParenthesis, 2))
      return &parseHierarchyInstantiation(attrs);
    // `next` is the index of the first token after a possible type. If an identifier stands there,
    // it could name either a variable or an instance, and what follows the name decides.
    size_t next = skipTypeTokens(0);
    if (peek(TokenKind::Identifier, next)) {
      size_t after = next + 1;
      // Steps over dimensions after the name, counting bracket depth so that `[p[1]]` is skipped
      // as one unit. For `mod u[3:0] (a);` the name is at 1, the dimension runs from 2 to 6, and
      // the parenthesis at 7 marks an instance. For `my_t x[3:0];` a semicolon is found there, so
      // it is data. At a semicolon or the end of file inside the brackets `after` stays on that
      // token, which also ends the outer loop.
      while (peek(TokenKind::OpenBracket, after)) {
        int level = 0;
        for (;; ++after) {
          TokenKind kind = peek(after).kind;
          if (kind == TokenKind::EndOfFile || kind == TokenKind::Semicolon)
            break;
          if (kind == TokenKind::OpenBracket)
            ++level;
          else if (kind == TokenKind::CloseBracket && --level == 0) {
            ++after;
            break;
          }
        }
      }
      if (peek(TokenKind::OpenParenthesis, after))
        return &parseHierarchyInstantiation(attrs);
    } else if (peek(TokenKind::OpenParenthesis, 1) ||
               peek(TokenKind::Hash, 1)) {
      // An instance without a name, as in `udp (y, a);` or `m #(8) (a);`.
      // parseHierarchicalInstance accepts the missing name and stores a null one.
      return &parseHierarchyInstantiation(attrs);
    } else if (!peek(TokenKind::DoubleColon, 1) && !peek(TokenKind::Dot, 1)) {
      // A single identifier with no name, parenthesis, `#`, `::` or dot behind it begins no
      // member. Scoped and dotted names go on, because they can still be types.
      return nullptr;
    }
  }
  SmallVector<Token, 4> modifiers;
  // `rand` declares a free variable of a checker.
  while (peek(TokenKind::ConstKeyword) || peek(TokenKind::VarKeyword) ||
         peek(TokenKind::StaticKeyword) || peek(TokenKind::AutomaticKeyword) ||
         peek(TokenKind::RandKeyword))
    modifiers.push_back(consume());
  // Gives up only when no modifier was read. Once one has been consumed, the function is committed
  // to a data declaration and can no longer return null.
  if (modifiers.empty() && !isStartOfDataType() && !isImplicitTypeStart())
    return nullptr;
  return &parseDataDeclaration(attrs, modifiers);
}

// Expects the modifiers to have been read already. They decide whether the type may be missing:
// `var x;` gets an implicit type, while without a modifier an identifier in first place has to be
// the type.
MemberSyntax &Parser::parseDataDeclaration(AttrList attrs,
                                           SmallVectorImpl<Token> &modifiers) {
  DataTypeSyntax *type;
  if (peek(TokenKind::Identifier) && !scanDeclaration(0) && !modifiers.empty())
    type = &make<ImplicitTypeSyntax>(SyntaxKind::ImplicitType, Token(),
                                     SyntaxList<VariableDimensionSyntax>());
  else
    type = &parseDataType(!modifiers.empty());
  auto declarators = parseDeclarators();
  Token semi = expect(TokenKind::Semicolon);
  return make<DataDeclarationSyntax>(SyntaxKind::DataDeclaration, attrs,
                                     tokenList(modifiers), type, declarators,
                                     semi);
}

// Returns null and reads nothing unless a parenthesis is followed directly by a strength keyword.
// The second check is essential, because in `and (y, a, b);` the parenthesis opens the connections
// of an unnamed gate.
NetStrengthSyntax *Parser::parseNetStrength() {
  if (!peek(TokenKind::OpenParenthesis) || !isStrengthKeyword(peek(1).kind))
    return nullptr;
  Token open = consume();
  Token first = consume();
  if (peek(TokenKind::Comma)) {
    Token comma = consume();
    // A drive strength needs two keywords, as in `(strong0, weak1)`. If the second word is no
    // strength, expect is asked for `strong1`, which stands in for whichever strength was meant.
    Token second = isStrengthKeyword(peek().kind)
                       ? consume()
                       : expect(TokenKind::Strong1Keyword);
    Token close = expect(TokenKind::CloseParenthesis);
    return &make<DriveStrengthSyntax>(SyntaxKind::DriveStrength, open, first,
                                      comma, second, close);
  }
  Token close = expect(TokenKind::CloseParenthesis);
  // A single keyword gives the same node type in two kinds: `(small)`, `(medium)` and `(large)`
  // are charge strengths, and the rest, such as `(pull1)`, are pull strengths. Consumers must test
  // the kind and not just the class.
  SyntaxKind kind = first.kind == TokenKind::SmallKeyword ||
                            first.kind == TokenKind::MediumKeyword ||
                            first.kind == TokenKind::LargeKeyword
                        ? SyntaxKind::ChargeStrength
                        : SyntaxKind::PullStrength;
  return &make<ChargeStrengthSyntax>(kind, open, first, close);
}

// Returns null when there is no `#`. The simple form `#5` goes to parseDelayControl, while `#(1,
// 2, 3)` is read here with a min:typ:max expression for each entry, so `#(1:2:3, 4)` has two
// delays.
TimingControlSyntax *Parser::parseDelay3() {
  if (!peek(TokenKind::Hash))
    return nullptr;
  if (!peek(TokenKind::OpenParenthesis, 1))
    return &parseDelayControl();
  Token hash = consume();
  Token open = consume();
  SmallVector<TokenOrSyntax, 3> delays;
  parseCommaSeparated(delays, [&] { return &parseMinTypMax(); });
  Token close = expect(TokenKind::CloseParenthesis);
  return &make<Delay3Syntax>(SyntaxKind::Delay3, hash, open,
                             sepList<ExpressionSyntax>(delays), close);
}

// The parts have a fixed order, as in `wire (strong0, weak1) vectored [7:0] #3 a, b;`. Each
// optional part reads nothing when absent, so `wire a;` passes straight on to the type test. There
// `a` starts no declaration and is kept as the name, with an implicit type.
MemberSyntax &Parser::parseNetDeclaration(AttrList attrs) {
  Token netType = consume();
  NetStrengthSyntax *strength = parseNetStrength();
  Token hint;
  if (peek(TokenKind::VectoredKeyword) || peek(TokenKind::ScalaredKeyword))
    hint = consume();
  DataTypeSyntax *type;
  if (peek(TokenKind::Identifier) && !scanDeclaration(0))
    type = &make<ImplicitTypeSyntax>(SyntaxKind::ImplicitType, Token(),
                                     SyntaxList<VariableDimensionSyntax>());
  else
    type = &parseDataType(true);
  TimingControlSyntax *delay = parseDelay3();
  auto declarators = parseDeclarators();
  Token semi = expect(TokenKind::Semicolon);
  return make<NetDeclarationSyntax>(SyntaxKind::NetDeclaration, attrs, netType,
                                    strength, hint, type, delay, declarators,
                                    semi);
}

MemberSyntax &Parser::parseTypedef(AttrList attrs) {
  Token keyword = consume();
  // Captured before anything after `typedef` is read. The forward forms below all return, so the
  // value still describes the current token when the full form is reached.
  TokenKind next = peek().kind;
  bool forwardKeyword =
      next == TokenKind::EnumKeyword || next == TokenKind::StructKeyword ||
      next == TokenKind::UnionKeyword || next == TokenKind::ClassKeyword;
  // Requires the semicolon as third token, because `typedef enum e;` is a forward declaration
  // while `typedef enum logic {A} e;` is a full one. As the lookahead has checked all three
  // tokens, they can be consumed without expect.
  if (forwardKeyword && peek(TokenKind::Identifier, 1) &&
      peek(TokenKind::Semicolon, 2)) {
    Token kindKeyword = consume();
    Token name = consume();
    return make<ForwardTypedefDeclarationSyntax>(
        SyntaxKind::ForwardTypedefDeclaration, attrs, keyword, kindKeyword,
        Token(), name, consume());
  }
  // `typedef interface class C;` is the one forward form that fills both keyword slots of the
  // node. In `typedef T;` further down both slots are empty.
  if (next == TokenKind::InterfaceKeyword && peek(TokenKind::ClassKeyword, 1)) {
    Token interfaceKeyword = consume();
    Token classKeyword = consume();
    Token name = expect(TokenKind::Identifier);
    Token semi = expect(TokenKind::Semicolon);
    return make<ForwardTypedefDeclarationSyntax>(
        SyntaxKind::ForwardTypedefDeclaration, attrs, keyword, interfaceKeyword,
        classKeyword, name, semi);
  }
  if (next == TokenKind::Identifier && peek(TokenKind::Semicolon, 1)) {
    Token name = consume();
    return make<ForwardTypedefDeclarationSyntax>(
        SyntaxKind::ForwardTypedefDeclaration, attrs, keyword, Token(), Token(),
        name, consume());
  }
  DataTypeSyntax *type;
  if (next == TokenKind::Identifier && peek(TokenKind::Dot, 1)) {
    // A type taken from an interface port: typedef bus.data_t data_t;
    NameSyntax &name = parseName(true);
    type = &make<NamedTypeSyntax>(SyntaxKind::NamedType, &name,
                                  SyntaxList<VariableDimensionSyntax>());
  } else {
    type = &parseDataType(false);
  }
  Token name = expect(TokenKind::Identifier);
  SmallVector<VariableDimensionSyntax *, 2> dims;
  // Dimensions after the new name, as in `typedef int arr_t[4];`, are stored apart from those that
  // belong to the type itself.
  parseDimensions(dims);
  Token semi = expect(TokenKind::Semicolon);
  return make<TypedefDeclarationSyntax>(SyntaxKind::TypedefDeclaration, attrs,
                                        keyword, type, name, list(dims), semi);
}

MemberSyntax &Parser::parseNetTypeDeclaration(AttrList attrs) {
  Token keyword = consume();
  DataTypeSyntax &type = parseDataType(false);
  Token name = expect(TokenKind::Identifier);
  WithFunctionClauseSyntax *with = nullptr;
  // The resolution function is optional: `nettype real r_t with sum;` has one, `nettype real r_t;`
  // leaves the clause null.
  if (peek(TokenKind::WithKeyword)) {
    Token withKeyword = consume();
    with = &make<WithFunctionClauseSyntax>(SyntaxKind::WithFunctionClause,
                                           withKeyword, &parseName(false));
  }
  Token semi = expect(TokenKind::Semicolon);
  return make<NetTypeDeclarationSyntax>(SyntaxKind::NetTypeDeclaration, attrs,
                                        keyword, &type, name, with, semi);
}

// Strength and delay come before the assignments and apply to the whole statement: in `assign #3 a
// = b, c = d;` both assignments share one delay node.
MemberSyntax &Parser::parseContinuousAssign(AttrList attrs) {
  Token keyword = consume();
  NetStrengthSyntax *strength = parseNetStrength();
  TimingControlSyntax *delay = parseDelay3();
  SmallVector<TokenOrSyntax, 4> assignments;
  parseCommaSeparated(assignments, [&] { return &parseAssignment(); });
  Token semi = expect(TokenKind::Semicolon);
  return make<ContinuousAssignSyntax>(
      SyntaxKind::ContinuousAssign, attrs, keyword, strength, delay,
      sepList<ExpressionSyntax>(assignments), semi);
}

// Reads the definition name as a single token, then optional parameters and one or more instances
// up to the semicolon. `m #(8) u1(a), u2(b);` makes one node with two instances that share the
// parameter clause. parseBind also ends with this function.
MemberSyntax &Parser::parseHierarchyInstantiation(AttrList attrs) {
  Token type = consume();
  ParameterValueAssignmentSyntax *params = nullptr;
  if (peek(TokenKind::Hash))
    params = &parseParameterValueAssignment();
  SmallVector<TokenOrSyntax, 4> instances;
  parseCommaSeparated(instances, [&] { return &parseHierarchicalInstance(); });
  Token semi = expect(TokenKind::Semicolon);
  return make<HierarchyInstantiationSyntax>(
      SyntaxKind::HierarchyInstantiation, attrs, type, params,
      sepList<HierarchicalInstanceSyntax>(instances), semi);
}

// Used for modules and gates alike. The name is optional and stays null for a form such as `and
// (y, a, b);`.
HierarchicalInstanceSyntax &Parser::parseHierarchicalInstance() {
  InstanceNameSyntax *decl = nullptr;
  if (peek(TokenKind::Identifier)) {
    Token name = consume();
    SmallVector<VariableDimensionSyntax *, 2> dims;
    parseDimensions(dims);
    decl =
        &make<InstanceNameSyntax>(SyntaxKind::InstanceName, name, list(dims));
  }
  Token open = expect(TokenKind::OpenParenthesis);
  SmallVector<TokenOrSyntax, 8> connections;
  // Without this test `u()` would be read as having one empty connection. As it is, `u()` has
  // none, while `u(a, , c)` has three, with a null expression in the middle one.
  if (!peek(TokenKind::CloseParenthesis)) {
    parseCommaSeparated(connections, [&] { return &parsePortConnection(); });
  }
  Token close = expect(TokenKind::CloseParenthesis);
  return make<HierarchicalInstanceSyntax>(
      SyntaxKind::HierarchicalInstance, decl, open,
      sepList<PortConnectionSyntax>(connections), close);
}

// Tells apart wildcard, named and ordered connections by the leading dot. The closing parenthesis
// of the list is left for parseHierarchicalInstance.
PortConnectionSyntax &Parser::parsePortConnection() {
  AttrList attrs = parseAttributes();
  // In `(.*)` the star is glued to the closing parenthesis in one token. After the split only the
  // star is taken here and the parenthesis remains for the caller.
  if (peek(TokenKind::Dot) && splitStarCloseParen(1)) {
    Token dot = consume();
    Token star = consume();
    return make<WildcardPortConnectionSyntax>(
        SyntaxKind::WildcardPortConnection, attrs, dot, star);
  }
  if (peek(TokenKind::Dot) && peek(TokenKind::Identifier, 1)) {
    Token dot = consume();
    Token name = consume();
    Token open, close;
    SyntaxNode *expr = nullptr;
    // Three spellings give three results. `.a` leaves both parenthesis tokens empty, `.a()` has
    // the parentheses but a null expression, and `.a(x)` has everything. Code that uses the node
    // has to look at the `open` token to tell an implicit connection from an unconnected port.
    if (peek(TokenKind::OpenParenthesis)) {
      open = consume();
      if (!peek(TokenKind::CloseParenthesis)) {
        // The assertion flag is shared parser state. It is restored once the argument has been
        // read, so a change made while parsing it cannot affect the connections after it.
        bool wasInAssertion = inAssertion;
        expr = parseEdgeEventArgument();
        if (!expr)
          expr = &parseExpr();
        inAssertion = wasInAssertion;
      }
      close = expect(TokenKind::CloseParenthesis);
    }
    return make<NamedPortConnectionSyntax>(SyntaxKind::NamedPortConnection,
                                           attrs, dot, name, open, expr, close);
  }
  SyntaxNode *expr = parseEdgeEventArgument();
  // An empty position between commas keeps a null expression, so the later connections do not
  // shift to a wrong port.
  if (!expr && !peek(TokenKind::Comma) && !peek(TokenKind::CloseParenthesis))
    expr = &parseExpr();
  return make<OrderedPortConnectionSyntax>(SyntaxKind::OrderedPortConnection,
                                           attrs, expr);
}

// Serves the built-in gates and those user-defined primitives that parseDataOrInstance recognises
// by a strength after the name. A primitive with just a delay, such as `udp #5 u(a, b);`, goes
// through parseHierarchyInstantiation instead, since by syntax it cannot be told from a module.
MemberSyntax &Parser::parsePrimitiveInstantiation(AttrList attrs) {
  Token type = consume();
  NetStrengthSyntax *strength = parseNetStrength();
  TimingControlSyntax *delay = parseDelay3();
  SmallVector<TokenOrSyntax, 4> instances;
  parseCommaSeparated(instances, [&] { return &parseHierarchicalInstance(); });
  Token semi = expect(TokenKind::Semicolon);
  return make<PrimitiveInstantiationSyntax>(
      SyntaxKind::PrimitiveInstantiation, attrs, type, strength, delay,
      sepList<HierarchicalInstanceSyntax>(instances), semi);
}

// The keyword selects just the node kind. The body is a single statement in all cases, so the
// event control in `always_ff @(posedge clk) q <= d;` is part of that statement.
MemberSyntax &Parser::parseProceduralBlock(AttrList attrs) {
  Token keyword = consume();
  SyntaxKind kind;
  switch (keyword.kind) {
  case TokenKind::InitialKeyword:
    kind = SyntaxKind::InitialBlock;
    break;
  case TokenKind::FinalKeyword:
    kind = SyntaxKind::FinalBlock;
    break;
  case TokenKind::AlwaysCombKeyword:
    kind = SyntaxKind::AlwaysCombBlock;
    break;
  case TokenKind::AlwaysFFKeyword:
    kind = SyntaxKind::AlwaysFFBlock;
    break;
  case TokenKind::AlwaysLatchKeyword:
    kind = SyntaxKind::AlwaysLatchBlock;
    break;
  default:
    kind = SyntaxKind::AlwaysBlock;
    break;
  }
  return make<ProceduralBlockSyntax>(kind, attrs, keyword,
                                     &parseStatementImpl());
}

// A region groups members but adds no name or label, unlike a generate block. A closing keyword
// other than `endgenerate` also stops its list, after which the expect handles the mismatch.
MemberSyntax &Parser::parseGenerateRegion(AttrList attrs) {
  Token keyword = consume();
  SmallVector<MemberSyntax *, 16> members;
  parseMemberList(SyntaxKind::GenerateRegion, TokenKind::EndGenerateKeyword,
                  members);
  Token end = expect(TokenKind::EndGenerateKeyword);
  return make<GenerateRegionSyntax>(SyntaxKind::GenerateRegion, attrs, keyword,
                                    list(members), end);
}

// Reads the single member that forms the body of a generate loop or branch. It returns a
// reference, so unlike parseMember it must come up with a node even when nothing fits.
MemberSyntax &Parser::parseGenerateItem() {
  if (peek(TokenKind::Identifier) && peek(TokenKind::Colon, 1) &&
      peek(TokenKind::BeginKeyword, 2)) {
    Token name = consume();
    Token colon = consume();
    auto &label = make<NamedLabelSyntax>(SyntaxKind::NamedLabel, name, colon);
    return parseGenerateBlock(AttrList(), &label);
  }
  if (MemberSyntax *member = parseMember(SyntaxKind::GenerateBlock))
    return *member;
  // No member list surrounds this call, so the error has to be reported here. The empty member
  // with its missing semicolon takes no tokens, which leaves recovery to the enclosing member
  // list.
  addDiag(diag::ExpectedMember, peek().location());
  return make<EmptyMemberSyntax>(SyntaxKind::EmptyMember, AttrList(),
                                 syntax::TokenList(),
                                 missingToken(TokenKind::Semicolon));
}

// Parses `for (genvar i = 0; i < 4; i = i + 1) ...`. The start value is split into name, `=` and
// expression, while the step is one expression, whether it is written as `i++` or as an
// assignment. The body is read inside the final call; it is the one argument there that reads
// tokens, so the order in which the arguments are evaluated does not matter.
MemberSyntax &Parser::parseLoopGenerate(AttrList attrs) {
  Token keyword = consume();
  Token open = expect(TokenKind::OpenParenthesis);
  Token genvar = consumeIf(TokenKind::GenVarKeyword);
  Token name = expect(TokenKind::Identifier);
  Token equals = expect(TokenKind::Equals);
  ExpressionSyntax &init = parseExpr();
  Token semi1 = expect(TokenKind::Semicolon);
  ExpressionSyntax &stop = parseExpr();
  Token semi2 = expect(TokenKind::Semicolon);
  ExpressionSyntax &step = parseExpr();
  Token close = expect(TokenKind::CloseParenthesis);
  return make<LoopGenerateSyntax>(
      SyntaxKind::LoopGenerate, attrs, keyword, open, genvar, name, equals,
      &init, semi1, &stop, semi2, &step, close, &parseGenerateItem());
}

MemberSyntax &Parser::parseIfGenerate(AttrList attrs) {
  Token keyword = consume();
  Token open = expect(TokenKind::OpenParenthesis);
  ExpressionSyntax &cond = parseExpr();
  Token close = expect(TokenKind::CloseParenthesis);
  // An `else` belongs to the nearest `if`. In `if (A) if (B) x u(); else y v();` the inner call
  // reads the `else` before it returns, so the outer one no longer sees it.
  MemberSyntax &block = parseGenerateItem();
  ElseClauseSyntax *elseClause = nullptr;
  if (peek(TokenKind::ElseKeyword)) {
    Token elseKeyword = consume();
    elseClause = &make<ElseClauseSyntax>(SyntaxKind::ElseClause, elseKeyword,
                                         &parseGenerateItem());
  }
  return make<IfGenerateSyntax>(SyntaxKind::IfGenerate, attrs, keyword, open,
                                &cond, close, &block, elseClause);
}

MemberSyntax &Parser::parseCaseGenerate(AttrList attrs) {
  Token keyword = consume();
  Token open = expect(TokenKind::OpenParenthesis);
  ExpressionSyntax &cond = parseExpr();
  Token close = expect(TokenKind::CloseParenthesis);
  SmallVector<CaseItemSyntax *, 8> items;
  parseCaseItems(items, [&] { return &parseCaseItem(false, true, false); });
  Token endcase = expect(TokenKind::EndCaseKeyword);
  return make<CaseGenerateSyntax>(SyntaxKind::CaseGenerate, attrs, keyword,
                                  open, &cond, close, list(items), endcase);
}

// `label` is the name written in front, as in `g : begin`, and is null if there is none. A name
// may also follow `begin`; checkLabelAndName receives both so that it can compare them.
MemberSyntax &Parser::parseGenerateBlock(AttrList attrs,
                                         NamedLabelSyntax *label) {
  Token begin = expect(TokenKind::BeginKeyword);
  NamedBlockClauseSyntax *name = parseNamedBlockClause();
  checkLabelAndName(label, name);
  SmallVector<MemberSyntax *, 16> members;
  parseMemberList(SyntaxKind::GenerateBlock, TokenKind::EndKeyword, members);
  Token end = expect(TokenKind::EndKeyword);
  // The name after `begin` takes precedence over the label in front. If the block has neither, an
  // empty token is passed to parseEndLabel.
  Token blockName = name ? name->name : label ? label->name : Token();
  return make<GenerateBlockSyntax>(SyntaxKind::GenerateBlock, attrs, label,
                                   begin, name, list(members), end,
                                   parseEndLabel(blockName));
}

MemberSyntax &Parser::parseGenvarDeclaration(AttrList attrs) {
  Token keyword = consume();
  SmallVector<TokenOrSyntax, 4> names;
  parseCommaSeparated(names, [&] {
    return &make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                       expect(TokenKind::Identifier));
  });
  Token semi = expect(TokenKind::Semicolon);
  return make<GenvarDeclarationSyntax>(
      SyntaxKind::GenvarDeclaration, attrs, keyword,
      sepList<IdentifierNameSyntax>(names), semi);
}

// Reads a function or task header up to its port list, without the semicolon. Methods and foreign
// imports depend on this, as does parseModport, where a comma or parenthesis can follow. For a
// task the return type remains null.
FunctionPrototypeSyntax &Parser::parseFunctionPrototype() {
  Token keyword = consume();
  Token lifetime;
  if (peek(TokenKind::StaticKeyword) || peek(TokenKind::AutomaticKeyword))
    lifetime = consume();
  DataTypeSyntax *returnType = nullptr;
  if (keyword.kind == TokenKind::FunctionKeyword) {
    // The return type may be left out: function f(...), function C::f.
    size_t offset = 0;
    // Skips scope prefixes two tokens at a time to find the last name. For `function C::f(int a);`
    // the offset becomes 2, `f` is followed by `(`, and no return type is read. For `function my_t
    // f(int a);` the offset stays 0 and `my_t` is followed by another name, so it is the type.
    // `new` is accepted as the last name for constructors.
    while (peek(TokenKind::Identifier, offset) &&
           peek(TokenKind::DoubleColon, offset + 1))
      offset += 2;
    bool nameNext = (peek(TokenKind::Identifier, offset) ||
                     peek(TokenKind::NewKeyword, offset)) &&
                    (peek(TokenKind::OpenParenthesis, offset + 1) ||
                     peek(TokenKind::Semicolon, offset + 1));
    if (!nameNext)
      returnType = &parseDataType(true);
  }
  NameSyntax *name = &parseNamePart(false);
  // Builds the scoped name from left to right, so `a::b::f` becomes (a::b)::f. The right side of
  // the outermost node is thus the plain function name, which parseFunctionDeclaration relies on
  // for the end label.
  while (peek(TokenKind::DoubleColon)) {
    Token sep = consume();
    name = &make<ScopedNameSyntax>(SyntaxKind::ScopedName, name, sep,
                                   &parseNamePart(false));
  }
  return make<FunctionPrototypeSyntax>(SyntaxKind::FunctionPrototype, keyword,
                                       lifetime, returnType, name,
                                       parseFunctionPortList());
}

// Returns null without parentheses, so `function int f;` differs from `function int f();`. As in
// the other port loops, a pass that reads nothing ends the loop.
FunctionPortListSyntax *Parser::parseFunctionPortList() {
  if (!peek(TokenKind::OpenParenthesis))
    return nullptr;
  Token open = consume();
  SmallVector<TokenOrSyntax, 8> ports;
  while (!peek(TokenKind::CloseParenthesis) && !peek(TokenKind::EndOfFile)) {
    size_t before = position();
    AttrList attrs = parseAttributes();
    Token constKeyword = consumeIf(TokenKind::ConstKeyword);
    Token direction;
    if (isDirection(peek().kind))
      direction = consume();
    Token staticKeyword = consumeIf(TokenKind::StaticKeyword);
    Token var = consumeIf(TokenKind::VarKeyword);
    DataTypeSyntax *type = nullptr;
    // An identifier that starts no declaration is the port's name. In that case the type stays
    // null, in contrast to the module port headers, which create an implicit type node.
    if (!(peek(TokenKind::Identifier) && !scanDeclaration(0)))
      type = &parseDataType(true);
    ports.push_back(&make<FunctionPortSyntax>(
        SyntaxKind::FunctionPort, attrs, constKeyword, direction, staticKeyword,
        var, type, &parseDeclarator()));
    if (position() == before || !peek(TokenKind::Comma))
      break;
    ports.push_back(consume());
  }
  Token close = expect(TokenKind::CloseParenthesis);
  return &make<FunctionPortListSyntax>(SyntaxKind::FunctionPortList, open,
                                       sepList<FunctionPortSyntax>(ports),
                                       close);
}

// Parses the header, the body and the end label. The body mixes old-style port declarations with
// declarations and statements in one list, in source order.
MemberSyntax &Parser::parseFunctionDeclaration(AttrList attrs,
                                               SyntaxKind kind) {
  FunctionPrototypeSyntax &proto = parseFunctionPrototype();
  Token semi = expect(TokenKind::Semicolon);
  TokenKind endKind = kind == SyntaxKind::FunctionDeclaration
                          ? TokenKind::EndFunctionKeyword
                          : TokenKind::EndTaskKeyword;
  SmallVector<SyntaxNode *, 16> items;
  // The end keyword of an enclosing construct ends the body too.
  while (!peek(TokenKind::EndOfFile) && !isClosingKeyword(peek().kind)) {
    size_t before = position();
    // Ports may be declared in the body, as in `input int a;`. `const` alone is not enough to
    // recognise one, since it also starts a constant variable, so it must be followed by `ref`.
    if (isDirection(peek().kind) ||
        (peek(TokenKind::ConstKeyword) && peek(TokenKind::RefKeyword, 1)))
      items.push_back(&parsePortDeclaration(parseAttributes()));
    else
      items.push_back(&parseBlockItem());
    // An item that read nothing would keep the loop on the same token, so one token is dropped by
    // force.
    if (position() == before)
      skipToken();
  }
  Token end = expect(endKind);
  // The label after endfunction names the function without its class scope.
  const NameSyntax *name = proto.name;
  // For `function C::f();` the matching label is `endfunction : f`, so only the part after the
  // last `::` is passed on.
  if (auto *scoped = name->as_if<ScopedNameSyntax>())
    name = scoped->right;
  return make<FunctionDeclarationSyntax>(kind, attrs, &proto, semi, list(items),
                                         end,
                                         parseEndLabel(name->getFirstToken()));
}

// parseMember calls this only after it has seen a string literal behind the keyword, so the first
// two tokens are consumed unchecked. Imports carry a full prototype, whereas exports give just the
// name of a subroutine declared elsewhere.
MemberSyntax &Parser::parseDPI(AttrList attrs) {
  Token keyword = consume();
  Token spec = consume();
  if (keyword.kind == TokenKind::ImportKeyword) {
    Token property;
    if (peek(TokenKind::ContextKeyword) || peek(TokenKind::PureKeyword))
      property = consume();
    Token cName, equals;
    // The foreign name is optional and needs the `=` to be recognised, as in `import "DPI-C" c_add
    // = function int add(int a, int b);`. Without it both tokens stay empty.
    if (peek(TokenKind::Identifier) && peek(TokenKind::Equals, 1)) {
      cName = consume();
      equals = consume();
    }
    if (!peek(TokenKind::FunctionKeyword) && !peek(TokenKind::TaskKeyword)) {
      // expect is called for the error it raises; its result is not used. The next test looks at
      // the tokens afresh and builds a placeholder prototype if there is still no keyword, so the
      // import node never holds a null prototype.
      Token missing = expect(TokenKind::FunctionKeyword);
      (void)missing;
    }
    FunctionPrototypeSyntax *proto;
    if (peek(TokenKind::FunctionKeyword) || peek(TokenKind::TaskKeyword))
      proto = &parseFunctionPrototype();
    else
      proto = &make<FunctionPrototypeSyntax>(
          SyntaxKind::FunctionPrototype,
          Token::createMissing(alloc, TokenKind::FunctionKeyword,
                               peek().location()),
          Token(), nullptr,
          &make<IdentifierNameSyntax>(SyntaxKind::IdentifierName,
                                      missingToken(TokenKind::Identifier)),
          nullptr);
    Token semi = expect(TokenKind::Semicolon);
    return make<DPIImportSyntax>(SyntaxKind::DPIImport, attrs, keyword, spec,
                                 property, cName, equals, proto, semi);
  }
  Token cName, equals;
  if (peek(TokenKind::Identifier) && peek(TokenKind::Equals, 1)) {
    cName = consume();
    equals = consume();
  }
  Token functionOrTask = peek(TokenKind::TaskKeyword)
                             ? consume()
                             : expect(TokenKind::FunctionKeyword);
  Token name = expect(TokenKind::Identifier);
  Token semi = expect(TokenKind::Semicolon);
  return make<DPIExportSyntax>(SyntaxKind::DPIExport, attrs, keyword, spec,
                               cName, equals, functionOrTask, name, semi);
}

// Imports and exports share one node class, and `kind` from the caller tells them apart. The
// module header also uses this function, without attributes.
MemberSyntax &Parser::parseImportExport(AttrList attrs, SyntaxKind kind) {
  Token keyword = consume();
  SmallVector<TokenOrSyntax, 4> items;
  parseCommaSeparated(items, [&] {
    // A star in the package position serves `export *::*;`. In the item position it stands for all
    // names, as in `import p::*;`.
    Token package =
        peek(TokenKind::Star) ? consume() : expect(TokenKind::Identifier);
    Token colons = expect(TokenKind::DoubleColon);
    Token item =
        peek(TokenKind::Star) ? consume() : expect(TokenKind::Identifier);
    return &make<PackageImportItemSyntax>(SyntaxKind::PackageImportItem,
                                          package, colons, item);
  });
  Token semi = expect(TokenKind::Semicolon);
  return make<PackageImportDeclarationSyntax>(
      kind, attrs, keyword, sepList<PackageImportItemSyntax>(items), semi);
}

// Both keywords give the same node class with a different kind. The divider form `timeunit 1ns /
// 1ps;` sets unit and precision at once; without the slash the divider is null.
MemberSyntax &Parser::parseTimeUnits(AttrList attrs) {
  Token keyword = consume();
  Token time = expect(TokenKind::TimeLiteral);
  DividerClauseSyntax *divider = nullptr;
  if (peek(TokenKind::Slash)) {
    Token slash = consume();
    divider = &make<DividerClauseSyntax>(SyntaxKind::DividerClause, slash,
                                         expect(TokenKind::TimeLiteral));
  }
  Token semi = expect(TokenKind::Semicolon);
  return make<TimeUnitsDeclarationSyntax>(
      keyword.kind == TokenKind::TimeUnitKeyword
          ? SyntaxKind::TimeUnitsDeclaration
          : SyntaxKind::TimePrecisionDeclaration,
      attrs, keyword, time, divider, semi);
}

// Each entry pairs a name, possibly hierarchical, with a value: `defparam u1.W = 8, u2.W = 16;`.
// The value may have min:typ:max form, and the `=` is required, so the setter is never null.
MemberSyntax &Parser::parseDefParam(AttrList attrs) {
  Token keyword = consume();
  SmallVector<TokenOrSyntax, 4> items;
  parseCommaSeparated(items, [&] {
    NameSyntax &name = parseName();
    EqualsValueClauseSyntax *setter = nullptr;
    Token equals = expect(TokenKind::Equals);
    setter = &make<EqualsValueClauseSyntax>(SyntaxKind::EqualsValueClause,
                                            equals, &parseMinTypMax());
    return &make<DefParamAssignmentSyntax>(SyntaxKind::DefParamAssignment,
                                           &name, setter);
  });
  Token semi = expect(TokenKind::Semicolon);
  return make<DefParamSyntax>(SyntaxKind::DefParam, attrs, keyword,
                              sepList<DefParamAssignmentSyntax>(items), semi);
}

MemberSyntax &Parser::parseSpecparam(AttrList attrs) {
  Token keyword = consume();
  Token signing;
  SmallVector<VariableDimensionSyntax *, 1> dims;
  // Only a packed range may come before the names, as in `specparam [3:0] a = 1;`. The range is
  // wrapped in an implicit type whose signing token is left empty.
  parseDimensions(dims);
  auto &type =
      make<ImplicitTypeSyntax>(SyntaxKind::ImplicitType, signing, list(dims));
  SmallVector<TokenOrSyntax, 4> items;
  parseCommaSeparated(items, [&] {
    Token name = expect(TokenKind::Identifier);
    Token equals = expect(TokenKind::Equals);
    Token open, comma, close;
    ExpressionSyntax *value1, *value2 = nullptr;
    // Parentheses are part of the syntax only for names that start with `PATHPULSE$`, where they
    // hold a reject limit and an optional error limit, as in `PATHPULSE$ = (1, 2)`. With another
    // name, `x = (1 + 2) * 3`, the parenthesis belongs to the expression and must not be consumed
    // here.
    if (peek(TokenKind::OpenParenthesis) &&
        name.valueText().starts_with("PATHPULSE$")) {
      open = consume();
      value1 = &parseMinTypMax();
      if (peek(TokenKind::Comma)) {
        comma = consume();
        value2 = &parseMinTypMax();
      }
      close = expect(TokenKind::CloseParenthesis);
    } else {
      value1 = &parseMinTypMax();
    }
    return &make<SpecparamDeclaratorSyntax>(SyntaxKind::SpecparamDeclarator,
                                            name, equals, open, value1, comma,
                                            value2, close);
  });
  Token semi = expect(TokenKind::Semicolon);
  return make<SpecparamDeclarationSyntax>(
      SyntaxKind::SpecparamDeclaration, attrs, keyword, &type,
      sepList<SpecparamDeclaratorSyntax>(items), semi);
}

// Works on three nested lists: modports in a declaration, port lists in a modport, and ports in a
// port list. All three use commas, so lookahead after a comma decides which level it belongs to.
MemberSyntax &Parser::parseModport(AttrList attrs) {
  Token keyword = consume();
  auto isPortListStart = [&](TokenKind kind) {
    return isDirection(kind) || kind == TokenKind::ImportKeyword ||
           kind == TokenKind::ExportKeyword ||
           kind == TokenKind::ClockingKeyword;
  };
  SmallVector<TokenOrSyntax, 4> items;
  while (true) {
    Token name = expect(TokenKind::Identifier);
    Token open = expect(TokenKind::OpenParenthesis);
    SmallVector<TokenOrSyntax, 8> lists;
    while (!peek(TokenKind::CloseParenthesis) && !peek(TokenKind::EndOfFile)) {
      size_t before = position();
      AttrList portAttrs = parseAttributes();
      Token head = peek();
      MemberSyntax *portList;
      if (head.kind == TokenKind::ClockingKeyword) {
        Token clocking = consume();
        portList = &make<ModportClockingPortSyntax>(
            SyntaxKind::ModportClockingPort, portAttrs, clocking,
            expect(TokenKind::Identifier));
      } else {
        // Without a direction, `import` or `export`, an `input` is demanded through expect. If the
        // list then reads nothing at all, the position check below ends the loop.
        Token lead = isPortListStart(head.kind)
                         ? consume()
                         : expect(TokenKind::InputKeyword);
        bool subroutine = lead.kind == TokenKind::ImportKeyword ||
                          lead.kind == TokenKind::ExportKeyword;
        SmallVector<TokenOrSyntax, 8> ports;
        while (true) {
          ModportPortSyntax *port;
          // An `import` or `export` list may hold full prototypes as well as bare names, as in
          // `import function int f(int x), g`. The dotted form with an expression is open only to
          // directions.
          if (subroutine && (peek(TokenKind::FunctionKeyword) ||
                             peek(TokenKind::TaskKeyword))) {
            port = &make<ModportSubroutinePortSyntax>(
                SyntaxKind::ModportSubroutinePort, &parseFunctionPrototype());
          } else if (!subroutine && peek(TokenKind::Dot)) {
            Token dot = consume();
            Token portName = expect(TokenKind::Identifier);
            Token parenOpen = expect(TokenKind::OpenParenthesis);
            ExpressionSyntax *expr = nullptr;
            if (!peek(TokenKind::CloseParenthesis))
              expr = &parseExpr();
            Token parenClose = expect(TokenKind::CloseParenthesis);
            port = &make<ModportExplicitPortSyntax>(
                SyntaxKind::ModportExplicitPort, dot, portName, parenOpen, expr,
                parenClose);
          } else {
            port = &make<ModportNamedPortSyntax>(SyntaxKind::ModportNamedPort,
                                                 expect(TokenKind::Identifier));
          }
          ports.push_back(port);
          // In `(input a, b, output c)` the comma after `a` is followed by a plain name and stays
          // in this list. The comma after `b` is followed by `output`, so it is left for the outer
          // loop, which starts a new list with it. An attribute also starts a new list, because
          // attributes are read only at the head of one.
          if (!peek(TokenKind::Comma) || isPortListStart(peek(1).kind) ||
              peek(TokenKind::OpenParenthesisStar, 1))
            break;
          ports.push_back(consume());
        }
        if (subroutine)
          portList = &make<ModportSubroutinePortListSyntax>(
              SyntaxKind::ModportSubroutinePortList, portAttrs, lead,
              sepList<ModportPortSyntax>(ports));
        else
          portList = &make<ModportSimplePortListSyntax>(
              SyntaxKind::ModportSimplePortList, portAttrs, lead,
              sepList<ModportPortSyntax>(ports));
      }
      lists.push_back(portList);
      if (position() == before || !peek(TokenKind::Comma))
        break;
      lists.push_back(consume());
    }
    Token close = expect(TokenKind::CloseParenthesis);
    items.push_back(&make<ModportItemSyntax>(SyntaxKind::ModportItem, name,
                                             open, sepList<MemberSyntax>(lists),
                                             close));
    if (!peek(TokenKind::Comma))
      break;
    items.push_back(consume());
  }
  Token semi = expect(TokenKind::Semicolon);
  return make<ModportDeclarationSyntax>(
      SyntaxKind::ModportDeclaration, attrs, keyword,
      sepList<ModportItemSyntax>(items), semi);
}

// Shared by `let`, sequences, properties and checkers. It returns null without parentheses. A port
// may have no type, in which case the type is null and the identifier is its name.
AssertionItemPortListSyntax *Parser::parseAssertionItemPortList() {
  if (!peek(TokenKind::OpenParenthesis))
    return nullptr;
  Token open = consume();
  SmallVector<TokenOrSyntax, 8> ports;
  while (!peek(TokenKind::CloseParenthesis) && !peek(TokenKind::EndOfFile)) {
    size_t before = position();
    AttrList attrs = parseAttributes();
    Token local = consumeIf(TokenKind::LocalKeyword);
    Token direction;
    if (isDirection(peek().kind))
      direction = consume();
    DataTypeSyntax *type = nullptr;
    if (!(peek(TokenKind::Identifier) && !scanDeclaration(0)))
      type = &parseDataType(true);
    // Called so that the declarator does not take the `=`, because a default value here can be
    // more than an expression and is parsed below.
    DeclaratorSyntax &declarator = parseDeclarator(false);
    EqualsAssertionArgClauseSyntax *defaultValue = nullptr;
    if (peek(TokenKind::Equals)) {
      // A default takes any form an actual argument may: an expression,
      // a sequence or property, or an event.
      Token equals = consume();
      // The flag is switched on so that the default is read with assertion syntax allowed. The old
      // value is put back rather than false, since this list may itself be parsed within an
      // assertion context.
      bool wasInAssertion = inAssertion;
      inAssertion = true;
      ArgumentSyntax &value = parseArgument();
      inAssertion = wasInAssertion;
      SyntaxNode *expr = nullptr;
      if (auto *ordered = value.as_if<OrderedArgumentSyntax>())
        expr = ordered->expr;
      else
        expr = &parseExpr();
      defaultValue = &make<EqualsAssertionArgClauseSyntax>(
          SyntaxKind::EqualsAssertionArgClause, equals, expr);
    }
    ports.push_back(&make<AssertionItemPortSyntax>(
        SyntaxKind::AssertionItemPort, attrs, local, direction, type,
        &declarator, defaultValue));
    if (position() == before || !peek(TokenKind::Comma))
      break;
    ports.push_back(consume());
  }
  Token close = expect(TokenKind::CloseParenthesis);
  return &make<AssertionItemPortListSyntax>(
      SyntaxKind::AssertionItemPortList, open,
      sepList<AssertionItemPortSyntax>(ports), close);
}

// The port list is optional, so both `let a = b;` and `let max(x, y) = x > y ? x : y;` are
// accepted. Unlike a property body, the value is a plain expression.
MemberSyntax &Parser::parseLet(AttrList attrs) {
  Token keyword = consume();
  Token name = expect(TokenKind::Identifier);
  AssertionItemPortListSyntax *ports = parseAssertionItemPortList();
  Token equals = expect(TokenKind::Equals);
  auto &init = make<EqualsValueClauseSyntax>(SyntaxKind::EqualsValueClause,
                                             equals, &parseExpr());
  Token semi = expect(TokenKind::Semicolon);
  return make<LetDeclarationSyntax>(SyntaxKind::LetDeclaration, attrs, keyword,
                                    name, ports, &init, semi);
}

MemberSyntax &Parser::parseSequenceOrProperty(AttrList attrs) {
  Token keyword = consume();
  bool isProperty = keyword.kind == TokenKind::PropertyKeyword;
  TokenKind endKind = isProperty ? TokenKind::EndPropertyKeyword
                                 : TokenKind::EndSequenceKeyword;
  Token name = expect(TokenKind::Identifier);
  AssertionItemPortListSyntax *ports = parseAssertionItemPortList();
  Token semi = expect(TokenKind::Semicolon);
  SmallVector<MemberSyntax *, 4> vars;
  // Local variables come before the body expression. The two keywords are excluded, so neither
  // starts a variable here. The loop also ends if parseDataOrInstance finds no declaration, and
  // what follows is then read as the body.
  while (isBlockDeclarationStart() && !peek(TokenKind::SequenceKeyword) &&
         !peek(TokenKind::PropertyKeyword)) {
    size_t before = position();
    MemberSyntax *var = parseDataOrInstance(AttrList());
    if (!var || position() == before)
      break;
    vars.push_back(var);
  }
  PropertySpecSyntax &spec = parsePropertySpec();
  // The semicolon after the body expression may be left out before the end keyword, so its absence
  // is not reported. Sequences and properties share the same body parser and differ in node class
  // and end keyword.
  Token optionalSemi = consumeIf(TokenKind::Semicolon);
  Token end = expect(endKind);
  NamedBlockClauseSyntax *endName = parseEndLabel(name);
  if (isProperty)
    return make<PropertyDeclarationSyntax>(
        SyntaxKind::PropertyDeclaration, attrs, keyword, name, ports, semi,
        list(vars), &spec, optionalSemi, end, endName);
  return make<SequenceDeclarationSyntax>(SyntaxKind::SequenceDeclaration, attrs,
                                         keyword, name, ports, semi, list(vars),
                                         &spec, optionalSemi, end, endName);
}

MemberSyntax *Parser::parseAssertionMember(AttrList attrs) {
  size_t offset = 0;
  if (peek(TokenKind::Identifier) && peek(TokenKind::Colon, 1))
    offset = 2;
  // Must be worked out before the label is consumed, because the offsets count from the current
  // token. In `a1 : assert property (p);` the offset is 2 and `property` is found at 3; without
  // the label it is at 1. A form like `assert (x);` has neither keyword there and is immediate.
  bool concurrent = peek(TokenKind::PropertyKeyword, offset + 1) ||
                    peek(TokenKind::SequenceKeyword, offset + 1);
  NamedLabelSyntax *label = nullptr;
  if (offset) {
    Token name = consume();
    label = &make<NamedLabelSyntax>(SyntaxKind::NamedLabel, name, consume());
  }
  // The attributes belong to the member node, so the statement gets an empty list. The casts below
  // assume that parseAssertionStatement distinguishes concurrent from immediate assertions just as
  // the lookahead above does; a new form must be added in both places.
  StatementSyntax &stmt = parseAssertionStatement(label, AttrList());
  if (concurrent)
    return &make<ConcurrentAssertionMemberSyntax>(
        SyntaxKind::ConcurrentAssertionMember, attrs,
        &stmt.as<ConcurrentAssertionStatementSyntax>());
  return &make<ImmediateAssertionMemberSyntax>(
      SyntaxKind::ImmediateAssertionMember, attrs,
      &stmt.as<ImmediateAssertionStatementSyntax>());
}

// A checker takes assertion-style ports but has a body like a module's, read by the common member
// loop. Free variables declared with `rand` in that body reach parseDataOrInstance, which accepts
// the keyword as a modifier.
MemberSyntax &Parser::parseChecker(AttrList attrs) {
  Token keyword = consume();
  Token name = expect(TokenKind::Identifier);
  AssertionItemPortListSyntax *ports = parseAssertionItemPortList();
  Token semi = expect(TokenKind::Semicolon);
  SmallVector<MemberSyntax *, 16> members;
  parseMemberList(SyntaxKind::CheckerDeclaration, TokenKind::EndCheckerKeyword,
                  members);
  Token end = expect(TokenKind::EndCheckerKeyword);
  return make<CheckerDeclarationSyntax>(
      SyntaxKind::CheckerDeclaration, attrs, keyword, name, ports, semi,
      list(members), end, parseEndLabel(name));
}

// Handles `bind top.u1 chk c(.*);` and the form with a list of chosen instances, `bind m : u1, u2
// chk c(.*);`, where the list stays null if there is no colon. The instantiation at the end reads
// the closing semicolon, so none is expected here.
MemberSyntax &Parser::parseBind(AttrList attrs) {
  Token keyword = consume();
  NameSyntax &target = parseName();
  BindTargetListSyntax *targets = nullptr;
  if (peek(TokenKind::Colon)) {
    Token colon = consume();
    SmallVector<TokenOrSyntax, 4> names;
    parseCommaSeparated(names, [&] { return &parseName(); });
    targets = &make<BindTargetListSyntax>(SyntaxKind::BindTargetList, colon,
                                          sepList<NameSyntax>(names));
  }
  return make<BindDirectiveSyntax>(SyntaxKind::BindDirective, attrs, keyword,
                                   &target, targets,
                                   &parseHierarchyInstantiation(AttrList()));
}

// A system task used as a member, such as `$error("bad width");`. The argument list is null when
// no parentheses follow, as in `$fatal;`.
MemberSyntax &Parser::parseElabSystemTask(AttrList attrs) {
  Token name = consume();
  ArgumentListSyntax *args = nullptr;
  if (peek(TokenKind::OpenParenthesis))
    args = &parseArgumentList();
  Token semi = expect(TokenKind::Semicolon);
  return make<ElabSystemTaskSyntax>(SyntaxKind::ElabSystemTask, attrs, name,
                                    args, semi);
}

} // namespace slang::parsing

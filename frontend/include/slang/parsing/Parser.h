//===- Parser.h - Recursive-descent parser for SystemVerilog ----*- C++ -*-===//
//
// Turns the preprocessed token stream into syntax nodes. Expressions are
// parsed by precedence climbing, sequence and property expressions by a
// second precedence table. A syntax error gives one diagnostic at the token
// that shows it; the parser records the tokens it expected as missing and
// resumes at the next item it recognises, putting the tokens it had to step
// over into the trivia of the next token so that the tree still prints back
// the whole source.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/Diagnostics.h"
#include "slang/parsing/ParserBase.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/DenseMap.h"

namespace slang::parsing {

using namespace slang::syntax;

struct ParserOptions {
  /// The deepest nesting of expressions, statements and members accepted
  /// before the parser gives up on the rest of the input.
  uint32_t maxRecursionDepth = 1024;
};

class Parser : public ParserBase {
public:
  /// Nodes and the tokens the parser makes are placed in `alloc`, which
  /// must outlive the tree.
  Parser(Preprocessor &preprocessor, BumpAllocator &alloc,
         const ParserOptions &options = {});

  /// Parses everything up to the end of the input.
  CompilationUnitSyntax &parseCompilationUnit();
  /// Parses one expression (and nothing after it), for tools and tests.
  ExpressionSyntax &parseExpression();
  /// Parses one statement, for tools and tests.
  StatementSyntax &parseStatement();

  /// The `timescale in effect where each design element of the unit
  /// (module, interface, program, package) begins; elements before any
  /// directive have no entry.
  llvm::DenseMap<const SyntaxNode *, DirectiveTimeScale> &
  getDirectiveTimeScales() {
    return directiveTimeScales;
  }
  /// The `default_nettype in effect where each design element begins, for
  /// the elements where it is not `wire`; `Unknown` stands for `none`.
  llvm::DenseMap<const SyntaxNode *, TokenKind> &getDirectiveNetTypes() {
    return directiveNetTypes;
  }

private:
  // Design units and members (ParserMembers.cpp).
  /// Parses one member of a scope of the given kind; null when the tokens
  /// cannot start one. Attributes already read may be handed in.
  MemberSyntax *parseMember(SyntaxKind parentKind, AttrList inherited = {});
  AttrList parseAttributes();
  bool isStartOfExpression(TokenKind kind);
  bool isBlockDeclarationStart();
  bool isSequenceRepetitionAhead();
  NamedBlockClauseSyntax *parseNamedBlockClause();
  /// The `: name` after an end keyword, which must repeat the name of what
  /// it ends.
  NamedBlockClauseSyntax *parseEndLabel(Token name);
  /// A block may be named by a label before it or a name after its begin
  /// keyword, not both.
  void checkLabelAndName(NamedLabelSyntax *label, NamedBlockClauseSyntax *name);
  void parseMemberList(SyntaxKind parentKind, TokenKind endKind,
                       SmallVectorImpl<MemberSyntax *> &members);
  MemberSyntax &parseModule(AttrList attributes);
  ModuleHeaderSyntax &parseModuleHeader();
  ParameterPortListSyntax *parseParameterPortList();
  ParameterDeclarationBaseSyntax &parseParameterDecl(Token keyword,
                                                     bool inPortList);
  PortListSyntax *parsePortList();
  PortListSyntax &parseAnsiPortList(Token openParen);
  PortListSyntax &parseNonAnsiPortList(Token openParen);
  MemberSyntax &parseAnsiPort();
  PortExpressionSyntax *parsePortExpression();
  PortHeaderSyntax *parsePortHeader(bool ansi);
  MemberSyntax &parsePortDeclaration(AttrList attributes);
  MemberSyntax *parseDataOrInstance(AttrList attributes);
  MemberSyntax &parseDataDeclaration(AttrList attributes,
                                     SmallVectorImpl<Token> &modifiers);
  MemberSyntax &parseNetDeclaration(AttrList attributes);
  MemberSyntax &parseTypedef(AttrList attributes);
  MemberSyntax &parseNetTypeDeclaration(AttrList attributes);
  MemberSyntax &parseContinuousAssign(AttrList attributes);
  MemberSyntax &parseHierarchyInstantiation(AttrList attributes);
  HierarchicalInstanceSyntax &parseHierarchicalInstance();
  PortConnectionSyntax &parsePortConnection();
  MemberSyntax &parsePrimitiveInstantiation(AttrList attributes);
  NetStrengthSyntax *parseNetStrength();
  TimingControlSyntax *parseDelay3();
  MemberSyntax &parseProceduralBlock(AttrList attributes);
  MemberSyntax &parseGenerateRegion(AttrList attributes);
  MemberSyntax &parseLoopGenerate(AttrList attributes);
  MemberSyntax &parseIfGenerate(AttrList attributes);
  MemberSyntax &parseCaseGenerate(AttrList attributes);
  MemberSyntax &parseGenerateBlock(AttrList attributes,
                                   NamedLabelSyntax *label);
  MemberSyntax &parseGenerateItem();
  MemberSyntax &parseGenvarDeclaration(AttrList attributes);
  MemberSyntax &parseFunctionDeclaration(AttrList attributes, SyntaxKind kind);
  FunctionPrototypeSyntax &parseFunctionPrototype();
  FunctionPortListSyntax *parseFunctionPortList();
  MemberSyntax &parseDPI(AttrList attributes);
  MemberSyntax &parseImportExport(AttrList attributes, SyntaxKind kind);
  MemberSyntax &parseTimeUnits(AttrList attributes);
  MemberSyntax &parseDefParam(AttrList attributes);
  MemberSyntax &parseSpecparam(AttrList attributes);
  MemberSyntax &parseModport(AttrList attributes);
  MemberSyntax &parseLet(AttrList attributes);
  MemberSyntax &parseSequenceOrProperty(AttrList attributes);
  AssertionItemPortListSyntax *parseAssertionItemPortList();
  MemberSyntax &parseChecker(AttrList attributes);
  MemberSyntax &parseClockingDeclaration(AttrList attributes);
  MemberSyntax &parseCovergroup(AttrList attributes);
  MemberSyntax *parseCoverageMember(AttrList attributes);
  CoverageBinInitializerSyntax &parseBinInitializer();
  BlockCoverageEventSyntax &parseBlockCoverageEvent();
  ExpressionSyntax &parseBinsSelectExpression();
  ExpressionSyntax &parseCoverageBinExpr();
  MemberSyntax &parseSpecify(AttrList attributes);
  MemberSyntax *parseSpecifyItem(AttrList attributes);
  PathDeclarationSyntax &parsePathDeclaration();
  MemberSyntax &parseUdp(AttrList attributes);
  MemberSyntax &parseConfig(AttrList attributes);
  MemberSyntax &parseBind(AttrList attributes);
  MemberSyntax &parseElabSystemTask(AttrList attributes);
  MemberSyntax *parseAssertionMember(AttrList attributes);

  // Classes and constraints (ParserClasses.cpp).
  MemberSyntax &parseClass(AttrList attributes);
  MemberSyntax *parseClassMember(AttrList attributes);
  MemberSyntax &parseConstraint(AttrList attributes,
                                SmallVectorImpl<Token> &qualifiers);
  ConstraintBlockSyntax &parseConstraintBlock();
  ConstraintItemSyntax &parseConstraintItem();

  // Types and declarators (ParserTypes.cpp).
  DataTypeSyntax &parseDataType(bool allowImplicit);
  DataTypeSyntax *parseOptionalDataType();
  DataTypeSyntax &parseStructUnion();
  DataTypeSyntax &parseEnum();
  void parseDimensions(SmallVectorImpl<VariableDimensionSyntax *> &dims);
  VariableDimensionSyntax &parseDimension();
  DeclaratorSyntax &parseDeclarator(bool allowInitializer = true);
  SeparatedSyntaxList<DeclaratorSyntax> parseDeclarators(bool allowInit = true);
  NameSyntax &parseTypeName();
  bool isStartOfDataType(size_t offset = 0);
  bool isImplicitTypeStart();
  /// True when the tokens from `offset` form a type followed by a name:
  /// the start of a declaration rather than of an expression.
  bool scanDeclaration(size_t offset);
  size_t skipTypeTokens(size_t offset);

  // Statements (ParserStatements.cpp).
  StatementSyntax &parseStatementImpl(bool allowEmpty = true);
  SyntaxNode &parseBlockItem();
  void parseBlockItems(SmallVectorImpl<SyntaxNode *> &items);
  StatementSyntax &parseBlock(NamedLabelSyntax *label, AttrList attributes);
  StatementSyntax &parseConditional(NamedLabelSyntax *label, AttrList attrs);
  StatementSyntax &parseCase(NamedLabelSyntax *label, AttrList attrs);
  CaseItemSyntax &parseCaseItem(bool patterns, bool inGenerate, bool inside);
  StatementSyntax &parseForLoop(NamedLabelSyntax *label, AttrList attrs);
  ForeachLoopListSyntax &parseForeachLoopList();
  StatementSyntax &parseAssertionStatement(NamedLabelSyntax *label,
                                           AttrList attrs);
  ActionBlockSyntax &parseActionBlock();
  StatementSyntax &parseRandSequence(NamedLabelSyntax *label, AttrList attrs);
  RsProdSyntax &parseRsProd();
  RsProdItemSyntax &parseRsProdItem();
  ConditionalPredicateSyntax &
  parseConditionalPredicate(ExpressionSyntax &first);
  PatternSyntax &parsePattern();

  // Expressions (ParserExpressions.cpp).
  ExpressionSyntax &parseExpr(int minPrecedence = 0);
  ExpressionSyntax &parseBinaryContinuation(ExpressionSyntax &left,
                                            int minPrecedence);
  ExpressionSyntax &parseMinTypMax();
  /// An expression that must be a plain `=` assignment.
  ExpressionSyntax &parseAssignment();
  ExpressionSyntax &parsePrefixOrPrimary();
  ExpressionSyntax &parsePrimary();
  ExpressionSyntax &parsePostfix(ExpressionSyntax &expr);
  ExpressionSyntax &parseConcatenation();
  AssignmentPatternSyntax &parseAssignmentPattern();
  NameSyntax &parseName(bool allowSelects = true);
  NameSyntax &parseNamePart(bool allowSelects);
  ElementSelectSyntax &parseElementSelect();
  SelectorSyntax *parseSelector();
  ArgumentListSyntax &parseArgumentList();
  ArgumentSyntax &parseArgument();
  ParameterValueAssignmentSyntax &parseParameterValueAssignment();
  ExpressionSyntax &parseTypeOrExpression(bool allowMinTypMax = true);
  ExpressionSyntax &parseValueRange();
  RangeListSyntax &parseRangeList();
  ExpressionSyntax &parseAssignmentRhs();
  ExpressionSyntax &parseLvalueStatementExpression();
  /// True for the expressions that may stand as a statement.
  static bool isStatementExpression(const ExpressionSyntax &expr);
  ParenthesizedExpressionSyntax &parseParenthesized();
  ExpressionSyntax &parseWithClause(ExpressionSyntax &method);
  ExpressionSyntax &parseNewExpression(NameSyntax &newName);

  // Timing controls, sequences and properties (ParserAssertions.cpp).
  TimingControlSyntax *parseTimingControl();
  TimingControlSyntax &parseDelayControl();
  EventExpressionSyntax &parseEventExpression();
  EventExpressionSyntax &parseEventPrimary();
  /// An edge event given as an argument, `posedge clk or edge rst`, when
  /// the next token is an edge keyword; null otherwise.
  EventExpressionSyntax *parseEdgeEventArgument();
  PropertySpecSyntax &parsePropertySpec();
  PropertyExprSyntax &parsePropertyExpr(int minPrecedence = 0);
  PropertyExprSyntax &parsePropertyPrimary();
  SequenceRepetitionSyntax *parseSequenceRepetition();
  SequenceMatchListSyntax *parseSequenceMatchList();
  DelayedSequenceElementSyntax &parseDelayedElement();
  SequenceExprSyntax &asSequence(PropertyExprSyntax &expr);

  ParserOptions options;
  /// Set while parsing sequence and property expressions, whose operands
  /// (arguments of instances among them) may be sequences themselves.
  bool inAssertion = false;
  /// Set while parsing the expression of a coverage bin, which a `with`
  /// filter or `matches` count follows rather than continues.
  bool inCoverageBin = false;

  llvm::DenseMap<const SyntaxNode *, DirectiveTimeScale> directiveTimeScales;
  llvm::DenseMap<const SyntaxNode *, TokenKind> directiveNetTypes;
};

} // namespace slang::parsing

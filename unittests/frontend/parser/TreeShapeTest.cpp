// The shape of parsed trees: node kinds by nesting, operator precedence and
// associativity, and the named fields the importer reads.

#include "ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace parser_test;

namespace {

/// The dump of the right-hand side of `assign x = <expr>;`.
std::string dumpAssigned(const std::string &expr) {
  // The expression goes in without parentheses, so its own operators decide the grouping and the
  // fixed text around it adds no node below the assignment. Nothing declares `x` or the operands,
  // so these tests pass only while undeclared names produce no diagnostic.
  Parsed parsed("module m; assign x = " + expr + "; endmodule");
  // EXPECT is used because a gtest ASSERT returns without a value, which does not compile in a
  // function returning a string. After a failure here the walk below still runs on whatever tree
  // was built.
  EXPECT_EQ(parsed.firstDiagnostic(), "") << expr;
  // These references point into the tree held by `parsed`, which ends with this function, so only
  // the text made by `dump` may leave it.
  const auto &module = parsed.unit().members[0]->as<ModuleDeclarationSyntax>();
  const auto &assign = module.members[0]->as<ContinuousAssignSyntax>();
  // The assignment is itself a binary expression with `x` on its left. Returning only the right
  // side keeps that wrapper out of every expected dump.
  const auto &binary = assign.assignments[0]->as<BinaryExpressionSyntax>();
  return dump(*binary.right);
}

// A dump has one node kind per line, indented two spaces per level, and leaves out token text. All
// plain names therefore look alike, and grouping shows only in which operand is nested: in `a - b
// - c` the inner SubtractExpression comes first, so it reads as `(a - b) - c`, while in `a -> b ->
// c` it comes second, giving `a -> (b -> c)`.
TEST(TreeShapeTest, ExpressionPrecedenceAndAssociativity) {
  // A row that mixes operators checks several precedence steps at once. `a || b && c | d ^ e & f`
  // nests one level deeper at each operator, from `||` down to `&`, so each one binds tighter than
  // the one before it. `-a ** b` puts the minus inside the power, as `(-a) ** b`.
  struct Case {
    const char *expr;
    // Compared as exact text, so the indentation and the newline after the last node are part of
    // the expectation.
    const char *dump;
  } cases[] = {
      {"a + b * c", "AddExpression\n"
                    "  IdentifierName\n"
                    "  MultiplyExpression\n"
                    "    IdentifierName\n"
                    "    IdentifierName\n"},
      {"a - b - c", "SubtractExpression\n"
                    "  SubtractExpression\n"
                    "    IdentifierName\n"
                    "    IdentifierName\n"
                    "  IdentifierName\n"},
      {"a ** b ** c", "PowerExpression\n"
                      "  PowerExpression\n"
                      "    IdentifierName\n"
                      "    IdentifierName\n"
                      "  IdentifierName\n"},
      {"a -> b -> c", "LogicalImplicationExpression\n"
                      "  IdentifierName\n"
                      "  LogicalImplicationExpression\n"
                      "    IdentifierName\n"
                      "    IdentifierName\n"},
      {"a ? b : c ? d : e", "ConditionalExpression\n"
                            "  ConditionalPredicate\n"
                            "    ConditionalPattern\n"
                            "      IdentifierName\n"
                            "  IdentifierName\n"
                            "  ConditionalExpression\n"
                            "    ConditionalPredicate\n"
                            "      ConditionalPattern\n"
                            "        IdentifierName\n"
                            "    IdentifierName\n"
                            "    IdentifierName\n"},
      {"a || b && c | d ^ e & f", "LogicalOrExpression\n"
                                  "  IdentifierName\n"
                                  "  LogicalAndExpression\n"
                                  "    IdentifierName\n"
                                  "    BinaryOrExpression\n"
                                  "      IdentifierName\n"
                                  "      BinaryXorExpression\n"
                                  "        IdentifierName\n"
                                  "        BinaryAndExpression\n"
                                  "          IdentifierName\n"
                                  "          IdentifierName\n"},
      {"a == b < c << d", "EqualityExpression\n"
                          "  IdentifierName\n"
                          "  LessThanExpression\n"
                          "    IdentifierName\n"
                          "    LogicalShiftLeftExpression\n"
                          "      IdentifierName\n"
                          "      IdentifierName\n"},
      {"-a ** b", "PowerExpression\n"
                  "  UnaryMinusExpression\n"
                  "    IdentifierName\n"
                  "  IdentifierName\n"},
      {"a inside {b, [c:d]} == e", "EqualityExpression\n"
                                   "  InsideExpression\n"
                                   "    IdentifierName\n"
                                   "    RangeList\n"
                                   "      IdentifierName\n"
                                   "      OpenRangeExpression\n"
                                   "        IdentifierName\n"
                                   "        IdentifierName\n"
                                   "  IdentifierName\n"},
      {"p::q.r[1]", "ScopedName\n"
                    "  ScopedName\n"
                    "    IdentifierName\n"
                    "    IdentifierName\n"
                    "  IdentifierSelectName\n"
                    "    ElementSelect\n"
                    "      BitSelect\n"
                    "        IntegerLiteralExpression\n"},
      {"f(a)[3:0]", "ElementSelectExpression\n"
                    "  InvocationExpression\n"
                    "    IdentifierName\n"
                    "    ArgumentList\n"
                    "      OrderedArgument\n"
                    "        IdentifierName\n"
                    "  ElementSelect\n"
                    "    SimpleRangeSelect\n"
                    "      IntegerLiteralExpression\n"
                    "      IntegerLiteralExpression\n"},
      {"4'(b)", "CastExpression\n"
                "  IntegerLiteralExpression\n"
                "  ParenthesizedExpression\n"
                "    IdentifierName\n"},
      {"{2{a}}", "MultipleConcatenationExpression\n"
                 "  IntegerLiteralExpression\n"
                 "  ConcatenationExpression\n"
                 "    IdentifierName\n"},
  };
  // A mismatch does not stop the loop, so one run reports every wrong row, and the streamed
  // expression tells which row it was.
  for (const Case &c : cases)
    EXPECT_EQ(dumpAssigned(c.expr), c.dump) << c.expr;
}

/// The dump of the property of the first concurrent assertion.
std::string dumpProperty(const std::string &prop) {
  // The parentheses written here belong to the assert statement and leave no node in the dump. A
  // property that needs a parenthesized node brings its own pair, as `(a |-> b) and c` does.
  Parsed parsed("module m; assert property (" + prop + "); endmodule");
  EXPECT_EQ(parsed.firstDiagnostic(), "") << prop;
  const auto &module = parsed.unit().members[0]->as<ModuleDeclarationSyntax>();
  // The assertion is a module member that wraps a statement, which holds the property spec. Going
  // down to `expr` makes the dump start at the top operator of the property.
  const auto &member = module.members[0]->as<ConcurrentAssertionMemberSyntax>();
  return dump(*member.statement->propertySpec->expr);
}

// Prefix operators differ in reach: `not a |-> b` groups as `(not a) |-> b`, while `always a |->
// b` covers the whole implication. The operands also choose the node family: `and` between plain
// names gives AndSequenceExpr, but with an implication on one side it gives AndPropertyExpr.
TEST(TreeShapeTest, SequenceAndPropertyPrecedence) {
  // Every plain operand sits inside a SimpleSequenceExpr, which adds a level compared with the
  // expression table. In `a ##1 b` the first operand stands alone, and the delay 1 and `b` share
  // one DelayedSequenceElement.
  struct Case {
    const char *prop;
    const char *dump;
  } cases[] = {
      {"a ##1 b |-> c", "ImplicationPropertyExpr\n"
                        "  DelayedSequenceExpr\n"
                        "    SimpleSequenceExpr\n"
                        "      IdentifierName\n"
                        "    DelayedSequenceElement\n"
                        "      IntegerLiteralExpression\n"
                        "      SimpleSequenceExpr\n"
                        "        IdentifierName\n"
                        "  SimpleSequenceExpr\n"
                        "    IdentifierName\n"},
      {"a and b or c", "OrSequenceExpr\n"
                       "  AndSequenceExpr\n"
                       "    SimpleSequenceExpr\n"
                       "      IdentifierName\n"
                       "    SimpleSequenceExpr\n"
                       "      IdentifierName\n"
                       "  SimpleSequenceExpr\n"
                       "    IdentifierName\n"},
      {"not a |-> b", "ImplicationPropertyExpr\n"
                      "  UnaryPropertyExpr\n"
                      "    SimpleSequenceExpr\n"
                      "      IdentifierName\n"
                      "  SimpleSequenceExpr\n"
                      "    IdentifierName\n"},
      {"always a |-> b", "UnaryPropertyExpr\n"
                         "  ImplicationPropertyExpr\n"
                         "    SimpleSequenceExpr\n"
                         "      IdentifierName\n"
                         "    SimpleSequenceExpr\n"
                         "      IdentifierName\n"},
      {"a [*2] within b", "WithinSequenceExpr\n"
                          "  SimpleSequenceExpr\n"
                          "    IdentifierName\n"
                          "    SequenceRepetition\n"
                          "      BitSelect\n"
                          "        IntegerLiteralExpression\n"
                          "  SimpleSequenceExpr\n"
                          "    IdentifierName\n"},
      {"a |-> b |=> c", "ImplicationPropertyExpr\n"
                        "  SimpleSequenceExpr\n"
                        "    IdentifierName\n"
                        "  ImplicationPropertyExpr\n"
                        "    SimpleSequenceExpr\n"
                        "      IdentifierName\n"
                        "    SimpleSequenceExpr\n"
                        "      IdentifierName\n"},
      {"(a, v = 1) ##1 b", "DelayedSequenceExpr\n"
                           "  ParenthesizedSequenceExpr\n"
                           "    SimpleSequenceExpr\n"
                           "      IdentifierName\n"
                           "    SequenceMatchList\n"
                           "      AssignmentExpression\n"
                           "        IdentifierName\n"
                           "        IntegerLiteralExpression\n"
                           "  DelayedSequenceElement\n"
                           "    IntegerLiteralExpression\n"
                           "    SimpleSequenceExpr\n"
                           "      IdentifierName\n"},
      {"(a |-> b) and c", "AndPropertyExpr\n"
                          "  ParenthesizedPropertyExpr\n"
                          "    ImplicationPropertyExpr\n"
                          "      SimpleSequenceExpr\n"
                          "        IdentifierName\n"
                          "      SimpleSequenceExpr\n"
                          "        IdentifierName\n"
                          "  SimpleSequenceExpr\n"
                          "    IdentifierName\n"},
  };
  // The helper reports a diagnostic under the same property text, so a parse error and a wrong
  // shape can both appear for one row.
  for (const Case &c : cases)
    EXPECT_EQ(dumpProperty(c.prop), c.dump) << c.prop;
}

// `int` is written once before `i = 0, j = 1`, yet both entries must come out as variable
// declarations. Without a type the same list must come out as plain assignments.
TEST(TreeShapeTest, ForLoopDeclarationsShareTheirType) {
  // The two initial blocks become members 0 and 1, the indexes used below. The second loop also
  // leaves out its condition and step, which must parse without a diagnostic.
  Parsed parsed("module m; initial for (int i = 0, j = 1; i < j; i++) ; "
                "initial for (i = 0, j = 1; ; ) ; endmodule");
  // Stops the test here, since the casts by index below depend on both blocks having parsed.
  ASSERT_EQ(parsed.firstDiagnostic(), "");
  const auto &module = parsed.unit().members[0]->as<ModuleDeclarationSyntax>();
  // Captures `module` by reference, so it is usable only while `parsed` is alive, which holds for
  // the whole test.
  auto initializers = [&](size_t index) {
    const auto &block = module.members[index]->as<ProceduralBlockSyntax>();
    std::string kinds;
    // The entries are read through the base node type because one loop holds declarations and the
    // other holds expressions. Each kind is followed by a space, so the expected strings end in
    // one too.
    for (const SyntaxNode *init :
         block.statement->as<ForLoopStatementSyntax>().initializers)
      kinds += std::string(toString(init->kind)) + " ";
    return kinds;
  };
  EXPECT_EQ(initializers(0), "ForVariableDeclaration ForVariableDeclaration ");
  EXPECT_EQ(initializers(1), "AssignmentExpression AssignmentExpression ");
}

// Covers lists whose entries may be of several kinds. Both `localparam` and `parameter` give
// ParameterDeclarationStatement inside a function, and `posedge clk or negedge rst` counts as one
// connection holding a single BinaryEventExpression, so three connections give three lines.
TEST(TreeShapeTest, DeclarationsAndEventsInItemLists) {
  struct Case {
    // One complete module member. It must be a function declaration or an instantiation, the two
    // forms the loop below can read.
    const char *source;
    const char *kinds;
  };
  // The kinds of the first member's items, or of its connections or
  // arguments, one per line.
  const Case cases[] = {
      {"function f(); localparam int A = 1; parameter B = 2; typedef int t; "
       "return A; endfunction",
       "ParameterDeclarationStatement\nParameterDeclarationStatement\n"
       "TypedefDeclaration\nReturnStatement\n"},
      {"chk u(posedge clk or negedge rst, a, .e(edge x));",
       "BinaryEventExpression\nIdentifierName\nSignalEventExpression\n"},
  };
  for (const Case &c : cases) {
    // Adds the source text to any failure in this pass of the loop, including the ASSERT below,
    // which has no message of its own.
    SCOPED_TRACE(c.source);
    Parsed parsed(std::string("module m; ") + c.source + " endmodule");
    // A diagnostic ends the whole test, so later rows do not run after one that fails to parse.
    ASSERT_EQ(parsed.firstDiagnostic(), "");
    const auto &module =
        parsed.unit().members[0]->as<ModuleDeclarationSyntax>();
    const SyntaxNode &member = *module.members[0];
    std::string kinds;
    // `as_if` gives null when the member is not a function, and that selects the instantiation
    // branch.
    if (auto *function = member.as_if<FunctionDeclarationSyntax>()) {
      for (const SyntaxNode *item : function->items)
        kinds += std::string(toString(item->kind)) + "\n";
    } else {
      // Only the first instance is read, so a row with several instances would have the others
      // ignored.
      const auto &instance =
          *member.as<HierarchyInstantiationSyntax>().instances[0];
      for (const PortConnectionSyntax *conn : instance.connections) {
        // Ordered and named connections are separate classes, each with its own `expr`. Anything
        // that is not ordered is cast to the named form, so a row must not use a third kind of
        // connection.
        const SyntaxNode *expr =
            conn->kind == SyntaxKind::OrderedPortConnection
                ? conn->as<OrderedPortConnectionSyntax>().expr
                : conn->as<NamedPortConnectionSyntax>().expr;
        // The expression is dereferenced unchecked, so each connection in a row must have one. The
        // short form `.b`, which has no child node in the dump of ModuleSkeleton, would not fit
        // here.
        kinds += std::string(toString(expr->kind)) + "\n";
      }
    }
    EXPECT_EQ(kinds, c.kinds);
  }
}

// Dumps from the root, so it also fixes the wrapper nodes that the other tests step past: header,
// port lists, instance and procedural block.
TEST(TreeShapeTest, ModuleSkeleton) {
  // The source mixes full and shortened forms. `.a(a)` has a name below its connection while `.b`
  // has nothing, and both `parameter W` and `output b` still get an ImplicitType node although no
  // type is written.
  Parsed parsed("module m #(parameter W = 4) (input logic [W-1:0] a, "
                "output b);\n"
                "  sub #(.W(W)) u (.a(a), .b);\n"
                "  always_comb b = ^a;\n"
                "endmodule\n");
  ASSERT_EQ(parsed.firstDiagnostic(), "");
  // The nesting of `logic [W-1:0]` shows how to read the text: the dimension leads to a range
  // select whose first child is the subtraction of `W` and 1, and whose second is the literal 0.
  EXPECT_EQ(dump(parsed.tree->root()),
            "CompilationUnit\n"
            "  ModuleDeclaration\n"
            "    ModuleHeader\n"
            "      ParameterPortList\n"
            "        ParameterDeclaration\n"
            "          ImplicitType\n"
            "          Declarator\n"
            "            EqualsValueClause\n"
            "              IntegerLiteralExpression\n"
            "      AnsiPortList\n"
            "        ImplicitAnsiPort\n"
            "          VariablePortHeader\n"
            "            LogicType\n"
            "              VariableDimension\n"
            "                RangeDimensionSpecifier\n"
            "                  SimpleRangeSelect\n"
            "                    SubtractExpression\n"
            "                      IdentifierName\n"
            "                      IntegerLiteralExpression\n"
            "                    IntegerLiteralExpression\n"
            "          Declarator\n"
            "        ImplicitAnsiPort\n"
            "          VariablePortHeader\n"
            "            ImplicitType\n"
            "          Declarator\n"
            "    HierarchyInstantiation\n"
            "      ParameterValueAssignment\n"
            "        NamedArgument\n"
            "          IdentifierName\n"
            "      HierarchicalInstance\n"
            "        InstanceName\n"
            "        NamedPortConnection\n"
            "          IdentifierName\n"
            "        NamedPortConnection\n"
            "    AlwaysCombBlock\n"
            "      ExpressionStatement\n"
            "        AssignmentExpression\n"
            "          IdentifierName\n"
            "          UnaryBitwiseXorExpression\n"
            "            IdentifierName\n");
}

TEST(TreeShapeTest, DPIDirectivesExposeTheirTokens) {
  // The first export gives a separate C name and the second does not, so both forms are covered.
  // The import comes last and must not be picked up by the finder.
  Parsed parsed("module m;\n"
                "  export \"DPI-C\" c_f = function f;\n"
                "  export \"DPI-C\" task t;\n"
                "  import \"DPI-C\" context function int g(int x);\n"
                "endmodule\n");
  ASSERT_EQ(parsed.firstDiagnostic(), "");
  // Find the export directives with a visitor, the way the importer does.
  struct Finder : SyntaxVisitor<Finder> {
    // Pointers into the tree owned by `parsed`, in the order visited. The checks below rely on
    // that being source order.
    std::vector<const DPIExportSyntax *> exports;
    void handle(const DPIExportSyntax &node) { exports.push_back(&node); }
  } finder;
  parsed.tree->root().visit(finder);
  // Must hold before the indexed reads below, so a wrong count ends the test instead of reading
  // past the end of the vector.
  ASSERT_EQ(finder.exports.size(), 2u);
  // In `c_f = function f` the name after the keyword is `name`, and the one before the equals sign
  // is `c_identifier`.
  EXPECT_EQ(finder.exports[0]->name.valueText(), "f");
  EXPECT_EQ(finder.exports[0]->c_identifier.valueText(), "c_f");
  // The keyword token is what tells an exported function from an exported task, since both share
  // one node type.
  EXPECT_EQ(finder.exports[0]->functionOrTask.kind,
            parsing::TokenKind::FunctionKeyword);
  // The value text comes without the quotes that surround it in the source.
  EXPECT_EQ(finder.exports[0]->specString.valueText(), "DPI-C");
  EXPECT_EQ(finder.exports[1]->name.valueText(), "t");
  // With no C name written, the token is invalid and does not repeat `t`, so a reader has to test
  // `valid()` before using it.
  EXPECT_FALSE(finder.exports[1]->c_identifier.valid());
  EXPECT_EQ(finder.exports[1]->functionOrTask.kind,
            parsing::TokenKind::TaskKeyword);

  // The import is reached by position: the two exports are members 0 and 1, which makes it member
  // 2.
  const auto &module = parsed.unit().members[0]->as<ModuleDeclarationSyntax>();
  const auto &import = module.members[2]->as<DPIImportSyntax>();
  // The optional `context` keyword is kept as a token on the import itself, apart from the
  // function prototype in `method`.
  EXPECT_EQ(import.property.kind, parsing::TokenKind::ContextKeyword);
  EXPECT_EQ(import.method->returnType->kind, SyntaxKind::IntType);
  // Here the name is a syntax node and not a bare token as in an export, so it has to be cast
  // before its identifier can be read.
  EXPECT_EQ(
      import.method->name->as<IdentifierNameSyntax>().identifier.valueText(),
      "g");
}

} // namespace

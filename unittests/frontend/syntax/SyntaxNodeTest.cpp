// The generic node interface: kinds, parents, children and source ranges.

#include "../parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace parser_test;

namespace {

TEST(SyntaxNodeTest, KindNamesAreTheEnumeratorSpellings) {
  EXPECT_EQ(toString(SyntaxKind::ModuleDeclaration), "ModuleDeclaration");
  EXPECT_EQ(toString(SyntaxKind::CovergroupDeclaration),
            "CovergroupDeclaration");
  EXPECT_EQ(toString(SyntaxKind::DPIExport), "DPIExport");
  EXPECT_EQ(toString(SyntaxKind::SeparatedList), "SeparatedList");
}

TEST(SyntaxNodeTest, ClassChecksFollowTheHierarchy) {
  EXPECT_TRUE(ExpressionSyntax::isKind(SyntaxKind::AddExpression));
  EXPECT_TRUE(ExpressionSyntax::isKind(SyntaxKind::IntType));
  EXPECT_TRUE(DataTypeSyntax::isKind(SyntaxKind::NamedType));
  EXPECT_FALSE(DataTypeSyntax::isKind(SyntaxKind::AddExpression));
  EXPECT_TRUE(MemberSyntax::isKind(SyntaxKind::DPIExport));
  EXPECT_TRUE(StatementSyntax::isKind(SyntaxKind::ForeachLoopStatement));
  EXPECT_TRUE(PropertyExprSyntax::isKind(SyntaxKind::DelayedSequenceExpr));
  EXPECT_FALSE(SequenceExprSyntax::isKind(SyntaxKind::ImplicationPropertyExpr));
}

/// Checks that every child's parent is the node that holds it.
void checkParents(const SyntaxNode &node, size_t &count) {
  ++count;
  for (size_t i = 0; i < node.getChildCount(); ++i) {
    if (const SyntaxNode *child = node.getChild(i).node()) {
      EXPECT_EQ(child->parent, &node) << toString(child->kind);
      checkParents(*child, count);
    }
  }
}

TEST(SyntaxNodeTest, ParentsAndRanges) {
  const char *text = "module m(input a, output b);\n"
                     "  assign b = a & 1'b1;\n"
                     "endmodule\n";
  Parsed parsed(text);
  ASSERT_EQ(parsed.firstDiagnostic(), "");
  size_t count = 0;
  checkParents(parsed.tree->root(), count);
  EXPECT_GT(count, 20u);
  EXPECT_EQ(parsed.tree->root().parent, nullptr);

  const auto &module = parsed.unit().members[0]->as<ModuleDeclarationSyntax>();
  const auto &assign = module.members[0]->as<ContinuousAssignSyntax>();
  SourceRange range = assign.sourceRange();
  EXPECT_EQ(parsed.where(range.start()), "2:3");
  EXPECT_EQ(parsed.where(range.end()), "2:23");
  EXPECT_EQ(assign.getFirstToken().valueText(), "assign");
  EXPECT_EQ(assign.getLastToken().valueText(), ";");
  EXPECT_EQ(module.header->as_if<ModuleHeaderSyntax>(), module.header);
  EXPECT_EQ(module.as_if<ClassDeclarationSyntax>(), nullptr);
}

TEST(SyntaxNodeTest, ChildrenComeInSourceOrder) {
  Parsed parsed("module m; wire a, b; endmodule");
  const auto &module = parsed.unit().members[0]->as<ModuleDeclarationSyntax>();
  const auto &net = module.members[0]->as<NetDeclarationSyntax>();
  // Tokens of a walk, in order, without trivia.
  struct Collector : SyntaxVisitor<Collector> {
    std::string text;
    void visitToken(Token token) {
      if (token)
        text += std::string(token.rawText()) + "|";
    }
  } collector;
  net.visit(collector);
  EXPECT_EQ(collector.text, "wire|a|,|b|;|");
  EXPECT_EQ(net.declarators.count(), 2u);
  EXPECT_EQ(net.declarators[1]->name.valueText(), "b");
}

} // namespace

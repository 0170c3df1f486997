// The generic node interface: kinds, parents, children and source ranges.

#include "../parser/ParserTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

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
  // A type keyword passes as an expression, since SystemVerilog lets a type stand where an
  // expression may, as in $bits(int). The reverse fails: AddExpression is refused as a data type
  // below.
  EXPECT_TRUE(ExpressionSyntax::isKind(SyntaxKind::IntType));
  EXPECT_TRUE(DataTypeSyntax::isKind(SyntaxKind::NamedType));
  EXPECT_FALSE(DataTypeSyntax::isKind(SyntaxKind::AddExpression));
  EXPECT_TRUE(MemberSyntax::isKind(SyntaxKind::DPIExport));
  EXPECT_TRUE(StatementSyntax::isKind(SyntaxKind::ForeachLoopStatement));
  // The same one-way relation: a sequence kind is accepted as a property expression, but an
  // implication is refused as a sequence.
  EXPECT_TRUE(PropertyExprSyntax::isKind(SyntaxKind::DelayedSequenceExpr));
  EXPECT_FALSE(SequenceExprSyntax::isKind(SyntaxKind::ImplicationPropertyExpr));
}

/// Checks that every child's parent is the node that holds it.
void checkParents(const SyntaxNode &node, size_t &count) {
  // Counts the node itself before its children, so a caller that starts at zero ends up with the
  // number of nodes, tokens excluded.
  ++count;
  for (size_t i = 0; i < node.getChildCount(); ++i) {
    // node() gives null for a slot that holds a token, so the recursion follows nodes alone.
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
  // Guards against an empty pass: if getChildCount() reported no children, the walk would meet no
  // wrong parent and still succeed.
  EXPECT_GT(count, 20u);
  EXPECT_EQ(parsed.tree->root().parent, nullptr);

  const auto &module = parsed.unit().members[0]->as<ModuleDeclarationSyntax>();
  const auto &assign = module.members[0]->as<ContinuousAssignSyntax>();
  SourceRange range = assign.sourceRange();
  // The range begins at the first token, past the two-space indent, hence column 3. The semicolon
  // sits in column 22 and the end lies one past it, at 23.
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
  // The walk above shows that the comma is kept as a child, yet count() and indexing pass over it:
  // index 1 is b.
  EXPECT_EQ(net.declarators.count(), 2u);
  EXPECT_EQ(net.declarators[1]->name.valueText(), "b");
}

TEST(SyntaxTreeTest, BuffersFormOneUnit) {
  // A macro defined in the first buffer is known in the second.
  SourceManager sm;
  // Order matters: a.sv defines W as 4 before b.sv uses it, giving the range [4-1:0]. Parsed
  // apart, b.sv would use an undefined macro.
  SourceBuffer buffers[] = {
      sm.assignText("a.sv", "`define W 4\nmodule a; endmodule\n"),
      sm.assignText("b.sv", "module b; logic [`W-1:0] x; endmodule\n")};
  auto tree = SyntaxTree::fromBuffers(buffers, sm);
  EXPECT_TRUE(tree->diagnostics().empty());
  const auto &unit = tree->root().as<CompilationUnitSyntax>();
  ASSERT_EQ(unit.members.items().size(), 2u);
  EXPECT_EQ(
      unit.members[1]->as<ModuleDeclarationSyntax>().header->name.valueText(),
      "b");
  EXPECT_EQ(&tree->sourceManager(), &sm);
}

TEST(SyntaxTreeTest, FilesAndTexts) {
  SourceManager sm;
  auto missing = SyntaxTree::fromFile("/nonexistent/dir/x.sv", sm);
  EXPECT_FALSE(bool(missing));

  auto path = std::filesystem::temp_directory_path() /
              ("syntax-tree-test-" + std::to_string(::getpid()) + ".sv");
  {
    // The inner scope closes the stream, which flushes the text before fromFile() reads it.
    std::ofstream out(path);
    out << "module from_file; endmodule\n";
  }
  auto fromFile = SyntaxTree::fromFile(path, sm);
  // Removed ahead of the assertion so that a failed read leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(bool(fromFile));
  EXPECT_EQ(SyntaxPrinter::printFile(**fromFile),
            "module from_file; endmodule\n");

  // A tree made from text without a source manager brings its own.
  auto own = SyntaxTree::fromText("module t; wire w endmodule");
  ASSERT_EQ(own->diagnostics().size(), 1u);
  EXPECT_EQ(
      own->sourceManager().getLineNumber(own->diagnostics().front().location),
      1u);
}

} // namespace

//===- AssertionStatementTest.cpp - Assertion statements and members ------===//

#include "AssertionTestSupport.h"

#include "slang/ast/ASTVisitor.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

// Checks how assertions in a module are elaborated: their kind, their pass and fail actions, the
// procedure that holds them and the order in which a visitor meets their parts. Each test
// elaborates a small module, requires that it gives no diagnostics, and then works from the top
// instance, either picking statements out of its procedural blocks or walking it whole. Actions
// are compared by the name of their statement kind; a null pointer reads "-", which keeps an
// absent action apart from an empty statement.
std::string actionName(const Statement *stmt) {
  if (!stmt)
    return "-";
  return std::string(toString(stmt->kind));
}

struct DirectiveCase {
  // Used as the test's name suffix when the suite is instantiated, so it must be unique in the
  // table and contain no spaces or punctuation.
  const char *name;
  const char *item;
  AssertionKind kind;
  const char *ifTrue;
  const char *ifFalse;
};

class Directives : public ::testing::TestWithParam<DirectiveCase> {};

TEST_P(Directives, KindAndActions) {
  const DirectiveCase &c = GetParam();
  Design design = elaborate("module top(input logic clk, a, b);\n" +
                            std::string(c.item) + "\nendmodule\n");
  EXPECT_EQ(design.codes(), "");
  // Overwritten at each procedural block, so the last one decides. An item in the table therefore
  // has to yield a single block.
  const ConcurrentAssertionStatement *found = nullptr;
  for (const Symbol &member : design.top().members())
    if (auto *block = member.as_if<ProceduralBlockSymbol>()) {
      const Statement *body = block->getBody();
      // Timing in front of a statement wraps it: `always @(posedge clk) assert ...` has a
      // TimedStatement around the assertion. The loop removes any number of such layers.
      while (auto *timed = body->as_if<TimedStatement>())
        body = &timed->stmt;
      // Opens one begin/end layer. The InsideBlock row gets through because its block holds a
      // single statement; with two, the body would be a StatementList and the cast below would
      // give null.
      if (auto *blockStmt = body->as_if<BlockStatement>())
        body = &blockStmt->body;
      found = body->as_if<ConcurrentAssertionStatement>();
    }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->assertionKind, c.kind);
  EXPECT_EQ(actionName(found->ifTrue), c.ifTrue);
  EXPECT_EQ(actionName(found->ifFalse), c.ifFalse);
}

const DirectiveCase directiveCases[] = {
    {"AssertWithoutAction", "assert property (@(posedge clk) a);",
     AssertionKind::Assert, "Empty", "-"},
    {"AssertWithElseOnly",
     "assert property (@(posedge clk) a) else $error(\"bad\");",
     AssertionKind::Assert, "-", "ExpressionStatement"},
    {"AssertWithBoth",
     "assert property (@(posedge clk) a) $display(\"ok\"); else "
     "$error(\"bad\");",
     AssertionKind::Assert, "ExpressionStatement", "ExpressionStatement"},
    {"Assume", "assume property (@(posedge clk) a);", AssertionKind::Assume,
     "Empty", "-"},
    {"CoverProperty", "cover property (@(posedge clk) a) $display(\"hit\");",
     AssertionKind::CoverProperty, "ExpressionStatement", "-"},
    {"CoverSequence", "cover sequence (@(posedge clk) a ##1 b);",
     AssertionKind::CoverSequence, "Empty", "-"},
    {"Restrict", "restrict property (@(posedge clk) a);",
     AssertionKind::Restrict, "Empty", "-"},
    {"Expect", "initial expect (@(posedge clk) a ##1 b) else $error(\"x\");",
     AssertionKind::Expect, "-", "ExpressionStatement"},
    {"InsideAlways", "always @(posedge clk) assert property (a |-> b);",
     AssertionKind::Assert, "Empty", "-"},
    {"InsideBlock",
     "always @(posedge clk) begin assume property (a) else $warning(\"w\"); "
     "end",
     AssertionKind::Assume, "-", "ExpressionStatement"},
};

INSTANTIATE_TEST_SUITE_P(Assertions, Directives,
                         ::testing::ValuesIn(directiveCases),
                         [](const auto &info) { return info.param.name; });

TEST(AssertionStatements, ModuleItemIsAnAlwaysProcedure) {
  Design design = elaborate(R"(
module top(input logic clk, a, b);
  assert property (@(posedge clk) a |-> b);
  cover property (@(posedge clk) b);
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  std::vector<const ProceduralBlockSymbol *> blocks;
  for (const Symbol &member : design.top().members())
    if (auto *block = member.as_if<ProceduralBlockSymbol>())
      blocks.push_back(block);
  ASSERT_EQ(blocks.size(), 2u);
  for (const ProceduralBlockSymbol *block : blocks) {
    EXPECT_EQ(block->procedureKind, ProceduralBlockKind::Always);
    ASSERT_NE(block->getBody(), nullptr);
    // The assertion is the procedure's body itself, with no TimedStatement around it, because the
    // clock belongs to the property and not to the procedure.
    EXPECT_EQ(block->getBody()->kind, StatementKind::ConcurrentAssertion);
  }
}

TEST(AssertionStatements, ImmediateAssertionForms) {
  Design design = elaborate(R"(
module top(input logic a);
  assert #0 (a);
  assert final (a) else $error("x");
  initial begin
    assert (a);
    cover (a) $display("c");
  end
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  std::vector<const ImmediateAssertionStatement *> found;
  // Gets one entry per procedure, while found gets one per assertion. The initial block adds one
  // kind but two statements, so the sizes end as 3 and 4.
  std::vector<ProceduralBlockKind> kinds;
  for (const Symbol &member : design.top().members()) {
    auto *block = member.as_if<ProceduralBlockSymbol>();
    if (!block)
      continue;
    kinds.push_back(block->procedureKind);
    const Statement *body = block->getBody();
    if (auto *blockStmt = body->as_if<BlockStatement>())
      body = &blockStmt->body;
    if (auto *list = body->as_if<StatementList>()) {
      for (const Statement *stmt : list->list)
        found.push_back(&stmt->as<ImmediateAssertionStatement>());
    } else {
      found.push_back(&body->as<ImmediateAssertionStatement>());
    }
  }
  // Members come in source order, so indices 0 to 3 are `assert #0`, `assert final`, `assert (a)`
  // and `cover (a)`. A wrong count ends the test before anything is indexed.
  ASSERT_EQ(found.size(), 4u);
  // Deferred immediate assertions written as module items run whenever
  // their inputs change.
  EXPECT_EQ(kinds[0], ProceduralBlockKind::AlwaysComb);
  EXPECT_EQ(kinds[1], ProceduralBlockKind::AlwaysComb);
  EXPECT_TRUE(found[0]->isDeferred);
  EXPECT_FALSE(found[0]->isFinal);
  EXPECT_TRUE(found[1]->isFinal);
  // Without an action block the pass action is the empty statement; with
  // only an else branch it is absent.
  EXPECT_EQ(actionName(found[0]->ifTrue), "Empty");
  EXPECT_EQ(actionName(found[1]->ifTrue), "-");
  EXPECT_EQ(actionName(found[2]->ifTrue), "Empty");
  // An immediate cover shares its kind with `cover property`; the statement class tells the two
  // apart.
  EXPECT_EQ(found[3]->assertionKind, AssertionKind::CoverProperty);
  EXPECT_EQ(actionName(found[3]->ifTrue), "ExpressionStatement");
}

/// Records the leaves and assertion nodes met, in visiting order.
struct OrderRecorder
    : public ASTVisitor<OrderRecorder,
                        VisitFlags::Statements | VisitFlags::Expressions> {
  std::vector<std::string> events;

  void handle(const NamedValueExpression &e) {
    events.push_back(std::string(e.symbol.name));
  }
  // The event is recorded before visitDefault, which puts a parent ahead of its children. A
  // handler replaces the default walk for its node, so without that call nothing below the
  // clocking node, clk included, would be recorded.
  void handle(const ClockingAssertionExpr &e) {
    events.push_back("clocking");
    visitDefault(e);
  }
  void handle(const AssertionInstanceExpression &e) {
    events.push_back("instance " + std::string(e.symbol.name));
    visitDefault(e);
  }
  void handle(const CallExpression &e) {
    events.push_back(std::string(e.getSubroutineName()));
    visitDefault(e);
  }
};

TEST(AssertionStatements, VisitorOrder) {
  Design design = elaborate(R"(
module top(input logic clk, rst, a, b, input logic [7:0] data);
  sequence capture(x);
    logic [7:0] v = data;
    (x, v = data) ##1 (v == 8'h0);
  endsequence
  assert property (@(posedge clk) disable iff (rst) capture(a) |=> $rose(b))
    else $error("failed");
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  OrderRecorder recorder;
  design.top().visit(recorder);
  // Within the instance, `a` is the actual argument in place of x, `v` and `data` come from the
  // match item `v = data`, the next `v` from `v == 8'h0`, and the last `data` from the
  // initializer. Literals have no handler and leave no event.
  std::vector<std::string> expected = {
      // The clocking event first, then the clocked expression.
      "clocking", "clk", "rst",
      // An instance's body, then its local variables' initializers.
      "instance capture", "a", "v", "data", "v", "data",
      // The rest of the property, then the action.
      "$rose", "b", "$error"};
  // The local variable's own initializer is also reached through the
  // sequence declaration, a scope of the module.
  auto start = std::find(recorder.events.begin(), recorder.events.end(),
                         std::string("clocking"));
  // The slice runs from the first clocking event to the end of the recording, so an extra event
  // after `$error` would fail the comparison too.
  ASSERT_NE(start, recorder.events.end());
  std::vector<std::string> fromAssertion(start, recorder.events.end());
  EXPECT_EQ(fromAssertion, expected);
}

} // namespace

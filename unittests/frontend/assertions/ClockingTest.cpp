//===- ClockingTest.cpp - Clocking blocks and default clocking ------------===//

#include "AssertionTestSupport.h"

#include "slang/ast/ASTVisitor.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

// Checks what clocking blocks hold and how default and global clocking and the default disable
// condition are looked up. Each test elaborates a small module and then inspects the block's
// event, skews and variables, asks the compilation for the clocking that applies in a scope, or
// compares the names of the diagnostics. Events are compared in two ways: as text made by
// AssertionPrinter, and by address where an assertion or a wait should refer to the block's own
// event. Two tables drive the lookup and error tests.
std::string eventText(const TimingControl &timing) {
  AssertionPrinter printer;
  printer.timing(timing);
  return printer.out;
}

// Looks at the direct members of the scope, not at nested ones, and returns the first match or
// null. Several callers use the result without a test, so the name they pass must exist.
const ClockingBlockSymbol *findClocking(const Scope &scope,
                                        std::string_view name) {
  for (const Symbol &member : scope.members())
    if (auto *block = member.as_if<ClockingBlockSymbol>();
        block && block->name == name)
      return block;
  return nullptr;
}

TEST(Clocking, BlockWithVariablesAndSkews) {
  Design design = elaborate(R"(
module top(input logic clk, input logic [7:0] data, output logic ready,
           inout logic [3:0] bus);
  clocking cb @(posedge clk);
    default input #1 output negedge #2;
    input data;
    output #3 ready;
    inout bus;
    input posedge sampled = data[0];
  endclocking
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  const ClockingBlockSymbol *cb = findClocking(design.top(), "cb");
  ASSERT_NE(cb, nullptr);
  EXPECT_FALSE(cb->isDefault);
  EXPECT_FALSE(cb->isGlobal);
  EXPECT_EQ(eventText(cb->getEvent()), "PosEdge clk");
  ASSERT_NE(cb->defaultInputSkew.delay, nullptr);
  EXPECT_EQ(cb->defaultInputSkew.delay->kind, TimingControlKind::Delay);
  // `negedge #2` sets both parts of one skew, so the edge and the delay are checked separately.
  EXPECT_EQ(cb->defaultOutputSkew.edge, EdgeKind::NegEdge);
  EXPECT_NE(cb->defaultOutputSkew.delay, nullptr);

  struct Expected {
    const char *name;
    ArgumentDirection direction;
    const char *type;
    // Tells whether the variable has a skew of its own. `data` expects false although the block
    // declares `default input #1`, so block defaults are not copied into the variables; `ready`,
    // written with `#3`, expects a true outputSkew.
    bool inputSkew;
    bool outputSkew;
  };
  const Expected expected[] = {
      {"data", ArgumentDirection::In, "logic[7:0]", false, false},
      {"ready", ArgumentDirection::Out, "logic", false, true},
      {"bus", ArgumentDirection::InOut, "logic[3:0]", false, false},
      {"sampled", ArgumentDirection::In, "logic", true, false},
  };
  std::vector<const ClockVarSymbol *> vars;
  // The conversion needs every member of the block to be a clocking variable; they come in the
  // order written.
  for (const Symbol &member : cb->members())
    vars.push_back(&member.as<ClockVarSymbol>());
  ASSERT_EQ(vars.size(), std::size(expected));
  for (size_t i = 0; i < vars.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(vars[i]->name, expected[i].name);
    EXPECT_EQ(vars[i]->direction, expected[i].direction);
    EXPECT_EQ(vars[i]->getType().toString(), expected[i].type);
    EXPECT_EQ(vars[i]->inputSkew.hasValue(), expected[i].inputSkew);
    EXPECT_EQ(vars[i]->outputSkew.hasValue(), expected[i].outputSkew);
    // Each variable stands for the signal outside the block.
    ASSERT_NE(vars[i]->getInitializer(), nullptr);
  }
  EXPECT_EQ(vars[3]->inputSkew.edge, EdgeKind::PosEdge);
}

struct NameRecorder
    : public ASTVisitor<NameRecorder,
                        VisitFlags::Statements | VisitFlags::Expressions> {
  std::vector<std::string> names;
  void handle(const NamedValueExpression &e) {
    names.push_back(std::string(e.symbol.name));
  }
};

TEST(Clocking, WalkVisitsTheEventBeforeTheVariables) {
  Design design = elaborate(R"(
module top(input logic clk, en, input logic [7:0] data, output logic ready);
  clocking cb @(posedge clk iff en);
    input data;
    output ready;
  endclocking
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  NameRecorder recorder;
  findClocking(design.top(), "cb")->visit(recorder);
  // `clk` and `en` come from the event and its `iff` condition. `data` and `ready` are not the
  // variables' own names but the signals named by their initializers, since the recorder handles
  // nothing but named value expressions.
  EXPECT_EQ(recorder.names,
            (std::vector<std::string>{"clk", "en", "data", "ready"}));
}

struct DefaultCase {
  const char *name;
  const char *items;
  /// The event of the default clocking seen from inside the always block,
  /// or "-" for none.
  const char *event;
};

class DefaultClocking : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultClocking, FoundFromNestedScopes) {
  const DefaultCase &c = GetParam();
  // The items go at module level, while the lookup starts in a named statement block inside
  // generate block g. The block's name and its local variable give it a scope that can be passed
  // to the lookup.
  Design design = elaborate(
      "module top(input logic clk, fast, a);\n" + std::string(c.items) +
      "\nif (1) begin : g\n  always @(posedge clk) begin : body\n"
      "    logic t;\n  end\nend\nendmodule\n");
  ASSERT_EQ(design.codes(), "");
  // Find the named statement block inside the generate block.
  const Symbol *g = design.top().find("g");
  ASSERT_NE(g, nullptr);
  const Scope *inner = g->scopeOrNull();
  ASSERT_NE(inner, nullptr);
  const Scope *body = nullptr;
  for (const Symbol &member : inner->members())
    if (auto *block = member.as_if<ProceduralBlockSymbol>()) {
      auto &stmt = block->getBody()->as<TimedStatement>().stmt;
      body = stmt.as<BlockStatement>().blockSymbol;
    }
  ASSERT_NE(body, nullptr);
  // No clocking is declared in the statement block or in g, so a result has to come from the
  // enclosing module.
  const ClockingBlockSymbol *found = design.comp->getDefaultClocking(*body);
  EXPECT_EQ(found ? eventText(found->getEvent()) : "-", c.event);
}

// In None a clocking block exists but is not marked default, so it must not be picked up. In
// Reference the later `default clocking cb2;` selects the second block, which shows that the first
// one declared does not win.
const DefaultCase defaultCases[] = {
    {"None", "clocking cb @(posedge clk); endclocking", "-"},
    {"DefaultBlock", "default clocking cb @(negedge fast); endclocking",
     "NegEdge fast"},
    {"UnnamedDefault", "default clocking @(posedge clk); endclocking",
     "PosEdge clk"},
    {"Reference",
     "clocking cb1 @(posedge clk); endclocking\n"
     "clocking cb2 @(posedge fast); endclocking\ndefault clocking cb2;",
     "PosEdge fast"},
    {"GlobalIsNotDefault", "global clocking gc @(posedge fast); endclocking",
     "-"},
};

INSTANTIATE_TEST_SUITE_P(Assertions, DefaultClocking,
                         ::testing::ValuesIn(defaultCases),
                         [](const auto &info) { return info.param.name; });

TEST(Clocking, GlobalClockingAndDefaultDisable) {
  Design design = elaborate(R"(
module top(input logic clk, rst, a);
  global clocking gc @(posedge clk); endclocking
  default disable iff (rst);
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  const ClockingBlockSymbol *global =
      design.comp->getGlobalClocking(design.top());
  ASSERT_NE(global, nullptr);
  EXPECT_TRUE(global->isGlobal);
  EXPECT_EQ(global->name, "gc");
  const Expression *disable = design.comp->getDefaultDisable(design.top());
  ASSERT_NE(disable, nullptr);
  // The parentheses in `iff (rst)` leave no node of their own, so the condition is directly the
  // named value.
  EXPECT_EQ(disable->as<NamedValueExpression>().symbol.name, "rst");
  // The condition is bound once.
  EXPECT_EQ(design.comp->getDefaultDisable(design.top()), disable);
  // The module does have a clocking block, but being global does not make it the default.
  EXPECT_EQ(design.comp->getDefaultClocking(design.top()), nullptr);
}

TEST(Clocking, ClockingBlockNamedAsAssertionClock) {
  Design design = elaborate(R"(
module top(input logic clk, a, b);
  clocking cb @(negedge clk); endclocking
  assert property (@(cb) a |-> b);
  assert property (@cb a);
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  auto assertions = design.assertions();
  ASSERT_EQ(assertions.size(), 2u);
  for (auto *assertion : assertions) {
    auto &clocked = assertion->propertySpec.as<ClockingAssertionExpr>();
    // Addresses are compared, not text: both spellings, `@(cb)` and `@cb`, must lead to the
    // block's own event object. An equal but separate copy of the event would fail.
    EXPECT_EQ(&clocked.clocking, &findClocking(design.top(), "cb")->getEvent());
  }
}

TEST(Clocking, ProceduresWaitOnTheBlockAndUseItsVariables) {
  Design design = elaborate(R"(
module top(input logic clk, input logic [7:0] data, output logic ready);
  clocking cb @(posedge clk);
    input data;
    output ready;
  endclocking
  logic [7:0] x;
  initial begin
    @(cb);
    x = cb.data;
    cb.ready <= 1'b1;
    @cb;
  end
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  const TimingControl &event = findClocking(design.top(), "cb")->getEvent();
  for (const Symbol &member : design.top().members()) {
    auto *block = member.as_if<ProceduralBlockSymbol>();
    if (!block)
      continue;
    auto &list =
        block->getBody()->as<BlockStatement>().body.as<StatementList>();
    // The four entries are the first wait, the read of `cb.data`, the drive of `cb.ready` and the
    // second wait, which fixes the indices used below.
    ASSERT_EQ(list.list.size(), 4u);
    // Waiting on the block is waiting on its clocking event.
    EXPECT_EQ(&list.list[0]->as<TimedStatement>().timing, &event);
    EXPECT_EQ(&list.list[3]->as<TimedStatement>().timing, &event);
    auto &read = list.list[1]->as<ExpressionStatement>().expr;
    auto &value = read.as<AssignmentExpression>().right();
    const Expression *inner = &value;
    // Looks through a conversion if the assignment added one, so the check below sees the operand
    // in either case.
    if (auto *conversion = inner->as_if<ConversionExpression>())
      inner = &conversion->operand();
    // A variable reached through the block's name is a hierarchical value, unlike a plain signal
    // name, which is a NamedValueExpression.
    EXPECT_EQ(toString(inner->kind), "HierarchicalValue");
  }
}

struct ClockingErrorCase {
  const char *name;
  const char *items;
  // Must match the whole list of code names, joined by spaces, so an additional diagnostic fails
  // the case as well.
  const char *codes;
};

class ClockingErrors : public ::testing::TestWithParam<ClockingErrorCase> {};

TEST_P(ClockingErrors, ReportsCodes) {
  const ClockingErrorCase &c = GetParam();
  Design design = elaborate(
      "module top(input logic clk, rst, a);\n" + std::string(c.items) +
      "\nalways @(posedge clk) begin : b logic t; end\nendmodule\n");
  // The default clocking is looked up as a client would, from inside.
  const Symbol *block = nullptr;
  for (const Symbol &member : design.top().members())
    if (auto *proc = member.as_if<ProceduralBlockSymbol>())
      block = proc->getBody()
                  ->as<TimedStatement>()
                  .stmt.as<BlockStatement>()
                  .blockSymbol;
  // Stops here if no procedure was found, because the next line dereferences the pointer.
  ASSERT_NE(block, nullptr);
  // The result is dropped; the call is made for the diagnostics that the lookup may add.
  design.comp->getDefaultClocking(*block->scopeOrNull());
  // Collected again because the list stored by elaborate was taken before the lookup and cannot
  // contain what it reported.
  design.diagnostics = design.comp->getAllDiagnostics();
  EXPECT_EQ(design.codes(), c.codes);
}

// Each row expects exactly one code. A second default counts as a duplicate whether it is a new
// block or a reference to an existing one, and a reference to a signal gives the same code as a
// reference to an unknown name.
const ClockingErrorCase clockingErrorCases[] = {
    {"TwoDefaults",
     "default clocking a1 @(posedge clk); endclocking\n"
     "default clocking a2 @(negedge clk); endclocking",
     "AssertionMultipleDefaultClocking"},
    {"DefaultAndReference",
     "default clocking a1 @(posedge clk); endclocking\n"
     "clocking a2 @(negedge clk); endclocking\ndefault clocking a2;",
     "AssertionMultipleDefaultClocking"},
    {"TwoGlobals",
     "global clocking g1 @(posedge clk); endclocking\n"
     "global clocking g2 @(negedge clk); endclocking",
     "AssertionMultipleGlobalClocking"},
    {"ReferenceToNonClocking", "default clocking rst;",
     "AssertionNotAClockingBlock"},
    {"ReferenceToUnknown", "default clocking nothere;",
     "AssertionNotAClockingBlock"},
    {"TwoDefaultDisables", "default disable iff rst;\ndefault disable iff a;",
     "AssertionMultipleDefaultDisable"},
    {"ClockVarWithoutSignal",
     "clocking cb @(posedge clk); input missing; endclocking",
     "UndeclaredIdentifier"},
};

INSTANTIATE_TEST_SUITE_P(Assertions, ClockingErrors,
                         ::testing::ValuesIn(clockingErrorCases),
                         [](const auto &info) { return info.param.name; });

} // namespace

//===- StatementTest.cpp - Statements and timing controls from source -----===//

#include "ProcTestSupport.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/TimingControl.h"
#include "slang/ast/expressions/AssignmentExpressions.h"
#include "slang/ast/types/AllTypes.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

/// Prints a bound statement tree in a compact form that names every node's
/// kind and the facts a consumer reads from it.
class TreePrinter {
public:
  // Each visit appends here and nothing clears it, so one printer serves one tree.
  std::string out;

  // A null statement prints as `-`, which is how an `if` without an `else` or a `case` without a
  // default shows up in the expected trees.
  void print(const Statement *stmt) {
    if (!stmt) {
      out += "-";
      return;
    }
    // Statement::visit calls back with the concrete type, which selects one of the visit overloads
    // below. Children go through print again, so the whole tree is walked recursively.
    stmt->visit(*this);
  }

  void print(const TimingControl &timing) { timing.visit(*this); }

  // Only assignments get more than their kind name. Operands are left out, so `a = 1` and `a += 2`
  // both print `Assign`.
  void expr(const Expression &e) {
    if (auto *assign = e.as_if<AssignmentExpression>()) {
      out += assign->isNonBlocking ? "NbAssign" : "Assign";
      // This is the delay or event written inside the assignment: `a = #2 b` prints
      // `Assign@#IntegerLiteral`. A control in front of the statement prints as `Timed(...)`
      // instead.
      if (auto *timing = assign->getTimingControl()) {
        out += "@";
        print(*timing);
      }
      return;
    }
    out += std::string(toString(e.kind));
  }

  // The brackets mark a real list. A block with a single statement has no list and prints without
  // them, as in `Block<Sequential>Assign`.
  void visit(const StatementList &s) {
    out += "[";
    for (size_t i = 0; i < s.list.size(); ++i) {
      if (i)
        out += "; ";
      print(s.list[i]);
    }
    out += "]";
  }
  void visit(const BlockStatement &s) {
    out += "Block<" + std::string(toString(s.blockKind));
    // Only a block with a symbol prints a name, for example `Block<Sequential 'blk'>`.
    if (s.blockSymbol)
      out += " '" + std::string(s.blockSymbol->name) + "'";
    out += ">";
    print(&s.body);
  }
  void visit(const ExpressionStatement &s) { expr(s.expr); }
  void visit(const VariableDeclStatement &s) {
    out += "Var " + std::string(s.symbol.name) + ":" +
           s.symbol.getType().toString();
    if (s.symbol.getInitializer())
      out += "=init";
  }
  void visit(const TimedStatement &s) {
    out += "Timed(";
    print(s.timing);
    out += ", ";
    print(&s.stmt);
    out += ")";
  }
  void visit(const ConditionalStatement &s) {
    out += "If";
    // The check is printed only when there is one, so a plain `if` stays `If(1, ...)` while
    // `unique0 if` becomes `If<Unique0>(1, ...)`.
    if (s.check != UniquePriorityCheck::None)
      out += "<" + std::string(toString(s.check)) + ">";
    out += "(" + std::to_string(s.conditions.size()) + ", ";
    print(&s.ifTrue);
    out += ", ";
    print(s.ifFalse);
    out += ")";
  }
  void visit(const CaseStatement &s) {
    out += "Case<" + std::string(toString(s.condition));
    if (s.check != UniquePriorityCheck::None)
      out += " " + std::string(toString(s.check));
    // This is the type of the bound case expression, which can be wider than the declared one.
    // `case (s)` on a `logic[3:0]` with the unsized items 1 and 2 prints `logic[31:0]`.
    out += " " + s.expr.type->toString() + ">(";
    // Each group prints how many expressions share its statement, so `1, 2: a = 1;` becomes
    // `2:Assign`. The trailing space separates it from the next group or from `default:`.
    for (auto &group : s.items) {
      out += std::to_string(group.expressions.size()) + ":";
      print(group.stmt);
      out += " ";
    }
    out += "default:";
    print(s.defaultCase);
    out += ")";
  }
  // Variables declared in the loop header and initializers that assign existing variables are
  // counted apart: `for (int i = 0, j = 1; ...)` has 2 vars and 0 inits, `for (i = 0; ; --i)` has
  // 0 vars and 1 init. With no stop condition the word `stop` is left out.
  void visit(const ForLoopStatement &s) {
    out += "For(" + std::to_string(s.loopVars.size()) + " vars, " +
           std::to_string(s.initializers.size()) + " inits, " +
           (s.stopExpr ? "stop, " : "") + std::to_string(s.steps.size()) +
           " steps, ";
    print(&s.body);
    out += ")";
  }
  void visit(const ForeachLoopStatement &s) {
    out += "Foreach(";
    for (auto &dim : s.loopDims) {
      // A dimension skipped in the source has no loop variable and prints as `_`, so the
      // dimensions after it keep their place.
      out += dim.loopVar ? std::string(dim.loopVar->name) : "_";
      // A dimension without a fixed range, such as that of a queue, prints as `[*]`.
      if (dim.range)
        out += "[" + std::to_string(dim.range->left) + ":" +
               std::to_string(dim.range->right) + "]";
      else
        out += "[*]";
      out += " ";
    }
    print(&s.body);
    out += ")";
  }
  // The loops and `wait` print only their name and body. Counts and conditions are not shown, so a
  // tree cannot tell `repeat (2)` from `repeat (3)`.
  void visit(const RepeatLoopStatement &s) { loop("Repeat", s.body); }
  void visit(const WhileLoopStatement &s) { loop("While", s.body); }
  void visit(const DoWhileLoopStatement &s) { loop("DoWhile", s.body); }
  void visit(const ForeverLoopStatement &s) { loop("Forever", s.body); }
  void visit(const WaitStatement &s) { loop("Wait", s.stmt); }
  void visit(const ReturnStatement &s) {
    out += s.expr ? "Return(value)" : "Return";
  }
  void visit(const DisableStatement &s) {
    out += "Disable(" + std::string(s.target.name) + ")";
  }
  void visit(const EventTriggerStatement &s) {
    out += s.isNonBlocking ? "TriggerNb" : "Trigger";
    // The timing is optional: `->> #3 e` prints `TriggerNb@#IntegerLiteral`, and `-> e` just
    // `Trigger`.
    if (s.timing) {
      out += "@";
      print(*s.timing);
    }
  }
  void visit(const ProceduralAssignStatement &s) {
    out += s.isForce ? "Force" : "ProcAssign";
  }
  void visit(const ProceduralDeassignStatement &s) {
    out += s.isRelease ? "Release" : "Deassign";
  }
  void visit(const ImmediateAssertionStatement &s) {
    // `final` takes precedence over `#0`, so an assertion with both flags set prints one marker
    // only.
    out += std::string(toString(s.assertionKind)) +
           (s.isFinal ? " final" : "") +
           (s.isDeferred && !s.isFinal ? " #0" : "") + "(";
    print(s.ifTrue);
    out += ", ";
    print(s.ifFalse);
    out += ")";
  }
  void visit(const RandCaseStatement &s) {
    out += "RandCase(" + std::to_string(s.items.size()) + ")";
  }
  // This catches the statements and timing controls that have no overload of their own, such as
  // Empty, Break, WaitFork, ImplicitEvent and OneStepDelay. For the other types the non-template
  // overload wins. A newly added kind therefore prints its bare name until it gets an overload.
  template <typename T> void visit(const T &s) {
    out += std::string(toString(s.kind));
  }

  void visit(const DelayControl &t) {
    out += "#";
    expr(t.expr);
  }
  void visit(const Delay3Control &t) {
    // The digit is the number of delays given. The third is looked at only when there is a second.
    out += std::string("#(") + (t.expr2 ? (t.expr3 ? "3" : "2") : "1") + ")";
  }
  // The edge comes first, then the type of the watched expression: `@(posedge clk)` prints
  // `PosEdge logic`, and a named event without an edge prints `None event`.
  void visit(const SignalEventControl &t) {
    out += std::string(toString(t.edge)) + " " + t.expr.type->toString();
    if (t.iffCondition)
      out += " iff";
  }
  void visit(const EventListControl &t) {
    out += "{";
    for (size_t i = 0; i < t.events.size(); ++i) {
      if (i)
        out += ", ";
      print(*t.events[i]);
    }
    out += "}";
  }
  // This is the `repeat` inside an assignment, as in `a <= repeat (2) @(posedge clk) b`. A
  // `repeat` statement in front of an event is a loop and goes through RepeatLoopStatement.
  void visit(const RepeatedEventControl &t) {
    out += "repeat ";
    print(t.event);
  }

private:
  void loop(const char *name, const Statement &body) {
    out += std::string(name) + "(";
    print(&body);
    out += ")";
  }
};

std::string printBody(const ProceduralBlockSymbol &block) {
  TreePrinter printer;
  printer.print(block.getBody());
  return printer.out;
}

// One row of the binding table. `declarations` is placed at module level ahead of `procedure`, and
// `tree` is the exact TreePrinter output expected for the procedure's body.
struct BindCase {
  const char *name;
  std::string_view declarations;
  std::string_view procedure;
  std::string_view tree;
};

class StatementBindTest : public ::testing::TestWithParam<BindCase> {};

TEST_P(StatementBindTest, BindsTheExpectedTree) {
  const BindCase &c = GetParam();
  // The parts are joined by newlines, so the failure messages show the module as a readable source
  // text.
  std::string text = "module m;\n" + std::string(c.declarations) + "\n" +
                     std::string(c.procedure) + "\nendmodule\n";
  Design d = elaborate(text);
  // A diagnostic does not end the test here, so the tree is still compared and a failure can show
  // both.
  EXPECT_EQ(d.codes(), "") << text;
  auto procedures = d.procedures();
  // The row must declare exactly one procedure. The assertion also guards the access to element 0
  // below.
  ASSERT_EQ(procedures.size(), 1u);
  EXPECT_EQ(printBody(*procedures[0]), c.tree) << text;
}

// Some rows hold rules that are easy to miss. `int arr [2:5][3]` gives `i[2:5] j[0:2]`, as a size
// of 3 means the range 0 to 2. In `mem[, k]` the second dimension is the packed one, hence
// `k[7:0]`. A `case ... inside` keeps the selector at `logic[3:0]` although its item is an unsized
// 1, whereas the plain `case` widens it. Both `repeat` forms with an event bind as loops, even
// when the count is written `((a))`.
const BindCase bindCases[] = {
    {"Empty", "", "initial ;", "Empty"},
    {"SequentialBlockOfOne", "int a;", "initial begin a = 1; end",
     "Block<Sequential>Assign"},
    {"BlockList", "int a, b;", "initial begin a = 1; b <= a; end",
     "Block<Sequential>[Assign; NbAssign]"},
    {"NamedBlockWithDeclarations", "",
     "initial begin : blk int x = 3; logic [3:0] y; x = x + 1; end",
     "Block<Sequential 'blk'>[Var x:int=init; Var y:logic[3:0]; Assign]"},
    {"ForkJoins", "int a;",
     "initial begin fork a = 1; join fork a = 2; join_any fork join_none end",
     "Block<Sequential>[Block<JoinAll>Assign; Block<JoinAny>Assign; "
     "Block<JoinNone>[]]"},
    {"DelayedStatement", "int a;", "initial #5 a = 1;",
     "Timed(#IntegerLiteral, Assign)"},
    {"EdgeEvents", "logic clk, rst; int a;",
     "always @(posedge clk or negedge rst) a = 1;",
     "Timed({PosEdge logic, NegEdge logic}, Assign)"},
    {"CommaEventsAndIff", "logic clk, en; int a;",
     "always @(edge clk iff en, a) a = 1;",
     "Timed({BothEdges logic iff, None int}, Assign)"},
    {"NamedEvent", "event e; int a;", "initial @e a = 1;",
     "Timed(None event, Assign)"},
    {"ImplicitEvent", "int a, b;", "always @* a = b;",
     "Timed(ImplicitEvent, Assign)"},
    {"ImplicitEventParenthesized", "int a, b;", "always @(*) a = b;",
     "Timed(ImplicitEvent, Assign)"},
    {"IntraAssignmentControls", "logic clk; int a, b;",
     "initial begin a = #2 b; a <= @(posedge clk) b; "
     "a <= repeat (2) @(posedge clk) b; end",
     "Block<Sequential>[Assign@#IntegerLiteral; NbAssign@PosEdge logic; "
     "NbAssign@repeat PosEdge logic]"},
    {"RealDelay", "int a;", "initial #1.5 a = 1;",
     "Timed(#RealLiteral, Assign)"},
    {"OneStepAndCycle", "int a;", "initial #1step a = 1;",
     "Timed(OneStepDelay, Assign)"},
    {"IfElseChain", "int a, b;",
     "initial if (a) b = 1; else if (b) b = 2; else b = 3;",
     "If(1, Assign, If(1, Assign, Assign))"},
    {"UniqueIf", "int a, b;", "initial unique0 if (a) b = 1;",
     "If<Unique0>(1, Assign, -)"},
    {"CaseKinds", "logic [3:0] s; int a;",
     "initial begin case (s) 1, 2: a = 1; 3: ; default a = 0; endcase "
     "casez (s) 4'b1??0: a = 1; endcase casex (s) default: ; endcase "
     "priority case (s) inside 1: a = 1; endcase end",
     "Block<Sequential>[Case<Normal logic[31:0]>(2:Assign 1:- default:Assign); "
     "Case<WildcardJustZ logic[3:0]>(1:Assign default:-); "
     "Case<WildcardXOrZ logic[3:0]>(default:Empty); "
     "Case<Inside Priority logic[3:0]>(1:Assign default:-)]"},
    {"ForWithDeclarations", "int a;",
     "initial for (int i = 0, j = 1; i < 4; i++, j += 2) a = i + j;",
     "For(2 vars, 0 inits, stop, 2 steps, Assign)"},
    {"ForOverExistingVariable", "int i, a;",
     "initial for (i = 0; ; --i) a = i;",
     "For(0 vars, 1 inits, 1 steps, Assign)"},
    {"Loops", "int a;",
     "initial begin repeat (3) a++; while (a) a--; do a = 1; while (a < 3); "
     "forever #1 a = 0; end",
     "Block<Sequential>[Repeat(UnaryOp); While(UnaryOp); DoWhile(Assign); "
     "Forever(Timed(#IntegerLiteral, Assign))]"},
    {"RepeatOfAnEventWaitIsALoop", "logic clk; int a;",
     "initial begin repeat (2) @(posedge clk); repeat ((a)) @clk a = 1; end",
     "Block<Sequential>[Repeat(Timed(PosEdge logic, Empty)); "
     "Repeat(Timed(None logic, Assign))]"},
    {"BreakAndContinueInLoops", "int a;",
     "initial forever begin if (a) break; continue; end",
     "Forever(Block<Sequential>[If(1, Break, -); Continue])"},
    {"ForeachFixedDimensions", "int arr [2:5][3]; int a;",
     "initial foreach (arr[i, j]) a = i + j;", "Foreach(i[2:5] j[0:2] Assign)"},
    {"ForeachSkipsDimensions", "logic [7:0] mem [4]; int a;",
     "initial foreach (mem[, k]) a = k;", "Foreach(_[0:3] k[7:0] Assign)"},
    {"ForeachDynamic", "int q [$]; int a;", "initial foreach (q[i]) a = i;",
     "Foreach(i[*] Assign)"},
    {"WaitAndTriggers", "event e; int a;",
     "initial begin wait (a) a = 1; -> e; ->> #3 e; wait fork; disable fork; "
     "end",
     "Block<Sequential>[Wait(Assign); Trigger; TriggerNb@#IntegerLiteral; "
     "WaitFork; DisableFork]"},
    {"DisableNamedBlock", "int a;",
     "initial begin : outer forever begin disable outer; end end",
     "Block<Sequential 'outer'>Forever(Block<Sequential>Disable(outer))"},
    {"ProceduralContinuousAssignments", "int a;",
     "initial begin assign a = 1; deassign a; force a = 2; release a; end",
     "Block<Sequential>[ProcAssign; Deassign; Force; Release]"},
    {"ImmediateAssertions", "int a;",
     "initial begin assert (a) else a = 0; assume #0 (a) $display(1); "
     "cover final (a) $display(2); end",
     "Block<Sequential>[Assert(-, Assign); Assume #0(Call, -); "
     "CoverProperty final(Call, -)]"},
    {"RandCase", "int a;", "initial randcase 1: a = 1; 3: a = 2; endcase",
     "RandCase(2)"},
    {"CompoundAssignments", "int a; logic [7:0] b;",
     "initial begin a += 2; b <<= 1; b |= a; end",
     "Block<Sequential>[Assign; Assign; Assign]"},
    {"AlwaysFFTopEvent", "logic clk; int a;",
     "always_ff @(posedge clk) a <= 1;", "Timed(PosEdge logic, NbAssign)"},
    {"WaitOrder", "event e1, e2; int a;",
     "initial wait_order (e1, e2) a = 1; else a = 0;", "WaitOrder"},
    {"UniqueCase", "int a;", "initial unique case (a) 1: a = 2; endcase",
     "Case<Normal Unique int>(1:Assign default:-)"},
    {"PriorityIf", "int a;", "initial priority if (a) a = 1; else a = 2;",
     "If<Priority>(1, Assign, Assign)"},
    {"AlwaysLatchBody", "int a, b;", "always_latch if (a) b = a;",
     "If(1, Assign, -)"},
    {"AlwaysCombBody", "int a, b;", "always_comb begin a = b; end",
     "Block<Sequential>Assign"},
};

INSTANTIATE_TEST_SUITE_P(Statements, StatementBindTest,
                         ::testing::ValuesIn(bindCases),
                         [](const ::testing::TestParamInfo<BindCase> &info) {
                           // The names become part of the test names, so they must be unique
                           // within the table and use only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// One row of the error table: `body` is placed in a module with a fixed set of declarations, and
// `codes` is the full list of diagnostics expected.
struct DiagCase {
  const char *name;
  std::string_view body;
  std::string_view codes;
};

class StatementDiagTest : public ::testing::TestWithParam<DiagCase> {};

TEST_P(StatementDiagTest, ReportsErrors) {
  const DiagCase &c = GetParam();
  // Every row shares these declarations, so a body can refer to a variable, a net, an event, a
  // real or a string without declaring it. Changing a type here can alter the result of many rows.
  std::string text = "module m;\nint a; logic [3:0] v; wire w; event e; "
                     "logic clk; real r; string s;\n" +
                     std::string(c.body) + "\nendmodule\n";
  Design d = elaborate(text);
  // The whole list is compared, so a follow-on error after the expected one fails the row too.
  EXPECT_EQ(d.codes(), c.codes) << text;
}

// Each row expects a single code. Where a construct could break two rules, the row fixes which is
// reported: `foreach (clk[i])` over a scalar counts as too many variables, just as `v[i, j]` does
// on a vector with one dimension. `later` is declared after its use and gets its own code,
// distinct from that of a name never declared.
const DiagCase diagCases[] = {
    {"BreakOutsideLoop", "initial break;", "StatementNotInLoop"},
    {"ContinueInIfOutsideLoop", "initial if (a) continue;",
     "StatementNotInLoop"},
    {"ReturnOutsideSubroutine", "initial return;", "ReturnNotInSubroutine"},
    {"TimingInAlwaysComb", "always_comb #1 a = 1;", "TimingInProcedure"},
    {"WaitInAlwaysLatch", "always_latch wait (a) a = 1;", "TimingInProcedure"},
    {"SecondEventInAlwaysFF", "always_ff @(posedge clk) @(negedge clk) a <= 1;",
     "TimingInProcedure"},
    {"DelayInFinal", "final #1 a = 1;", "TimingInProcedure"},
    {"AssignToNet", "initial w = 1;", "AssignToNet"},
    {"TriggerNonEvent", "initial -> a;", "NotAnEvent"},
    {"StringCondition", "initial if (s) a = 1;", "ConditionNotBoolean"},
    {"EdgeOfReal", "initial @(posedge r) a = 1;", "InvalidEventExpression"},
    {"EdgeOfVector", "initial @(posedge v) a = 1;", "EdgeNotSingleBit"},
    {"StringDelay", "initial #s a = 1;", "DelayNotNumeric"},
    {"RealRepeatCount", "initial repeat (s) a = 1;", "CountNotIntegral"},
    {"ForeachOverScalar", "initial foreach (clk[i]) a = i;",
     "ForeachTooManyVariables"},
    {"ForeachTooDeep", "initial foreach (v[i, j]) a = i;",
     "ForeachTooManyVariables"},
    {"WaitOrderOfNonEvents", "initial wait_order (a, e) ;", "NotAnEvent"},
    {"CompoundAssignToNet", "initial w += 1;", "AssignToNet"},
    {"TwoDefaults", "initial case (a) default: ; default: ; endcase",
     "MultipleDefaultCases"},
    {"CaseItemOfWrongType", "initial case (a) s: ; endcase",
     "CaseTypeMismatch"},
    {"DisableVariable", "initial disable a;", "InvalidDisableTarget"},
    {"EndLabelMismatch", "initial begin : x end : y", "MismatchedEndLabel"},
    {"LabelEndMismatch", "initial x: begin end : y", "MismatchedEndLabel"},
    {"UndeclaredInBody", "initial undeclared = 1;", "UndeclaredIdentifier"},
    {"LaterDeclaredVariable", "initial later = 1; int later;",
     "UsedBeforeDeclared"},
};

INSTANTIATE_TEST_SUITE_P(Statements, StatementDiagTest,
                         ::testing::ValuesIn(diagCases),
                         [](const ::testing::TestParamInfo<DiagCase> &info) {
                           // As in the binding table, the row's name ends up in the test name and
                           // must be unique and alphanumeric.
                           return std::string(info.param.name);
                         });

TEST(StatementTest, BlockVariablesAreScopedToTheirBlock) {
  Design d = elaborate(R"(
module m;
  int a;
  initial begin : outer
    int a;
    a = 1;
    begin
      logic [7:0] a;
      a = 2;
    end
  end
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  const Statement *body = d.procedures()[0]->getBody();
  auto &outer = body->as<BlockStatement>();
  auto &list = outer.body.as<StatementList>();
  // The outer list holds the declaration of `a`, the assignment `a = 1` and the nested block, in
  // that order.
  ASSERT_EQ(list.list.size(), 3u);
  auto &firstAssign =
      list.list[1]->as<ExpressionStatement>().expr.as<AssignmentExpression>();
  auto &outerVar = list.list[0]->as<VariableDeclStatement>().symbol;
  // Symbols are compared by address, since three variables here are called `a` and a comparison by
  // name would pass for the wrong one.
  EXPECT_EQ(&firstAssign.left().as<NamedValueExpression>().symbol, &outerVar);
  EXPECT_EQ(outerVar.getParentScope(), outer.blockSymbol);

  auto &inner = list.list[2]->as<BlockStatement>();
  auto &innerList = inner.body.as<StatementList>();
  // Element 0 of the inner list is the declaration, so the assignment is element 1.
  auto &innerAssign = innerList.list[1]
                          ->as<ExpressionStatement>()
                          .expr.as<AssignmentExpression>();
  // The inner `a` is the only one of this type. Had the name resolved to an outer `a`, the left
  // side would be an int.
  EXPECT_EQ(innerAssign.left().type->toString(), "logic[7:0]");
  // The literal 2 is an int by itself. The right side shows the target's type because the
  // assignment converts it.
  EXPECT_EQ(innerAssign.right().type->toString(), "logic[7:0]");
}

TEST(StatementTest, CaseItemsShareTheWidestType) {
  Design d = elaborate(R"(
module m;
  logic [3:0] s; int a;
  initial case (s) 8'd3: a = 1; endcase
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  auto &stmt = d.procedures()[0]->getBody()->as<CaseStatement>();
  // `s` has 4 bits and the item 8'd3 has 8, so both are brought to 8. The result is `logic` rather
  // than `bit` because `s` is four-state.
  EXPECT_EQ(stmt.expr.type->toString(), "logic[7:0]");
  EXPECT_EQ(stmt.items[0].expressions[0]->type->toString(), "logic[7:0]");
}

TEST(StatementTest, LongNestingIsReportedNotRecursed) {
  std::string text = "module m; int a; initial ";
  // The 1100 `begin`s are closed by as many `end`s below, so the text is well formed and the depth
  // is the only thing to report.
  for (int i = 0; i < 1100; ++i)
    text += "begin ";
  text += "a = 1; ";
  for (int i = 0; i < 1100; ++i)
    text += "end ";
  text += "\nendmodule\n";
  // A plain recursive walk over such a text could exhaust the stack, so getting back from
  // elaborate is part of what is checked.
  Design d = elaborate(text);
  // Whichever limit is met first, the parser's or the binder's, the
  // nesting is reported.
  EXPECT_NE(d.codes(), "");
}

} // namespace

namespace {

TEST(StatementTest, AttributesOfStatements) {
  Design d = elaborate(R"(
module m;
  logic [1:0] s; int a;
  initial begin
    (* full_case, parallel_case = 1 *) case (s) 0: a = 1; endcase
    (* mark = "x" *) a = 2;
    a = 3;
  end
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  auto &list = d.procedures()[0]
                   ->getBody()
                   ->as<BlockStatement>()
                   .body.as<StatementList>()
                   .list;
  // Attributes are looked up in the compilation by the statement they precede, so the very
  // statement object from the bound list has to be passed.
  auto first = d.comp->getAttributes(*list[0]);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->name, "full_case");
  // An attribute written without `=` has a null value expression. Code that reads values must
  // check for this, as the assertion for `parallel_case` does before it looks at the kind.
  EXPECT_EQ(first[0]->getValueExpr(), nullptr);
  EXPECT_EQ(first[1]->name, "parallel_case");
  ASSERT_NE(first[1]->getValueExpr(), nullptr);
  EXPECT_EQ(first[1]->getValueExpr()->kind, ExpressionKind::IntegerLiteral);
  auto second = d.comp->getAttributes(*list[1]);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->name, "mark");
  // The attribute on `a = 2` does not carry over to the next statement, which gets an empty list.
  EXPECT_TRUE(d.comp->getAttributes(*list[2]).empty());
}

} // namespace

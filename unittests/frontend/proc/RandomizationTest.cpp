//===- RandomizationTest.cpp - Shapes of randomize calls and randsequence -===//

#include "ProcTestSupport.h"

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/SystemSubroutine.h"

#include <gtest/gtest.h>

namespace slang::ast::testing {
namespace {

/// The expression of the `index`th statement of the first procedure, whose
/// body is a block of expression statements.
const Expression &statementExpr(Design &d, size_t index) {
  // The vector from procedures() is a temporary, but its elements point at symbols owned by the
  // compilation, so the reference stays valid while `d` lives. The source must declare at least
  // one procedure, with a begin/end body.
  auto &block = d.procedures()[0]->getBody()->as<BlockStatement>();
  // A block of one statement has that statement as its body, with no list around it. `index`
  // therefore counts only when the body is a StatementList, and for a single statement it is
  // ignored.
  const Statement *stmt = &block.body;
  if (auto *list = stmt->as_if<StatementList>())
    stmt = list->list[index];
  return stmt->as<ExpressionStatement>().expr;
}

// The sources here store the call's result in the int `ok`. Since the call yields an int as well,
// no conversion wraps it and the right side can be cast straight to a call.
const CallExpression &assignedCall(const Expression &expr) {
  return expr.as<AssignmentExpression>().right().as<CallExpression>();
}

TEST(RandomizationTest, InlineConstraintNamesPreferTheObjectsClass) {
  Design d = elaborate(R"(
class C; rand int x, y; endclass
module m;
  C obj = new;
  int x, lim, ok;
  initial begin
    ok = obj.randomize() with { x < local::x; y < lim; };
    ok = obj.randomize(y) with (x) { x < lim; };
  end
endmodule
)");
  // This must stop the test on failure, because the lines below cast and index the bound tree
  // without further checks.
  ASSERT_EQ(d.codes(), "");

  const CallExpression &plain = assignedCall(statementExpr(d, 0));
  // `subroutine` is a variant, and std::get throws if the call was bound to a user subroutine
  // instead of a system one.
  auto &info = std::get<CallExpression::SystemCallInfo>(plain.subroutine);
  EXPECT_EQ(info.subroutine->knownNameId, KnownSystemName::Randomize);
  // The object counts as the first argument, so `obj.randomize()` with empty parentheses still has
  // one.
  ASSERT_EQ(plain.arguments().size(), 1u);
  EXPECT_EQ(plain.arguments()[0]->as<NamedValueExpression>().symbol.name,
            "obj");
  // The `with` block holds two constraints, kept in source order: `x < local::x` and then `y <
  // lim`.
  ASSERT_EQ(info.inlineConstraints.size(), 2u);
  auto &first = info.inlineConstraints[0]->as<BinaryExpression>();
  // `x` is the object's property, `local::x` the module's variable.
  EXPECT_EQ(first.left().as<NamedValueExpression>().symbol.kind,
            SymbolKind::ClassProperty);
  EXPECT_EQ(first.right().as<NamedValueExpression>().symbol.kind,
            SymbolKind::Variable);
  // `lim` is not a member of the class, so its lookup goes on to the module and finds the
  // variable.
  auto &second = info.inlineConstraints[1]->as<BinaryExpression>();
  EXPECT_EQ(second.right().as<NamedValueExpression>().symbol.kind,
            SymbolKind::Variable);

  // With `with (x)` only `x` is the object's; `y` is the argument list's
  // property, reached through the object.
  const CallExpression &restricted = assignedCall(statementExpr(d, 1));
  auto &restrictedInfo =
      std::get<CallExpression::SystemCallInfo>(restricted.subroutine);
  ASSERT_EQ(restrictedInfo.constraintRestrictions.size(), 1u);
  EXPECT_EQ(restrictedInfo.constraintRestrictions[0], "x");
  // `obj` is argument 0 and `y` is argument 1.
  ASSERT_EQ(restricted.arguments().size(), 2u);
  EXPECT_EQ(restricted.arguments()[1]->as<MemberAccessExpression>().member.kind,
            SymbolKind::ClassProperty);
}

TEST(RandomizationTest, InlineConstraintRestrictionLeavesOtherNamesLocal) {
  // `y` exists only in the class, and the restriction hides it.
  Design d = elaborate(R"(
class C; rand int x, y; endclass
module m; C obj = new; int ok; initial ok = obj.randomize() with (x) { x < y; }; endmodule
)");
  // `(x)` limits class lookup to `x`, so `y` is sought in the module, which declares only `obj`
  // and `ok`. A single code also shows that `x` itself was resolved without an error.
  EXPECT_EQ(d.codes(), "UndeclaredIdentifier");
}

TEST(RandomizationTest, ScopeRandomizeTakesVariables) {
  Design d = elaborate(R"(
module m;
  bit [7:0] a, b;
  int ok;
  initial begin
    ok = std::randomize(a, b) with { a < b; };
  end
endmodule
)");
  ASSERT_EQ(d.codes(), "");
  const CallExpression &call = assignedCall(statementExpr(d, 0));
  auto &info = std::get<CallExpression::SystemCallInfo>(call.subroutine);
  EXPECT_EQ(info.subroutine->knownNameId, KnownSystemName::ScopeRandomize);
  // The scope form has no object, so the arguments are just the listed variables: `a` at 0 and `b`
  // at 1.
  EXPECT_FALSE(info.subroutine->isMethod);
  ASSERT_EQ(call.arguments().size(), 2u);
  EXPECT_EQ(call.arguments()[1]->as<NamedValueExpression>().symbol.name, "b");
  EXPECT_EQ(info.inlineConstraints.size(), 1u);
  EXPECT_EQ(call.type->toString(), "int");
}

TEST(RandomizationTest, RandSequenceProductionsRulesAndValues) {
  Design d = elaborate(R"(
module m;
  initial begin
    randsequence (top)
      void top : value op value { $display(op, value[1], value[2]); };
      bit [7:0] value : { return 8'd1; };
      string op : add := 5 { return "+"; } | rand join (0.5) add sub;
      add : ;
      sub : ;
    endsequence
  end
endmodule
)");
  ASSERT_EQ(d.codes(), "");
  auto &block = d.procedures()[0]->getBody()->as<BlockStatement>();
  auto &seq = block.body.as<RandSequenceStatement>();
  // Productions keep declaration order: `top` 0, `value` 1, `op` 2, `add` 3 and `sub` 4. The
  // indexes below rely on it.
  ASSERT_EQ(seq.productions.size(), 5u);
  EXPECT_EQ(seq.firstProduction, seq.productions[0]);

  using Prod = RandSeqProductionSymbol;
  const Prod &top = *seq.productions[0];
  ASSERT_EQ(top.rules.size(), 1u);
  const Prod::Rule &rule = top.rules[0];
  // The four items are `value`, `op`, `value` again and the closing code block.
  ASSERT_EQ(rule.prods.size(), 4u);
  // The static_cast does not check the item's kind. It holds because the rule begins with a
  // reference to a production.
  auto &firstItem = *static_cast<const Prod::ProdItem *>(rule.prods[0]);
  EXPECT_EQ(firstItem.target, seq.productions[1]);
  EXPECT_EQ(rule.prods[3]->kind, Prod::ProdKind::CodeBlock);
  // `value` is used twice, so the rule keeps an array of its values.
  auto *value = rule.ruleScope->find<VariableSymbol>("value");
  ASSERT_NE(value, nullptr);
  // The array is indexed from one, in step with `value[1]` and `value[2]` in the code block. `op`
  // occurs once in the rule and so remains a plain string.
  EXPECT_EQ(value->getType().toString(), "bit[7:0]$[1:2]");
  EXPECT_EQ(rule.ruleScope->find<VariableSymbol>("op")->getType().toString(),
            "string");

  const Prod &op = *seq.productions[2];
  EXPECT_EQ(op.returnType->toString(), "string");
  ASSERT_EQ(op.rules.size(), 2u);
  // `:= 5 { return "+"; }` gives the first rule both a weight expression, 5, and a code block tied
  // to that weight.
  EXPECT_NE(op.rules[0].weightExpr, nullptr);
  EXPECT_NE(op.rules[0].weightCode, nullptr);
  // The second rule is `rand join (0.5) add sub`, and its randJoinExpr comes from the 0.5.
  EXPECT_TRUE(op.rules[1].isRandJoin);
  EXPECT_NE(op.rules[1].randJoinExpr, nullptr);
}

/// Counts the calls of user subroutines the visitor reaches.
struct CallCounter : ASTVisitor<CallCounter, VisitFlags::Statements |
                                                 VisitFlags::Expressions> {
  int calls = 0;
  void handle(const CallExpression &call) {
    if (!call.isSystemCall())
      ++calls;
    // Descending after counting is what reaches nested calls. `obj.randomize()` is a system call
    // and is not counted itself, but `f(4)` sits inside its constraint.
    visitDefault(call);
  }
};

TEST(RandomizationTest, VisitorEntersConstraintsAndProductions) {
  Design d = elaborate(R"(
module m;
  function automatic int f(int v); return v; endfunction
  class C;
    rand int x;
    constraint c { x < f(1); x dist { f(2) := f(3) }; }
  endclass
  C obj = new;
  int ok;
  initial begin
    ok = obj.randomize() with { x > f(4); };
    randsequence (a)
      a : b := (f(5)) { ok = f(6); } | b;
      b : repeat (f(7)) c;
      c : { ok = f(8); };
    endsequence
  end
endmodule
)");
  ASSERT_EQ(d.codes(), "");
  CallCounter counter;
  // Starting from the root lets the visitor reach class C's own constraint as well as the initial
  // block.
  d.comp->getRoot().visit(counter);
  // The arguments number the calls: `f(1)` to `f(3)` are in the class constraint, `f(4)` in the
  // inline one, and `f(5)` to `f(8)` in the randsequence as a weight, a code block, a repeat count
  // and another code block. A call visited twice would also break the total.
  EXPECT_EQ(counter.calls, 8);
}

} // namespace
} // namespace slang::ast::testing

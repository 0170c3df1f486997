//===- InsideExpressionTest.cpp - Set membership from source text ---------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include <gtest/gtest.h>

#include <string>

using namespace slang;
using namespace slang::ast;

namespace {

// Elaborates small modules from source text and checks how `inside` expressions are typed, folded
// and rejected. Each test passes member declarations to `elaborate`, which wraps them in a module,
// compiles them and collects the diagnostics. The returned object owns the compilation, so it must
// outlive any symbol or expression looked up through `body()`.
struct Design {
  std::unique_ptr<Compilation> comp;
  Diagnostics diagnostics;

  const InstanceBodySymbol &body() {
    // Index 0 is valid because `elaborate` declares a single module, which becomes the top
    // instance.
    return comp->getRoot().topInstances[0]->body;
  }
};

Design elaborate(const std::string &members) {
  Design design;
  design.comp = std::make_unique<Compilation>();
  design.comp->addSyntaxTree(
      syntax::SyntaxTree::fromText("module top; " + members + " endmodule"));
  // Must follow `addSyntaxTree`: asking for all diagnostics forces elaboration of the whole
  // design.
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

// Sized binary text keeps unknown bits visible, so 1'bx cannot be mistaken for 0 or 1.
std::string valueText(const ConstantValue &value) {
  return value.isInteger() ? value.integer().toString(LiteralBase::Binary, true)
                           : value.toString();
}

TEST(InsideExpressionTest, TypesAndConstantValues) {
  struct Case {
    const char *expr, *type, *value;
  };
  // The result is the OR of the element matches: an unknown match stays x beside a failed one, but
  // a definite match wins. With `8'd0` in the set, -2 becomes 4294967294 and lies above the bound
  // 5. Likewise `8'hFF` is zero-extended to 255, while -1 becomes 4294967295.
  const Case cases[] = {
      // Two-state operands give a bit; any four-state operand a logic.
      {"3 inside {1, 2, 3}", "bit", "1'b1"},
      {"3 inside {1, 2}", "bit", "1'b0"},
      {"4'b1010 inside {4'b1?1?}", "logic", "1'b1"},
      {"4'b1010 inside {4'b0?1?}", "logic", "1'b0"},
      // The left operand's unknown bits are not wildcards.
      {"4'b1x00 inside {4'b1000}", "logic", "1'bx"},
      {"4'b1x00 inside {4'b1000, 4'b0000}", "logic", "1'bx"},
      {"4'b1x00 inside {4'b1000, 4'b1?00}", "logic", "1'b1"},
      // Ranges include both bounds.
      {"5 inside {[1:4], [6:9]}", "bit", "1'b0"},
      {"4 inside {[1:4]}", "bit", "1'b1"},
      {"-2 inside {[-3:5]}", "bit", "1'b1"},
      // One unsigned operand makes every comparison unsigned.
      {"-2 inside {[-3:5], 8'd0}", "logic", "1'b0"},
      // All operands are sized to the widest one before comparing.
      {"8'd200 inside {200}", "logic", "1'b1"},
      {"8'hFF inside {-1}", "logic", "1'b0"},
      // A `$` bound leaves its end of the range open.
      {"1000 inside {[3:$]}", "bit", "1'b1"},
      {"2 inside {[3:$]}", "bit", "1'b0"},
      {"-7 inside {[$:-7]}", "bit", "1'b1"},
      {"0 inside {[$:-7]}", "bit", "1'b0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expr);
    // Without a declared type, the parameter takes the type of its expression, so checking the
    // parameter checks the `inside` result.
    Design d = elaborate(std::string("localparam P = ") + c.expr + ";");
    EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
    const auto *param = d.body().find<ParameterSymbol>("P");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->getType().toString(), c.type);
    EXPECT_EQ(valueText(param->getValue()), c.value);
  }
}

TEST(InsideExpressionTest, ElementsShareOneOperandType) {
  // `a` is unsigned and four-state, and `i` is 32 bits wide, so together they force `logic[31:0]`
  // on every operand.
  Design d = elaborate("logic [3:0] a; int i; bit [7:0] b; "
                       "wire w = a inside {i, [b:8'd9]};");
  ASSERT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  const auto *net = d.body().find<NetSymbol>("w");
  ASSERT_NE(net, nullptr);
  const auto &inside = net->getInitializer()->as<InsideExpression>();
  EXPECT_EQ(inside.type->toString(), "logic");
  EXPECT_EQ(inside.left().type->toString(), "logic[31:0]");
  ASSERT_EQ(inside.rangeList().size(), 2u);
  EXPECT_EQ(inside.rangeList()[0]->type->toString(), "logic[31:0]");
  // A range has no single value to convert, so each bound is converted separately.
  const auto &range = inside.rangeList()[1]->as<ValueRangeExpression>();
  EXPECT_EQ(range.left().type->toString(), "logic[31:0]");
  EXPECT_EQ(range.right().type->toString(), "logic[31:0]");
}

TEST(InsideExpressionTest, InvalidSetsAreReported) {
  struct Case {
    const char *members;
    DiagCode code;
  };
  // `$` is accepted only as a range bound, not as the left operand or as an element by itself.
  const Case cases[] = {
      {"localparam P = 1 inside {};", diag::EmptyInsideSet},
      {"localparam P = 1.5 inside {1};", diag::BadSetMembershipType},
      {"localparam P = 1 inside {[1.0:2]};", diag::BadSetMembershipType},
      {"localparam P = $ inside {1};", diag::BadSetMembershipType},
      {"localparam P = 1 inside {$};", diag::BadSetMembershipType},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.members);
    Design d = elaborate(c.members);
    ASSERT_FALSE(d.diagnostics.empty());
    // Compares only the first diagnostic, so later ones do not affect the outcome.
    EXPECT_EQ(d.diagnostics[0].code, c.code);
  }
}

} // namespace

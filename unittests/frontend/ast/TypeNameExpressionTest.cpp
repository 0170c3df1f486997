//===- TypeNameExpressionTest.cpp - Types where values are written --------===//
//
// Conditional operators keep the type their arms share, type names stand
// as arguments of the type queries and as cast targets, and a function call
// can be cast to void to discard its result.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include "DesignFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace slang;
using namespace slang::ast;

using orvix::test::Design;
using orvix::test::elaborate;

namespace {

/// The initializer of `name` in the top module, without the conversion
/// that assigns it.
const Expression *initializerOf(Design &d, std::string_view name) {
  const Symbol *symbol = d.top().find(name);
  const Expression *init = nullptr;
  if (auto *var = symbol ? symbol->as_if<VariableSymbol>() : nullptr)
    init = var->getInitializer();
  else if (auto *net = symbol ? symbol->as_if<NetSymbol>() : nullptr)
    init = net->getInitializer();
  if (auto *conv = init ? init->as_if<ConversionExpression>() : nullptr)
    if (conv->conversionKind == ConversionKind::Implicit)
      init = &conv->operand();
  return init;
}

std::string valueText(const ConstantValue &value) {
  if (value.bad())
    return "<bad>";
  return value.isInteger()
             ? value.integer().toString(LiteralBase::Decimal, true)
             : value.toString();
}

TEST(TypeNameExpressionTest, ConditionalKeepsTheTypeBothArmsShare) {
  const char *prelude = R"(
  typedef enum logic [1:0] { A, B, C } e_t;
  typedef enum logic [1:0] { X, Y } f_t;
  typedef struct packed { logic [2:0] a; logic b; } s_t;
  typedef logic [3:0] nib_t;
  logic c;
  e_t e1, e2;
  s_t s1, s2;
  nib_t n1;
  logic [3:0] n2;
  logic [5:0] w;
)";
  struct Case {
    const char *decl;
    /// The typedef the result matches, or else the printed merged type.
    const char *sameAs;
    const char *merged;
  };
  const Case cases[] = {
      // Matching operands: the result is their type, so an enum stays an
      // enum and can be assigned to a variable of that enum.
      {"e_t r = c ? A : B;", "e_t", nullptr},
      {"e_t r = c ? e1 : e2;", "e_t", nullptr},
      {"e_t r = c ? e1 : C;", "e_t", nullptr},
      {"s_t r = c ? s1 : s2;", "s_t", nullptr},
      // A typedef matches the type it names.
      {"logic [3:0] r = c ? n1 : n2;", "nib_t", nullptr},
      // Otherwise the operands are integral and merge by the sizing rules.
      {"logic [5:0] r = c ? A : X;", nullptr, "logic[5:0]"},
      {"logic [5:0] r = c ? e1 : w;", nullptr, "logic[5:0]"},
      {"int r = c ? 1 : 2;", nullptr, "int"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.decl);
    Design d = elaborate(std::string("module top;") + prelude + c.decl +
                         "\nendmodule\n");
    EXPECT_EQ(d.codes(), "");
    const Expression *init = initializerOf(d, "r");
    ASSERT_NE(init, nullptr);
    ASSERT_EQ(init->kind, ExpressionKind::ConditionalOp);
    if (c.sameAs) {
      auto *alias = d.top().find<TypeAliasSymbol>(c.sameAs);
      ASSERT_NE(alias, nullptr);
      EXPECT_TRUE(init->type->isMatching(*alias)) << init->type->toString();
    } else {
      EXPECT_EQ(init->type->toString(), c.merged);
    }
  }

  // Different enums do not merge into either: assigning the result to one
  // of them needs a cast.
  Design mixed = elaborate(std::string("module top;") + prelude +
                           "e_t r = c ? A : X;\nendmodule\n");
  EXPECT_EQ(mixed.codes(), "BadAssignment");
}

TEST(TypeNameExpressionTest, TypeNamesAsQueryArgumentsAndCastTargets) {
  Design d = elaborate(R"(
typedef logic [2:0] u_t;
package p;
  typedef struct packed { logic [4:0] a; logic [1:0] b; } ps_t;
endpackage
module top #(parameter type T = logic [5:0]);
  typedef struct packed { logic [3:0] a; logic b; } s_t;
  localparam int BITS_S = $bits(s_t);
  localparam int BITS_V = $bits(logic [7:0]);
  localparam int BITS_P = $bits(p::ps_t);
  localparam int BITS_U = $bits($unit::u_t);
  localparam int BITS_T = $bits(T);
  localparam int LEFT_S = $left(s_t);
  localparam s_t CAST_S = s_t'(5'h13);
  localparam CAST_P = p::ps_t'(9);
  localparam CAST_U = $unit::u_t'(15);
  localparam CAST_T = T'(-1);
  $unit::u_t unit_var;
  p::ps_t pkg_var;
  logic [7:0] wide;
  wire [4:0] slice = wide[$bits(s_t)-1:0];
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  struct Case {
    const char *name, *value, *type;
  };
  const Case cases[] = {
      {"BITS_S", "32'sd5", "int"}, {"BITS_V", "32'sd8", "int"},
      {"BITS_P", "32'sd7", "int"}, {"BITS_U", "32'sd3", "int"},
      {"BITS_T", "32'sd6", "int"}, {"LEFT_S", "32'sd4", "int"},
      {"CAST_S", "5'd19", "s_t"},  {"CAST_P", "7'd9", "ps_t"},
      {"CAST_U", "3'd7", "u_t"},   {"CAST_T", "6'd63", "T"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto *param = d.top().find<ParameterSymbol>(c.name);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(valueText(param->getValue()), c.value);
    EXPECT_EQ(param->getType().toString(), c.type);
  }
  EXPECT_EQ(d.top().find<VariableSymbol>("unit_var")->getType().toString(),
            "u_t");
  EXPECT_EQ(d.top().find<VariableSymbol>("pkg_var")->getType().toString(),
            "ps_t");

  // A type where a value is needed, and a value where a type is needed.
  struct ErrorCase {
    const char *body;
    const char *codes;
  };
  const ErrorCase errors[] = {
      {"typedef logic [3:0] t; logic [3:0] v = t;", "NotAValue"},
      {"typedef logic [3:0] t; wire w = t + 1;", "NotAValue"},
      {"logic v; v x;", "NotAType"},
      {"$unit::missing_t x;", "UnknownUnitMember"},
  };
  for (const ErrorCase &c : errors) {
    SCOPED_TRACE(c.body);
    Design e = elaborate("module top; " + std::string(c.body) + " endmodule");
    EXPECT_EQ(e.codes(), c.codes);
  }
}

TEST(TypeNameExpressionTest, FunctionResultsCanBeCastAway) {
  Design d = elaborate(R"(
module top;
  int q[$];
  function int f(int a); return a; endfunction
  function void g(); endfunction
  initial begin
    void'(f(1));
    void'(q.pop_front());
  end
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  for (const Symbol &member : d.top().members()) {
    auto *block = member.as_if<ProceduralBlockSymbol>();
    if (!block)
      continue;
    auto &list =
        block->getBody()->as<BlockStatement>().body.as<StatementList>().list;
    ASSERT_EQ(list.size(), 2u);
    for (const Statement *stmt : list) {
      auto &expr = stmt->as<ExpressionStatement>().expr;
      ASSERT_EQ(expr.kind, ExpressionKind::Conversion);
      EXPECT_TRUE(expr.type->isVoid());
      EXPECT_EQ(expr.as<ConversionExpression>().operand().kind,
                ExpressionKind::Call);
    }
  }

  // Only a call of a function that returns a value can be cast to void.
  struct ErrorCase {
    const char *body;
    const char *codes;
  };
  const ErrorCase errors[] = {
      {"int v; initial void'(v);", "BadCastType"},
      {"function void g(); endfunction initial void'(g());",
       "VoidInExpression"},
      {"task t(); endtask initial void'(t());", "TaskInExpression"},
      {"function int f(); return 1; endfunction int x = void'(f());",
       "BadAssignment"},
  };
  for (const ErrorCase &c : errors) {
    SCOPED_TRACE(c.body);
    Design e = elaborate("module top; " + std::string(c.body) + " endmodule");
    EXPECT_EQ(e.codes(), c.codes);
  }
}

} // namespace

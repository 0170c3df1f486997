//===- TypeParameterTest.cpp - Type parameters and their overrides --------===//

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

// Elaborates modules that take type parameters and checks what accepted overrides resolve to and
// which diagnostics the rejected ones give. The first test builds a single design with five
// instances of one module, then finds each instance by name and reads the types of the variables
// in its body. The second builds a new design per bad override and compares the diagnostic codes
// as text.
TEST(TypeParameterTest, OverridesNameTypesAsWrittenAtTheInstance) {
  Design d = elaborate(R"(
package p;
  typedef struct packed { logic [3:0] tag; logic [11:0] data; } item_t;
endpackage
module mac #(parameter type data_t = logic [7:0], type acc_t = int,
              parameter int N = 2) (input data_t din);
  data_t held;
  acc_t acc;
  data_t pair [N];
  localparam int W = $bits(data_t);
endmodule
module top;
  typedef logic signed [4:0] small_t;
  typedef struct packed { logic a; logic [2:0] b; } local_t;
  small_t s;
  local_t l;
  mac u_default (.din('0));
  mac #(.data_t(small_t), .acc_t(local_t)) u_named (.din(s));
  mac #(local_t, small_t, 3) u_ordered (.din(l));
  mac #(.data_t(p::item_t)) u_package (.din('0));
  mac #(.data_t(bit [2:0]), .acc_t(shortint)) u_keyword (.din('0));
endmodule
)");
  // This check is not fatal, so the lookups below still run and show what a stray diagnostic did
  // to the types.
  EXPECT_EQ(d.codes(), "");
  // Declarations print the parameter's name; what it stands for is the
  // canonical type.
  struct Case {
    const char *instance, *held, *acc;
    // `pair` has N elements, and `W` is the width of data_t: item_t gives 4 + 12 = 16, local_t
    // gives 1 + 3 = 4.
    int pairSize, width;
  };
  const Case cases[] = {
      {"u_default", "logic[7:0]", "int", 2, 8},
      {"u_named", "logic signed[4:0]", "struct packed{logic a;logic[2:0] b;}",
       2, 5},
      {"u_ordered", "struct packed{logic a;logic[2:0] b;}", "logic signed[4:0]",
       3, 4},
      {"u_package", "struct packed{logic[3:0] tag;logic[11:0] data;}", "int", 2,
       16},
      {"u_keyword", "bit[2:0]", "shortint", 2, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.instance);
    auto *inst = d.top().find<InstanceSymbol>(c.instance);
    ASSERT_NE(inst, nullptr);
    const Scope &body = inst->body;
    // A missing variable yields a marker that matches no expected type, so the case fails by
    // comparison and not by a null dereference.
    auto typeOf = [&](std::string_view name) {
      auto *var = body.find<VariableSymbol>(name);
      return var ? var->getType().getCanonicalType().toString() : "<none>";
    };
    EXPECT_EQ(typeOf("held"), c.held);
    EXPECT_EQ(typeOf("acc"), c.acc);
    // The array takes its bounds from N and its element type from data_t, so one variable shows
    // both kinds of override. `u_ordered` passes 3 in third place and gets three elements of
    // local_t.
    const Type &pair =
        body.find<VariableSymbol>("pair")->getType().getCanonicalType();
    ASSERT_TRUE(pair.isFixedSizeUnpackedArray());
    EXPECT_EQ(pair.getFixedRange().fullWidth(), uint64_t(c.pairSize));
    EXPECT_EQ(pair.getArrayElementType()->getCanonicalType().toString(),
              c.held);
    // W is computed inside the body, so its value shows that the override also reaches constant
    // evaluation.
    auto *width = body.find<ParameterSymbol>("W");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->getValue().integer().as<int32_t>(), c.width);
  }
}

// Offers a variable, a number and an undeclared name for a type parameter, each in its own design
// so that codes do not mix.
TEST(TypeParameterTest, OverridesOfTheWrongKindAreErrors) {
  const char *mac = R"(
module mac #(parameter type T = logic, parameter int N = 1);
  T v;
endmodule
)";
  struct Case {
    const char *instance;
    const char *codes;
  };
  const Case cases[] = {
      {"logic x; mac #(.T(x)) u ();", "NotAType"},
      {"mac #(.T(3)) u ();", "NotAType"},
      {"mac #(.T(missing_t)) u ();", "UndeclaredIdentifier"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.instance);
    Design d = elaborate(std::string(mac) + "module top; " + c.instance +
                         " endmodule");
    EXPECT_EQ(d.codes(), c.codes);
  }
}

} // namespace

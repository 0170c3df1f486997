//===- StringOperatorTest.cpp - Comparing and joining strings -------------===//

#include "slang/ast/AllExpressions.h"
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

// Elaborates small modules from source text and checks how string operands compare and join. The
// valid expressions become the value of a parameter, whose type and constant value are then read
// back. The invalid ones are judged by the diagnostic codes alone.
TEST(StringOperatorTest, ComparisonsAndConcatenationsOfStrings) {
  struct Case {
    const char *expr, *type, *value;
  };
  // Order goes by characters, so "ab" is less than "cd". In the last case the inner pair is joined
  // to abcd first and then wrapped.
  const Case cases[] = {
      {"A == \"ab\"", "bit", "1'b1"},
      {"\"ab\" != A", "bit", "1'b0"},
      {"A == B", "bit", "1'b0"},
      {"A < B", "bit", "1'b1"},
      {"B >= A", "bit", "1'b1"},
      {"A === \"ab\"", "bit", "1'b1"},
      {"{A, B}", "string", "abcd"},
      {"{A, \"-\", B}", "string", "ab-cd"},
      {"{\"<\", {A, B}, \">\"}", "string", "<abcd>"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expr);
    Design d = elaborate(std::string("module top;\n"
                                     "  localparam string A = \"ab\";\n"
                                     "  localparam string B = \"cd\";\n"
                                     "  localparam P = ") +
                         c.expr + ";\nendmodule\n");
    EXPECT_EQ(d.codes(), "");
    auto *param = d.top().find<ParameterSymbol>("P");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->getType().toString(), c.type);
    const ConstantValue &value = param->getValue();
    // A comparison yields a one-bit integer, printed in binary with its size; a concatenation
    // yields a string, printed as its characters.
    std::string text = value.isInteger()
                           ? value.integer().toString(LiteralBase::Binary, true)
                           : value.toString();
    EXPECT_EQ(text, c.value);
  }

  // Strings take no arithmetic, and join only with strings and literals.
  struct ErrorCase {
    const char *body;
    const char *codes;
  };
  // A plain number is no string literal, so `s == 5` fails although `A == "ab"` is accepted. An
  // 8-bit vector does not join with a string either, although one character would fit in it.
  const ErrorCase errors[] = {
      {"string s, t; wire w = s + t;", "BadBinaryExpression"},
      {"string s; wire w = s == 5;", "BadBinaryExpression"},
      {"string s; logic [7:0] v; string u = {s, v};",
       "BadConcatenationOperand"},
  };
  for (const ErrorCase &c : errors) {
    SCOPED_TRACE(c.body);
    Design e = elaborate("module top; " + std::string(c.body) + " endmodule");
    // The whole list of codes is compared, so an additional diagnostic fails the case too.
    EXPECT_EQ(e.codes(), c.codes);
  }
}

} // namespace

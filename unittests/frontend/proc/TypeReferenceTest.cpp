//===- TypeReferenceTest.cpp - type(x) comparisons and cases on types -----===//

#include "ProcTestSupport.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/symbols/ParameterSymbols.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

// Checks how `type(x)` behaves as an operand of comparisons, as the subject and items of a case
// statement, and in places where it is not allowed. These declarations are pasted into each
// module, so the table rows and the case test can refer to the same variables and typedefs.
// Comparisons are read back as the folded value of a localparam `P`, the case statement is
// examined in its bound form, and misuse is judged by the codes string.
const char *const declarations = R"(
  typedef int my_t;
  typedef logic [3:0] nibble_t;
  int a; logic [3:0] b; bit [3:0] c; int n;
)";

struct CompareCase {
  const char *name;
  std::string_view expr;
  std::string_view value;
};

class TypeCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(TypeCompareTest, FoldsTheMatch) {
  const CompareCase &c = GetParam();
  std::string text = "module m;" + std::string(declarations) +
                     "localparam P = " + std::string(c.expr) + ";\nendmodule\n";
  Design d = elaborate(text);
  // Diagnostics end the test at once, since the value is read as an integer further down without a
  // check for a failed evaluation.
  ASSERT_EQ(d.codes(), "") << text;
  auto *param = d.top().find<ParameterSymbol>("P");
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->getType().toString(), "bit") << text;
  EXPECT_EQ(param->getValue().integer().toString(LiteralBase::Decimal, false),
            c.value)
      << text;
}

// A typedef matches the type it names, so `logic [3:0]` equals `nibble_t`. `b` and `c` have the
// same width but differ in four-state against two-state, which is enough for 0. `a + 1`
// contributes just its type, int, so a variable may appear in a constant expression.
const CompareCase compareCases[] = {
    {"SameBuiltIn", "type(a) == type(int)", "1"},
    {"ThroughTypedef", "type(a) === type(my_t)", "1"},
    {"PackedArraysOfOneShape", "type(b) == type(nibble_t)", "1"},
    {"TwoAndFourState", "type(b) == type(c)", "0"},
    {"Negated", "type(b) != type(c)", "1"},
    {"CaseNegated", "type(a) !== type(int)", "0"},
    {"ExpressionIsNotEvaluated", "type(a + 1) == type(int)", "1"},
    {"SignedDiffers", "type(int) == type(int unsigned)", "0"},
};

INSTANTIATE_TEST_SUITE_P(TypeReference, TypeCompareTest,
                         ::testing::ValuesIn(compareCases),
                         [](const auto &info) { return info.param.name; });

TEST(TypeCaseTest, ItemsKeepTheirTypes) {
  Design d = elaborate("module m;" + std::string(declarations) +
                       "initial case (type(a)) type(logic): n = 0; "
                       "type(my_t), type(b): n = 1; default: n = 2; endcase\n"
                       "endmodule\n");
  ASSERT_EQ(d.codes(), "");
  auto &stmt = d.procedures()[0]->getBody()->as<CaseStatement>();
  ASSERT_EQ(stmt.expr.kind, ExpressionKind::TypeReference);
  EXPECT_EQ(stmt.expr.as<TypeReferenceExpression>().targetType.toString(),
            "int");
  std::string items;
  // The targets are joined in source order across the groups, with a trailing space after each.
  // `type(my_t)` prints as `my_t` and not as `int`, so an item keeps the typedef it was written
  // with.
  for (auto &group : stmt.items)
    for (const Expression *item : group.expressions)
      items += item->as<TypeReferenceExpression>().targetType.toString() + " ";
  EXPECT_EQ(items, "logic my_t logic[3:0] ");
  EXPECT_NE(stmt.defaultCase, nullptr);
}

// One row of the misuse table. `code` is pasted in as module items, and `codes` is the complete
// string expected for it.
struct ErrorCase {
  const char *name;
  std::string_view code;
  std::string_view codes;
};

class TypeReferenceErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TypeReferenceErrorTest, ReportsTheExpectedDiagnostics) {
  const ErrorCase &c = GetParam();
  std::string text = "module m;" + std::string(declarations) +
                     std::string(c.code) + "\nendmodule\n";
  EXPECT_EQ(elaborate(text).codes(), c.codes) << text;
}

// The only operators accepted on types in the comparison table are equality and inequality, so `+`
// and `<` are rejected. `type(a) == a` fails as well, because both sides have to be type
// references.
const ErrorCase errorCases[] = {
    {"ValueItemInTypeCase",
     "initial case (type(a)) type(int): n = 1; 1: n = 2; endcase",
     "TypeCaseItemNotType"},
    {"ArithmeticOnType", "initial n = type(a) + 1;", "TypeReferenceOperator"},
    {"TypeComparedWithValue", "initial n = type(a) == a;",
     "TypeReferenceOperator"},
    {"RelationalOnTypes", "initial n = type(a) < type(b);",
     "TypeReferenceOperator"},
    {"UnknownNameInside", "initial n = type(nope) == type(int);",
     "UndeclaredIdentifier"},
};

INSTANTIATE_TEST_SUITE_P(TypeReference, TypeReferenceErrorTest,
                         ::testing::ValuesIn(errorCases),
                         [](const auto &info) { return info.param.name; });

} // namespace

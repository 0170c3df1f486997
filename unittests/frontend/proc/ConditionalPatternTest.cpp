//===- ConditionalPatternTest.cpp - Conditionals with &&& and matches -----===//

#include "ProcTestSupport.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/Patterns.h"
#include "slang/ast/symbols/ParameterSymbols.h"
#include "slang/ast/types/AllTypes.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

// Shared by the binding and error tests and by the non-constant test. It offers one tagged union,
// one packed struct and plain variables, so each case needs only a single statement.
const char *const declarations = R"(
  typedef union tagged { void None; int Val; } opt_u;
  typedef struct packed { bit [3:0] x; bit [3:0] y; } pair_t;
  opt_u o; pair_t s; int n, w; logic a, b;
)";

// Puts the statement inside an initial block with begin and end, the shape firstConditional relies
// on when it casts the body to a BlockStatement.
std::string wrap(std::string_view stmt) {
  return "module m;\n" + std::string(declarations) + "initial begin\n" +
         std::string(stmt) + "\nend\nendmodule\n";
}

/// The conditions of the conditional assigned by the procedure's first
/// statement: "cond" for a plain one, the pattern kind for the others.
std::string printConditions(const ConditionalExpression &conditional) {
  std::string text;
  for (auto &condition : conditional.conditions) {
    // Text is empty only before the first condition, so the separator lands between conditions and
    // not at the ends.
    if (!text.empty())
      text += " &&& ";
    // A condition without a pattern is an ordinary guard, and its expression kind is not printed.
    // The source a &&& b &&& w > 2 therefore gives cond three times.
    if (!condition.pattern) {
      text += "cond";
      continue;
    }
    text += std::string(toString(condition.expr->kind)) + " matches ";
    switch (condition.pattern->kind) {
    case PatternKind::Tagged:
      text += "tagged";
      break;
    case PatternKind::Structure:
      text += "struct";
      break;
    case PatternKind::Variable:
      text += "var";
      break;
    default:
      text += "other";
      break;
    }
  }
  return text;
}

// Digs the conditional out of an assignment statement. The result refers into the design's tree,
// so it must not be used after d is gone. The casts expect a design that elaborated without
// errors, which the caller asserts first.
const ConditionalExpression &firstConditional(Design &d) {
  const Statement &body = *d.procedures()[0]->getBody();
  auto &block = body.as<BlockStatement>();
  // A block body may be a statement list or a lone statement; both shapes lead to the first
  // statement.
  const Statement &first = block.body.kind == StatementKind::List
                               ? *block.body.as<StatementList>().list[0]
                               : block.body;
  const Expression &assign = first.as<ExpressionStatement>().expr;
  const Expression *value = &assign.as<AssignmentExpression>().right();
  // The right side can be wrapped in conversions to the type of the target, so these are peeled
  // off until the conditional itself is reached.
  while (auto *conversion = value->as_if<ConversionExpression>())
    value = &conversion->operand();
  return value->as<ConditionalExpression>();
}

struct BindCase {
  const char *name;
  std::string_view stmt;
  std::string_view conditions;
  // Expected hasComplexConditions(): false for one plain condition, true once there is a pattern
  // or a second condition.
  bool complex;
};

class ConditionalPatternBindTest : public ::testing::TestWithParam<BindCase> {};

TEST_P(ConditionalPatternBindTest, KeepsEveryCondition) {
  const BindCase &c = GetParam();
  std::string text = wrap(c.stmt);
  Design d = elaborate(text);
  ASSERT_EQ(d.codes(), "") << text;
  const ConditionalExpression &conditional = firstConditional(d);
  EXPECT_EQ(printConditions(conditional), c.conditions) << text;
  EXPECT_EQ(conditional.hasComplexConditions(), c.complex) << text;
  // Compares addresses: condition() must return the very expression stored in the first entry, not
  // an equal one.
  EXPECT_EQ(&conditional.condition(), conditional.conditions[0].expr);
}

// Pattern variables are in scope in the left branch and in later guards; these cases elaborate
// with no diagnostics only if that holds.
const BindCase bindCases[] = {
    {"PlainConditionStaysSingle", "n = a ? w : 0;", "cond", false},
    {"GuardsJoinedByAnd", "n = a &&& b &&& w > 2 ? w : 0;",
     "cond &&& cond &&& cond", true},
    {"TaggedPatternVariableInLeftBranch",
     "n = o matches tagged Val .v ? v : w;", "NamedValue matches tagged", true},
    {"VariableVisibleInLaterGuard",
     "n = o matches tagged Val .v &&& v > 3 ? v : 0;",
     "NamedValue matches tagged &&& cond", true},
    {"StructurePattern", "n = s matches '{.p, 4'd2} ? p : 0;",
     "NamedValue matches struct", true},
};

INSTANTIATE_TEST_SUITE_P(Conditionals, ConditionalPatternBindTest,
                         ::testing::ValuesIn(bindCases),
                         [](const auto &info) { return info.param.name; });

struct ErrorCase {
  const char *name;
  std::string_view stmt;
  std::string_view codes;
};

class ConditionalPatternErrorTest : public ::testing::TestWithParam<ErrorCase> {
};

TEST_P(ConditionalPatternErrorTest, ReportsTheExpectedDiagnostics) {
  const ErrorCase &c = GetParam();
  std::string text = wrap(c.stmt);
  // The whole code string is compared, so a follow-on diagnostic after the expected one also fails
  // the case.
  EXPECT_EQ(elaborate(text).codes(), c.codes) << text;
}

// The counterpart of the cases above: the right branch is chosen when the match fails, so v is
// undeclared there.
const ErrorCase errorCases[] = {
    {"VariableNotVisibleInRightBranch", "n = o matches tagged Val .v ? 0 : v;",
     "UndeclaredIdentifier"},
    {"TaggedPatternOnInt", "n = w matches tagged Val .v ? 1 : 0;",
     "TaggedNotTaggedUnion"},
    {"UnknownMember", "n = o matches tagged Nope ? 1 : 0;", "UnknownMember"},
    {"BadGuard", "n = a &&& missing ? 1 : 0;", "UndeclaredIdentifier"},
    {"BranchesOfUnrelatedTypes", "n = a &&& b ? o : 1;",
     "BadConditionalExpression"},
};

INSTANTIATE_TEST_SUITE_P(Conditionals, ConditionalPatternErrorTest,
                         ::testing::ValuesIn(errorCases),
                         [](const auto &info) { return info.param.name; });

struct EvalCase {
  std::string_view expr;
  std::string_view value;
};

TEST(ConditionalPatternEvalTest, GuardsAreAllTrueOrOneIsFalse) {
  // Any nonzero guard counts as true, so 2 &&& 3 &&& -1 picks 5. A false guard settles the result
  // even beside an unknown one: 1'bx &&& 0 picks 7.
  const EvalCase cases[] = {
      {"1 &&& 1 ? 5 : 7", "5"},    {"1 &&& 0 ? 5 : 7", "7"},
      {"0 &&& 1 ? 5 : 7", "7"},    {"2 &&& 3 &&& -1 ? 5 : 7", "5"},
      {"1'bx &&& 0 ? 5 : 7", "7"},
  };
  for (const EvalCase &c : cases) {
    std::string text = "module m; localparam int P = " + std::string(c.expr) +
                       ";\nendmodule\n";
    Design d = elaborate(text);
    // Stops before P is looked up, since its value means nothing if elaboration failed.
    ASSERT_EQ(d.codes(), "") << text;
    EXPECT_EQ(d.top().find<ParameterSymbol>("P")->getValue().integer().toString(
                  LiteralBase::Decimal, false),
              c.value)
        << text;
  }
}

TEST(ConditionalPatternEvalTest, PatternConditionIsNotConstant) {
  Design d = elaborate("module m;\n" + std::string(declarations) +
                       "localparam int P = o matches tagged Val .v ? 1 : 0;\n"
                       "endmodule\n");
  // Searches for the code instead of comparing the whole string, so other diagnostics may
  // accompany it.
  EXPECT_NE(d.codes().find("ExpressionNotConstant"), std::string::npos)
      << d.codes();
}

} // namespace

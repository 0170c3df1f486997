//===- LatchAnalysisTest.cpp - Paths through combinational procedures -----===//

#include "AnalysisTestSupport.h"

#include "slang/ast/AllSymbols.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::analysis;
using namespace slang::analysis::testing;

namespace {

// Checks which variables the analysis reports as keeping their old value on some path through a
// procedure. Each table row supplies a module body, `wrap` puts a fixed header before it, and the
// findings of the analyzed text are compared as one string. The separate tests below reuse `wrap`
// to look at the results stored per procedure and at the step budgets that make the analysis give
// up on loops and case statements.
struct LatchCase {
  const char *name;
  /// The body of a module with inputs `a`, `b`, `c`, `en` (1 bit), `d`
  /// (8 bits) and `s` (2 bits), and variables `y` (1 bit) and `v` (8 bits).
  const char *body;
  const char *expected;
};

// The header takes exactly four lines. Adding or removing one shifts every line number in the
// expected strings, and renaming or resizing a declared signal changes what the bodies mean.
std::string wrap(const char *body) {
  return std::string("module m(input logic a, b, c, en, input logic [7:0] d,\n"
                     "         input logic [1:0] s);\n"
                     "  logic y;\n"
                     "  logic [7:0] v;\n") +
         body + "endmodule\n";
}

class LatchInference : public ::testing::TestWithParam<LatchCase> {};

// Compares the complete findings text, so an additional or misplaced finding fails a row just as a
// missing one does.
TEST_P(LatchInference, ReportsVariablesNotAssignedOnEveryPath) {
  const LatchCase &c = GetParam();
  AnalyzedText result = analyzeText(wrap(c.body));
  // A body that does not elaborate would make the comparison meaningless, so the test stops here.
  // The streamed message is evaluated only on failure, when the list has an element for `front()`
  // to return.
  ASSERT_TRUE(result.elaborationDiagnostics.empty())
      << toString(result.elaborationDiagnostics.front().code);
  EXPECT_EQ(result.findings(), c.expected);
}

// Line 5 is the first line of each body.
const LatchCase latchCases[] = {
    {"IfWithoutElse", "  always_comb if (a) y = b;\n", "5:InferredLatch(y)"},
    {"IfWithElse", "  always_comb if (a) y = b; else y = c;\n", ""},
    {"DefaultBeforeIf", R"(  always_comb begin
    y = 1'b0;
    if (a) y = b;
  end
)",
     ""},
    {"NestedIfMissingInnerElse", R"(  always_comb begin
    if (a) begin
      if (b) y = c;
    end else y = 1'b0;
  end
)",
     "7:InferredLatch(y)"},
    {"CaseCoveringEveryValue", R"(  always_comb case (s)
    2'd0: y = a;
    2'd1: y = b;
    2'd2, 2'd3: y = c;
  endcase
)",
     ""},
    {"CaseMissingAValue", R"(  always_comb case (s)
    2'd0: y = a;
    2'd1: y = b;
    2'd2: y = c;
  endcase
)",
     "6:InferredLatch(y)"},
    {"CaseWithDefault", R"(  always_comb case (s)
    2'd0: y = a;
    default: y = b;
  endcase
)",
     ""},
    {"CaseItemWithUnknownBitsCoversNothing", R"(  always_comb case (s)
    2'b0x: y = a;
    2'b1?: y = b;
    2'b00, 2'b01: y = c;
  endcase
)",
     "6:InferredLatch(y)"},
    {"CasezWildcardsCover", R"(  always_comb casez (s)
    2'b1?: y = a;
    2'b0?: y = b;
  endcase
)",
     ""},
    {"CasexWildcardsCover", R"(  always_comb casex (s)
    2'bx1: y = a;
    2'b?0: y = b;
  endcase
)",
     ""},
    {"CaseWithoutItemValueForOneBranch", R"(  always_comb case (s)
    2'd0: y = a;
    2'd1: ;
    2'd2, 2'd3: y = c;
  endcase
)",
     "6:InferredLatch(y)"},
    {"UniqueCaseIsFull", R"(  always_comb unique case (s)
    2'd0: y = a;
    2'd1: y = b;
  endcase
)",
     ""},
    {"Unique0CaseIsNot", R"(  always_comb unique0 case (s)
    2'd0: y = a;
    2'd1: y = b;
  endcase
)",
     "6:InferredLatch(y)"},
    {"PriorityIfWithoutElse", "  always_comb priority if (a) y = b;\n", ""},
    {"PartOfAVector", R"(  always_comb begin
    v[3:0] = d[3:0];
    if (a) v[7:4] = d[7:4];
  end
)",
     "7:InferredLatch(v[7:4])"},
    {"OneBitOfAVector", R"(  always_comb begin
    v[6:0] = d[6:0];
    if (a) v[7] = d[7];
  end
)",
     "7:InferredLatch(v[7])"},
    {"PartOfAMultidimensionalVector", R"(  logic [3:0][1:0] g;
  always_comb begin
    g[2:0] = d[5:0];
    if (a) g[3] = d[7:6];
  end
)",
     "8:InferredLatch(g)"},
    {"UnrolledLoopAssignsEveryBit",
     R"(  always_comb for (int i = 0; i < 8; i++) v[i] = d[7 - i];
)",
     ""},
    {"UnrolledLoopsLeaveABit", R"(  always_comb begin
    for (int i = 0; i < 8; i += 2) v[i] = d[i];
    for (int i = 1; i < 7; i += 2) v[i] = ~d[i];
    if (a) v[7] = b;
  end
)",
     "8:InferredLatch(v[7])"},
    {"NestedUnrolledLoops", R"(  logic [3:0][1:0] g;
  always_comb
    for (int i = 0; i < 4; i++)
      for (int j = 0; j < 2; j++)
        g[i][j] = d[2 * i + j];
)",
     ""},
    {"ForeachRunsEveryElement", R"(  logic [3:0] arr [0:2];
  always_comb begin
    foreach (arr[i]) arr[i] = d[3:0];
    foreach (v[j]) v[j] = d[7 - j];
  end
)",
     ""},
    {"ForeachBodyWritingAScalar", R"(  logic [3:0][1:0] g;
  always_comb foreach (g[i, j]) y = g[i][j];
)",
     ""},
    {"ForeachSkippingElements",
     R"(  always_comb foreach (v[i]) if (i != 3) v[i] = d[i];
)",
     "5:InferredLatch(v[3])"},
    {"ConstantConditionInAnUnrolledLoop", R"(  always_comb
    for (int i = 0; i < 8; i++)
      if (i < 4) v[i] = d[i];
      else if (i >= 4) v[i] = ~d[i];
)",
     ""},
    {"VariableIndexDecidesNothing", R"(  always_comb begin
    if (a) v[s] = 1'b1;
  end
)",
     ""},
    {"WriteInsideACalledFunctionDecidesNothing",
     R"(  function automatic void put(logic value);
    y = value;
  endfunction
  always_comb if (a) put(b);
)",
     ""},
    {"BlockLocalVariablesAreNotLatches", R"(  always_comb begin
    logic t;
    if (a) t = b;
    y = c;
  end
)",
     ""},
    {"EnumCaseListingEveryValue",
     R"(  typedef enum logic [1:0] { IDLE, RUN, DONE } state_t;
  state_t st;
  assign st = state_t'(s);
  always_comb case (st)
    IDLE: y = a;
    RUN: y = b;
    DONE: y = c;
  endcase
)",
     ""},
    {"EnumCaseMissingAValue",
     R"(  typedef enum logic [1:0] { IDLE, RUN, DONE } state_t;
  state_t st;
  assign st = state_t'(s);
  always_comb case (st)
    IDLE: y = a;
    RUN: y = b;
  endcase
)",
     "9:InferredLatch(y)"},
    {"EachLatchedVariableOnce", R"(  always_comb begin
    if (a) begin
      y = b;
      v = d;
    end
    if (c) y = en;
  end
)",
     "7:InferredLatch(y) 8:InferredLatch(v)"},
    {"AlwaysLatchHoldingAValue", "  always_latch if (en) y = a;\n", ""},
    {"AlwaysLatchWithoutLatch", "  always_latch y = a;\n",
     "5:AlwaysLatchNoLatch()"},
    {"AlwaysFFIsNotChecked", "  always_ff @(posedge a) if (en) y <= b;\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Analysis, LatchInference,
                         ::testing::ValuesIn(latchCases),
                         [](const ::testing::TestParamInfo<LatchCase> &info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique within the suite, so new rows must
                           // follow that.
                           return std::string(info.param.name);
                         });

// Looks past the printed findings at the data kept for each procedure: the latch on `y` must be
// attached to the first `always_comb` and must not leak into the second, which assigns `v`
// unconditionally.
TEST(LatchInferenceResults, LatchedVariablesAreListedPerProcedure) {
  AnalyzedText result = analyzeText(wrap(R"(  always_comb if (a) y = b;
  always_comb v = d;
)"));
  // Stops the test before the indexing below could run past the end.
  ASSERT_EQ(result.design->procedures.size(), 2u);
  llvm::ArrayRef<const ast::ValueSymbol *> first =
      result.design->procedures[0]->getLatchedVariables();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->name, "y");
  EXPECT_TRUE(result.design->procedures[1]->getLatchedVariables().empty());
}

// Runs one body under three budgets. The first loop runs four times over v[3:0], the second twice
// over `y`, so lowering the limit drops them one after the other.
TEST(LatchInferenceLimits, LoopsBeyondTheBudgetAreNotFollowed) {
  const char *body = R"(  always_comb begin
    for (int i = 0; i < 4; i++) v[i] = d[i];
    if (a) v[7:4] = d[7:4];
    for (int i = 0; i < 2; i++) y = d[i];
  end
)";
  EXPECT_EQ(analyzeText(wrap(body)).findings(), "7:InferredLatch(v[7:4])");
  // With too small a budget for the first loop its writes go through a
  // variable index, which decides nothing about `v`; the second loop still
  // fits and assigns `y`.
  AnalysisOptions tight;
  // Three lies between the two iteration counts: too small for the loop of four, enough for the
  // loop of two.
  tight.maxLoopAnalysisSteps = 3;
  EXPECT_EQ(analyzeText(wrap(body), tight).findings(), "");
  // Not followed, a loop may run zero times.
  tight.maxLoopAnalysisSteps = 1;
  // Now the loop of two is dropped as well, so a path on which it never runs leaves `y`
  // unassigned. Nothing is said about `v`, because the first loop is still not followed.
  EXPECT_EQ(analyzeText(wrap(body), tight).findings(), "8:InferredLatch(y)");
}

// The items cover only values 0 and 1 of the two-bit `s`, so 2 and 3 leave `y` unassigned. Once
// the budget is too small to establish that, the case counts as full and no latch is reported; the
// default budget finds it.
TEST(LatchInferenceLimits, CaseAnalysisBeyondTheBudgetAssumesFull) {
  const char *body = R"(  always_comb case (s)
    2'd0: y = a;
    2'd1: y = b;
  endcase
)";
  AnalysisOptions tight;
  tight.maxCaseAnalysisSteps = 1;
  EXPECT_EQ(analyzeText(wrap(body), tight).findings(), "");
  EXPECT_EQ(analyzeText(wrap(body)).findings(), "6:InferredLatch(y)");
}

} // namespace

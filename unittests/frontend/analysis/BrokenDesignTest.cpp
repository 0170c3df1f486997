//===- BrokenDesignTest.cpp - Analysing designs that failed to elaborate --===//
//
// The driver analyses only designs without errors, but the manager itself
// may be handed any compilation: whatever failed to bind is skipped, so
// that errors are not followed by findings about what they left out.
//
//===----------------------------------------------------------------------===//

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::analysis;
using namespace slang::analysis::testing;

namespace {

struct BrokenCase {
  const char *name;
  const char *source;
  const char *expected;
};

class BrokenDesigns : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDesigns, AreWalkedWithoutFalseFindings) {
  const BrokenCase &c = GetParam();
  AnalyzedText result = analyzeText(c.source);
  EXPECT_FALSE(result.elaborationDiagnostics.empty());
  EXPECT_EQ(result.findings(), c.expected);
}

const BrokenCase brokenCases[] = {
    {"UndeclaredTarget", R"(module m(input logic a);
  always_comb if (a) nothing = 1'b1;
  assign nothing = a;
endmodule
)",
     ""},
    {"UndeclaredValue", R"(module m(input logic a);
  logic y;
  always_comb y = missing;
  assign y = a;
endmodule
)",
     ""},
    {"BadSelect", R"(module m(input logic a);
  logic [3:0] y;
  always_comb y[a.b] = 1'b0;
  always_comb y[9:8] = 2'b0;
endmodule
)",
     ""},
    {"BadCaseItems", R"(module m(input logic [1:0] s, input logic a);
  logic y;
  always_comb case (s)
    undefined_a: y = a;
    2'd1: y = 1'b0;
  endcase
endmodule
)",
     ""},
    {"UnknownModule", R"(module m(input logic a);
  logic y;
  nowhere u(.o(y));
  assign y = a;
endmodule
)",
     ""},
    {"LoopWithBadBounds", R"(module m(input logic [7:0] d);
  logic [7:0] y;
  always_comb for (int i = 0; i < bogus; i++) y[i] = d[i];
endmodule
)",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Analysis, BrokenDesigns,
                         ::testing::ValuesIn(brokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace

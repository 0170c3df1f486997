//===- MultipleDriversTest.cpp - Which processes may write a variable -----===//

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::analysis;
using namespace slang::analysis::testing;

namespace {

// Checks when two writers of the same variable are reported as a conflict, and when they may
// coexist because their bits are disjoint or their kinds of process are allowed to share. Each row
// is a complete source text that is analyzed on its own, and its findings are compared as one
// string. A last test analyzes a conflicting text again with an option that permits an additional
// `initial` writer.
struct DriverCase {
  const char *name;
  const char *source;
  /// Findings as `AnalyzedText::findings` prints them.
  const char *expected;
};

class MultipleDrivers : public ::testing::TestWithParam<DriverCase> {};

// The comparison is exact: rows expecting an empty string guard against false conflicts, the
// others fix the code, the arguments, the line and the line of the note.
TEST_P(MultipleDrivers, FindsTheConflicts) {
  const DriverCase &c = GetParam();
  AnalyzedText result = analyzeText(c.source);
  // Sources must elaborate without diagnostics, otherwise a row expecting no findings could pass
  // merely because something was not bound.
  ASSERT_TRUE(result.elaborationDiagnostics.empty())
      << toString(result.elaborationDiagnostics.front().code);
  EXPECT_EQ(result.findings(), c.expected);
}

const DriverCase driverCases[] = {
    {"TwoContinuousAssigns", R"(module m(input logic a);
  logic y;
  assign y = a;
  assign y = ~a;
endmodule
)",
     "4:MultipleContAssigns(y) note@3"},
    {"DisjointPartSelects", R"(module m(input logic [3:0] a);
  logic [7:0] y;
  assign y[3:0] = a;
  assign y[7:4] = ~a;
endmodule
)",
     ""},
    {"OverlappingPartSelects", R"(module m(input logic [3:0] a);
  logic [7:0] y;
  assign y[4:1] = a;
  assign y[7:4] = ~a;
endmodule
)",
     "4:MultipleContAssigns(y) note@3"},
    {"IndexedPartSelects", R"(module m(input logic [3:0] a);
  logic [0:7] y;
  assign y[0+:4] = a;
  assign y[7-:4] = ~a;
  assign y[3] = 1'b0;
endmodule
)",
     "5:MultipleContAssigns(y) note@3"},
    {"ContinuousAndProcedural", R"(module m(input logic clk, a);
  logic q;
  assign q = a;
  always_ff @(posedge clk) q <= a;
endmodule
)",
     "4:MixedVarAssigns(q) note@3"},
    {"TwoAlwaysFF", R"(module m(input logic clk, a);
  logic q;
  always_ff @(posedge clk) q <= a;
  always_ff @(negedge clk) q <= ~a;
endmodule
)",
     "4:MultipleAlwaysAssigns(q,always_ff) note@3"},
    {"AlwaysCombAndPlainAlways", R"(module m(input logic a);
  logic y;
  always @(a) y = a;
  always_comb y = ~a;
endmodule
)",
     "4:MultipleAlwaysAssigns(y,always_comb) note@3"},
    {"PlainAlwaysMayShare", R"(module m(input logic a, b);
  logic y;
  always @(a) y = a;
  always @(b) y = b;
endmodule
)",
     ""},
    {"InitialAndAlwaysFF", R"(module m(input logic clk, a);
  logic q;
  initial q = 1'b0;
  always_ff @(posedge clk) q <= a;
endmodule
)",
     "4:InitialAndAlwaysAssigns(q,always_ff) note@3"},
    {"FinalAndAlwaysComb", R"(module m(input logic a);
  logic y;
  always_comb y = a;
  final y = 1'b0;
endmodule
)",
     "4:MultipleAlwaysAssigns(y,always_comb) note@3"},
    {"OutputConnectionAndProcedure", R"(module child(output logic o);
  assign o = 1'b0;
endmodule
module m;
  logic y;
  child u(.o(y));
  always_comb y = 1'b1;
endmodule
)",
     "7:MixedVarAssigns(y) note@6"},
    {"UnrolledLoopsWriteDisjointBits", R"(module m(input logic [7:0] a);
  logic [7:0] y;
  always_comb for (int i = 0; i < 4; i++) y[i] = a[i];
  always_comb for (int i = 4; i < 8; i++) y[i] = ~a[i];
endmodule
)",
     ""},
    {"VariableIndexWritesTheWholeVector",
     R"(module m(input logic clk, input logic [2:0] s);
  logic [7:0] y;
  always_ff @(posedge clk) y[s] <= 1'b1;
  always_ff @(posedge clk) y[0] <= 1'b0;
endmodule
)",
     "4:MultipleAlwaysAssigns(y,always_ff) note@3"},
    {"StructFieldsAndArrayElements", R"(module m(input logic [3:0] a);
  struct packed { logic [3:0] hi; logic [3:0] lo; } s;
  logic mem [4];
  assign s.hi = a;
  always_comb s.lo = ~a;
  assign mem[0] = a[0];
  assign mem[1] = a[1];
endmodule
)",
     ""},
    {"SameFieldTwice", R"(module m(input logic [3:0] a);
  struct packed { logic [3:0] hi; logic [3:0] lo; } s;
  assign s.lo = a;
  always_comb s[1] = 1'b0;
endmodule
)",
     "4:MixedVarAssigns(s) note@3"},
    {"WritesOfACalledFunction", R"(module m(input logic a);
  logic flag;
  function automatic void raise();
    flag = 1'b1;
  endfunction
  always_comb if (a) raise();
  always_comb if (!a) raise();
endmodule
)",
     "4:MultipleAlwaysAssigns(flag,always_comb) note@4"},
    {"WritesDeepInACallChain", R"(module m(input logic a);
  logic flag;
  function automatic void inner(int n);
    if (n > 0) inner(n - 1);
    else flag = 1'b1;
  endfunction
  function automatic void outer();
    inner(3);
  endfunction
  always_comb if (a) outer();
  always_comb if (!a) inner(1);
endmodule
)",
     "5:MultipleAlwaysAssigns(flag,always_comb) note@5"},
    {"LocalsOfProceduresAreTheirOwn", R"(module m(input logic a);
  logic y1, y2;
  always_comb begin
    logic t;
    t = a;
    y1 = t;
  end
  always_comb begin
    logic t;
    t = ~a;
    y2 = t;
  end
endmodule
)",
     ""},
    {"OneProcedureWritingTwice", R"(module m(input logic clk, a);
  logic q;
  always_ff @(posedge clk) begin
    q <= 1'b0;
    if (a) q <= 1'b1;
  end
endmodule
)",
     ""},
    {"SharedBodyReportedOnce", R"(module child(input logic clk, a);
  logic q;
  always_ff @(posedge clk) q <= a;
  always_ff @(posedge clk) q <= ~a;
endmodule
module m(input logic clk, a);
  child u1(.clk(clk), .a(a));
  child u2(.clk(clk), .a(a));
endmodule
)",
     "4:MultipleAlwaysAssigns(q,always_ff) note@3"},
    {"BodiesWithDifferentParametersReportedOnce",
     R"(module child #(parameter int P = 0)(input logic clk, a);
  logic q;
  always_ff @(posedge clk) q <= a;
  always_ff @(posedge clk) q <= P[0];
endmodule
module m(input logic clk, a);
  child #(.P(1)) u1(.clk(clk), .a(a));
  child #(.P(2)) u2(.clk(clk), .a(a));
endmodule
)",
     "4:MultipleAlwaysAssigns(q,always_ff) note@3"},
};

INSTANTIATE_TEST_SUITE_P(Analysis, MultipleDrivers,
                         ::testing::ValuesIn(driverCases),
                         [](const ::testing::TestParamInfo<DriverCase> &info) {
                           // Used as the last part of the test name, so a single row can be picked
                           // with a filter.
                           return std::string(info.param.name);
                         });

TEST(MultipleDriversOptions, InitialDriversCanBeAllowed) {
  AnalysisOptions options;
  // Replaces the whole flag set rather than adding to it, so no other flag is in force for this
  // analysis.
  options.flags = AnalysisFlags::AllowDupInitialDrivers;
  AnalyzedText result = analyzeText(R"(module m(input logic clk, a);
  logic q;
  initial q = 1'b0;
  always_ff @(posedge clk) q <= a;
endmodule
)",
                                    options);
  EXPECT_EQ(result.findings(), "");
}

} // namespace

//===- PreprocessorTest.cpp - Compiler directives -------------------------===//
//
// Macros with arguments and defaults, stringification and pasting,
// conditional compilation, and every other directive with its errors.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Checks directive handling through complete little sources, each either accepted or expected to
// raise the diagnostic named in its third string. The raw strings keep their line breaks because a
// directive ends at its newline, so joining lines would change the test. In DefineArgs, DEF(3)
// takes the default 2 and becomes (3 * 2), while DEF(3, 4) becomes (3 * 4). Text such as "bad
// bad;" sits in branches that must be skipped, so choosing the wrong branch shows up as an error.
// In IfdefNesting A and B are defined and C is not, which leaves x and r declared for the final
// assignment.
const ConformanceCase preprocessorCases[] = {
    {"DefineArgs",
     R"sv(`define ADD(a, b) ((a) + (b))
`define DEF(a, b = 2) (a * b)
`define EMPTY_DEF(a = ) a
module m; int x = `ADD(1, 2); int y = `DEF(3); int z = `DEF(3, 4); int w = `EMPTY_DEF() 1; endmodule)sv"},
    {"DefineStringify",
     R"sv(`define STR(x) `"x`"
`define QUOTED(x) `"value: `\`"x`\`"`"
`define CAT(a, b) a``b
module m; string s = `STR(hello); string t = `QUOTED(q); int `CAT(my, var) = 1; initial myvar = 2; endmodule)sv"},
    {"DefineMultiline",
     R"sv(`define BLOCK(n) \
  int n; \
  initial n = 1;
module m; `BLOCK(a) `BLOCK(b) endmodule)sv"},
    {"IfdefNesting",
     R"sv(`define A
`define B 1
module m;
`ifdef A
  `ifndef C
    int x;
  `elsif B
    int y;
  `else
    int z;
  `endif
`elsif D
  bad bad;
`else
  bad bad;
`endif
`ifdef C int q; `elsif B int r; `endif
initial x = r;
endmodule)sv"},
    {"Undef",
     R"sv(`define X 1
`undef X
`ifdef X
bad
`endif
module m; endmodule)sv"},
    {"UndefineAll",
     R"sv(`define X 1
`define Y 2
`undefineall
`ifdef X
bad
`endif
`ifdef Y
bad
`endif
module m; endmodule)sv"},
    {"LineDirective",
     R"sv(`line 100 "other.sv" 0
module m; initial if (`__LINE__ != 100) $error("x"); endmodule)sv"},
    {"FileLine",
     R"sv(module m; string f = `__FILE__; int l = `__LINE__; endmodule)sv"},
    {"BeginKeywords",
     R"sv(`begin_keywords "1364-2001"
module m; reg logic; endmodule
`end_keywords
module n; logic a; endmodule)sv"},
    {"BeginKeywords2005",
     R"sv(`begin_keywords "1800-2005"
module m; int unique0_x; endmodule
`end_keywords)sv"},
    {"BeginKeywordsBad",
     R"sv(`begin_keywords "2099"
module m; endmodule
`end_keywords)sv",
     "UnknownKeywordVersion"},
    {"EndKeywordsUnmatched",
     R"sv(`end_keywords
module m; endmodule)sv",
     "MismatchedEndKeywords"},
    {"PragmaNoName",
     R"sv(`pragma
module m; endmodule)sv",
     "ExpectedPragmaName"},
    {"Timescale",
     R"sv(`timescale 1ns / 1ps
module m; initial #1.5 ; endmodule
`timescale 10us/100ns
module n; endmodule)sv"},
    {"TimescaleBad",
     R"sv(`timescale 2ns / 1ps
module m; endmodule)sv",
     "InvalidTimeScaleSpecifier"},
    {"TimescalePrecisionCoarser",
     R"sv(`timescale 1ps / 1ns
module m; endmodule)sv",
     "InvalidTimeScalePrecision"},
    {"TimescaleMissing",
     R"sv(`timescale 1ns
module m; endmodule)sv",
     "ExpectedTimescaleSpecifier"},
    {"DefaultNettype",
     R"sv(`default_nettype none
module m(input wire a); wire b; assign b = a; endmodule
`default_nettype wire
`default_nettype tri
`default_nettype uwire
`default_nettype wire
module n; endmodule)sv"},
    {"DefaultNettypeNone",
     R"sv(`default_nettype none
module m; assign undeclared = 1; endmodule
`default_nettype wire)sv",
     "UndeclaredIdentifier"},
    {"DefaultNettypeBad",
     R"sv(`default_nettype reg
module m; endmodule)sv",
     "ExpectedNetType"},
    {"Celldefine",
     R"sv(`celldefine
module m; endmodule
`endcelldefine
`resetall
module n; endmodule)sv"},
    {"UnconnectedDrive",
     R"sv(`unconnected_drive pull1
module m(input a); endmodule
`nounconnected_drive
module n; endmodule)sv"},
    {"UnconnectedDriveBad",
     R"sv(`unconnected_drive strong1
module m; endmodule
`nounconnected_drive)sv",
     "ExpectedDriveStrength"},
    {"UndefinedMacro", R"sv(module m; int x = `NOPE; endmodule)sv",
     "UnknownDirective"},
    {"MacroTooManyArgs",
     R"sv(`define F(a) a
module m; int x = `F(1, 2); endmodule)sv",
     "TooManyMacroArgs"},
    {"MacroTooFewArgs",
     R"sv(`define F(a, b) a
module m; int x = `F(1); endmodule)sv",
     "NotEnoughMacroArgs"},
    {"MacroNoArgs",
     R"sv(`define F(a) a
module m; int x = `F; endmodule)sv",
     "ExpectedMacroArgs"},
    {"UnterminatedIfdef",
     R"sv(`ifdef X
module m; endmodule)sv",
     "MissingEndIfDirective"},
    {"ElseWithoutIfdef",
     R"sv(`else
module m; endmodule)sv",
     "UnexpectedConditionalDirective"},
    {"EndifWithoutIfdef",
     R"sv(module m; endmodule
`endif)sv",
     "UnexpectedConditionalDirective"},
    {"RecursiveMacro",
     R"sv(`define R `R
module m; int x = `R; endmodule)sv",
     "RecursiveMacro"},
    {"MutualRecursiveMacro",
     R"sv(`define A1 `B1
`define B1 `A1
module m; int x = `A1; endmodule)sv",
     "RecursiveMacro"},
    {"UnknownDirective",
     R"sv(`nosuchdirective
module m; endmodule)sv",
     "UnknownDirective"},
    {"RedefineDirective",
     R"sv(`define define 1
module m; endmodule)sv",
     "InvalidMacroName"},
    {"IncludeMissing",
     R"sv(`include "does_not_exist.svh"
module m; endmodule)sv",
     "CouldNotOpenIncludeFile"},
    {"IncludeNoFile",
     R"sv(`include
module m; endmodule)sv",
     "ExpectedIncludeFileName"},
    {"MacroInMacroArg",
     R"sv(`define ID(x) x
`define TWO 2
module m; int a = `ID(`TWO); int b = `ID((1 + 2) == 0 ? 1 : 0); int c = `ID({1'b1, 1'b0}); endmodule)sv"},
    {"MacroArgWithParensAndStrings",
     R"sv(`define S(x) x
module m; string s = `S("a, b"); int v = `S(f(1, 2)); function int f(int a, int b); return a; endfunction endmodule)sv"},
    {"IncludeMacroName",
     R"sv(`define HDR "does_not_exist2.svh"
`include `HDR
module m; endmodule)sv",
     "CouldNotOpenIncludeFile"},
    {"DefineKeepsComment",
     R"sv(`define X 1 // comment
module m; int x = `X; endmodule)sv"},
    {"MacroUsage",
     R"sv(`define MAX(a,b) ((a) > (b) ? (a) : (b))
module m; int x = `MAX(`MAX(1, 2), 3); endmodule)sv"},
    {"ElsifAfterElse",
     R"sv(`ifdef X
`else
`elsif Y
`endif
module m; endmodule)sv",
     "UnexpectedConditionalDirective"},
    {"IfdefNoName",
     R"sv(`ifdef
`endif
module m; endmodule)sv",
     "ExpectedConditionalExpression"},
    {"DefineNoName",
     R"sv(`define
module m; endmodule)sv",
     "ExpectedMacroName"},
    {"MacroBadFormal",
     R"sv(`define F(1) x
module m; endmodule)sv",
     "ExpectedMacroArgName"},
    {"DefineEscapedNewlineInString",
     R"sv(`define MSG "hello \
world"
module m; string s = `MSG; endmodule)sv"},
    {"PredefinedLineInMacro",
     R"sv(`define L `__LINE__
module m; int l = `L; endmodule)sv"},
};

// Registers the directive cases under the prefix Preprocessor, which can be used in a test filter
// to run them alone. Several cases matter mainly as counterparts. MacroTooManyArgs passes 1, 2 to
// a macro with one formal and must fail, while MacroArgWithParensAndStrings passes f(1, 2) and "a,
// b", where parentheses and quotes shield the comma and leave a single argument. TimescaleBad uses
// 2ns because only the magnitudes 1, 10 and 100 are legal, and TimescalePrecisionCoarser uses
// legal magnitudes with a precision larger than the unit. In LineDirective the line after the
// directive counts as 100, so the comparison there is false.
INSTANTIATE_TEST_SUITE_P(Preprocessor, ConformanceTest,
                         testing::ValuesIn(preprocessorCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test

//===- LexicalTest.cpp - Lexical conventions ------------------------------===//
//
// Comments, identifiers, keywords, number, real, time and string literals,
// array and structure literals, attributes.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// The sources are raw literals, so backslashes and quotes reach the SystemVerilog lexer as
// written. In StringEscapes, \x41 and \101 both denote the letter A, and a backslash before the
// line end continues the string, whereas the bare line end in StringUnterminated expects
// ExpectedClosingQuote. EmbeddedNull likewise holds the two characters \0, not a real null byte
// that could cut the text short. The spaces after \a+b and \begin matter too: an escaped
// identifier runs up to the next white space and would otherwise swallow the semicolon.
const ConformanceCase lexicalCases[] = {
    {"Comments",
     R"sv(module m; /* block
comment */ // line
int a; /* nested // inside */ endmodule)sv"},
    {"EscapedIdent",
     R"sv(module m; logic \a+b ; logic \bus[0] ; assign \a+b = \bus[0] ; endmodule)sv"},
    {"DollarInName",
     R"sv(module m; logic a$b; logic c_$1; initial a$b = c_$1; endmodule)sv"},
    {"KeywordAsIdent", R"sv(module m; logic begin; endmodule)sv",
     "ExpectedIdentifier"},
    {"KeywordAsModuleName", R"sv(module module; endmodule)sv",
     "ExpectedIdentifier"},
    {"IntLiterals",
     R"sv(module m; logic [31:0] a = 'h1F; logic [7:0] b = 8'b1010_1010; logic [7:0] c = 8'o17; logic [7:0] d = 8'd255; logic [7:0] e = 8'hxZ; logic [3:0] f = 4'b1?0?; logic signed [7:0] g = -8'sd5; logic [15:0] h = 16 'h FF; integer i = 32'shFFFF_FFFF; logic [7:0] j = 8'D 9; logic [7:0] k = 8'dx; logic [7:0] l = 8'dz; logic [7:0] n = 8'd?; endmodule)sv"},
    {"IntLitUnsizedBig",
     R"sv(module m; longint a = 'hFFFF_FFFF_FFFF; endmodule)sv"},
    {"ZeroSize", R"sv(module m; logic a = 0'b0; endmodule)sv", "BadLiteral"},
    {"Oversized", R"sv(module m; logic [3:0] a = 4'hFF; endmodule)sv"},
    {"OversizedDec", R"sv(module m; logic [3:0] a = 4'd17; endmodule)sv"},
    {"BadDigit", R"sv(module m; logic [3:0] a = 4'b102; endmodule)sv",
     "BadLiteral"},
    {"BadOctDigit", R"sv(module m; logic [3:0] a = 4'o8; endmodule)sv",
     "BadLiteral"},
    {"DecimalXMixed", R"sv(module m; logic [3:0] a = 4'd1x; endmodule)sv",
     "BadLiteral"},
    {"UnbasedUnsized",
     R"sv(module m; logic [7:0] a = '0, b = '1, c = 'x, d = 'z; logic [3:0] e; initial e = 'Z; endmodule)sv"},
    {"RealLits",
     R"sv(module m; real a = 1e3, b = 1.5e-2, c = 0.5, d = 1_000.000_1, e = 2.0E+10, f = 3E-1; shortreal g = 1.25; endmodule)sv"},
    {"BadReal", R"sv(module m; real a = .5; endmodule)sv",
     "ExpectedExpression"},
    {"TimeLits",
     R"sv(module m; timeunit 1ns; timeprecision 1ps; initial begin #1ns; #2.5us; #10ps; #1s; #3ms; #100fs; #1step; end endmodule)sv"},
    {"StringEscapes",
     R"sv(module m; string s = "a\n\t\\\"\x41\101\v\f\a"; string t = "line \
continue"; initial $display("%s%s", s, t); endmodule)sv"},
    {"StringBadEscapeOctal",
     R"sv(module m; string s = "\7"; string t = "\17"; endmodule)sv"},
    {"StringUnterminated",
     R"sv(module m; string s = "abc
"; endmodule)sv",
     "ExpectedClosingQuote"},
    {"ArrayLiteral",
     R"sv(module m; int a[3] = '{1, 2, 3}; int b[2][2] = '{'{1,2}, '{3,4}}; int c[4] = '{default: 5}; int d[3] = '{3{7}}; endmodule)sv"},
    {"StructLiteral",
     R"sv(module m; typedef struct { int a; logic [3:0] b; } s_t; s_t s1 = '{1, 4'h2}; s_t s2 = '{a: 1, b: 0}; s_t s3 = '{default: 0}; s_t s4 = '{int: 3, default: 0}; endmodule)sv"},
    {"AttrOnStmt",
     R"sv(module m; int a; initial (* s = "x" *) a = 1; always_comb begin (* pragma *) if (a) ; end endmodule)sv"},
    {"NestedAttr", R"sv(module m; (* a = (* b *) 1 *) logic x; endmodule)sv",
     "ExpectedExpression"},
    {"IdentTooLong",
     R"sv(module m; logic aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa; endmodule)sv"},
    {"OperatorsSpacing",
     R"sv(module m; logic [3:0] a, b; logic c; assign c = a<=b; initial a <= b+'1; endmodule)sv"},
    {"SignedBased",
     R"sv(module m; logic signed [3:0] a = 4'sb1111; int b = 'sd5; endmodule)sv"},
    {"WidthZeroDigits", R"sv(module m; logic [3:0] a = 4'b; endmodule)sv",
     "BadLiteral"},
    {"EmbeddedNull", R"sv(module m; string s = "abc\0d"; endmodule)sv"},
    {"SystemNameIdent",
     R"sv(module m; initial $display($time, $realtime); endmodule)sv"},
    {"EscapedKeyword",
     R"sv(module m; logic \begin ; initial \begin = 1; endmodule)sv"},
    {"Unicode", R"sv(module m; logic é; endmodule)sv", "ExpectedIdentifier"},
};

// The prefix Lexical becomes part of the full test names. The other tables here instantiate the
// same ConformanceTest fixture under different prefixes, which keeps their tests apart and lets a
// filter select one group.
INSTANTIATE_TEST_SUITE_P(Lexical, ConformanceTest,
                         testing::ValuesIn(lexicalCases), conformanceCaseName);

} // namespace
} // namespace orvix::test

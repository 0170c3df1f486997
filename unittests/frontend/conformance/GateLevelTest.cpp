//===- GateLevelTest.cpp - Gates, switches and primitives -----------------===//
//
// Instances of the built-in gates and switches with their terminal,
// strength and delay rules, and user-defined primitives: their tables,
// initial values and instances.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

const ConformanceCase gateCases[] = {
    {"AcceptGateOutputReg",
     R"sv(module m; wire b; logic o; and (o, b, b); endmodule)sv"},
    {"AcceptTrireg",
     R"sv(module m; trireg (large) t1; trireg (small) #(1,2,3) t2; trireg t3; trireg (medium) [3:0] t4; endmodule)sv"},
    {"AcceptUdpSeq",
     R"sv(primitive dff(output reg q, input d, input clk);
  initial q = 1'b0;
  table
    // d clk : q : q+
       0  r  : ? : 0;
       1  (01) : ? : 1;
       ?  f  : ? : -;
       *  ?  : ? : -;
       ? (?0) : ? : -;
  endtable
endprimitive
module m; wire q, d, clk; dff x(q, d, clk); endmodule)sv"},
    {"AcceptUdpSeq2",
     R"sv(primitive latch(q, d, en); output q; reg q; input d, en;
  table
    1 1 : ? : 1;
    0 1 : ? : 0;
    ? 0 : ? : -;
  endtable
endprimitive
module m; wire q, d, en; latch l(q, d, en); endmodule)sv"},
    {"AcceptUdpStrength",
     R"sv(primitive u(output o, input a, input b);
  table 0 ? : 0; 1 0 : 1; 1 1 : 0; endtable
endprimitive
module m; wire o, a, b; u (strong0, weak1) #1 g(o, a, b); u #(1,2) g2(o, a, b); u g3(o,a,b); endmodule)sv"},
    {"RejectAndOneTerm", R"sv(module m; wire a; and (a); endmodule)sv",
     "WrongNumberOfTerminalsAtLeast"},
    {"RejectBufOne", R"sv(module m; wire a; buf (a); endmodule)sv",
     "WrongNumberOfTerminalsAtLeast"},
    {"RejectBufifTerms", R"sv(module m; wire a, b; bufif0 (a, b); endmodule)sv",
     "WrongNumberOfTerminals"},
    {"RejectCmosTerms",
     R"sv(module m; wire a, b, c; cmos (a, b, c); endmodule)sv",
     "WrongNumberOfTerminals"},
    {"RejectGateArrayWidth",
     R"sv(module m; wire [3:0] o; wire [2:0] a; and g[3:0] (o, a, a); endmodule)sv",
     "PrimitiveArrayTerminalWidth"},
    {"RejectGateDelay3",
     R"sv(module m; wire a, b; and #(1,2,3) (a, b, b); endmodule)sv",
     "PrimitiveDelayTooManyValues"},
    {"RejectGateNamed",
     R"sv(module m; wire a, b; and g(.o(a), .i(b)); endmodule)sv",
     "PrimitiveTerminalByName"},
    {"RejectGateOutputVarExpr",
     R"sv(module m; wire a, b; and (a & b, b, b); endmodule)sv",
     "ContinuousTargetInvalid"},
    {"RejectNmosStrength",
     R"sv(module m; wire a, b, g; nmos (strong0, strong1) (a, b, g); endmodule)sv",
     "PrimitiveStrengthNotAllowed"},
    {"RejectPullStrengthDup",
     R"sv(module m; wire a; pullup (strong0, strong0) (a); endmodule)sv",
     "InvalidDriveStrengthPair"},
    {"RejectPullupTerms",
     R"sv(module m; wire a, b; pullup (a, b); endmodule)sv",
     "WrongNumberOfTerminals"},
    {"RejectSameStrength",
     R"sv(module m; wire (strong0, weak0) w; endmodule)sv",
     "InvalidDriveStrengthPair"},
    {"RejectStrengthHighz",
     R"sv(module m; wire a, b; and (highz0, highz1) (a, b, b); endmodule)sv",
     "InvalidDriveStrengthPair"},
    {"RejectStrengthHighzAssign",
     R"sv(module m; wire w; assign (highz0, highz1) w = 1; endmodule)sv",
     "InvalidDriveStrengthPair"},
    {"RejectStrengthHighzNet",
     R"sv(module m; wire (highz1, highz0) w; endmodule)sv",
     "InvalidDriveStrengthPair"},
    {"RejectTranDelay", R"sv(module m; wire a, b; tran #1 (a, b); endmodule)sv",
     "PrimitiveDelayNotAllowed"},
    {"RejectTranStrength",
     R"sv(module m; wire a, b; tran (strong0, strong1) (a, b); endmodule)sv",
     "PrimitiveStrengthNotAllowed"},
    {"RejectTranTerms",
     R"sv(module m; wire a, b, c; tran (a, b, c); endmodule)sv",
     "WrongNumberOfTerminals"},
    {"RejectTriregChargeWire", R"sv(module m; wire (small) w; endmodule)sv",
     "ChargeStrengthNotTrireg"},
    {"RejectUdpCombDash",
     R"sv(primitive u(output o, input a);
  table 0 : -; endtable
endprimitive
module m; endmodule)sv",
     "UdpInvalidSymbol"},
    {"RejectUdpCombEdge",
     R"sv(primitive u(output o, input a, input b);
  table r 0 : 1; endtable
endprimitive
module m; endmodule)sv",
     "UdpInvalidSymbol"},
    {"RejectUdpConns",
     R"sv(primitive u(output o, input a, input b); table 0 0 : 1; endtable endprimitive
module m; wire o, a; u x(o, a); endmodule)sv",
     "WrongNumberOfTerminals"},
    {"RejectUdpInitialComb",
     R"sv(primitive u(output o, input a);
  initial o = 0;
  table 0 : 1; endtable
endprimitive
module m; endmodule)sv",
     "UdpInitialCombinational"},
    {"RejectUdpNamed",
     R"sv(primitive u(output o, input a); table 0 : 1; endtable endprimitive
module m; wire o, a; u x(.o(o), .a(a)); endmodule)sv",
     "PrimitiveTerminalByName"},
    {"RejectUdpTwoEdges",
     R"sv(primitive u(output reg o, input a, input b);
  table r r : ? : 1; endtable
endprimitive
module m; endmodule)sv",
     "UdpMultipleEdges"},
    {"RejectUdpWidth",
     R"sv(primitive u(output o, input a, input b);
  table 0 : 0; endtable
endprimitive
module m; endmodule)sv",
     "UdpRowWidth"},
    {"AcceptGateDelayMtm",
     R"sv(module m; wire a, b, c; and #(1:2:3) (a, b, c); bufif1 #(1:2:3, 2:3:4, 3:4:5) (a, b, c); nmos #(1,2,3) (a, b, c); tranif0 #(1,2) (a, b, c); pullup (a); cmos #(1:1:1) (a, b, c, c); parameter D = 2; or #D (a, b, c); or #(D+1) (a, b, c); endmodule)sv"},
    {"AcceptGateExprInputs",
     R"sv(module m; wire a, b; wire [3:0] v; and (a, v[0] & v[1], ~b, 1'b1); xor (b, {v[0]}, v[2]); endmodule)sv"},
    {"AcceptPullBoth",
     R"sv(module m; wire a, b; pullup (strong0, pull1) p(a); pulldown (pull0) q(b); pulldown (weak1, strong0) (b); endmodule)sv"},
    {"AcceptSupply",
     R"sv(module m; supply0 gnd; supply1 vdd; wire o; nmos (o, gnd, vdd); endmodule)sv"},
    {"AcceptTriregCap",
     R"sv(module m; trireg (small) #(0, 0, 50) cap1; wire a, en; bufif1 (cap1, a, en); endmodule)sv"},
    {"AcceptUdpAnsiInit",
     R"sv(primitive t(output reg q = 1'b1, input clk, input d);
  table (01) 0 : ? : 0; (01) 1 : ? : 1; (1?) ? : ? : -; (?0) ? : ? : -; ? (??) : ? : -; endtable
endprimitive
module m; wire q, c, d; t x(q, c, d); endmodule)sv"},
    {"AcceptUdpArray",
     R"sv(primitive u(output o, input a, b); table 0 ? : 1; 1 ? : 0; endtable endprimitive
module m; wire [3:0] o, a; wire b; u g[3:0] (o, a, b); u (o[0], a[1], b); endmodule)sv"},
    {"AcceptUdpCombFull",
     R"sv(primitive mux(out, sel, a, b); output out; input sel, a, b;
  table
  // sel a b : out
     0   1 ? : 1;
     0   0 ? : 0;
     1   ? 1 : 1;
     1   ? 0 : 0;
     x   0 0 : 0;
     x   1 1 : 1;
     x   b x : x;
  endtable
endprimitive
module m; wire o, s, a, b; mux (o, s, a, b); endmodule)sv"},
    {"AcceptUdpLevelSeq",
     R"sv(primitive srff(q, s, r); output q; reg q; input s, r;
  initial q = 1'bx;
  table
    1 0 : ? : 1;
    f 0 : 1 : -;
    0 r : ? : 0;
    0 f : 0 : -;
    1 1 : ? : 0;
    b b : ? : -;
    x 0 : 1 : 1;
  endtable
endprimitive
module m; wire q, s, r; srff f(q, s, r); endmodule)sv"},
    {"RejectNmosDelay4",
     R"sv(module m; wire a, b, c; nmos #(1,2,3,4) (a, b, c); endmodule)sv",
     "PrimitiveDelayTooManyValues"},
    {"RejectPullupDelay", R"sv(module m; wire a; pullup #1 (a); endmodule)sv",
     "PrimitiveDelayNotAllowed"},
    {"RejectPullupStrength0",
     R"sv(module m; wire a; pullup (strong0) p(a); endmodule)sv",
     "PrimitiveStrengthNotAllowed"},
    {"RejectTranifDelay3",
     R"sv(module m; wire a, b, c; tranif1 #(1,2,3) (a, b, c); endmodule)sv",
     "PrimitiveDelayTooManyValues"},
    {"RejectUdpConflict",
     R"sv(primitive u(output o, input a); table 0 : 1; 0 : 0; endtable endprimitive
module m; endmodule)sv",
     "UdpConflictingRows"},
    {"RejectUdpDelay3",
     R"sv(primitive u(output o, input a); table 0 : 1; 1 : 0; endtable endprimitive
module m; wire o, a; u #(1,2,3) g(o, a); endmodule)sv",
     "PrimitiveDelayTooManyValues"},
    {"RejectUdpInitialBad",
     R"sv(primitive u(output reg o, input a); initial o = 2; table 0 : ? : 1; endtable endprimitive
module m; endmodule)sv",
     "UdpInitialValue"},
    {"RejectUdpOutputEdge",
     R"sv(primitive u(output reg o, input a); table 0 : ? : r; endtable endprimitive
module m; endmodule)sv",
     "UdpInvalidSymbol"},
    {"RejectUdpSeqMissingState",
     R"sv(primitive u(output reg o, input a); table 0 : 1; endtable endprimitive
module m; endmodule)sv",
     "UdpRowFormSequential"},
    {"RejectUdpStateInComb",
     R"sv(primitive u(output o, input a); table 0 : 1 : 0; endtable endprimitive
module m; endmodule)sv",
     "UdpRowFormCombinational"},
    {"AcceptGateMultipleInstances",
     R"sv(module m; wire a, b, c, d; and g1(a, b, c), g2(d, b, c), (c, a, b); nand #2 (a, b, c), (d, a, b); endmodule)sv"},
    {"AcceptPullImplicit",
     R"sv(module m; pullup (p_net); assign y = p_net; endmodule)sv"},
    {"RejectUdpNamedDelay",
     R"sv(primitive u(output o, input a); table 0 : 1; 1 : 0; endtable endprimitive
module m; wire o, a; u #(.d(1)) g(o, a); endmodule)sv",
     "DelayNamedValue"},
};

INSTANTIATE_TEST_SUITE_P(GateLevel, ConformanceTest,
                         testing::ValuesIn(gateCases), conformanceCaseName);

} // namespace
} // namespace orvix::test

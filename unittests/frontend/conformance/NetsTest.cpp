//===- NetsTest.cpp - Nets, nettypes and assignments ----------------------===//
//
// Net declarations of the built-in kinds with strengths and delays,
// user-defined nettypes with their resolution functions, interconnect
// nets, `default_nettype none`, continuous assignments and the procedural
// assign/force statements.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// In this table the name prefix and the third field go together: rows starting with Reject name
// the expected diagnostic, rows starting with Accept leave it out. Keep the two in step when
// adding or changing a case, since a Reject row without its third string would be set up like an
// accepted one.
const ConformanceCase netCases[] = {
    {"AcceptAssignStmts",
     R"sv(module m; logic q; wire w; wire [3:0] wv; reg r;
  initial begin assign q = 1'b0; #1 deassign q; force w = 1'b1; force wv[1] = 1'b0; #1 release w; release wv[1]; force r = 1; release r; end
endmodule)sv"},
    {"AcceptContAssignVar",
     R"sv(module m; logic q; logic [3:0] v; assign q = 1'b0; assign v[0] = 1; assign v[3:1] = 0; endmodule)sv"},
    {"AcceptDntNonePort",
     R"sv(`default_nettype none
module m(input wire a, input logic b, output logic c, input var d); assign c = a & b & d; endmodule
`default_nettype wire)sv"},
    {"AcceptGates1",
     R"sv(module m; wire o1, o2, a, b, c, en;
  and g1(o1, a, b, c); nand (o2, a, b); or #(1:2:3, 2:3:4) g3(o1, a, b); nor (strong0, weak1) g4(o1, a, b);
  xor #1 (o1, a, b); xnor g6 (o1, a, b);
  buf b1(o1, o2, a); not n1(o1, o2, a);
  bufif0 (o1, a, en); bufif1 #(1,2,3) (o1, a, en); notif0 (o1, a, en); notif1 (weak0, pull1) (o1, a, en);
endmodule)sv"},
    {"AcceptGates2",
     R"sv(module m; wire [3:0] o, a, b; and g[3:0] (o, a, b); wire [7:0] x; buf bb[1:0] (x[1:0], a[0]); endmodule)sv"},
    {"AcceptGates3",
     R"sv(module m; wire a, b, c, d, g;
  pullup (a); pulldown (strong0) (b); pullup (pull1) p1 (c);
  nmos (a, b, g); pmos #1 (a, b, g); rnmos (a, b, g); rpmos (a, b, g);
  cmos (a, b, c, d); rcmos (a, b, c, d);
  tran (a, b); rtran (a, b); tranif0 (a, b, g); tranif1 #(1,2) (a, b, g); rtranif0 (a, b, g); rtranif1 (a, b, g);
endmodule)sv"},
    {"AcceptInterconnect1",
     R"sv(module leaf(input wire a, output wire b); assign b = a; endmodule
module m; interconnect w; leaf u1(.a(1'b0), .b(w)); leaf u2(.a(w), .b()); endmodule)sv"},
    {"AcceptInterconnect2",
     R"sv(module leaf(interconnect a); endmodule
module m; interconnect [3:0] w; leaf u(.a(w)); endmodule)sv"},
    {"AcceptNetDelayAssign",
     R"sv(module m; wire #5 w = 1; wire a; assign #(1,2) a = w; assign #(1:2:3, 4:5:6, 7:8:9) a = w; endmodule)sv"},
    {"AcceptNetdecl",
     R"sv(module m; wire (strong0, weak1) w1 = 1'b1; wire #(1,2) w2; wand wa; wor wo; tri [7:0] t; tri0 t0; tri1 t1; supply0 s0; supply1 s1; uwire u;
  wire vectored [7:0] v; wire scalared [7:0] s; wire signed [3:0] sg; wire logic [1:0] wl; wire #(1:2:3) w3;
  assign (weak0, weak1) #(1,2,3) wa = 1'b0; assign (pull1, strong0) wo = 1'b1;
endmodule)sv"},
    {"AcceptNettype1",
     R"sv(module m; nettype logic [3:0] nt; nt w; assign w = 4'h3; endmodule)sv"},
    {"AcceptNettype2",
     R"sv(module m;
  function automatic real sum_drivers(input real drivers[]);
    real total = 0.0; foreach (drivers[i]) total += drivers[i]; return total;
  endfunction
  nettype real summed_real with sum_drivers;
  summed_real vsense;
  assign vsense = 1.0; assign vsense = 2.0;
  real r; always_comb r = vsense;
endmodule)sv"},
    {"AcceptNettype3",
     R"sv(package p;
  typedef struct { real v; real i; } vi_t;
  function automatic vi_t res(input vi_t d[]); res = '{0.0, 0.0}; foreach (d[k]) res.v += d[k].v; endfunction
  nettype vi_t vi_net with res;
endpackage
module leaf(input p::vi_net a, output p::vi_net b); assign b = a; endmodule
module m; import p::*; vi_net x, y; leaf u(.a(x), .b(y)); assign x = '{1.0, 2.0}; endmodule)sv"},
    {"AcceptNettype4",
     R"sv(module m; nettype logic [7:0] byte_net; nettype byte_net other_net; other_net w; assign w = 8'h1; endmodule)sv"},
    {"AcceptNettype5",
     R"sv(typedef struct packed { logic [3:0] a; logic b; } s_t;
nettype s_t s_net;
module m; s_net w [2]; assign w[0] = '0; assign w[1].a = 4'h1; endmodule)sv"},
    {"RejectAssignNetProc",
     R"sv(module m; wire w; initial assign w = 1'b0; endmodule)sv",
     "ProceduralAssignTargetInvalid"},
    {"RejectContAssignVarMulti",
     R"sv(module m; logic q; assign q = 1'b0; assign q = 1'b1; endmodule)sv",
     "MultipleContAssigns"},
    {"RejectContAssignVarProc",
     R"sv(module m; logic q; assign q = 1'b0; initial q = 1'b1; endmodule)sv",
     "MixedVarAssigns"},
    {"RejectDeassignSelect",
     R"sv(module m; logic [3:0] q; initial begin assign q[1] = 1'b0; end endmodule)sv",
     "ProceduralAssignTargetInvalid"},
    {"RejectDntNoneAssign",
     R"sv(`default_nettype none
module m; wire a; assign undeclared = a; endmodule)sv",
     "UndeclaredIdentifier"},
    {"RejectDntNoneConn",
     R"sv(`default_nettype none
module leaf(input wire a); endmodule
module m; leaf u(.a(undeclared_net)); endmodule)sv",
     "UndeclaredIdentifier"},
    {"RejectDntNoneNonansi",
     R"sv(`default_nettype none
module m(a); input a; endmodule)sv",
     "ImplicitNetPortNoDefault"},
    {"RejectDntNonePort",
     R"sv(`default_nettype none
module m(input a); endmodule)sv",
     "ImplicitNetPortNoDefault"},
    {"RejectForcePartialVar",
     R"sv(module m; logic [3:0] q; initial force q[1] = 1'b0; endmodule)sv",
     "ForceTargetInvalid"},
    {"RejectInterconnectAssign",
     R"sv(module m; interconnect w; assign w = 1'b1; endmodule)sv",
     "InterconnectReference"},
    {"RejectInterconnectExpr",
     R"sv(module m; interconnect w; wire x; assign x = w; endmodule)sv",
     "InterconnectReference"},
    {"RejectInterconnectInit",
     R"sv(module m; interconnect w = 1'b1; endmodule)sv",
     "InterconnectInitializer"},
    {"RejectInterconnectType",
     R"sv(module m; interconnect logic w; endmodule)sv",
     "InterconnectDataType"},
    {"RejectNetDeclVarAssign",
     R"sv(module m; wire w; initial w = 1; endmodule)sv", "AssignToNet"},
    {"RejectNettypeClass",
     R"sv(class C; endclass
module m; nettype C cn; endmodule)sv",
     "NetTypeInvalidDataType"},
    {"RejectNettypeDyn", R"sv(module m; nettype int dn[]; endmodule)sv",
     "ExpectedToken"},
    {"RejectNettypeEvent", R"sv(module m; nettype event en; endmodule)sv",
     "NetTypeInvalidDataType"},
    {"RejectNettypeMultidrv",
     R"sv(module m; nettype real rn; rn w; assign w = 1.0; assign w = 2.0; endmodule)sv",
     "MultipleNetDrivers"},
    {"RejectNettypeProc",
     R"sv(module m; nettype real rn; rn w; initial w = 1.0; endmodule)sv",
     "AssignToNet"},
    {"RejectNettypeResArg",
     R"sv(module m; function automatic real f(input real d); return 0; endfunction nettype real rn with f; endmodule)sv",
     "NetTypeResolutionSignature"},
    {"RejectNettypeResNotfunc",
     R"sv(module m; int f; nettype real rn with f; endmodule)sv",
     "NetTypeResolutionNotFunction"},
    {"RejectNettypeResRet",
     R"sv(module m; function automatic int f(input real d[]); return 0; endfunction nettype real rn with f; endmodule)sv",
     "NetTypeResolutionSignature"},
    {"RejectNettypeResTask",
     R"sv(module m; task automatic f(input real d[]); endtask nettype real rn with f; endmodule)sv",
     "NetTypeResolutionNotFunction"},
    {"RejectNettypeString", R"sv(module m; nettype string sn; endmodule)sv",
     "NetTypeInvalidDataType"},
    {"RejectUwireMulti",
     R"sv(module m; uwire w; assign w = 1'b0; assign w = 1'b1; endmodule)sv",
     "MultipleNetDrivers"},
    {"AcceptNetDeclAssign",
     R"sv(module m; wire a = 1'b1, b = a; wire [3:0] c = 4'd3; tri (weak0, weak1) t = a; endmodule)sv"},
    {"AcceptNetImplicitGate",
     R"sv(module m; wire a; and (imp_out, a, a); assign imp2 = imp_out; endmodule)sv"},
    {"AcceptNettypeClassRes",
     R"sv(class R #(type T = real); static function T res(input T d[]); res = 0; endfunction endclass
module m; nettype real rn with R#(real)::res; rn w; assign w = 1.0; endmodule)sv"},
    {"AcceptNettypePortInout",
     R"sv(package p; function automatic real rs(input real d[]); rs = 0; foreach (d[i]) rs += d[i]; endfunction nettype real rnet with rs; endpackage
module drv(output p::rnet o); assign o = 1.5; endmodule
module m; import p::rnet; rnet n; drv d1(n); drv d2(n); endmodule)sv"},
    {"AcceptNettypeUnit",
     R"sv(typedef logic [7:0] byte_t;
nettype byte_t bnet;
module m(input bnet a, output bnet b); assign b = a; endmodule)sv"},
    {"AcceptWireStruct",
     R"sv(module m; typedef struct packed { logic a; logic [2:0] b; } s_t; wire s_t w; typedef struct { logic a; logic [1:0] b; } u_t; wire u_t wu; wire logic [3:0] arr [2]; assign w = '0; endmodule)sv"},
    {"RejectAssignToExpr",
     R"sv(module m; wire a, b; assign a + b = 1; endmodule)sv",
     "ContinuousTargetInvalid"},
    {"RejectAssignToParam",
     R"sv(module m; parameter P = 1; assign P = 2; endmodule)sv",
     "ContinuousTargetInvalid"},
    {"RejectDntNoneGate",
     R"sv(`default_nettype none
module m; wire a; and (imp_out, a, a); endmodule
`default_nettype wire)sv",
     "UndeclaredIdentifier"},
    {"RejectNettypeClassResNonstatic",
     R"sv(class R; function real res(input real d[]); res = 0; endfunction endclass
module m; nettype real rn with R::res; endmodule)sv",
     "NetTypeResolutionNotStatic"},
    {"RejectNettypeTypedef",
     R"sv(module m; nettype real rn; typedef rn t; endmodule)sv",
     "NetTypeNotDataType"},
    {"RejectNettypeVar",
     R"sv(module m; nettype real rn; var rn x; endmodule)sv",
     "NetTypeVarDeclaration"},
    {"RejectVarMultiPort",
     R"sv(module leaf(output logic o); assign o = 0; endmodule
module m; logic v; leaf l1(v); leaf l2(v); endmodule)sv",
     "MultipleContAssigns"},
    {"RejectWireInt", R"sv(module m; wire int w; endmodule)sv",
     "NetDataTypeNotFourState"},
    {"RejectWireReal", R"sv(module m; wire real w; endmodule)sv",
     "NetDataTypeNotFourState"},
    {"RejectWireString", R"sv(module m; wire string w; endmodule)sv",
     "NetDataTypeNotFourState"},
    {"AcceptAssignVarDelay",
     R"sv(module m; logic v; wire a; assign #1 v = a; assign #(1:2:3) a = 1'b0; endmodule)sv"},
    {"AcceptForceConcat",
     R"sv(module m; wire a, b; logic c; initial begin force {a, b} = 2'b10; release {a, b}; assign {c} = 1'b1; deassign c; end endmodule)sv"},
    {"AcceptInterconnectPortVec",
     R"sv(module leaf(interconnect [3:0] a); endmodule
module src(output logic [3:0] o); assign o = 4'h5; endmodule
module m; interconnect [3:0] w; leaf l(.a(w)); src s(.o(w)); endmodule)sv"},
    {"AcceptNetHierForce",
     R"sv(module leaf; wire w; logic r; endmodule
module m; leaf l(); initial begin force l.w = 1'b1; force l.r = 1'b0; #1 release l.w; release l.r; end endmodule)sv"},
    {"AcceptNettypeGenerate",
     R"sv(module m; nettype logic [1:0] n2; for (genvar i = 0; i < 2; i++) begin : g n2 w; assign w = 2'(i); end endmodule)sv"},
    {"AcceptNettypeNonansi",
     R"sv(nettype real rn;
module m(a, b); input a; output b; rn a; rn b; assign b = a; endmodule)sv"},
    {"RejectAssignArrayElem",
     R"sv(module m; logic mem [4]; initial assign mem[0] = 1'b1; endmodule)sv",
     "ProceduralAssignTargetInvalid"},
    {"RejectNettypeWireKw",
     R"sv(module m; nettype real rn; wire rn w; endmodule)sv",
     "NetTypeNotDataType"},
    {"RejectReleaseExpr",
     R"sv(module m; wire a, b; initial release a & b; endmodule)sv",
     "ForceTargetInvalid"},
};

// ValuesIn deduces the length from the array, so a new row in netCases becomes a test without any
// count or registration to update. It needs the array itself for that; a plain pointer to the
// first row would carry no length.
INSTANTIATE_TEST_SUITE_P(Nets, ConformanceTest, testing::ValuesIn(netCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test

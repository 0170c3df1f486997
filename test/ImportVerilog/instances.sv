// RUN: svimport %s | FileCheck %s

// Instantiated modules become private, tops stay public. Bodies with equal
// parameters share one module; different values give a module each, named
// apart by the symbol table. Unconnected inputs and inouts read or refer to
// fresh storage named after the port's internal signal; nothing reads an
// unconnected output.

// CHECK-LABEL: quarn.module private @sub : !zov.module<input a: !quarn.l8, output y: !quarn.l1, input b: !quarn.ref<!quarn.l4>, input v: !quarn.i32>
// CHECK-LABEL: quarn.module private @param : !zov.module<input p: !quarn.l1>
// CHECK-LABEL: quarn.module private @param_0 : !zov.module<input p: !quarn.l2>
module sub(input logic [7:0] a, output logic y, inout wire [3:0] b,
           input var int v);
endmodule

module param #(parameter int W = 1) (input logic [W-1:0] p);
endmodule

// CHECK-LABEL: quarn.module @top : !zov.module<> {
// CHECK-NEXT: %[[A:.+]] = quarn.net wire "a" : <!quarn.l8>
// CHECK-NEXT: %[[AR:.+]] = quarn.read %[[A]] : <!quarn.l8>
// CHECK-NEXT: %[[B:.+]] = quarn.net wire "b" : <!quarn.l4>
// CHECK-NEXT: %[[V:.+]] = quarn.variable "v" : <!quarn.i32>
// CHECK-NEXT: %[[VR:.+]] = quarn.read %[[V]] : <!quarn.i32>
// CHECK-NEXT: quarn.instance "u1" @sub(%[[AR]], %[[B]], %[[VR]]) inputs ["a", "b", "v"] outputs ["y"] : (!quarn.l8, !quarn.ref<!quarn.l4>, !quarn.i32) -> !quarn.l1
// CHECK-NOT: quarn.assign
// CHECK: quarn.instance "u2" @sub(
// CHECK: quarn.instance "p1" @param(
// CHECK: quarn.instance "p2" @param(
// CHECK: quarn.instance "p3" @param_0(
// CHECK: quarn.instance "g.u3" @sub(
// CHECK: quarn.instance "loop_0.u4" @empty() inputs [] outputs [] : () -> ()
// CHECK-NEXT: quarn.instance "loop_1.u4" @empty() inputs [] outputs [] : () -> ()
// CHECK-NEXT: quarn.output
module top;
  sub u1();
  sub u2();
  param p1();
  param p2();
  param #(2) p3();
  if (1) begin : g
    sub u3();
  end
  for (genvar i = 0; i < 2; i++) begin : loop
    empty u4();
  end
endmodule

// CHECK-LABEL: quarn.module private @empty : !zov.module<> {
module empty;
endmodule

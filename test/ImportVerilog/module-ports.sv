// RUN: svimport %s | FileCheck %s

// Inputs and outputs are numbered apart along the port list; inouts and
// refs are inputs of reference type. The body drives each internal signal
// from its input argument and returns the outputs in output order.

// CHECK-LABEL: quarn.module @ports : !zov.module<input a: !quarn.l8, output y: !quarn.i32, input b: !quarn.ref<!quarn.l4>, input r: !quarn.ref<!quarn.i32>, input v: !quarn.l1, output z: !quarn.l2> {
// CHECK-NEXT: ^bb0(%[[A:.+]]: !quarn.l8, %[[B:.+]]: !quarn.ref<!quarn.l4>, %[[R:.+]]: !quarn.ref<!quarn.i32>, %[[V:.+]]: !quarn.l1):
// CHECK-NEXT: %[[AN:.+]] = quarn.net wire "a" : <!quarn.l8>
// CHECK-NEXT: %[[YV:.+]] = quarn.variable "y" : <!quarn.i32>
// CHECK-NEXT: %[[BN:.+]] = quarn.net wire "b" : <!quarn.l4>
// CHECK-NEXT: %[[RV:.+]] = quarn.variable "r" : <!quarn.i32>
// CHECK-NEXT: %[[VV:.+]] = quarn.variable "v" : <!quarn.l1>
// CHECK-NEXT: %[[ZV:.+]] = quarn.variable "z" : <!quarn.l2>
// CHECK-NEXT: quarn.assign %[[AN]], %[[A]] : <!quarn.l8>
// CHECK-NEXT: %[[Y:.+]] = quarn.read %[[YV]] : <!quarn.i32>
// CHECK-NEXT: %[[BR:.+]] = quarn.read %[[B]] : <!quarn.l4>
// CHECK-NEXT: quarn.assign %[[BN]], %[[BR]] : <!quarn.l4>
// CHECK-NEXT: %[[RR:.+]] = quarn.read %[[R]] : <!quarn.i32>
// CHECK-NEXT: quarn.assign %[[RV]], %[[RR]] : <!quarn.i32>
// CHECK-NEXT: quarn.assign %[[VV]], %[[V]] : <!quarn.l1>
// CHECK-NEXT: %[[Z:.+]] = quarn.read %[[ZV]] : <!quarn.l2>
// CHECK-NEXT: quarn.output %[[Y]], %[[Z]] : !quarn.i32, !quarn.l2
// CHECK-NEXT: }
module ports(input logic [7:0] a, output int y, inout wire [3:0] b,
             ref int r, input var logic v, output logic [1:0] z);
endmodule

// Ports of aggregate types keep their types.
// CHECK-LABEL: quarn.module @aggregates : !zov.module<input s: !quarn.struct<{hi: !quarn.l4, lo: !quarn.i1}>, output u: !quarn.uarray<2 x !quarn.i8>, input f: !quarn.f64>
typedef struct packed { logic [3:0] hi; bit lo; } ps_t;
module aggregates(input ps_t s, output byte u [2], input real f);
endmodule

// A module without ports.
// CHECK-LABEL: quarn.module @none : !zov.module<> {
// CHECK-NEXT: quarn.output
// CHECK-NEXT: }
module none;
endmodule

// Non-ANSI ports take their types from their declarations in the body.
// CHECK-LABEL: quarn.module @nonansi : !zov.module<input c: !quarn.l1, output d: !quarn.l3>
module nonansi(c, d);
  input c;
  output [2:0] d;
endmodule

// RUN: svimport %s | FileCheck %s

// Null literals, real negation, a time operand of a real operator (taken in
// time units) and a select whose index is a local parameter.

module misc(input chandle h1, input chandle h2, input real r, input time t,
            output real nr, output real tr, output logic [7:0] o);
  chandle n = null;
  assign nr = -r;
  assign tr = t * 1.5;
  localparam int Q = 3;
  logic [7:0] arr [0:3];
  assign o = arr[Q];
endmodule

// CHECK:      %n = quarn.variable "n" = [[H:%.+]] : !quarn.chandle
// CHECK:      [[N:%.+]] = quarn.null : !quarn.null
// CHECK-NEXT: [[H]] = quarn.conversion [[N]] : !quarn.null -> !quarn.chandle
// CHECK:      [[R:%.+]] = quarn.read %r : <!quarn.f64>
// CHECK-NEXT: [[V:%.+]] = quarn.neg_real [[R]] : !quarn.f64
// CHECK-NEXT: quarn.assign %nr, [[V]]
// CHECK:      [[T:%.+]] = quarn.read %t : <!quarn.time>
// CHECK-NEXT: [[FS:%.+]] = quarn.time_to_logic [[T]]
// CHECK-NEXT: [[I:%.+]] = quarn.logic_to_int [[FS]]
// CHECK-NEXT: [[F:%.+]] = quarn.uint_to_real [[I]] : !quarn.i64 -> !quarn.f64
// CHECK-NEXT: [[K:%.+]] = quarn.constant_real 1.000000e+06 : f64
// CHECK-NEXT: [[U:%.+]] = quarn.div_real [[F]], [[K]]
// CHECK-NEXT: [[C:%.+]] = quarn.constant_real 1.500000e+00 : f64
// CHECK-NEXT: [[V:%.+]] = quarn.mul_real [[U]], [[C]] : !quarn.f64
// CHECK-NEXT: quarn.assign %tr, [[V]]
// arr is declared [0:3]: arr[3] is element 0 from the right.
// CHECK:      [[A:%.+]] = quarn.read %arr : <!quarn.uarray<4 x !quarn.l8>>
// CHECK-NEXT: [[V:%.+]] = quarn.extract [[A]] from 0 : !quarn.uarray<4 x !quarn.l8> -> !quarn.l8
// CHECK-NEXT: quarn.assign %o, [[V]]

// RUN: svimport %s | FileCheck %s

// A port written as a concatenation gives one module port per part, named
// after the part, in concatenation order; a renamed port `.cin(ci)` keeps
// its external name while the body drives the internal signal.

// CHECK-LABEL: quarn.module private @adder : !zov.module<input a: !quarn.l4, input cin: !quarn.l1, output s_hi: !quarn.l2, output s_lo: !quarn.l2, output cout: !quarn.l1> {
// CHECK-NEXT: ^bb0(%[[A:.+]]: !quarn.l4, %[[CI:.+]]: !quarn.l1):
// CHECK:      %[[CIN:.+]] = quarn.net wire "ci" : <!quarn.l1>
// CHECK:      quarn.assign %[[CIN]], %[[CI]] : <!quarn.l1>
// CHECK:      %[[HI:.+]] = quarn.read %s_hi : <!quarn.l2>
// CHECK-NEXT: %[[LO:.+]] = quarn.read %s_lo : <!quarn.l2>
// CHECK-NEXT: %[[CO:.+]] = quarn.read %co : <!quarn.l1>
// CHECK-NEXT: quarn.output %[[HI]], %[[LO]], %[[CO]] : !quarn.l2, !quarn.l2, !quarn.l1
module adder (.a(a), .cin(ci), .sum({s_hi, s_lo}), .cout(co));
  input [3:0] a;
  input ci;
  output [1:0] s_hi, s_lo;
  output co;
  assign {co, s_hi, s_lo} = a + ci;
endmodule

// The instance connects `.sum` to a 4-bit net: the parts take its high and
// low halves.
// CHECK-LABEL: quarn.module @top
// CHECK:      %[[LOW:.+]] = quarn.extract_ref %s from 0 : !quarn.ref<!quarn.l4> -> !quarn.ref<!quarn.l2>
// CHECK-NEXT: %[[HIGH:.+]] = quarn.extract_ref %s from 2 : !quarn.ref<!quarn.l4> -> !quarn.ref<!quarn.l2>
// CHECK-NEXT: %[[U:.+]]:3 = quarn.instance "u" @adder(%{{.+}}, %{{.+}}) inputs ["a", "cin"] outputs ["s_hi", "s_lo", "cout"]
// CHECK-NEXT: quarn.assign %[[HIGH]], %[[U]]#0 : <!quarn.l2>
// CHECK-NEXT: quarn.assign %[[LOW]], %[[U]]#1 : <!quarn.l2>
module top(input [3:0] x, input c, output [3:0] s, output co);
  adder u(.a(x), .cin(c), .sum(s), .cout(co));
endmodule

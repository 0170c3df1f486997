// RUN: svimport %s | FileCheck %s

// Operators pick signed or unsigned forms from the types of the result and
// operands; logical operators work on booleans of the domain of their types.

module ops(input logic signed [7:0] sa, sb, input logic [7:0] ua, ub,
           input bit [7:0] ba, bb, input bit [3:0] e, input real ra, rb,
           output logic signed [7:0] sdiv, sshr, output logic [7:0] udiv, ushr,
           output logic slt, ult, output logic land, output bit bland,
           output logic imp, eqv, output logic [7:0] xnr, output logic nand_r,
           output int pw, output real radd, output logic rlt, rnot,
           output logic ceq, weq, output logic [7:0] neg, mixed);
  assign sdiv = sa / sb;
  assign udiv = ua / ub;
  assign mixed = sa / ub;
  assign sshr = sa >>> 2;
  assign ushr = ua >>> 2;
  assign slt = sa < sb;
  assign ult = ua < ub;
  assign land = ua && ub;
  assign bland = ba && bb;
  assign imp = ua -> ub;
  assign eqv = ua <-> ub;
  assign xnr = ua ~^ ub;
  assign nand_r = ~&ua;
  assign pw = 2 ** e;
  assign radd = ra + rb;
  assign rlt = ra < rb;
  assign rnot = !ra;
  assign ceq = ua === ub;
  assign weq = ua ==? ub;
  assign neg = -ua;
endmodule

// CHECK-LABEL: quarn.module @ops
// CHECK:      [[V:%.+]] = quarn.divs {{%.+}}, {{%.+}} : !quarn.l8, !quarn.l8
// CHECK-NEXT: quarn.assign %sdiv, [[V]]
// CHECK:      [[V:%.+]] = quarn.divu
// CHECK-NEXT: quarn.assign %udiv, [[V]]
// One unsigned operand makes the division unsigned.
// CHECK:      [[V:%.+]] = quarn.divu
// CHECK-NEXT: quarn.assign %mixed, [[V]]
// CHECK:      [[V:%.+]] = quarn.ashr {{%.+}}, {{%.+}} : !quarn.l8, !quarn.i32
// CHECK-NEXT: quarn.assign %sshr, [[V]]
// CHECK:      [[V:%.+]] = quarn.shr {{%.+}}, {{%.+}} : !quarn.l8, !quarn.i32
// CHECK-NEXT: quarn.assign %ushr, [[V]]
// CHECK:      [[V:%.+]] = quarn.slt
// CHECK-NEXT: quarn.assign %slt, [[V]]
// CHECK:      [[V:%.+]] = quarn.ult
// CHECK-NEXT: quarn.assign %ult, [[V]]

// CHECK:      [[L:%.+]] = quarn.bool_cast {{%.+}} : !quarn.l8
// CHECK-NEXT: [[R:%.+]] = quarn.bool_cast {{%.+}} : !quarn.l8
// CHECK-NEXT: [[V:%.+]] = quarn.and [[L]], [[R]] : !quarn.l1, !quarn.l1
// CHECK-NEXT: quarn.assign %land, [[V]]
// Two-state operands and result give two-valued booleans.
// CHECK:      [[L:%.+]] = quarn.bool_cast {{%.+}} : !quarn.i8
// CHECK-NEXT: [[R:%.+]] = quarn.bool_cast {{%.+}} : !quarn.i8
// CHECK-NEXT: [[V:%.+]] = quarn.and [[L]], [[R]] : !quarn.i1, !quarn.i1
// CHECK-NEXT: quarn.assign %bland, [[V]]
// CHECK:      [[L:%.+]] = quarn.bool_cast
// CHECK-NEXT: [[R:%.+]] = quarn.bool_cast
// CHECK-NEXT: [[N:%.+]] = quarn.not [[L]]
// CHECK-NEXT: [[V:%.+]] = quarn.or [[N]], [[R]]
// CHECK-NEXT: quarn.assign %imp, [[V]]
// CHECK:      [[L:%.+]] = quarn.bool_cast
// CHECK-NEXT: [[R:%.+]] = quarn.bool_cast
// CHECK-NEXT: [[NL:%.+]] = quarn.not [[L]]
// CHECK-NEXT: [[NR:%.+]] = quarn.not [[R]]
// CHECK-NEXT: [[B:%.+]] = quarn.and [[L]], [[R]]
// CHECK-NEXT: [[N:%.+]] = quarn.and [[NL]], [[NR]]
// CHECK-NEXT: [[V:%.+]] = quarn.or [[B]], [[N]]
// CHECK-NEXT: quarn.assign %eqv, [[V]]

// CHECK:      [[X:%.+]] = quarn.xor
// CHECK-NEXT: [[V:%.+]] = quarn.not [[X]] : !quarn.l8
// CHECK-NEXT: quarn.assign %xnr, [[V]]
// CHECK:      [[X:%.+]] = quarn.reduce_and {{%.+}} : !quarn.l8
// CHECK-NEXT: [[V:%.+]] = quarn.not [[X]] : !quarn.l1
// CHECK-NEXT: quarn.assign %nand_r, [[V]]

// The exponent takes the base's type first, by zero extension.
// CHECK:      [[B:%.+]] = quarn.constant 2 : !quarn.i32
// CHECK-NEXT: [[E:%.+]] = quarn.read %e
// CHECK-NEXT: [[Z:%.+]] = quarn.zext [[E]] : !quarn.i4 -> !quarn.i32
// CHECK-NEXT: [[V:%.+]] = quarn.pows [[B]], [[Z]]
// CHECK-NEXT: quarn.assign %pw, [[V]]

// CHECK:      [[V:%.+]] = quarn.add_real {{%.+}}, {{%.+}} : !quarn.f64
// CHECK-NEXT: quarn.assign %radd, [[V]]
// CHECK:      [[V:%.+]] = quarn.flt
// CHECK-NEXT: [[L:%.+]] = quarn.int_to_logic [[V]] : !quarn.i1
// CHECK-NEXT: quarn.assign %rlt, [[L]]
// CHECK:      [[B:%.+]] = quarn.bool_cast {{%.+}} : !quarn.f64
// CHECK-NEXT: [[V:%.+]] = quarn.not [[B]] : !quarn.i1
// CHECK:      quarn.case_eq
// CHECK:      [[V:%.+]] = quarn.wildcard_eq
// CHECK-NEXT: quarn.assign %weq, [[V]]
// CHECK:      [[V:%.+]] = quarn.neg {{%.+}} : !quarn.l8
// CHECK-NEXT: quarn.assign %neg, [[V]]

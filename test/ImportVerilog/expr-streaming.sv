// RUN: split-file %s %t
// RUN: svimport %t/values.sv | FileCheck %s --check-prefix=VALUE
// RUN: svimport %t/targets.sv | FileCheck %s --check-prefix=TARGET
// RUN: not svimport %t/with-value.sv 2>&1 | FileCheck %s --check-prefix=WITHV
// RUN: not svimport %t/with-target.sv 2>&1 | FileCheck %s --check-prefix=WITHT

//--- values.sv
// Right to left, the slices are cut from bit 0 upwards and joined in that
// order: the low byte of v ends up most significant. Left to right keeps the
// operands' order whatever slice size is written.
module values(input logic [19:0] v, input bit [7:0] a, input logic [3:0] b,
              output logic [19:0] r, output logic [11:0] l,
              output logic [15:0] p, output logic [31:0] w);
  bit [7:0] arr [4];
  assign r = {<<8{v}};
  assign l = {>>4{a, b}};
  assign p = {<<8{arr with [1+:2]}};
  assign w = {>>{a, b}};
endmodule

// VALUE-LABEL: quarn.module @values
// VALUE:      [[V:%.+]] = quarn.read %v : <!quarn.l20>
// VALUE-NEXT: [[S0:%.+]] = quarn.extract [[V]] from 0 : !quarn.l20 -> !quarn.l8
// VALUE-NEXT: [[S1:%.+]] = quarn.extract [[V]] from 8 : !quarn.l20 -> !quarn.l8
// VALUE-NEXT: [[S2:%.+]] = quarn.extract [[V]] from 16 : !quarn.l20 -> !quarn.l4
// VALUE-NEXT: [[R:%.+]] = quarn.concat [[S0]], [[S1]], [[S2]] : (!quarn.l8, !quarn.l8, !quarn.l4) -> !quarn.l20
// VALUE-NEXT: quarn.assign %r, [[R]] : <!quarn.l20>
// VALUE:      [[A:%.+]] = quarn.read %a : <!quarn.i8>
// VALUE-NEXT: [[B:%.+]] = quarn.read %b : <!quarn.l4>
// VALUE-NEXT: [[L:%.+]] = quarn.concat [[A]], [[B]] : (!quarn.i8, !quarn.l4) -> !quarn.l12
// VALUE-NEXT: quarn.assign %l, [[L]] : <!quarn.l12>
// The elements a `with` range selects are streamed as one integer.
// VALUE:      [[ARR:%.+]] = quarn.read %arr : <!quarn.uarray<4 x !quarn.i8>>
// VALUE-NEXT: [[SEL:%.+]] = quarn.extract [[ARR]] from 1 : !quarn.uarray<4 x !quarn.i8> -> !quarn.uarray<2 x !quarn.i8>
// VALUE-NEXT: [[BITS:%.+]] = quarn.conversion [[SEL]] : !quarn.uarray<2 x !quarn.i8> -> !quarn.i16
// VALUE-NEXT: [[E0:%.+]] = quarn.extract [[BITS]] from 0 : !quarn.i16 -> !quarn.i8
// VALUE-NEXT: [[E1:%.+]] = quarn.extract [[BITS]] from 8 : !quarn.i16 -> !quarn.i8
// VALUE-NEXT: [[P:%.+]] = quarn.concat [[E0]], [[E1]] : (!quarn.i8, !quarn.i8) -> !quarn.i16
// VALUE-NEXT: [[PL:%.+]] = quarn.int_to_logic [[P]] : !quarn.i16
// VALUE-NEXT: quarn.assign %p, [[PL]] : <!quarn.l16>
// A stream narrower than its target is left-aligned, zeros after it.
// VALUE:      [[A2:%.+]] = quarn.read %a : <!quarn.i8>
// VALUE-NEXT: [[B2:%.+]] = quarn.read %b : <!quarn.l4>
// VALUE-NEXT: [[AB:%.+]] = quarn.concat [[A2]], [[B2]] : (!quarn.i8, !quarn.l4) -> !quarn.l12
// VALUE-NEXT: [[ZERO:%.+]] = quarn.constant 0 : !quarn.i20
// VALUE-NEXT: [[W:%.+]] = quarn.concat [[AB]], [[ZERO]] : (!quarn.l12, !quarn.i20) -> !quarn.l32
// VALUE-NEXT: quarn.assign %w, [[W]] : <!quarn.l32>

//--- targets.sv
// As a target, the joined reference is sliced the same way: bits 0-3, 4-7
// and the remaining 8-9 of a, bits 0-3 most significant. Without slicing
// the operands' references are joined as they are.
module targets(input logic [9:0] x, input logic [23:0] y, output logic [9:0] a,
               output logic [7:0] b, output logic [7:0] c);
  assign {<<4{a}} = x;
  assign {>>{b, c}} = y;
endmodule

// TARGET-LABEL: quarn.module @targets
// TARGET:      [[T0:%.+]] = quarn.extract_ref %a from 0 : !quarn.ref<!quarn.l10> -> !quarn.ref<!quarn.l4>
// TARGET-NEXT: [[T1:%.+]] = quarn.extract_ref %a from 4 : !quarn.ref<!quarn.l10> -> !quarn.ref<!quarn.l4>
// TARGET-NEXT: [[T2:%.+]] = quarn.extract_ref %a from 8 : !quarn.ref<!quarn.l10> -> !quarn.ref<!quarn.l2>
// TARGET-NEXT: [[REF:%.+]] = quarn.concat_ref([[T0]], [[T1]], [[T2]]) : !quarn.ref<!quarn.l4>, !quarn.ref<!quarn.l4>, !quarn.ref<!quarn.l2>
// TARGET-NEXT: [[X:%.+]] = quarn.read %x : <!quarn.l10>
// TARGET-NEXT: quarn.assign [[REF]], [[X]] : <!quarn.l10>
// A wider source gives its leftmost bits.
// TARGET-NEXT: [[BC:%.+]] = quarn.concat_ref(%b, %c) : !quarn.ref<!quarn.l8>, !quarn.ref<!quarn.l8>
// TARGET-NEXT: [[Y:%.+]] = quarn.read %y : <!quarn.l24>
// TARGET-NEXT: [[TOP:%.+]] = quarn.extract [[Y]] from 8 : !quarn.l24 -> !quarn.l16
// TARGET-NEXT: quarn.assign [[BC]], [[TOP]] : <!quarn.l16>

// A procedural target reverses bit by bit without a slice size.
module regs(input logic clk, input logic [3:0] d, output logic [3:0] p);
  always_ff @(posedge clk) {<<{p}} <= d;
endmodule

// TARGET-LABEL: quarn.module @regs
// TARGET:      quarn.procedure always_ff
// TARGET:      [[P0:%.+]] = quarn.extract_ref %p from 0 : !quarn.ref<!quarn.l4> -> !quarn.ref<!quarn.l1>
// TARGET-NEXT: [[P1:%.+]] = quarn.extract_ref %p from 1
// TARGET-NEXT: [[P2:%.+]] = quarn.extract_ref %p from 2
// TARGET-NEXT: [[P3:%.+]] = quarn.extract_ref %p from 3
// TARGET-NEXT: [[REV:%.+]] = quarn.concat_ref([[P0]], [[P1]], [[P2]], [[P3]])
// TARGET-NEXT: [[D:%.+]] = quarn.read %d : <!quarn.l4>
// TARGET-NEXT: quarn.nonblocking_assign [[REV]], [[D]] : <!quarn.l4>

//--- with-value.sv
// A `with` range whose size is known only when it runs has no fixed width.
// WITHV: with-value.sv:6:17: error: Quarn only support streaming concatenation with fixed size 'with expression'
module m(input int n, output logic [31:0] o);
  int q[$];
  always_comb
    o = {<<byte{q with [0:n]}};
endmodule

//--- with-target.sv
// WITHT: with-target.sv:6:21: error: Quarn only support streaming concatenation with fixed size 'with expression'
module m(input int n, input logic [63:0] x);
  byte arr[8];
  initial
    // The second operand is the one without a fixed width.
    {<<byte{arr[0], arr with [1:n]}} = x;
endmodule

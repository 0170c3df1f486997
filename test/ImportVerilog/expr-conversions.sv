// RUN: svimport %s | FileCheck %s

// Implicit conversions: resizing by the signedness of the source, domain
// changes, reals, and times scaled by the femtoseconds of one time unit.

`timescale 1ns / 1ps
module conv(input logic signed [7:0] s8, input logic [7:0] u8, input real r,
            input shortreal sr, input string str, input time t,
            output bit [15:0] sext2, output bit [15:0] zext2, output logic [3:0] trunc4,
            output real s2r, output real u2r, output int r2i, output real sr2r,
            output int t2i, output time i2t,
            output time r2t, output real t2r);
  assign sext2 = s8;
  assign zext2 = u8;
  assign trunc4 = u8;
  assign s2r = s8;
  assign u2r = u8;
  assign r2i = r;
  assign sr2r = sr;
  assign t2i = t;
  assign i2t = u8;
  assign r2t = r;
  assign t2r = t;
endmodule

// CHECK-LABEL: quarn.module @conv
// CHECK:      [[X:%.+]] = quarn.sext {{%.+}} : !quarn.l8 -> !quarn.l16
// CHECK-NEXT: [[V:%.+]] = quarn.logic_to_int [[X]] : !quarn.l16
// CHECK-NEXT: quarn.assign %sext2, [[V]] : <!quarn.i16>
// CHECK:      [[X:%.+]] = quarn.zext {{%.+}} : !quarn.l8 -> !quarn.l16
// CHECK-NEXT: [[V:%.+]] = quarn.logic_to_int [[X]] : !quarn.l16
// CHECK-NEXT: quarn.assign %zext2, [[V]]
// CHECK:      [[V:%.+]] = quarn.trunc {{%.+}} : !quarn.l8 -> !quarn.l4
// CHECK-NEXT: quarn.assign %trunc4, [[V]]

// A four-valued integer is made two-valued before it becomes a real.
// CHECK:      [[I:%.+]] = quarn.logic_to_int {{%.+}} : !quarn.l8
// CHECK-NEXT: [[V:%.+]] = quarn.sint_to_real [[I]] : !quarn.i8 -> !quarn.f64
// CHECK-NEXT: quarn.assign %s2r, [[V]]
// CHECK:      [[I:%.+]] = quarn.logic_to_int {{%.+}} : !quarn.l8
// CHECK-NEXT: [[V:%.+]] = quarn.uint_to_real [[I]] : !quarn.i8 -> !quarn.f64
// CHECK-NEXT: quarn.assign %u2r, [[V]]
// CHECK:      [[V:%.+]] = quarn.real_to_int {{%.+}} : !quarn.f64 -> !quarn.i32
// CHECK-NEXT: quarn.assign %r2i, [[V]]
// CHECK:      [[V:%.+]] = quarn.convert_real {{%.+}} : !quarn.f32 -> !quarn.f64
// CHECK-NEXT: quarn.assign %sr2r, [[V]]

// Under 1ns / 1ps a time holds 1000000 fs per unit.
// CHECK:      [[FS:%.+]] = quarn.time_to_logic {{%.+}} : !quarn.time
// CHECK-NEXT: [[K:%.+]] = quarn.constant 1000000 : !quarn.l64
// CHECK-NEXT: [[U:%.+]] = quarn.divu [[FS]], [[K]] : !quarn.l64, !quarn.l64
// CHECK-NEXT: [[T:%.+]] = quarn.trunc [[U]] : !quarn.l64 -> !quarn.l32
// CHECK-NEXT: [[V:%.+]] = quarn.logic_to_int [[T]] : !quarn.l32
// CHECK-NEXT: quarn.assign %t2i, [[V]]
// CHECK:      [[X:%.+]] = quarn.zext {{%.+}} : !quarn.l8 -> !quarn.l64
// CHECK-NEXT: [[K:%.+]] = quarn.constant 1000000 : !quarn.l64
// CHECK-NEXT: [[FS:%.+]] = quarn.mul [[X]], [[K]] : !quarn.l64, !quarn.l64
// CHECK-NEXT: [[V:%.+]] = quarn.logic_to_time [[FS]] : !quarn.l64
// CHECK-NEXT: quarn.assign %i2t, [[V]] : <!quarn.time>
// CHECK:      [[K:%.+]] = quarn.constant_real 1.000000e+06 : f64
// CHECK-NEXT: [[FS:%.+]] = quarn.mul_real {{%.+}}, [[K]] : !quarn.f64
// CHECK-NEXT: [[I:%.+]] = quarn.real_to_int [[FS]] : !quarn.f64 -> !quarn.i64
// CHECK-NEXT: [[L:%.+]] = quarn.int_to_logic [[I]] : !quarn.i64
// CHECK-NEXT: [[V:%.+]] = quarn.logic_to_time [[L]] : !quarn.l64
// CHECK-NEXT: quarn.assign %r2t, [[V]]
// CHECK:      [[FS:%.+]] = quarn.time_to_logic {{%.+}} : !quarn.time
// CHECK-NEXT: [[I:%.+]] = quarn.logic_to_int [[FS]] : !quarn.l64
// CHECK-NEXT: [[R:%.+]] = quarn.uint_to_real [[I]] : !quarn.i64 -> !quarn.f64
// CHECK-NEXT: [[K:%.+]] = quarn.constant_real 1.000000e+06 : f64
// CHECK-NEXT: [[V:%.+]] = quarn.div_real [[R]], [[K]] : !quarn.f64
// CHECK-NEXT: quarn.assign %t2r, [[V]]

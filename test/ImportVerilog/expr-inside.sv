// RUN: split-file %s %t
// RUN: svimport %t/inside.sv | FileCheck %s
// RUN: not svimport %t/unpacked.sv 2>&1 | FileCheck %s --check-prefix=UNPACKED

//--- inside.sv
// Each set element gives one match: `==?` for a value, a bounds test for a
// range, signed when the bound is. The matches are or-ed from the right.
module member(input logic [7:0] a, input int i, input int j, output logic x,
              output bit y);
  assign x = a inside {1, [4:8], 8'b1x0?_????};
  assign y = i inside {[-3:j]};
endmodule

// CHECK-LABEL: quarn.module @member
// CHECK:      [[A:%.+]] = quarn.read %a : <!quarn.l8>
// CHECK-NEXT: [[AW:%.+]] = quarn.zext [[A]] : !quarn.l8 -> !quarn.l32
// CHECK:      [[ONE:%.+]] = quarn.constant 1 : !quarn.l32
// CHECK-NEXT: [[M0:%.+]] = quarn.wildcard_eq [[AW]], [[ONE]] : !quarn.l32, !quarn.l32
// CHECK:      [[LO:%.+]] = quarn.constant 4 : !quarn.l32
// CHECK:      [[HI:%.+]] = quarn.constant 8 : !quarn.l32
// CHECK-NEXT: [[GE:%.+]] = quarn.uge [[AW]], [[LO]] : !quarn.l32, !quarn.l32
// CHECK-NEXT: [[LE:%.+]] = quarn.ule [[AW]], [[HI]] : !quarn.l32, !quarn.l32
// CHECK-NEXT: [[M1:%.+]] = quarn.and [[GE]], [[LE]] : !quarn.l1, !quarn.l1
// CHECK:      [[P:%.+]] = quarn.constant b0000000000000000000000001x0zzzzz : !quarn.l32
// CHECK-NEXT: [[M2:%.+]] = quarn.wildcard_eq [[AW]], [[P]] : !quarn.l32, !quarn.l32
// CHECK-NEXT: [[R:%.+]] = quarn.or [[M1]], [[M2]] : !quarn.l1, !quarn.l1
// CHECK-NEXT: [[X:%.+]] = quarn.or [[M0]], [[R]] : !quarn.l1, !quarn.l1
// CHECK-NEXT: quarn.assign %x, [[X]] : <!quarn.l1>
// CHECK:      [[I:%.+]] = quarn.read %i : <!quarn.i32>
// CHECK:      [[J:%.+]] = quarn.read %j : <!quarn.i32>
// CHECK-NEXT: [[SGE:%.+]] = quarn.sge [[I]], {{%.+}} : !quarn.i32, !quarn.i32
// CHECK-NEXT: [[SLE:%.+]] = quarn.sle [[I]], [[J]] : !quarn.i32, !quarn.i32
// CHECK-NEXT: [[Y:%.+]] = quarn.and [[SGE]], [[SLE]] : !quarn.i1, !quarn.i1
// CHECK-NEXT: quarn.assign %y, [[Y]] : <!quarn.i1>

//--- unpacked.sv
module unpacked(input logic [7:0] a, output logic e);
  logic [7:0] u [2];
  assign e = a inside {u};
endmodule

// UNPACKED: unpacked.sv:3:14: error: unpacked arrays in 'inside' expressions not supported

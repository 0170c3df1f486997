// RUN: svimport %s | FileCheck %s

// Constant and dynamic selects on descending, ascending, offset and negative
// ranges: offsets count from the right bound.

module selects(input logic [7:0] down, input logic [0:7] up, input logic [15:8] high,
               input logic [3:-4] neg, input logic [2:0] i, input bit [3:0] j,
               output logic c0, output logic c1, output logic d0, output logic d1,
               output logic d2, output logic d3, output logic [3:0] r0,
               output logic [3:0] r1, output logic [3:0] r2, output logic [3:0] r3);
  assign c0 = down[3];
  assign c1 = up[3];
  assign d0 = down[i];
  assign d1 = up[i];
  assign d2 = high[j];
  assign d3 = neg[i];
  assign r0 = down[7-:4];
  assign r1 = up[j+:4];
  assign r2 = down[5:2];
  assign r3 = up[2:5];
endmodule

// CHECK-LABEL: quarn.module @selects
// CHECK:      [[V:%.+]] = quarn.read %down
// CHECK-NEXT: quarn.extract [[V]] from 3 : !quarn.l8 -> !quarn.l1
// CHECK:      [[V:%.+]] = quarn.read %up
// CHECK-NEXT: quarn.extract [[V]] from 4 : !quarn.l8 -> !quarn.l1

// down[i]: the index is the offset.
// CHECK:      [[V:%.+]] = quarn.read %down
// CHECK-NEXT: [[I:%.+]] = quarn.read %i
// CHECK-NEXT: quarn.dyn_extract [[V]] from [[I]] : !quarn.l8, !quarn.l3 -> !quarn.l1

// up[i]: 7 - i.
// CHECK:      [[V:%.+]] = quarn.read %up
// CHECK-NEXT: [[I:%.+]] = quarn.read %i
// CHECK-NEXT: [[R:%.+]] = quarn.constant 7 : !quarn.l3
// CHECK-NEXT: [[O:%.+]] = quarn.sub [[R]], [[I]]
// CHECK-NEXT: quarn.dyn_extract [[V]] from [[O]]

// high[j]: j - 8, in the index's own two-valued domain.
// CHECK:      [[J:%.+]] = quarn.read %j
// CHECK-NEXT: [[R:%.+]] = quarn.constant 8 : !quarn.i4
// CHECK-NEXT: [[O:%.+]] = quarn.sub [[J]], [[R]] : !quarn.i4, !quarn.i4
// CHECK-NEXT: quarn.dyn_extract {{%.+}} from [[O]] : !quarn.l8, !quarn.i4 -> !quarn.l1

// neg[i] on [3:-4]: i - (-4) in a signed index of three bits.
// CHECK:      [[I:%.+]] = quarn.read %i
// CHECK-NEXT: [[R:%.+]] = quarn.constant 4 : !quarn.l3
// CHECK-NEXT: quarn.sub [[I]], [[R]] : !quarn.l3, !quarn.l3

// down[7-:4] starts at 4; up[j+:4] adds 3 before the offset.
// CHECK:      quarn.extract {{%.+}} from 4 : !quarn.l8 -> !quarn.l4
// CHECK:      [[J:%.+]] = quarn.read %j
// CHECK-NEXT: [[K:%.+]] = quarn.constant 3 : !quarn.i4
// CHECK-NEXT: [[S:%.+]] = quarn.add [[J]], [[K]]
// CHECK-NEXT: [[R:%.+]] = quarn.constant 7 : !quarn.i4
// CHECK-NEXT: [[O:%.+]] = quarn.sub [[R]], [[S]]
// CHECK-NEXT: quarn.dyn_extract {{%.+}} from [[O]] : !quarn.l8, !quarn.i4 -> !quarn.l4

// down[5:2] and up[2:5] both start at offset 2.
// CHECK:      quarn.extract {{%.+}} from 2 : !quarn.l8 -> !quarn.l4
// CHECK:      quarn.extract {{%.+}} from 2 : !quarn.l8 -> !quarn.l4

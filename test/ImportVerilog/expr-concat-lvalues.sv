// RUN: svimport %s | FileCheck %s

// Concatenations and replications as values, and the references that
// assignment targets name: concatenated, selected and package storage.

package pkg;
  logic [3:0] gv;
endpackage
module concat(input logic [3:0] a, input bit [1:0] b, input logic [2:0] i,
              output logic [9:0] y, output logic [7:0] z, output logic [5:0] lo,
              output logic [3:0] hi, output logic [7:0] mem_out);
  logic [7:0] mem [4];
  wire [7:0] bits;
  assign y = {a, b, 4'b1x0z};
  assign z = {2{a}};
  assign {hi, lo[1:0]} = {a, b};
  assign bits[i] = a[0];
  assign bits[7:4] = a;
  assign mem[1] = {a, a};
  assign mem_out = mem[i[1:0]];
  assign pkg::gv = a;
endmodule

// CHECK:      quarn.global_variable @"pkg::gv" : !quarn.l4
// CHECK-LABEL: quarn.module @concat

// Each operand keeps its own width and domain; X and Z bits stay.
// CHECK:      [[A:%.+]] = quarn.read %a : <!quarn.l4>
// CHECK-NEXT: [[B:%.+]] = quarn.read %b : <!quarn.i2>
// CHECK-NEXT: [[K:%.+]] = quarn.constant b1x0z : !quarn.l4
// CHECK-NEXT: [[C:%.+]] = quarn.concat [[A]], [[B]], [[K]] : (!quarn.l4, !quarn.i2, !quarn.l4) -> !quarn.l10
// CHECK-NEXT: quarn.assign %y, [[C]] : <!quarn.l10>

// The count of a replication is in its result type.
// CHECK:      [[C:%.+]] = quarn.concat {{%.+}} : (!quarn.l4) -> !quarn.l4
// CHECK-NEXT: [[R:%.+]] = quarn.replicate [[C]] : !quarn.l4 -> !quarn.l8
// CHECK-NEXT: quarn.assign %z, [[R]]

// A concatenated target: the first operand is the most significant.
// CHECK:      [[LO:%.+]] = quarn.extract_ref %lo from 0 : !quarn.ref<!quarn.l6> -> !quarn.ref<!quarn.l2>
// CHECK-NEXT: [[T:%.+]] = quarn.concat_ref(%hi, [[LO]]) : !quarn.ref<!quarn.l4>, !quarn.ref<!quarn.l2>
// CHECK:      quarn.assign [[T]], {{%.+}} : <!quarn.l6>

// CHECK:      [[T:%.+]] = quarn.dyn_extract_ref %bits from {{%.+}} : !quarn.ref<!quarn.l8>, !quarn.l3 -> !quarn.ref<!quarn.l1>
// CHECK:      quarn.assign [[T]]
// CHECK:      [[T:%.+]] = quarn.extract_ref %bits from 4 : !quarn.ref<!quarn.l8> -> !quarn.ref<!quarn.l4>
// CHECK:      quarn.assign [[T]]

// Unpacked arrays declared [4] count from 0 upwards: mem[1] is element 2
// from the right.
// CHECK:      [[T:%.+]] = quarn.extract_ref %mem from 2 : !quarn.ref<!quarn.uarray<4 x !quarn.l8>> -> !quarn.ref<!quarn.l8>
// CHECK:      quarn.assign [[T]]
// CHECK:      [[M:%.+]] = quarn.read %mem : <!quarn.uarray<4 x !quarn.l8>>
// CHECK:      [[R:%.+]] = quarn.constant 3 : !quarn.l2
// CHECK-NEXT: [[O:%.+]] = quarn.sub [[R]], {{%.+}} : !quarn.l2, !quarn.l2
// CHECK-NEXT: quarn.dyn_extract [[M]] from [[O]] : !quarn.uarray<4 x !quarn.l8>, !quarn.l2 -> !quarn.l8

// CHECK:      [[G:%.+]] = quarn.get_global_variable @"pkg::gv" : <!quarn.l4>
// CHECK-NEXT: [[A:%.+]] = quarn.read %a
// CHECK-NEXT: quarn.assign [[G]], [[A]] : <!quarn.l4>

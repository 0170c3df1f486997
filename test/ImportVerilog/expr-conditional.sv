// RUN: svimport %s | FileCheck %s

// A conditional reduces its condition to one bit and converts each branch
// inside its own region to the type of the whole expression.

module cond(input logic [3:0] sel, input bit [7:0] a, input logic [3:0] b,
            output logic [7:0] y);
  assign y = sel ? a : b;
endmodule

// CHECK:      [[S:%.+]] = quarn.read %sel : <!quarn.l4>
// CHECK-NEXT: [[C:%.+]] = quarn.bool_cast [[S]] : !quarn.l4
// CHECK-NEXT: [[Y:%.+]] = quarn.conditional [[C]] : !quarn.l1 -> !quarn.l8 {
// CHECK-NEXT:   [[A:%.+]] = quarn.read %a : <!quarn.i8>
// CHECK-NEXT:   [[L:%.+]] = quarn.int_to_logic [[A]] : !quarn.i8
// CHECK-NEXT:   quarn.yield [[L]] : !quarn.l8
// CHECK-NEXT: } {
// CHECK-NEXT:   [[B:%.+]] = quarn.read %b : <!quarn.l4>
// CHECK-NEXT:   [[Z:%.+]] = quarn.zext [[B]] : !quarn.l4 -> !quarn.l8
// CHECK-NEXT:   quarn.yield [[Z]] : !quarn.l8
// CHECK-NEXT: }
// CHECK-NEXT: quarn.assign %y, [[Y]] : <!quarn.l8>

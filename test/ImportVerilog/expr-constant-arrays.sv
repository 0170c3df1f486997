// RUN: svimport %s | FileCheck %s

// Constant unpacked arrays hold elements of the declared element type, listed
// left bound first; a select counts its offset from the right bound, so it
// reads the operand at the mirrored position.

typedef struct packed {
  logic [3:0] base;
  logic [3:0] size;
} region_t;

// CHECK-LABEL: quarn.module @struct_map
// CHECK:      [[B0:%.+]] = quarn.constant 18 : !quarn.l8
// CHECK-NEXT: [[R0:%.+]] = quarn.sbv_to_packed [[B0]] : !quarn.l8 -> !quarn.struct<{base: !quarn.l4, size: !quarn.l4}>
// CHECK-NEXT: [[B1:%.+]] = quarn.constant 52 : !quarn.l8
// CHECK-NEXT: [[R1:%.+]] = quarn.sbv_to_packed [[B1]] : !quarn.l8 -> !quarn.struct<{base: !quarn.l4, size: !quarn.l4}>
// CHECK-NEXT: [[MAP:%.+]] = quarn.array_create [[R0]], [[R1]] : ({{.+}}) -> !quarn.uarray<2 x !quarn.struct<{base: !quarn.l4, size: !quarn.l4}>>
// CHECK-NEXT: [[SEL:%.+]] = quarn.extract [[MAP]] from 0 : !quarn.uarray<2 x !quarn.struct<{base: !quarn.l4, size: !quarn.l4}>> -> !quarn.struct<{base: !quarn.l4, size: !quarn.l4}>
// CHECK-NEXT: quarn.assign %r, [[SEL]]
// CHECK:      [[MAP:%.+]] = quarn.array_create
// CHECK-NEXT: [[SEL:%.+]] = quarn.extract [[MAP]] from 1 :
// CHECK-NEXT: [[BASE:%.+]] = quarn.struct_extract [[SEL]], "base"
// CHECK-NEXT: quarn.assign %b, [[BASE]] : <!quarn.l4>
module struct_map(output region_t r, output logic [3:0] b);
  localparam int NS = 2;
  localparam region_t MAP[NS] = '{'{base: 4'd1, size: 4'd2},
                                  '{base: 4'd3, size: 4'd4}};
  assign r = MAP[1];
  assign b = MAP[0].base;
endmodule

// CHECK-LABEL: quarn.module @enum_map
// CHECK:      [[C:%.+]] = quarn.constant 2 : !quarn.l2
// CHECK-NEXT: [[B:%.+]] = quarn.constant 1 : !quarn.l2
// CHECK-NEXT: [[E:%.+]] = quarn.array_create [[C]], [[B]] : (!quarn.l2, !quarn.l2) -> !quarn.uarray<2 x !quarn.l2>
// CHECK-NEXT: [[SEL:%.+]] = quarn.extract [[E]] from 1 :
// CHECK-NEXT: quarn.assign %e, [[SEL]]
typedef enum logic [1:0] { A, B, C } letter_t;
module enum_map(output letter_t e);
  localparam letter_t E[2] = '{C, B};
  assign e = E[0];
endmodule

// Multi-dimensional packed elements are packed into their array type.
// CHECK-LABEL: quarn.module @packed_elements
// CHECK:      [[B0:%.+]] = quarn.constant 18 : !quarn.l8
// CHECK-NEXT: [[P0:%.+]] = quarn.sbv_to_packed [[B0]] : !quarn.l8 -> !quarn.array<2 x !quarn.l4>
// CHECK-NEXT: [[B1:%.+]] = quarn.constant 52 : !quarn.l8
// CHECK-NEXT: [[P1:%.+]] = quarn.sbv_to_packed [[B1]] : !quarn.l8 -> !quarn.array<2 x !quarn.l4>
// CHECK-NEXT: [[P:%.+]] = quarn.array_create [[P0]], [[P1]] : ({{.+}}) -> !quarn.uarray<2 x !quarn.array<2 x !quarn.l4>>
// CHECK-NEXT: [[SEL:%.+]] = quarn.extract [[P]] from 1 :
// CHECK-NEXT: quarn.assign %v, [[SEL]] : <!quarn.array<2 x !quarn.l4>>
module packed_elements(output logic [1:0][3:0] v);
  localparam logic [1:0][3:0] P[2] = '{8'h12, 8'h34};
  assign v = P[0];
endmodule

// A descending range: D[3] is the leftmost element, the highest offset.
// CHECK-LABEL: quarn.module @descending
// CHECK:      [[D3:%.+]] = quarn.constant 49 : !quarn.l8
// CHECK-NEXT: [[D2:%.+]] = quarn.constant 34 : !quarn.l8
// CHECK-NEXT: [[D1:%.+]] = quarn.constant 19 : !quarn.l8
// CHECK-NEXT: [[D:%.+]] = quarn.array_create [[D3]], [[D2]], [[D1]] : (!quarn.l8, !quarn.l8, !quarn.l8) -> !quarn.uarray<3 x !quarn.l8>
// CHECK-NEXT: [[SEL:%.+]] = quarn.extract [[D]] from 2 :
// CHECK-NEXT: quarn.assign %v, [[SEL]]
module descending(output logic [7:0] v);
  localparam logic [7:0] D[3:1] = '{8'h31, 8'h22, 8'h13};
  assign v = D[3];
endmodule

// CHECK-LABEL: quarn.module @strings
// CHECK:      %names = quarn.variable "names" = [[INIT:%[0-9]+]] :
// CHECK:      [[AB:%.+]] = quarn.constant_string "ab" : !quarn.i16
// CHECK-NEXT: [[ABS:%.+]] = quarn.int_to_string [[AB]]
// CHECK-NEXT: [[C:%.+]] = quarn.constant_string "c" : !quarn.i8
// CHECK-NEXT: [[CS:%.+]] = quarn.int_to_string [[C]]
// CHECK-NEXT: [[INIT]] = quarn.array_create [[ABS]], [[CS]] : (!quarn.string, !quarn.string) -> !quarn.uarray<2 x !quarn.string>
// CHECK-NEXT: [[NAMES:%.+]] = quarn.read %names
// CHECK-NEXT: [[SEL:%.+]] = quarn.extract [[NAMES]] from 1 : !quarn.uarray<2 x !quarn.string> -> !quarn.string
// CHECK-NEXT: quarn.assign %s, [[SEL]]
// CHECK:      [[AB:%.+]] = quarn.constant_string "ab"
// CHECK-NEXT: [[ABS:%.+]] = quarn.int_to_string [[AB]]
// CHECK-NEXT: [[C:%.+]] = quarn.constant_string "c"
// CHECK-NEXT: [[CS:%.+]] = quarn.int_to_string [[C]]
// CHECK-NEXT: [[CONST:%.+]] = quarn.array_create [[ABS]], [[CS]]
// CHECK-NEXT: [[SEL:%.+]] = quarn.extract [[CONST]] from 1 : !quarn.uarray<2 x !quarn.string> -> !quarn.string
// CHECK-NEXT: quarn.assign %t, [[SEL]]
module strings(output string s, output string t);
  string names[2] = '{"ab", "c"};
  localparam string NAMES[2] = '{"ab", "c"};
  assign s = names[0];
  assign t = NAMES[0];
endmodule

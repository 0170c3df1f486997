// RUN: svimport %s | FileCheck %s
// RUN: not svimport -DQUEUE %s 2>&1 | FileCheck %s --check-prefix=QUEUE
// RUN: not svimport -DASSOC %s 2>&1 | FileCheck %s --check-prefix=ASSOC

// Assignment patterns build vectors, structs and arrays from their resolved
// elements: the front end has already put them in order and given each
// its element's type.

`ifndef QUEUE
`ifndef ASSOC
module patterns(input logic a, input logic b, input int i, input byte k,
                output logic [1:0] v, output bit [0:3] asc,
                output int arr [3], output int pairs [4]);
  typedef struct packed { logic [3:0] x; logic [3:0] y; } ps_t;
  typedef struct { int p; byte q; } us_t;
  typedef struct { int a; byte b; int c; byte d; } quad_t;
  ps_t s;
  us_t u;
  quad_t quad;
  int dyn [];
  logic [1:0][3:0] pa;
  int grid [2][2];
  assign v = '{a, b};
  assign asc = '{0: 1'b1, default: 1'b0};
  assign arr = '{3{i}};
  assign pairs = '{2{i, k}};
  assign s = '{y: 4'h2, x: 4'h1};
  always_comb begin
    u = '{q: k, p: i};
    quad = '{2{i, k}};
    dyn = '{i, k};
    pa = '{4'h3, 4'h4};
    grid = '{0: '{1, 2}, default: '{3, 4}};
  end
endmodule
`endif
`endif

// CHECK-LABEL: quarn.module @patterns

// A vector: the first element is the leftmost, most significant bit, and
// each element keeps its own width.
// CHECK:      [[A:%.+]] = quarn.read %a : <!quarn.l1>
// CHECK-NEXT: [[B:%.+]] = quarn.read %b : <!quarn.l1>
// CHECK-NEXT: [[V:%.+]] = quarn.concat [[A]], [[B]] : (!quarn.l1, !quarn.l1) -> !quarn.l2
// CHECK-NEXT: quarn.assign %v, [[V]] : <!quarn.l2>

// Index 0 of an ascending range is its leftmost element; the default fills
// the others, each element converted to a two-valued bit.
// CHECK:      [[ONE:%.+]] = quarn.constant 1 : !quarn.i1
// CHECK:      [[Z1:%.+]] = quarn.constant 0 : !quarn.i1
// CHECK:      [[Z2:%.+]] = quarn.constant 0 : !quarn.i1
// CHECK:      [[Z3:%.+]] = quarn.constant 0 : !quarn.i1
// CHECK-NEXT: [[ASC:%.+]] = quarn.concat [[ONE]], [[Z1]], [[Z2]], [[Z3]] : (!quarn.i1, !quarn.i1, !quarn.i1, !quarn.i1) -> !quarn.i4
// CHECK-NEXT: quarn.assign %asc, [[ASC]] : <!quarn.i4>

// A replication converts its items once and repeats their values.
// CHECK:      [[I:%.+]] = quarn.read %i : <!quarn.i32>
// CHECK-NEXT: [[ARR:%.+]] = quarn.array_create [[I]], [[I]], [[I]] : (!quarn.i32, !quarn.i32, !quarn.i32) -> !quarn.uarray<3 x !quarn.i32>
// CHECK-NEXT: quarn.assign %arr, [[ARR]]
// CHECK:      [[I:%.+]] = quarn.read %i : <!quarn.i32>
// CHECK-NEXT: [[K:%.+]] = quarn.read %k : <!quarn.i8>
// CHECK-NEXT: [[KW:%.+]] = quarn.sext [[K]] : !quarn.i8 -> !quarn.i32
// CHECK-NEXT: [[PAIRS:%.+]] = quarn.array_create [[I]], [[KW]], [[I]], [[KW]] : (!quarn.i32, !quarn.i32, !quarn.i32, !quarn.i32) -> !quarn.uarray<4 x !quarn.i32>
// CHECK-NEXT: quarn.assign %pairs, [[PAIRS]]

// Members named in any order are built in member order.
// CHECK:      [[X:%.+]] = quarn.constant 1 : !quarn.l4
// CHECK-NEXT: [[Y:%.+]] = quarn.constant 2 : !quarn.l4
// CHECK-NEXT: [[S:%.+]] = quarn.struct_create [[X]], [[Y]] : (!quarn.l4, !quarn.l4) -> !quarn.struct<{x: !quarn.l4, y: !quarn.l4}>
// CHECK-NEXT: quarn.assign %s, [[S]]

// CHECK:      quarn.procedure always_comb {
// CHECK-NEXT: [[I:%.+]] = quarn.read %i : <!quarn.i32>
// CHECK-NEXT: [[K:%.+]] = quarn.read %k : <!quarn.i8>
// CHECK-NEXT: [[U:%.+]] = quarn.struct_create [[I]], [[K]] : (!quarn.i32, !quarn.i8) -> !quarn.ustruct<{p: !quarn.i32, q: !quarn.i8}>
// CHECK-NEXT: quarn.blocking_assign %u, [[U]]

// Replicated items fall on members of their own types.
// CHECK-NEXT: [[I:%.+]] = quarn.read %i : <!quarn.i32>
// CHECK-NEXT: [[K:%.+]] = quarn.read %k : <!quarn.i8>
// CHECK-NEXT: [[Q:%.+]] = quarn.struct_create [[I]], [[K]], [[I]], [[K]] : (!quarn.i32, !quarn.i8, !quarn.i32, !quarn.i8) -> !quarn.ustruct<{a: !quarn.i32, b: !quarn.i8, c: !quarn.i32, d: !quarn.i8}>
// CHECK-NEXT: quarn.blocking_assign %quad, [[Q]]

// A dynamic array takes the fixed-size array of the pattern's elements.
// CHECK:      [[D:%.+]] = quarn.array_create {{%.+}}, {{%.+}} : (!quarn.i32, !quarn.i32) -> !quarn.uarray<2 x !quarn.i32>
// CHECK-NEXT: [[DC:%.+]] = quarn.conversion [[D]] : !quarn.uarray<2 x !quarn.i32> -> !quarn.open_uarray<!quarn.i32>
// CHECK-NEXT: quarn.blocking_assign %dyn, [[DC]]

// A packed array of vectors keeps its dimension.
// CHECK:      [[P:%.+]] = quarn.array_create {{%.+}}, {{%.+}} : (!quarn.l4, !quarn.l4) -> !quarn.array<2 x !quarn.l4>
// CHECK-NEXT: quarn.blocking_assign %pa, [[P]]

// Nested patterns, the default one included, build the inner arrays.
// CHECK:      [[G0:%.+]] = quarn.array_create {{%.+}}, {{%.+}} : (!quarn.i32, !quarn.i32) -> !quarn.uarray<2 x !quarn.i32>
// CHECK:      [[G1:%.+]] = quarn.array_create {{%.+}}, {{%.+}} : (!quarn.i32, !quarn.i32) -> !quarn.uarray<2 x !quarn.i32>
// CHECK-NEXT: [[G:%.+]] = quarn.array_create [[G0]], [[G1]] : (!quarn.uarray<2 x !quarn.i32>, !quarn.uarray<2 x !quarn.i32>) -> !quarn.uarray<2 x !quarn.uarray<2 x !quarn.i32>>
// CHECK-NEXT: quarn.blocking_assign %grid, [[G]]

// A constant built by a pattern is materialized element by element; each
// string keeps its own characters.
`ifndef QUEUE
`ifndef ASSOC
module constants(output string o, output logic [7:0] t);
  typedef struct packed { logic [3:0] hi; logic [3:0] lo; } pair_t;
  localparam string NAMES [2] = '{"ab", "c"};
  string names [2];
  assign t = pair_t'{hi: 4'h1, default: 4'h2};
  initial begin
    names = NAMES;
    o = names[0];
  end
endmodule
`endif
`endif

// CHECK-LABEL: quarn.module @constants
// CHECK:      [[HI:%.+]] = quarn.constant 1 : !quarn.l4
// CHECK-NEXT: [[LO:%.+]] = quarn.constant 2 : !quarn.l4
// CHECK-NEXT: [[T:%.+]] = quarn.struct_create [[HI]], [[LO]] : (!quarn.l4, !quarn.l4) -> !quarn.struct<{hi: !quarn.l4, lo: !quarn.l4}>
// CHECK:      quarn.assign %t
// CHECK:      [[AB:%.+]] = quarn.constant_string "ab" : !quarn.i15
// CHECK-NEXT: [[ABS:%.+]] = quarn.int_to_string [[AB]] : !quarn.i15
// CHECK-NEXT: [[C:%.+]] = quarn.constant_string "c" : !quarn.i7
// CHECK-NEXT: [[CS:%.+]] = quarn.int_to_string [[C]] : !quarn.i7
// CHECK-NEXT: quarn.array_create [[ABS]], [[CS]] : (!quarn.string, !quarn.string) -> !quarn.uarray<2 x !quarn.string>

`ifdef QUEUE
module queue(input int i);
  int q [$];
  initial q = '{i, 2};
endmodule
`endif

// QUEUE: expr-assignment-patterns.sv:[[@LINE-4]]:15: error: unsupported assignment pattern with type '!quarn.queue<!quarn.i32, 0>'

`ifdef ASSOC
module assoc(input int i);
  int m [string];
  initial m = '{"one": i, default: 0};
endmodule
`endif

// ASSOC: expr-assignment-patterns.sv:[[@LINE-4]]:15: error: unsupported assignment pattern with type '!quarn.assoc_array<!quarn.i32, !quarn.string>'

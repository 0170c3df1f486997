// RUN: svimport %s | FileCheck %s

// Every supported type, seen through the storage of variables. Signedness
// is not part of a quarn type; packed vectors of scalars flatten into one
// integer, while packed arrays of anything else keep their dimension.

typedef logic L;
typedef enum logic [2:0] {A, B} e3_t;
typedef enum {C, D} eint_t;
typedef struct packed { logic [3:0] hi; bit lo; } ps_t;
typedef union packed { logic [3:0] a; bit [3:0] b; } pu_t;
typedef struct { int x; real y; } us_t;
typedef union { int x; shortreal y; } uu_t;

// CHECK-LABEL: quarn.module @types
module types;
  // CHECK: "b1" : <!quarn.i1>
  // CHECK: "l1" : <!quarn.l1>
  // CHECK: "r1" : <!quarn.l1>
  bit b1; logic l1; reg r1;
  // CHECK: "by" : <!quarn.i8>
  // CHECK: "si" : <!quarn.i16>
  // CHECK: "i" : <!quarn.i32>
  // CHECK: "li" : <!quarn.i64>
  // CHECK: "ig" : <!quarn.l32>
  // CHECK: "iu" : <!quarn.i32>
  byte by; shortint si; int i; longint li; integer ig; int unsigned iu;
  // CHECK: "t" : <!quarn.time>
  // CHECK: "rt" : <!quarn.time>
  // CHECK: "r" : <!quarn.f64>
  // CHECK: "sr" : <!quarn.f32>
  time t; realtime rt; real r; shortreal sr;
  // CHECK: "ls" : <!quarn.l32>
  // CHECK: "lu" : <!quarn.l32>
  logic signed [31:0] ls; logic [31:0] lu;
  // CHECK: "e3" : <!quarn.l3>
  // CHECK: "ei" : <!quarn.i32>
  e3_t e3; eint_t ei;
  // CHECK: "la" : <!quarn.array<4 x !quarn.l1>>
  // CHECK: "lv" : <!quarn.l4>
  // CHECK: "l2" : <!quarn.array<2 x !quarn.l4>>
  // CHECK: "bv" : <!quarn.i8>
  L [3:0] la; logic [3:0] lv; logic [1:0][3:0] l2; bit [7:0] bv;
  // CHECK: "ea" : <!quarn.array<2 x !quarn.l3>>
  // CHECK: "psa" : <!quarn.array<2 x !quarn.struct<{hi: !quarn.l4, lo: !quarn.i1}>>>
  e3_t [1:0] ea; ps_t [1:0] psa;
  // CHECK: "ps" : <!quarn.struct<{hi: !quarn.l4, lo: !quarn.i1}>>
  // CHECK: "pu" : <!quarn.union<{a: !quarn.l4, b: !quarn.i4}>>
  // CHECK: "us" : <!quarn.ustruct<{x: !quarn.i32, y: !quarn.f64}>>
  // CHECK: "uu" : <!quarn.uunion<{x: !quarn.i32, y: !quarn.f32}>>
  ps_t ps; pu_t pu; us_t us; uu_t uu;
  // CHECK: "ua" : <!quarn.uarray<4 x !quarn.i32>>
  // CHECK: "ub" : <!quarn.uarray<4 x !quarn.i32>>
  // CHECK: "uc" : <!quarn.uarray<4 x !quarn.i32>>
  // CHECK: "um" : <!quarn.uarray<2 x !quarn.uarray<3 x !quarn.l4>>>
  int ua [0:3]; int ub [3:0]; int uc [4]; logic [3:0] um [2][3];
  // CHECK: "dyn" : <!quarn.open_uarray<!quarn.i32>>
  // CHECK: "q" : <!quarn.queue<!quarn.i32, 0>>
  // CHECK: "qb" : <!quarn.queue<!quarn.i32, 7>>
  int dyn []; int q [$]; int qb [$:7];
  // CHECK: "aa" : <!quarn.assoc_array<!quarn.i32, !quarn.string>>
  // CHECK: "ai" : <!quarn.assoc_array<!quarn.l8, !quarn.i32>>
  int aa [string]; logic [7:0] ai [int];
  // CHECK: "s" : <!quarn.string>
  // CHECK: "ch" : <!quarn.chandle>
  // CHECK: "ev" : <!quarn.i1>
  string s; chandle ch; event ev;
endmodule

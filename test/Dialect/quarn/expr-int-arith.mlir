// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=TYPE

// Integer arithmetic and bitwise operations with their inferred result types:
// the operand width, four-valued as soon as one operand is.

// CHECK-LABEL: func.func @binary
// TYPE-LABEL: sym_name = "binary"
func.func @binary(%i: !quarn.i8, %l: !quarn.l8) {
  // CHECK-NEXT: quarn.add %arg0, %arg0 : !quarn.i8, !quarn.i8
  // CHECK-NEXT: quarn.sub %arg0, %arg1 : !quarn.i8, !quarn.l8
  // CHECK-NEXT: quarn.mul %arg1, %arg0 : !quarn.l8, !quarn.i8
  // CHECK-NEXT: quarn.divs %arg1, %arg1 : !quarn.l8, !quarn.l8
  // CHECK-NEXT: quarn.divu %arg0, %arg0 : !quarn.i8, !quarn.i8
  // CHECK-NEXT: quarn.mods %arg0, %arg1 : !quarn.i8, !quarn.l8
  // CHECK-NEXT: quarn.modu %arg0, %arg0 : !quarn.i8, !quarn.i8
  // CHECK-NEXT: quarn.pows %arg0, %arg0 : !quarn.i8, !quarn.i8
  // CHECK-NEXT: quarn.powu %arg1, %arg0 : !quarn.l8, !quarn.i8
  // TYPE: "quarn.add"({{.*}}) : (!quarn.i8, !quarn.i8) -> !quarn.i8
  // TYPE: "quarn.sub"({{.*}}) : (!quarn.i8, !quarn.l8) -> !quarn.l8
  // TYPE: "quarn.mul"({{.*}}) : (!quarn.l8, !quarn.i8) -> !quarn.l8
  // TYPE: "quarn.divs"({{.*}}) : (!quarn.l8, !quarn.l8) -> !quarn.l8
  // TYPE: "quarn.divu"({{.*}}) : (!quarn.i8, !quarn.i8) -> !quarn.i8
  // TYPE: "quarn.mods"({{.*}}) : (!quarn.i8, !quarn.l8) -> !quarn.l8
  // TYPE: "quarn.modu"({{.*}}) : (!quarn.i8, !quarn.i8) -> !quarn.i8
  // TYPE: "quarn.pows"({{.*}}) : (!quarn.i8, !quarn.i8) -> !quarn.i8
  // TYPE: "quarn.powu"({{.*}}) : (!quarn.l8, !quarn.i8) -> !quarn.l8
  %0 = quarn.add %i, %i : !quarn.i8, !quarn.i8
  %1 = quarn.sub %i, %l : !quarn.i8, !quarn.l8
  %2 = quarn.mul %l, %i : !quarn.l8, !quarn.i8
  %3 = quarn.divs %l, %l : !quarn.l8, !quarn.l8
  %4 = quarn.divu %i, %i : !quarn.i8, !quarn.i8
  %5 = quarn.mods %i, %l : !quarn.i8, !quarn.l8
  %6 = quarn.modu %i, %i : !quarn.i8, !quarn.i8
  %7 = quarn.pows %i, %i : !quarn.i8, !quarn.i8
  %8 = quarn.powu %l, %i : !quarn.l8, !quarn.i8
  return
}

// Bitwise operations also join operands of different widths, as gate inputs
// are joined: the result takes the wider width.
// CHECK-LABEL: func.func @bitwise
// TYPE-LABEL: sym_name = "bitwise"
func.func @bitwise(%a: !quarn.i1, %b: !quarn.l1, %w: !quarn.i4) {
  // CHECK-NEXT: quarn.and %arg0, %arg1 : !quarn.i1, !quarn.l1
  // CHECK-NEXT: quarn.or %arg0, %arg0 : !quarn.i1, !quarn.i1
  // CHECK-NEXT: quarn.xor %arg2, %arg1 : !quarn.i4, !quarn.l1
  // TYPE: "quarn.and"({{.*}}) : (!quarn.i1, !quarn.l1) -> !quarn.l1
  // TYPE: "quarn.or"({{.*}}) : (!quarn.i1, !quarn.i1) -> !quarn.i1
  // TYPE: "quarn.xor"({{.*}}) : (!quarn.i4, !quarn.l1) -> !quarn.l4
  %0 = quarn.and %a, %b : !quarn.i1, !quarn.l1
  %1 = quarn.or %a, %a : !quarn.i1, !quarn.i1
  %2 = quarn.xor %w, %b : !quarn.i4, !quarn.l1
  return
}

// Shifts keep the value's type whatever the amount's type is.
// CHECK-LABEL: func.func @shifts
// TYPE-LABEL: sym_name = "shifts"
func.func @shifts(%v: !quarn.i16, %n: !quarn.l3) {
  // CHECK-NEXT: quarn.shl %arg0, %arg1 : !quarn.i16, !quarn.l3
  // CHECK-NEXT: quarn.shr %arg0, %arg1 : !quarn.i16, !quarn.l3
  // CHECK-NEXT: quarn.ashr %arg0, %arg0 : !quarn.i16, !quarn.i16
  // TYPE: "quarn.shl"({{.*}}) : (!quarn.i16, !quarn.l3) -> !quarn.i16
  // TYPE: "quarn.shr"({{.*}}) : (!quarn.i16, !quarn.l3) -> !quarn.i16
  // TYPE: "quarn.ashr"({{.*}}) : (!quarn.i16, !quarn.i16) -> !quarn.i16
  %0 = quarn.shl %v, %n : !quarn.i16, !quarn.l3
  %1 = quarn.shr %v, %n : !quarn.i16, !quarn.l3
  %2 = quarn.ashr %v, %v : !quarn.i16, !quarn.i16
  return
}

// Negation and complement keep the type; reductions give one bit of the
// input's domain.
// CHECK-LABEL: func.func @unary
// TYPE-LABEL: sym_name = "unary"
func.func @unary(%i: !quarn.i8, %l: !quarn.l8) {
  // CHECK-NEXT: quarn.neg %arg0 : !quarn.i8
  // CHECK-NEXT: quarn.not %arg1 : !quarn.l8
  // CHECK-NEXT: quarn.reduce_and %arg0 : !quarn.i8
  // CHECK-NEXT: quarn.reduce_or %arg1 : !quarn.l8
  // CHECK-NEXT: quarn.reduce_xor %arg1 : !quarn.l8
  // TYPE: "quarn.neg"({{.*}}) : (!quarn.i8) -> !quarn.i8
  // TYPE: "quarn.not"({{.*}}) : (!quarn.l8) -> !quarn.l8
  // TYPE: "quarn.reduce_and"({{.*}}) : (!quarn.i8) -> !quarn.i1
  // TYPE: "quarn.reduce_or"({{.*}}) : (!quarn.l8) -> !quarn.l1
  // TYPE: "quarn.reduce_xor"({{.*}}) : (!quarn.l8) -> !quarn.l1
  %0 = quarn.neg %i : !quarn.i8
  %1 = quarn.not %l : !quarn.l8
  %2 = quarn.reduce_and %i : !quarn.i8
  %3 = quarn.reduce_or %l : !quarn.l8
  %4 = quarn.reduce_xor %l : !quarn.l8
  return
}

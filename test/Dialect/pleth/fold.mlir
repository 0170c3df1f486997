// RUN: quarn-opt %s -canonicalize | FileCheck %s

// Constant operands fold to zov constants; neutral and absorbing constants
// leave the other operand or the constant.

// CHECK-LABEL: func.func @constants
func.func @constants() -> (i8, i8, i8, i8, i8, i4, i12, i1, i4) {
  %c200 = zov.constant 200 : i8
  %c100 = zov.constant 100 : i8
  %c12 = zov.constant 12 : i8
  %c10 = zov.constant 10 : i8
  %c1 = zov.constant 1 : i1
  %c0 = zov.constant 0 : i1
  %z = zov.constant 0 : i0
  %c5 = zov.constant 5 : i4
  // 200 + 100 wraps to 44.
  %add = pleth.add %c200, %c100 : i8
  // 10 - 12 wraps to 254 (-2).
  %sub = pleth.sub %c10, %c12 : i8
  %and = pleth.and %c12, %c10 : i8
  %mux1 = pleth.mux %c1, %c12, %c10 : i8
  %mux0 = pleth.mux %c0, %c12, %c10 : i8
  // Bits 3 to 6 of 200 (0b11001000) are 0b1001.
  %ext = pleth.extract %c200 from 3 : (i8) -> i4
  // 5 in the top four bits, 200 below: 0x5C8.
  %cat = pleth.concat %c5, %c200 : i4, i8
  %bit = pleth.concat %z, %c1 : i0, i1
  %zext = pleth.concat %z, %c5, %z : i0, i4, i0
  // CHECK-DAG: %[[ADD:.*]] = zov.constant 44 : i8
  // CHECK-DAG: %[[SUB:.*]] = zov.constant -2 : i8
  // CHECK-DAG: %[[AND:.*]] = zov.constant 8 : i8
  // CHECK-DAG: %[[C12:.*]] = zov.constant 12 : i8
  // CHECK-DAG: %[[C10:.*]] = zov.constant 10 : i8
  // CHECK-DAG: %[[EXT:.*]] = zov.constant -7 : i4
  // CHECK-DAG: %[[CAT:.*]] = zov.constant 1480 : i12
  // CHECK-DAG: %[[TRUE:.*]] = zov.constant true
  // CHECK-DAG: %[[C5:.*]] = zov.constant 5 : i4
  // CHECK-NOT: pleth.
  // CHECK: return %[[ADD]], %[[SUB]], %[[AND]], %[[C12]], %[[C10]], %[[EXT]], %[[CAT]], %[[TRUE]], %[[C5]]
  return %add, %sub, %and, %mux1, %mux0, %ext, %cat, %bit, %zext
    : i8, i8, i8, i8, i8, i4, i12, i1, i4
}

// CHECK-LABEL: func.func @comparisons
func.func @comparisons() -> (i1, i1, i1, i1, i1, i1, i1, i1, i1, i1) {
  // 255 is -1 when signed: the signed and unsigned orders disagree.
  %big = zov.constant 255 : i8
  %one = zov.constant 1 : i8
  %0 = pleth.icmp eq %big, %one : i8
  %1 = pleth.icmp ne %big, %one : i8
  %2 = pleth.icmp slt %big, %one : i8
  %3 = pleth.icmp sle %big, %one : i8
  %4 = pleth.icmp sgt %big, %one : i8
  %5 = pleth.icmp sge %big, %one : i8
  %6 = pleth.icmp ult %big, %one : i8
  %7 = pleth.icmp ule %big, %one : i8
  %8 = pleth.icmp ugt %big, %one : i8
  %9 = pleth.icmp uge %big, %one : i8
  // CHECK-DAG: %[[F:.*]] = zov.constant false
  // CHECK-DAG: %[[T:.*]] = zov.constant true
  // CHECK: return %[[F]], %[[T]], %[[T]], %[[T]], %[[F]], %[[F]], %[[F]], %[[F]], %[[T]], %[[T]]
  return %0, %1, %2, %3, %4, %5, %6, %7, %8, %9
    : i1, i1, i1, i1, i1, i1, i1, i1, i1, i1
}

// CHECK-LABEL: func.func @self_comparisons
// CHECK-SAME: (%[[A:.*]]: i8)
func.func @self_comparisons(%a: i8) -> (i1, i1, i1, i1, i1, i1) {
  %0 = pleth.icmp eq %a, %a : i8
  %1 = pleth.icmp ne %a, %a : i8
  %2 = pleth.icmp slt %a, %a : i8
  %3 = pleth.icmp uge %a, %a : i8
  %4 = pleth.icmp ugt %a, %a : i8
  %5 = pleth.icmp sle %a, %a : i8
  // CHECK-DAG: %[[F:.*]] = zov.constant false
  // CHECK-DAG: %[[T:.*]] = zov.constant true
  // CHECK: return %[[T]], %[[F]], %[[F]], %[[T]], %[[F]], %[[T]]
  return %0, %1, %2, %3, %4, %5 : i1, i1, i1, i1, i1, i1
}

// CHECK-LABEL: func.func @identities
// CHECK-SAME: (%[[A:.*]]: i8, %[[C:.*]]: i1, %[[B:.*]]: i8)
func.func @identities(%a: i8, %c: i1, %b: i8)
    -> (i8, i8, i8, i8, i8, i8, i8, i8, i8, i8, i8, i8) {
  %zero = zov.constant 0 : i8
  %ones = zov.constant 255 : i8
  %0 = pleth.add %a, %zero : i8
  %1 = pleth.add %zero, %a : i8
  %2 = pleth.sub %a, %zero : i8
  %3 = pleth.sub %a, %a : i8
  %4 = pleth.and %a, %ones : i8
  %5 = pleth.and %zero, %a : i8
  %6 = pleth.and %a, %a : i8
  %7 = pleth.mux %c, %a, %a : i8
  %8 = pleth.extract %a from 0 : (i8) -> i8
  %9 = pleth.concat %a : i8
  // Zero-width pieces take no bits, whatever side they are on.
  %none = zov.constant 0 : i0
  %padded = pleth.concat %none, %a, %none : i0, i8, i0
  // Subtracting from zero is not an identity.
  // CHECK-DAG: %[[ZERO:.*]] = zov.constant 0 : i8
  // CHECK-DAG: %[[NEG:.*]] = pleth.sub %[[ZERO]], %[[B]] : i8
  %10 = pleth.sub %zero, %b : i8
  // CHECK: return %[[A]], %[[A]], %[[A]], %[[ZERO]], %[[A]], %[[ZERO]], %[[A]], %[[A]], %[[A]], %[[A]], %[[A]], %[[NEG]]
  return %0, %1, %2, %3, %4, %5, %6, %7, %8, %9, %padded, %10
    : i8, i8, i8, i8, i8, i8, i8, i8, i8, i8, i8, i8
}

// Operations with unknown operands stay, and the two-state flag stays on
// them.
// CHECK-LABEL: func.func @kept
func.func @kept(%a: i8, %b: i8, %c: i1) -> (i8, i1, i4, i16) {
  // CHECK-NEXT: pleth.add bin %{{.*}}, %{{.*}} : i8
  %0 = pleth.add bin %a, %b : i8
  // CHECK-NEXT: pleth.icmp ult %{{.*}}, %{{.*}} : i8
  %1 = pleth.icmp ult %a, %b : i8
  // CHECK-NEXT: pleth.extract %{{.*}} from 4 : (i8) -> i4
  %2 = pleth.extract %a from 4 : (i8) -> i4
  // CHECK-NEXT: pleth.concat %{{.*}}, %{{.*}} : i8, i8
  %3 = pleth.concat %a, %b : i8, i8
  return %0, %1, %2, %3 : i8, i1, i4, i16
}

// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --emit-bytecode | quarn-opt | FileCheck %s

// CHECK-LABEL: func.func @arithmetic
// CHECK-SAME: (%[[A:.*]]: i8, %[[B:.*]]: i8, %[[C:.*]]: i1)
func.func @arithmetic(%a: i8, %b: i8, %c: i1) -> (i8, i8, i8, i8, i8) {
  // CHECK-NEXT: pleth.add %[[A]], %[[B]] : i8
  %0 = pleth.add %a, %b : i8
  // CHECK-NEXT: pleth.add bin %[[A]], %[[B]] : i8
  %1 = pleth.add bin %a, %b : i8
  // CHECK-NEXT: pleth.sub %[[A]], %[[B]] : i8
  %2 = pleth.sub %a, %b : i8
  // CHECK-NEXT: pleth.and bin %[[A]], %[[B]] : i8
  %3 = pleth.and bin %a, %b : i8
  // CHECK-NEXT: pleth.mux %[[C]], %[[A]], %[[B]] : i8
  %4 = pleth.mux %c, %a, %b : i8
  return %0, %1, %2, %3, %4 : i8, i8, i8, i8, i8
}

// CHECK-LABEL: func.func @comparisons
// CHECK-SAME: (%[[A:.*]]: i8, %[[B:.*]]: i8)
func.func @comparisons(%a: i8, %b: i8) -> (i1, i1, i1, i1, i1, i1, i1, i1, i1, i1) {
  // CHECK-NEXT: pleth.icmp eq %[[A]], %[[B]] : i8
  %0 = pleth.icmp eq %a, %b : i8
  // CHECK-NEXT: pleth.icmp bin ne %[[A]], %[[B]] : i8
  %1 = pleth.icmp bin ne %a, %b : i8
  // CHECK-NEXT: pleth.icmp slt
  %2 = pleth.icmp slt %a, %b : i8
  // CHECK-NEXT: pleth.icmp sle
  %3 = pleth.icmp sle %a, %b : i8
  // CHECK-NEXT: pleth.icmp sgt
  %4 = pleth.icmp sgt %a, %b : i8
  // CHECK-NEXT: pleth.icmp sge
  %5 = pleth.icmp sge %a, %b : i8
  // CHECK-NEXT: pleth.icmp ult
  %6 = pleth.icmp ult %a, %b : i8
  // CHECK-NEXT: pleth.icmp ule
  %7 = pleth.icmp ule %a, %b : i8
  // CHECK-NEXT: pleth.icmp ugt
  %8 = pleth.icmp ugt %a, %b : i8
  // CHECK-NEXT: pleth.icmp uge
  %9 = pleth.icmp uge %a, %b : i8
  return %0, %1, %2, %3, %4, %5, %6, %7, %8, %9
    : i1, i1, i1, i1, i1, i1, i1, i1, i1, i1
}

// The predicates keep the values the importer relies on.
// RUN: quarn-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// GENERIC: "pleth.icmp"(%{{.*}}, %{{.*}}) <{predicate = 0 : i32}>
// GENERIC: "pleth.icmp"(%{{.*}}, %{{.*}}) <{predicate = 1 : i32, twoState}>
// GENERIC: <{predicate = 6 : i32}>
// GENERIC: <{predicate = 8 : i32}>

// CHECK-LABEL: func.func @bits
// CHECK-SAME: (%[[A:.*]]: i8, %[[Z:.*]]: i0, %[[C:.*]]: i1)
func.func @bits(%a: i8, %z: i0, %c: i1) -> (i1, i4, i8, i9, i1) {
  // CHECK-NEXT: pleth.extract %[[A]] from 7 : (i8) -> i1
  %0 = pleth.extract %a from 7 : (i8) -> i1
  // CHECK-NEXT: pleth.extract %[[A]] from 2 : (i8) -> i4
  %1 = pleth.extract %a from 2 : (i8) -> i4
  // CHECK-NEXT: pleth.extract %[[A]] from 0 : (i8) -> i8
  %2 = pleth.extract %a from 0 : (i8) -> i8
  // CHECK-NEXT: pleth.concat %[[C]], %[[A]] : i1, i8
  %3 = pleth.concat %c, %a : i1, i8
  // Zero-width pieces take no bits.
  // CHECK-NEXT: pleth.concat %[[Z]], %[[C]] : i0, i1
  %4 = pleth.concat %z, %c : i0, i1
  return %0, %1, %2, %3, %4 : i1, i4, i8, i9, i1
}

// RUN: quarn-opt %s -canonicalize | FileCheck %s

// A concatenation of one sequence is that sequence; a lone boolean still
// needs the concatenation to become a sequence.

// CHECK-LABEL: func.func @single
// CHECK-SAME: (%[[A:.*]]: i1, %[[S:.*]]: !sarn.sequence, %[[P:.*]]: !sarn.property)
func.func @single(%a: i1, %s: !sarn.sequence, %p: !sarn.property)
    -> (!sarn.sequence, !sarn.property, !sarn.sequence, !sarn.sequence) {
  %0 = sarn.concat %s : !sarn.sequence
  %1 = sarn.concat %p : !sarn.property
  // CHECK-NEXT: %[[BOOL:.*]] = sarn.concat %[[A]] : i1
  %2 = sarn.concat %a : i1
  // CHECK-NEXT: %[[TWO:.*]] = sarn.concat %[[S]], %[[S]] : !sarn.sequence, !sarn.sequence
  %3 = sarn.concat %s, %s : !sarn.sequence, !sarn.sequence
  // CHECK-NEXT: return %[[S]], %[[P]], %[[BOOL]], %[[TWO]]
  return %0, %1, %2, %3
    : !sarn.sequence, !sarn.property, !sarn.sequence, !sarn.sequence
}

// Unused sequence operations are pure and go away.
// CHECK-LABEL: func.func @dead
// CHECK-NEXT: return
func.func @dead(%a: i1, %clk: i1) {
  %0 = sarn.delay %a, 1, 0 : i1
  %1 = sarn.clock posedge %0, %clk : !sarn.sequence
  %2 = sarn.past %a, 1 clock %clk : i1
  return
}

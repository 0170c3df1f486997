// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --emit-bytecode | quarn-opt | FileCheck %s

// Every sequence and property operation, with the result type it infers from
// its operands: booleans and sequences give sequences, and a property
// operand makes the sequence-building operations give a property. The
// function results check the inferred types.

// CHECK-LABEL: func.func @operators
// CHECK-SAME: (%[[A:.*]]: i1, %[[B:.*]]: i1, %[[S:.*]]: !sarn.sequence, %[[P:.*]]: !sarn.property, %[[W:.*]]: i8)
func.func @operators(%a: i1, %b: i1, %s: !sarn.sequence, %p: !sarn.property, %w: i8)
    -> (!sarn.sequence, !sarn.property, !sarn.sequence, !sarn.sequence,
        !sarn.property, !sarn.property, !sarn.property, !sarn.property,
        !sarn.sequence) {
  // CHECK-NEXT: sarn.and %[[A]], %[[B]] : i1, i1
  %0 = sarn.and %a, %b : i1, i1
  // CHECK-NEXT: sarn.and %[[S]], %[[P]] : !sarn.sequence, !sarn.property
  %1 = sarn.and %s, %p : !sarn.sequence, !sarn.property
  // CHECK-NEXT: sarn.or %[[A]], %[[S]] : i1, !sarn.sequence
  %2 = sarn.or %a, %s : i1, !sarn.sequence
  // CHECK-NEXT: sarn.intersect %[[S]], %[[A]] : !sarn.sequence, i1
  %3 = sarn.intersect %s, %a : !sarn.sequence, i1
  // CHECK-NEXT: sarn.until %[[A]], %[[B]] : i1, i1
  %4 = sarn.until %a, %b : i1, i1
  // CHECK-NEXT: sarn.implication %[[S]], %[[P]] : !sarn.sequence, !sarn.property
  %5 = sarn.implication %s, %p : !sarn.sequence, !sarn.property
  // CHECK-NEXT: sarn.not %[[S]] : !sarn.sequence
  %6 = sarn.not %s : !sarn.sequence
  // CHECK-NEXT: sarn.eventually %[[A]] : i1
  %7 = sarn.eventually %a : i1
  // A wider builtin integer is a boolean too.
  // CHECK-NEXT: sarn.and %[[W]], %[[A]] : i8, i1
  %8 = sarn.and %w, %a : i8, i1
  return %0, %1, %2, %3, %4, %5, %6, %7, %8
    : !sarn.sequence, !sarn.property, !sarn.sequence, !sarn.sequence,
      !sarn.property, !sarn.property, !sarn.property, !sarn.property,
      !sarn.sequence
}

// CHECK-LABEL: func.func @sequences
// CHECK-SAME: (%[[A:.*]]: i1, %[[S:.*]]: !sarn.sequence, %[[P:.*]]: !sarn.property)
func.func @sequences(%a: i1, %s: !sarn.sequence, %p: !sarn.property)
    -> (!sarn.sequence, !sarn.property, !sarn.sequence, !sarn.sequence,
        !sarn.property, !sarn.sequence, !sarn.sequence) {
  // CHECK-NEXT: %[[D0:.*]] = sarn.delay %[[A]], 0, 0 : i1
  %0 = sarn.delay %a, 0, 0 : i1
  // CHECK-NEXT: %[[D1:.*]] = sarn.delay %[[S]], 1 : !sarn.sequence
  %1 = sarn.delay %s, 1 : !sarn.sequence
  // CHECK-NEXT: sarn.delay %[[P]], 2, 3 : !sarn.property
  %2 = sarn.delay %p, 2, 3 : !sarn.property
  // CHECK-NEXT: sarn.concat %[[D0]], %[[D1]], %[[A]] : !sarn.sequence, !sarn.sequence, i1
  %3 = sarn.concat %0, %1, %a : !sarn.sequence, !sarn.sequence, i1
  // CHECK-NEXT: sarn.repeat %[[A]], 2, 3 : i1
  %4 = sarn.repeat %a, 2, 3 : i1
  // CHECK-NEXT: sarn.repeat %[[P]], 0 : !sarn.property
  %5 = sarn.repeat %p, 0 : !sarn.property
  // CHECK-NEXT: sarn.goto_repeat %[[A]], 1, 0 : i1
  %6 = sarn.goto_repeat %a, 1, 0 : i1
  // CHECK-NEXT: sarn.nonconsecutive_repeat %[[S]], 2, 4 : !sarn.sequence
  %7 = sarn.nonconsecutive_repeat %s, 2, 4 : !sarn.sequence
  return %1, %2, %3, %4, %5, %6, %7
    : !sarn.sequence, !sarn.property, !sarn.sequence, !sarn.sequence,
      !sarn.property, !sarn.sequence, !sarn.sequence
}

// CHECK-LABEL: func.func @clocks
// CHECK-SAME: (%[[A:.*]]: i1, %[[CLK:.*]]: i1, %[[S:.*]]: !sarn.sequence, %[[P:.*]]: !sarn.property, %[[V:.*]]: i8)
func.func @clocks(%a: i1, %clk: i1, %s: !sarn.sequence, %p: !sarn.property, %v: i8)
    -> (!sarn.sequence, !sarn.property, !sarn.sequence, i8, i1, i8) {
  // CHECK-NEXT: sarn.clock posedge %[[S]], %[[CLK]] : !sarn.sequence
  %0 = sarn.clock posedge %s, %clk : !sarn.sequence
  // CHECK-NEXT: sarn.clock negedge %[[P]], %[[CLK]] : !sarn.property
  %1 = sarn.clock negedge %p, %clk : !sarn.property
  // CHECK-NEXT: sarn.clock edge %[[A]], %[[CLK]] : i1
  %2 = sarn.clock edge %a, %clk : i1
  // CHECK-NEXT: sarn.past %[[V]], 1 clock %[[CLK]] : i8
  %3 = sarn.past %v, 1 clock %clk : i8
  // CHECK-NEXT: sarn.past %[[A]], 3 : i1
  %4 = sarn.past %a, 3 : i1
  // CHECK-NEXT: sarn.sampled %[[V]] : i8
  %5 = sarn.sampled %v : i8
  return %0, %1, %2, %3, %4, %5
    : !sarn.sequence, !sarn.property, !sarn.sequence, i8, i1, i8
}

// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --emit-bytecode | quarn-opt | FileCheck %s

// Assertion statements over booleans, sequences and properties, with and
// without an enable and a label.

// CHECK-LABEL: func.func @statements
// CHECK-SAME: (%[[A:.*]]: i1, %[[EN:.*]]: i1, %[[S:.*]]: !sarn.sequence, %[[P:.*]]: !sarn.property)
func.func @statements(%a: i1, %en: i1, %s: !sarn.sequence, %p: !sarn.property) {
  // CHECK-NEXT: gorm.assert %[[A]] : i1
  gorm.assert %a : i1
  // CHECK-NEXT: gorm.assert %[[S]] if %[[EN]] : !sarn.sequence
  gorm.assert %s if %en : !sarn.sequence
  // CHECK-NEXT: gorm.assert %[[P]] if %[[EN]] label "check" : !sarn.property
  gorm.assert %p if %en label "check" : !sarn.property
  // CHECK-NEXT: gorm.assume %[[P]] : !sarn.property
  gorm.assume %p : !sarn.property
  // CHECK-NEXT: gorm.assume %[[S]] label "env" : !sarn.sequence
  gorm.assume %s label "env" : !sarn.sequence
  // CHECK-NEXT: gorm.assume %[[A]] if %[[EN]] : i1
  gorm.assume %a if %en : i1
  return
}

// The statements report an outcome: canonicalisation keeps them.
// RUN: quarn-opt %s -canonicalize | FileCheck %s --check-prefix=KEEP
// KEEP-LABEL: func.func @kept
// KEEP-NEXT: sarn.clock
// KEEP-NEXT: gorm.assert
// KEEP-NEXT: gorm.assume
func.func @kept(%a: i1, %clk: i1) {
  %0 = sarn.clock posedge %a, %clk : i1
  gorm.assert %0 : !sarn.sequence
  gorm.assume %a : i1
  return
}

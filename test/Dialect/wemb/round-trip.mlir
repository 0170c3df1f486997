// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --emit-bytecode | quarn-opt | FileCheck %s

// Named variables hold values of any type, at the top level and inside
// other operations, with or without a scope; names keep their package
// prefixes and dots.

// CHECK: %[[W:.*]] = unrealized_conversion_cast to i32
// CHECK-NEXT: wemb.variable "P::W" = %[[W]] : i32
%w = builtin.unrealized_conversion_cast to i32
wemb.variable "P::W" = %w : i32

// CHECK-LABEL: func.func @inside
// CHECK-SAME: (%[[V:.*]]: f64, %[[S:.*]]: !sarn.sequence, %[[SCOPE:.*]]: i1)
func.func @inside(%v: f64, %s: !sarn.sequence, %scope: i1) {
  // CHECK-NEXT: wemb.variable "top.r" = %[[V]] : f64
  wemb.variable "top.r" = %v : f64
  // CHECK-NEXT: wemb.variable "arr_0.w" = %[[S]] : !sarn.sequence scope %[[SCOPE]] : i1
  wemb.variable "arr_0.w" = %s : !sarn.sequence scope %scope : i1
  return
}

// Nothing uses a variable, and canonicalisation keeps it.
// RUN: quarn-opt %s -canonicalize | FileCheck %s --check-prefix=KEEP
// KEEP: wemb.variable "P::W"
// KEEP: wemb.variable "top.r"

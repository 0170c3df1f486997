// RUN: quarn-opt %s | quarn-opt | FileCheck %s

// Concurrent assertions and parameter records where the importer puts them:
// straight in module bodies, whose graph regions let an operation use a
// value defined after it, at the top level, and inside procedures.

// CHECK: %[[W:.*]] = quarn.constant 8 : !quarn.i32
// CHECK-NEXT: wemb.variable "P::W" = %[[W]] : !quarn.i32
%w = quarn.constant 8 : !quarn.i32
wemb.variable "P::W" = %w : !quarn.i32

// CHECK-LABEL: quarn.module @top
quarn.module @top : !zov.module<input clk: !quarn.l1, input a: !quarn.l1> {
^bb0(%clk: !quarn.l1, %a: !quarn.l1):
  // CHECK: gorm.assert %[[PROP:.*]] if %[[EN:.*]] : !sarn.property
  gorm.assert %prop if %en : !sarn.property
  // CHECK: %[[PROP]] = sarn.clock posedge %[[IMPL:.*]], %[[CLK:.*]] : !sarn.property
  %prop = sarn.clock posedge %impl, %clk1 : !sarn.property
  // CHECK: %[[IMPL]] = sarn.implication
  %impl = sarn.implication %a1, %later : i1, !sarn.sequence
  %later = sarn.delay %a1, 1, 0 : i1
  %clk1 = builtin.unrealized_conversion_cast %clk : !quarn.l1 to i1
  %a1 = builtin.unrealized_conversion_cast %a : !quarn.l1 to i1
  %en = zov.constant true
  %k = quarn.constant 3 : !quarn.i32
  // CHECK: wemb.variable "K" = %{{.*}} : !quarn.i32
  wemb.variable "K" = %k : !quarn.i32
  quarn.procedure always {
    // CHECK: gorm.assume
    gorm.assume %a1 : i1
    quarn.return
  }
  quarn.output
}

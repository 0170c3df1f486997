// RUN: quarn-opt %s | quarn-opt | FileCheck %s

// Expressions stand wherever values are computed: at the top level for
// parameters, in module bodies for initialisers and continuous assignments,
// before the storage that uses them, and in procedures.

// CHECK: %[[W:.*]] = quarn.constant 8 : !quarn.i32
// CHECK-NEXT: quarn.mul %[[W]], %[[W]] : !quarn.i32, !quarn.i32
%w = quarn.constant 8 : !quarn.i32
%p = quarn.mul %w, %w : !quarn.i32, !quarn.i32

// CHECK-LABEL: quarn.module @top
quarn.module @top : !zov.module<input a: !quarn.l8, output y: !quarn.l1> {
^bb0(%a: !quarn.l8):
  // CHECK: quarn.variable "v" = %[[INIT:.*]] : !quarn.l8
  // CHECK: %[[INIT]] = quarn.not
  %v = quarn.variable "v" = %init : !quarn.l8 : !quarn.ref<!quarn.l8>
  %init = quarn.not %a : !quarn.l8
  %r = quarn.read %v : !quarn.ref<!quarn.l8>
  %y = quarn.reduce_or %r : !quarn.l8
  quarn.procedure initial {
    %s = quarn.fmt_literal "hello\0A"
    quarn.display %s
    quarn.return
  }
  quarn.output %y : !quarn.l1
}

// RUN: quarn-opt %s | quarn-opt | FileCheck %s

// Modules, instances, storage, assignments and globals.

quarn.global_variable @"P::x" : !quarn.i32 init {
  %0 = quarn.constant 0 : !quarn.i32
  quarn.yield %0 : !quarn.i32
}
quarn.global_variable @__monitor_enabled : !quarn.i1

quarn.module private @child : !zov.module<input a: !quarn.l8, output y: !quarn.l8> {
^bb0(%a: !quarn.l8):
  %y = quarn.net wire "y" : !quarn.ref<!quarn.l8>
  quarn.assign %y, %a : !quarn.ref<!quarn.l8>
  %r = quarn.read %y : !quarn.ref<!quarn.l8>
  quarn.output %r : !quarn.l8
}

quarn.module @top : !zov.module<input clk: !quarn.l1, output q: !quarn.l8> {
^bb0(%clk: !quarn.l1):
  %w = quarn.net wire "gen_a.w" = %init : !quarn.l8 : !quarn.ref<!quarn.l8>
  %v = quarn.variable "v" = %init : !quarn.l8 : !quarn.ref<!quarn.l8>
  %t = quarn.variable : !quarn.ref<!quarn.i32>
  %init = quarn.constant 5 : !quarn.l8
  %o = quarn.instance "gen_a.u1" @child(%init) inputs ["a"] outputs ["y"] : (!quarn.l8) -> !quarn.l8
  %d = quarn.constant_time 1000 fs
  quarn.delayed_assign %w, %o after %d : !quarn.ref<!quarn.l8>
  %g = quarn.get_global_variable @"P::x" : !quarn.ref<!quarn.i32>
  quarn.procedure initial {
    %1 = quarn.constant 1 : !quarn.i32
    quarn.blocking_assign %g, %1 : !quarn.ref<!quarn.i32>
    quarn.nonblocking_assign %t, %1 : !quarn.ref<!quarn.i32>
    quarn.delayed_nonblocking_assign %t, %1 after %d : !quarn.ref<!quarn.i32>
    quarn.return
  }
  %q = quarn.read %v : !quarn.ref<!quarn.l8>
  quarn.output %q : !quarn.l8
}

quarn.module @partial : !zov.module<output a: !quarn.i1, output b: !quarn.i1> {
  %c = quarn.constant 1 : !quarn.i1
  quarn.output %c : !quarn.i1
}

// CHECK-LABEL: quarn.global_variable @"P::x" : !quarn.i32 init {
// CHECK: %{{.*}} = quarn.constant 0 : !quarn.i32
// CHECK: quarn.yield %{{.*}} : !quarn.i32
// CHECK: }
// CHECK: quarn.global_variable @__monitor_enabled : !quarn.i1
// CHECK: quarn.module private @child : !zov.module<input a: !quarn.l8, output y: !quarn.l8> {
// CHECK: ^bb0(%{{.*}}: !quarn.l8):
// CHECK: %{{.*}} = quarn.net wire "y" : <!quarn.l8>
// CHECK: quarn.assign %{{.*}}, %{{.*}} : <!quarn.l8>
// CHECK: %{{.*}} = quarn.read %{{.*}} : <!quarn.l8>
// CHECK: quarn.output %{{.*}} : !quarn.l8
// CHECK: }
// CHECK: quarn.module @top : !zov.module<input clk: !quarn.l1, output q: !quarn.l8> {
// CHECK: ^bb0(%{{.*}}: !quarn.l1):
// The initial values are defined after their storage: the body is a graph.
// CHECK: %[[W:.*]] = quarn.net wire "gen_a.w" = %[[INIT:.*]] : !quarn.l8 : <!quarn.l8>
// CHECK: %[[V:.*]] = quarn.variable "v" = %[[INIT]] : !quarn.l8 : <!quarn.l8>
// CHECK: %{{.*}} = quarn.variable : <!quarn.i32>
// CHECK: %[[INIT]] = quarn.constant 5 : !quarn.l8
// CHECK: %[[O:.*]] = quarn.instance "gen_a.u1" @child(%[[INIT]]) inputs ["a"] outputs ["y"] : (!quarn.l8) -> !quarn.l8
// CHECK: %{{.*}} = quarn.constant_time 1000 fs
// CHECK: quarn.delayed_assign %[[W]], %[[O]] after %{{.*}} : <!quarn.l8>
// CHECK: %{{.*}} = quarn.get_global_variable @"P::x" : <!quarn.i32>
// CHECK: quarn.procedure initial {
// CHECK: %{{.*}} = quarn.constant 1 : !quarn.i32
// CHECK: quarn.blocking_assign %{{.*}}, %{{.*}} : <!quarn.i32>
// CHECK: quarn.nonblocking_assign %{{.*}}, %{{.*}} : <!quarn.i32>
// CHECK: quarn.delayed_nonblocking_assign %{{.*}}, %{{.*}} after %{{.*}} : <!quarn.i32>
// CHECK: quarn.return
// CHECK: }
// CHECK: %[[Q:.*]] = quarn.read %[[V]] : <!quarn.l8>
// CHECK: quarn.output %[[Q]] : !quarn.l8
// CHECK: }
// An output without a value stays undriven.
// CHECK: quarn.module @partial : !zov.module<output a: !quarn.i1, output b: !quarn.i1> {
// CHECK: %{{.*}} = quarn.constant 1 : !quarn.i1
// CHECK: quarn.output %{{.*}} : !quarn.i1
// CHECK: }
// CHECK: }

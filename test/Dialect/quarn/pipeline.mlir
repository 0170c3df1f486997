// RUN: quarn-opt %s --pass-pipeline='builtin.module(any(cse,canonicalize),quarn-vtables,symbol-dce,quarn.module(quarn-simplify-refs,sroa),any(mem2reg,cse,canonicalize))' | FileCheck %s

// The clean-up pipeline of freshly imported code runs over modules,
// classes, coroutines and functions together.

// Private symbols that nothing uses go; used ones and public ones stay.
// CHECK-NOT: @unused
// CHECK-DAG: quarn.module private @child
// CHECK-DAG: quarn.class @K
// CHECK-DAG: func.func private @"K::get"
// CHECK-DAG: quarn.global_variable @g
quarn.module private @unused : !zov.module<> {
  quarn.output
}
func.func private @unused_fn()

quarn.class @K {
  quarn.class_property @x : !quarn.i32
  quarn.class_method @get : (!quarn.class<@K>) -> !quarn.i32 -> @"K::get"
}
func.func private @"K::get"(%this: !quarn.class<@K>) -> !quarn.i32 {
  %r = quarn.class_property_ref %this[@x] : !quarn.class<@K> -> !quarn.ref<!quarn.i32>
  %v = quarn.read %r : !quarn.ref<!quarn.i32>
  return %v : !quarn.i32
}
quarn.global_variable @g : !quarn.i32 init {
  %0 = quarn.constant 0 : !quarn.i32
  quarn.yield %0 : !quarn.i32
}

quarn.module private @child : !zov.module<input a: !quarn.l4, output y: !quarn.l4> {
^bb0(%a: !quarn.l4):
  %n = quarn.net wire "n" : !quarn.ref<!quarn.l4>
  quarn.assign %n, %a : !quarn.ref<!quarn.l4>
  %r = quarn.read %n : !quarn.ref<!quarn.l4>
  quarn.output %r : !quarn.l4
}

// CHECK-LABEL: quarn.module @top
quarn.module @top : !zov.module<input clk: !quarn.l1, output q: !quarn.l4> {
^bb0(%clk: !quarn.l1):
  %c = quarn.net wire "clk" : !quarn.ref<!quarn.l1>
  quarn.assign %c, %clk : !quarn.ref<!quarn.l1>
  %q = quarn.variable "q" : !quarn.ref<!quarn.l4>
  %d = quarn.constant 5 : !quarn.l4
  %o = quarn.instance "u" @child(%d) inputs ["a"] outputs ["y"] : (!quarn.l4) -> !quarn.l4
  // CHECK: quarn.procedure always_ff
  // CHECK: quarn.wait_event
  // CHECK-NEXT: quarn.detect_event posedge %arg0
  // CHECK: quarn.nonblocking_assign %q
  quarn.procedure always_ff {
    quarn.wait_event {
      %0 = quarn.read %c : !quarn.ref<!quarn.l1>
      quarn.detect_event posedge %0 : !quarn.l1
    }
    quarn.nonblocking_assign %q, %o : !quarn.ref<!quarn.l4>
    %h = quarn.class_new : !quarn.class<@K>
    // The method has one implementation: the call becomes direct.
    // CHECK: func.call @"K::get"
    %m = quarn.vtable_load_method %h : !quarn.class<@K> [@get] : (!quarn.class<@K>) -> !quarn.i32
    %v = func.call_indirect %m(%h) : (!quarn.class<@K>) -> !quarn.i32
    %g = quarn.get_global_variable @g : !quarn.ref<!quarn.i32>
    quarn.blocking_assign %g, %v : !quarn.ref<!quarn.i32>
    quarn.return
  }
  %r = quarn.read %q : !quarn.ref<!quarn.l4>
  quarn.output %r : !quarn.l4
}

// RUN: quarn-opt %s -split-input-file -quarn-vtables -verify-diagnostics | FileCheck %s

// @Leaf has no class below it, so its method has one implementation: the
// load becomes a direct reference. @Base's method is overridden below it and
// keeps its load.
quarn.class @Base {
  quarn.class_method @get : (!quarn.class<@Base>) -> !quarn.i32 -> @Base_get
}
quarn.class @Mid extends @Base {
  quarn.class_method @get : (!quarn.class<@Base>) -> !quarn.i32 -> @Mid_get
}
quarn.class @Leaf extends @Mid
func.func private @Base_get(!quarn.class<@Base>) -> !quarn.i32
func.func private @Mid_get(!quarn.class<@Base>) -> !quarn.i32

// CHECK-LABEL: func.func @calls
func.func @calls(%b: !quarn.class<@Base>, %l: !quarn.class<@Leaf>) {
  // CHECK: quarn.vtable_load_method %arg0
  %0 = quarn.vtable_load_method %b : !quarn.class<@Base> [@get] : (!quarn.class<@Base>) -> !quarn.i32
  // CHECK: %[[F:.*]] = constant @Mid_get : (!quarn.class<@Base>) -> !quarn.i32
  // CHECK-NOT: quarn.vtable_load_method
  // CHECK: call_indirect %[[F]]
  %1 = quarn.vtable_load_method %l : !quarn.class<@Leaf> [@get] : (!quarn.class<@Base>) -> !quarn.i32
  %u = quarn.class_upcast %l : !quarn.class<@Leaf> -> !quarn.class<@Base>
  %2 = func.call_indirect %1(%u) : (!quarn.class<@Base>) -> !quarn.i32
  return
}

// -----

// A pure method in an abstract class does not count as an implementation;
// an interface is resolved through the classes that implement it.
quarn.class @Shape {
  quarn.class_method @area : (!quarn.class<@Shape>) -> !quarn.i32
}
quarn.class @Square extends @Shape {
  quarn.class_method @area : (!quarn.class<@Shape>) -> !quarn.i32 -> @Square_area
}
quarn.class @Iface {
  quarn.class_method @area : (!quarn.class<@Shape>) -> !quarn.i32
}
quarn.class @Impl1 implements [@Iface] {
  quarn.class_method @area : (!quarn.class<@Shape>) -> !quarn.i32 -> @Square_area
}
quarn.class @Impl2 implements [@Iface] {
  quarn.class_method @area : (!quarn.class<@Shape>) -> !quarn.i32 -> @Other_area
}
func.func private @Square_area(!quarn.class<@Shape>) -> !quarn.i32
func.func private @Other_area(!quarn.class<@Shape>) -> !quarn.i32

// CHECK-LABEL: func.func @abstract
func.func @abstract(%s: !quarn.class<@Shape>, %i: !quarn.class<@Iface>) {
  // CHECK: constant @Square_area
  // CHECK: quarn.vtable_load_method %arg1
  %0 = quarn.vtable_load_method %s : !quarn.class<@Shape> [@area] : (!quarn.class<@Shape>) -> !quarn.i32
  %1 = quarn.vtable_load_method %i : !quarn.class<@Iface> [@area] : (!quarn.class<@Shape>) -> !quarn.i32
  return
}

// -----

// A load whose type differs from the implementation's is left for the
// table at run time.
quarn.class @A {
  quarn.class_method @f : (!quarn.class<@A>) -> () -> @A_f
}
func.func private @A_f(!quarn.class<@A>, !quarn.i1)

// CHECK-LABEL: func.func @mismatch
func.func @mismatch(%a: !quarn.class<@A>) {
  // CHECK: quarn.vtable_load_method
  %0 = quarn.vtable_load_method %a : !quarn.class<@A> [@f] : (!quarn.class<@A>) -> ()
  return
}

// -----

// expected-error @+1 {{class "X" is its own base class}}
quarn.class @X extends @Y
quarn.class @Y extends @X

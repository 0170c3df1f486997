// RUN: quarn-opt %s | quarn-opt | FileCheck %s

// Coroutines, DPI imports, calls, and classes with their handles.

quarn.coroutine private @"P::t"(%a: !quarn.i32, %r: !quarn.ref<!quarn.l8>) {
  %0 = quarn.read %r : !quarn.ref<!quarn.l8>
  quarn.return
}
quarn.coroutine private @declared(!quarn.i32)
quarn.coroutine @exported() attributes {"orvix.dpi.export" = "c_t"} {
  quarn.unreachable
}
quarn.dpi_func private @"P::f" "f" [#quarn.dpi_arg<input "a", !quarn.i32>, #quarn.dpi_arg<output "b", !quarn.l8>, #quarn.dpi_arg<inout "c", !quarn.i1>, #quarn.dpi_arg<return "return", !quarn.i64>]
quarn.dpi_func @g "g" [] attributes {"orvix.dpi.export" = "g"}

quarn.class @"M::Base" {
  quarn.class_property @x : !quarn.i32
  quarn.class_method @get : (!quarn.class<@"M::Base">) -> !quarn.i32 -> @"M::Base::get"
  quarn.class_method @pure : (!quarn.class<@"M::Base">) -> ()
}
quarn.class @"M::Iface" {
}
quarn.class @"M::K" extends @"M::Base" implements [@"M::Iface"] {
}
quarn.class @Empty

func.func private @"M::Base::get"(%this: !quarn.class<@"M::Base">) -> !quarn.i32 {
  %ref = quarn.class_property_ref %this[@x] : !quarn.class<@"M::Base"> -> !quarn.ref<!quarn.i32>
  %v = quarn.read %ref : !quarn.ref<!quarn.i32>
  return %v : !quarn.i32
}

func.func @calls(%x: !quarn.i32, %r: !quarn.ref<!quarn.l8>, %c: !quarn.i1) {
  quarn.call_coroutine @"P::t"(%x, %r) : (!quarn.i32, !quarn.ref<!quarn.l8>) -> ()
  %b, %c2, %ret = quarn.call_dpi @"P::f"(%x, %c) : (!quarn.i32, !quarn.i1) -> (!quarn.l8, !quarn.i1, !quarn.i64)
  %k = quarn.class_new : !quarn.class<@"M::K">
  %base = quarn.class_upcast %k : !quarn.class<@"M::K"> -> !quarn.class<@"M::Base">
  %iface = quarn.class_upcast %k : !quarn.class<@"M::K"> -> !quarn.class<@"M::Iface">
  %fn = quarn.vtable_load_method %k : !quarn.class<@"M::K"> [@get] : (!quarn.class<@"M::Base">) -> !quarn.i32
  %v = func.call_indirect %fn(%base) : (!quarn.class<@"M::Base">) -> !quarn.i32
  return
}

// CHECK: quarn.coroutine private @"P::t"(%{{.*}}: !quarn.i32, %{{.*}}: !quarn.ref<!quarn.l8>) {
// CHECK-NEXT: %{{.*}} = read %{{.*}} : <!quarn.l8>
// CHECK-NEXT: return
// CHECK-NEXT: }
// CHECK-NEXT: quarn.coroutine private @declared(!quarn.i32)
// CHECK-NEXT: quarn.coroutine @exported() attributes {orvix.dpi.export = "c_t"} {
// CHECK-NEXT: unreachable
// CHECK-NEXT: }
// CHECK-NEXT: quarn.dpi_func private @"P::f" "f" [#quarn.dpi_arg<input "a", !quarn.i32>, #quarn.dpi_arg<output "b", !quarn.l8>, #quarn.dpi_arg<inout "c", !quarn.i1>, #quarn.dpi_arg<return "return", !quarn.i64>]
// CHECK-NEXT: quarn.dpi_func @g "g" [] attributes {orvix.dpi.export = "g"}
// CHECK-NEXT: quarn.class @"M::Base" {
// CHECK-NEXT: quarn.class_property @x : !quarn.i32
// CHECK-NEXT: quarn.class_method @get : (!quarn.class<@"M::Base">) -> !quarn.i32 -> @"M::Base::get"
// CHECK-NEXT: quarn.class_method @pure : (!quarn.class<@"M::Base">) -> ()
// CHECK-NEXT: }
// CHECK-NEXT: quarn.class @"M::Iface"
// CHECK-NEXT: quarn.class @"M::K" extends @"M::Base" implements [@"M::Iface"]
// CHECK-NEXT: quarn.class @Empty
// CHECK-NEXT: func.func private @"M::Base::get"(%{{.*}}: !quarn.class<@"M::Base">) -> !quarn.i32 {
// CHECK-NEXT: %{{.*}} = quarn.class_property_ref %{{.*}}[@x] : <@"M::Base"> -> <!quarn.i32>
// CHECK-NEXT: %{{.*}} = quarn.read %{{.*}} : <!quarn.i32>
// CHECK-NEXT: return %{{.*}} : !quarn.i32
// CHECK-NEXT: }
// CHECK-NEXT: func.func @calls(%{{.*}}: !quarn.i32, %{{.*}}: !quarn.ref<!quarn.l8>, %{{.*}}: !quarn.i1) {
// CHECK-NEXT: quarn.call_coroutine @"P::t"(%{{.*}}, %{{.*}}) : (!quarn.i32, !quarn.ref<!quarn.l8>) -> ()
// CHECK-NEXT: %{{.*}}:3 = quarn.call_dpi @"P::f"(%{{.*}}, %{{.*}}) : (!quarn.i32, !quarn.i1) -> (!quarn.l8, !quarn.i1, !quarn.i64)
// CHECK-NEXT: %{{.*}} = quarn.class_new : <@"M::K">
// CHECK-NEXT: %{{.*}} = quarn.class_upcast %{{.*}} : <@"M::K"> -> <@"M::Base">
// CHECK-NEXT: %{{.*}} = quarn.class_upcast %{{.*}} : <@"M::K"> -> <@"M::Iface">
// CHECK-NEXT: %{{.*}} = quarn.vtable_load_method %{{.*}} : <@"M::K">[@get] : (!quarn.class<@"M::Base">) -> !quarn.i32
// CHECK-NEXT: %{{.*}} = call_indirect %{{.*}}(%{{.*}}) : (!quarn.class<@"M::Base">) -> !quarn.i32
// CHECK-NEXT: return
// CHECK-NEXT: }
// CHECK-NEXT: }

// RUN: quarn-opt %s -canonicalize -cse | FileCheck %s

// Pure and read-only operations whose results are unused go away; writes,
// waits, calls and allocations kept as statement values stay.
// CHECK-LABEL: func.func @effects
func.func @effects(%r: !quarn.ref<!quarn.l8>, %h: !quarn.class<@C>) {
  // Constants move to the entry; equal ones merge.
  // CHECK-NEXT: %[[C:.*]] = quarn.constant 7 : !quarn.l8
  // CHECK-NEXT: quarn.class_new
  %0 = quarn.read %r : !quarn.ref<!quarn.l8>
  %1 = quarn.constant_time 5 fs
  %2 = quarn.class_upcast %h : !quarn.class<@C> -> !quarn.class<@C>
  %3 = quarn.class_new : !quarn.class<@C>
  // CHECK-NEXT: quarn.blocking_assign %{{.*}}, %[[C]]
  // CHECK-NEXT: quarn.nonblocking_assign %{{.*}}, %[[C]]
  %c1 = quarn.constant 7 : !quarn.l8
  %c2 = quarn.constant 7 : !quarn.l8
  quarn.blocking_assign %r, %c1 : !quarn.ref<!quarn.l8>
  quarn.nonblocking_assign %r, %c2 : !quarn.ref<!quarn.l8>
  // CHECK-NEXT: quarn.wait_fork
  // CHECK-NEXT: return
  quarn.wait_fork
  return
}
quarn.class @C

// References to the same global are one value; a read between two writes is
// not merged with a read after them.
// CHECK-LABEL: func.func @globals
func.func @globals() -> (!quarn.i8, !quarn.i8) {
  // CHECK: %[[G:.*]] = quarn.get_global_variable @g
  // CHECK-NOT: quarn.get_global_variable
  // CHECK: %[[A:.*]] = quarn.read %[[G]]
  // CHECK: quarn.blocking_assign %[[G]]
  // CHECK: %[[B:.*]] = quarn.read %[[G]]
  // CHECK: return %[[A]], %[[B]]
  %g1 = quarn.get_global_variable @g : !quarn.ref<!quarn.i8>
  %g2 = quarn.get_global_variable @g : !quarn.ref<!quarn.i8>
  %a = quarn.read %g1 : !quarn.ref<!quarn.i8>
  %c = quarn.constant 1 : !quarn.i8
  quarn.blocking_assign %g2, %c : !quarn.ref<!quarn.i8>
  %b = quarn.read %g1 : !quarn.ref<!quarn.i8>
  return %a, %b : !quarn.i8, !quarn.i8
}
quarn.global_variable @g : !quarn.i8

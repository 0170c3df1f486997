// RUN: quarn-opt %s --pass-pipeline='builtin.module(any(mem2reg))' | FileCheck %s

// A local variable read and written by blocking assignments becomes SSA
// values, joined by block arguments.
// CHECK-LABEL: func.func @branches
// CHECK-SAME: (%[[C:.*]]: i1, %[[A:.*]]: !quarn.l8, %[[B:.*]]: !quarn.l8)
// CHECK-NOT: quarn.variable
// CHECK: cf.cond_br %[[C]], ^[[T:.*]], ^[[F:[^ ]*]]
// CHECK: ^[[T]]:
// CHECK-NEXT: cf.br ^[[J:[^(]*]](%[[A]] : !quarn.l8)
// CHECK: ^[[F]]:
// CHECK-NEXT: cf.br ^[[J]](%[[B]] : !quarn.l8)
// CHECK: ^[[J]](%[[V:.*]]: !quarn.l8):
// CHECK-NEXT: return %[[V]]
func.func @branches(%c: i1, %a: !quarn.l8, %b: !quarn.l8) -> !quarn.l8 {
  %v = quarn.variable "v" : !quarn.ref<!quarn.l8>
  cf.cond_br %c, ^t, ^f
^t:
  quarn.blocking_assign %v, %a : !quarn.ref<!quarn.l8>
  cf.br ^j
^f:
  quarn.blocking_assign %v, %b : !quarn.ref<!quarn.l8>
  cf.br ^j
^j:
  %r = quarn.read %v : !quarn.ref<!quarn.l8>
  return %r : !quarn.l8
}

// Reads before any write see the initial value, or X for a four-valued and
// 0 for a two-valued integer without one.
// CHECK-LABEL: quarn.coroutine private @defaults
// CHECK-DAG: %[[X:.*]] = constant bxxxx : !quarn.l4
// CHECK-DAG: %[[Z:.*]] = constant 0 : !quarn.i4
// CHECK: call_coroutine @use(%[[X]], %[[Z]], %arg0)
quarn.coroutine private @defaults(%init: !quarn.string) {
  %x = quarn.variable : !quarn.ref<!quarn.l4>
  %z = quarn.variable : !quarn.ref<!quarn.i4>
  %s = quarn.variable "s" = %init : !quarn.string : !quarn.ref<!quarn.string>
  %rx = quarn.read %x : !quarn.ref<!quarn.l4>
  %rz = quarn.read %z : !quarn.ref<!quarn.i4>
  %rs = quarn.read %s : !quarn.ref<!quarn.string>
  quarn.call_coroutine @use(%rx, %rz, %rs) : (!quarn.l4, !quarn.i4, !quarn.string) -> ()
  quarn.return
}
quarn.coroutine private @use(!quarn.l4, !quarn.i4, !quarn.string)

// Module storage, storage used in a nested region or by other operations,
// and an uninitialised non-integer stay in memory.
// CHECK-LABEL: quarn.module @kept
// CHECK: quarn.variable "shared"
// CHECK: quarn.variable "nested"
// CHECK: quarn.variable "nonblocking"
// CHECK: quarn.variable "text"
quarn.module @kept : !zov.module<input a: !quarn.l8> {
^bb0(%a: !quarn.l8):
  %shared = quarn.variable "shared" : !quarn.ref<!quarn.l8>
  quarn.procedure initial {
    quarn.blocking_assign %shared, %a : !quarn.ref<!quarn.l8>
    %nested = quarn.variable "nested" : !quarn.ref<!quarn.l8>
    quarn.fork join {
      quarn.blocking_assign %nested, %a : !quarn.ref<!quarn.l8>
      quarn.complete
    }
    %nb = quarn.variable "nonblocking" : !quarn.ref<!quarn.l8>
    quarn.nonblocking_assign %nb, %a : !quarn.ref<!quarn.l8>
    %text = quarn.variable "text" : !quarn.ref<!quarn.string>
    %t = quarn.read %text : !quarn.ref<!quarn.string>
    quarn.return
  }
  quarn.output
}

// RUN: split-file %s %t
// RUN: svimport %t/arrays.sv | FileCheck %s
// RUN: not svimport %t/new-init.sv 2>&1 | FileCheck %s --check-prefix=INIT

//--- arrays.sv
module arrays(input int e1, input int e2, input logic [3:0] n);
  int d[];
  int q1[$], q2[$], r[$];
  int f[3];
  int last;
  initial begin
    d = new[n];
    r = {};
    r = {q1, e1, e2, q2};
    f = {e1, 2, e2};
    last = q1[$];
    r = q1[1:$];
  end
endmodule

// CHECK-LABEL: quarn.module @arrays
// new[n] takes the size at its own type.
// CHECK:      [[N:%.+]] = quarn.read %n : <!quarn.l4>
// CHECK-NEXT: [[D:%.+]] = quarn.open_uarray_create [[N]] : !quarn.l4 -> !quarn.open_uarray<!quarn.i32>
// CHECK-NEXT: quarn.blocking_assign %d, [[D]]
// {} is a queue concatenation without operands.
// CHECK-NEXT: [[EMPTY:%.+]] = quarn.queue_concat  : () -> !quarn.queue<!quarn.i32, 0>
// CHECK-NEXT: quarn.blocking_assign %r, [[EMPTY]]
// Consecutive elements are collected in one temporary queue, read between
// the queues around them.
// CHECK-NEXT: [[Q1:%.+]] = quarn.read %q1
// CHECK-NEXT: [[E1:%.+]] = quarn.read %e1 : <!quarn.i32>
// CHECK-NEXT: [[TMP:%.+]] = quarn.variable : <!quarn.queue<!quarn.i32, 0>>
// CHECK-NEXT: quarn.queue_push_back [[TMP]], [[E1]]
// CHECK-NEXT: [[E2:%.+]] = quarn.read %e2 : <!quarn.i32>
// CHECK-NEXT: quarn.queue_push_back [[TMP]], [[E2]]
// CHECK-NEXT: [[ELEMS:%.+]] = quarn.read [[TMP]]
// CHECK-NEXT: [[Q2:%.+]] = quarn.read %q2
// CHECK-NEXT: [[CAT:%.+]] = quarn.queue_concat [[Q1]], [[ELEMS]], [[Q2]] :
// CHECK-NEXT: quarn.blocking_assign %r, [[CAT]]
// A fixed-size target builds its array from the converted elements.
// CHECK:      [[F:%.+]] = quarn.array_create {{%.+}}, {{%.+}}, {{%.+}} : (!quarn.i32, !quarn.i32, !quarn.i32) -> !quarn.uarray<3 x !quarn.i32>
// CHECK-NEXT: quarn.blocking_assign %f, [[F]]
// $ is the size of the queue being selected from, minus one.
// CHECK-NEXT: [[Q:%.+]] = quarn.read %q1
// CHECK-NEXT: [[SIZE:%.+]] = quarn.queue_size [[Q]]
// CHECK-NEXT: [[ONE:%.+]] = quarn.constant 1 : !quarn.i32
// CHECK-NEXT: [[END:%.+]] = quarn.sub [[SIZE]], [[ONE]] : !quarn.i32, !quarn.i32
// CHECK-NEXT: [[LAST:%.+]] = quarn.dyn_queue_extract [[Q]][[[END]] : [[END]]] : {{.*}} -> !quarn.i32
// CHECK-NEXT: quarn.blocking_assign %last, [[LAST]]
// CHECK-NEXT: [[QR:%.+]] = quarn.read %q1
// CHECK-NEXT: [[FROM:%.+]] = quarn.constant 1 : !quarn.i32
// CHECK-NEXT: [[RSIZE:%.+]] = quarn.queue_size [[QR]]
// CHECK-NEXT: [[RONE:%.+]] = quarn.constant 1 : !quarn.i32
// CHECK-NEXT: [[TO:%.+]] = quarn.sub [[RSIZE]], [[RONE]]
// CHECK-NEXT: [[TAIL:%.+]] = quarn.dyn_queue_extract [[QR]][[[FROM]] : [[TO]]] : {{.*}} -> !quarn.queue<!quarn.i32, 0>
// CHECK-NEXT: quarn.blocking_assign %r, [[TAIL]]

//--- new-init.sv
// INIT: new-init.sv:5:9: error: unsupported expression: array `new` with initializer
module m;
  int a[], b[];
  initial
    b = new[4](a);
endmodule


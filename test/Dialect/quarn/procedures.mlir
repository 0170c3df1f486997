// RUN: quarn-opt %s | quarn-opt | FileCheck %s

// Procedures of every kind, forks, waits and immediate assertions.

quarn.module @m : !zov.module<input clk: !quarn.l1> {
^bb0(%clk: !quarn.l1):
  %c = quarn.net wire "clk" : !quarn.ref<!quarn.l1>
  %e = quarn.variable "en" : !quarn.ref<!quarn.i1>
  quarn.procedure always_ff {
    quarn.wait_event {
      %0 = quarn.read %c : !quarn.ref<!quarn.l1>
      %1 = quarn.read %e : !quarn.ref<!quarn.i1>
      quarn.detect_event posedge %0 if %1 : !quarn.i1 : !quarn.l1
      quarn.detect_event any %0 : !quarn.l1
    }
    quarn.return
  }
  quarn.procedure always_comb {
    quarn.wait_event {
    }
    cf.br ^bb1
  ^bb1:
    quarn.return
  }
  quarn.procedure initial {
    %d = quarn.constant_time 5000000 fs
    quarn.wait_delay %d
    quarn.fork join_any {
      quarn.complete
    }, {
      cf.br ^bb1
    ^bb1:
      quarn.complete
    }
    quarn.fork join_none
    quarn.wait_fork
    quarn.wait_level {
      %0 = quarn.read %e : !quarn.ref<!quarn.i1>
      quarn.detect_level %0 : !quarn.i1
    }
    %t = quarn.constant 1 : !quarn.i1
    quarn.assert immediate %t : !quarn.i1
    quarn.assume observed %t label "a1" : !quarn.i1
    quarn.cover final %t : !quarn.i1
    quarn.unreachable
  }
  quarn.procedure final {
    quarn.return
  }
  quarn.procedure always_latch {
    quarn.return
  }
  quarn.procedure always {
    quarn.return
  }
  quarn.output
}

// CHECK: quarn.module @m : !zov.module<input clk: !quarn.l1> {
// CHECK-NEXT: ^bb0(%{{.*}}: !quarn.l1):
// CHECK-NEXT: %{{.*}} = quarn.net wire "clk" : <!quarn.l1>
// CHECK-NEXT: %{{.*}} = quarn.variable "en" : <!quarn.i1>
// CHECK-NEXT: quarn.procedure always_ff {
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: %{{.*}} = quarn.read %{{.*}} : <!quarn.l1>
// CHECK-NEXT: %{{.*}} = quarn.read %{{.*}} : <!quarn.i1>
// CHECK-NEXT: quarn.detect_event posedge %{{.*}} if %{{.*}} : !quarn.i1 : !quarn.l1
// CHECK-NEXT: quarn.detect_event any %{{.*}} : !quarn.l1
// CHECK-NEXT: }
// CHECK-NEXT: quarn.return
// CHECK-NEXT: }
// CHECK-NEXT: quarn.procedure always_comb {
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: }
// CHECK-NEXT: cf.br ^bb1
// CHECK-NEXT: ^bb1:
// CHECK-NEXT: quarn.return
// CHECK-NEXT: }
// CHECK-NEXT: quarn.procedure initial {
// CHECK-NEXT: %{{.*}} = quarn.constant_time 5000000 fs
// CHECK-NEXT: quarn.wait_delay %{{.*}}
// CHECK-NEXT: quarn.fork join_any {
// CHECK-NEXT: quarn.complete
// CHECK-NEXT: }, {
// CHECK-NEXT: cf.br ^bb1
// CHECK-NEXT: ^bb1:
// CHECK-NEXT: quarn.complete
// CHECK-NEXT: }
// CHECK-NEXT: quarn.fork join_none
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: quarn.wait_level {
// CHECK-NEXT: %{{.*}} = quarn.read %{{.*}} : <!quarn.i1>
// CHECK-NEXT: quarn.detect_level %{{.*}} : !quarn.i1
// CHECK-NEXT: }
// CHECK-NEXT: %{{.*}} = quarn.constant 1 : !quarn.i1
// CHECK-NEXT: quarn.assert immediate %{{.*}} : !quarn.i1
// CHECK-NEXT: quarn.assume observed %{{.*}} label "a1" : !quarn.i1
// CHECK-NEXT: quarn.cover final %{{.*}} : !quarn.i1
// CHECK-NEXT: quarn.unreachable
// CHECK-NEXT: }
// CHECK-NEXT: quarn.procedure final {
// CHECK-NEXT: quarn.return
// CHECK-NEXT: }
// CHECK-NEXT: quarn.procedure always_latch {
// CHECK-NEXT: quarn.return
// CHECK-NEXT: }
// CHECK-NEXT: quarn.procedure always {
// CHECK-NEXT: quarn.return
// CHECK-NEXT: }
// CHECK-NEXT: quarn.output
// CHECK-NEXT: }
// CHECK-NEXT: }

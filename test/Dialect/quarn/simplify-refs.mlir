// RUN: quarn-opt %s --pass-pipeline='builtin.module(quarn.module(quarn-simplify-refs))' | FileCheck %s

// CHECK-LABEL: quarn.module @forward
quarn.module @forward : !zov.module<input a: !quarn.l8, output y: !quarn.l8, output z: !quarn.l8, output w: !quarn.l8, output u: !quarn.l8, output v: !quarn.i4> {
^bb0(%a: !quarn.l8):
  // A net driven by one continuous assignment reads as its driver.
  // CHECK: %[[N:.*]] = quarn.net wire "n"
  // CHECK: quarn.assign %[[N]], %arg0
  %n = quarn.net wire "n" : !quarn.ref<!quarn.l8>
  quarn.assign %n, %a : !quarn.ref<!quarn.l8>
  %rn = quarn.read %n : !quarn.ref<!quarn.l8>
  // A net's own assignment operand is a driver, even when it comes later.
  %m = quarn.net wire "m" = %k : !quarn.l8 : !quarn.ref<!quarn.l8>
  %rm = quarn.read %m : !quarn.ref<!quarn.l8>
  %k = quarn.constant 3 : !quarn.l8
  // A variable that is only read keeps its initial value.
  %v = quarn.variable "v" = %k : !quarn.l8 : !quarn.ref<!quarn.l8>
  %rv = quarn.read %v : !quarn.ref<!quarn.l8>
  // Reads inside procedures are forwarded too.
  %c = quarn.variable "c" : !quarn.ref<!quarn.i4>
  %four = quarn.constant 4 : !quarn.i4
  quarn.assign %c, %four : !quarn.ref<!quarn.i4>
  %out = quarn.variable "out" : !quarn.ref<!quarn.i4>
  quarn.procedure always_comb {
    %rc = quarn.read %c : !quarn.ref<!quarn.i4>
    quarn.blocking_assign %out, %rc : !quarn.ref<!quarn.i4>
    quarn.return
  }
  // CHECK: quarn.procedure always_comb
  // CHECK-NEXT: quarn.blocking_assign %{{.*}}, %[[FOUR:.*]] :
  %ro = quarn.read %out : !quarn.ref<!quarn.i4>
  // CHECK: %[[RO:.*]] = quarn.read %out
  // CHECK: quarn.output %arg0, %[[K:.*]], %[[K]], %arg0, %[[RO]] :
  quarn.output %rn, %rm, %rv, %a, %ro : !quarn.l8, !quarn.l8, !quarn.l8, !quarn.l8, !quarn.i4
}

// Storage that is written in other ways, driven twice or resolved by its net
// kind is left alone.
// CHECK-LABEL: quarn.module @keep
quarn.module @keep : !zov.module<input a: !quarn.l8, input b: !quarn.l8> {
^bb0(%a: !quarn.l8, %b: !quarn.l8):
  // CHECK-COUNT-6: quarn.read
  %two = quarn.net wire "two" : !quarn.ref<!quarn.l8>
  quarn.assign %two, %a : !quarn.ref<!quarn.l8>
  quarn.assign %two, %b : !quarn.ref<!quarn.l8>
  %r1 = quarn.read %two : !quarn.ref<!quarn.l8>
  %pulled = quarn.net tri0 "pulled" : !quarn.ref<!quarn.l8>
  quarn.assign %pulled, %a : !quarn.ref<!quarn.l8>
  %r2 = quarn.read %pulled : !quarn.ref<!quarn.l8>
  %proc = quarn.variable "proc" = %a : !quarn.l8 : !quarn.ref<!quarn.l8>
  quarn.procedure initial {
    quarn.blocking_assign %proc, %b : !quarn.ref<!quarn.l8>
    quarn.return
  }
  %r3 = quarn.read %proc : !quarn.ref<!quarn.l8>
  // A driven variable with an initial value changes after time zero.
  %both = quarn.variable "both" = %a : !quarn.l8 : !quarn.ref<!quarn.l8>
  quarn.assign %both, %b : !quarn.ref<!quarn.l8>
  %r4 = quarn.read %both : !quarn.ref<!quarn.l8>
  // Driven by its own value: nothing to forward.
  %loop = quarn.net wire "loop" : !quarn.ref<!quarn.l8>
  %r5 = quarn.read %loop : !quarn.ref<!quarn.l8>
  quarn.assign %loop, %r5 : !quarn.ref<!quarn.l8>
  // An undriven net reads as high impedance, not as anything known here.
  %open = quarn.net wire "open" : !quarn.ref<!quarn.l8>
  %r6 = quarn.read %open : !quarn.ref<!quarn.l8>
  quarn.output
}

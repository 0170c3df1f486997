// RUN: quarn-opt %s | quarn-opt | FileCheck %s

// CHECK-LABEL: func.func @constants
func.func @constants() {
  // CHECK-NEXT: quarn.constant 0 : !quarn.i1
  // CHECK-NEXT: quarn.constant 4294967295 : !quarn.i32
  // CHECK-NEXT: quarn.constant 255 : !quarn.l8
  // CHECK-NEXT: quarn.constant 128 : !quarn.i8
  // CHECK-NEXT: quarn.constant bx : !quarn.l1
  // CHECK-NEXT: quarn.constant b01xz : !quarn.l4
  // CHECK-NEXT: quarn.constant b0000zzzz : !quarn.l8
  // CHECK-NEXT: quarn.constant 0 : !quarn.i0
  // CHECK-NEXT: quarn.constant 340282366920938463463374607431768211455 : !quarn.i128
  %0 = quarn.constant 0 : !quarn.i1
  %1 = quarn.constant 4294967295 : !quarn.i32
  %2 = quarn.constant -1 : !quarn.l8
  %3 = quarn.constant -128 : !quarn.i8
  %4 = quarn.constant bx : !quarn.l1
  %5 = quarn.constant b01xz : !quarn.l4
  %6 = quarn.constant hz : !quarn.l8
  %7 = quarn.constant 0 : !quarn.i0
  %8 = quarn.constant -1 : !quarn.i128
  // CHECK-NEXT: quarn.constant_real 1.500000e+00 : f64
  // CHECK-NEXT: quarn.constant_real 2.500000e-01 : f32
  // CHECK-NEXT: quarn.constant_time 1000000 fs
  // CHECK-NEXT: quarn.constant_string "hello" : !quarn.i40
  %9 = quarn.constant_real 1.5 : f64
  %10 = quarn.constant_real 0.25 : f32
  %11 = quarn.constant_time 1000000 fs
  %12 = quarn.constant_string "hello" : !quarn.i40
  // CHECK-NEXT: quarn.null : !quarn.null
  // CHECK-NEXT: quarn.null : !quarn.chandle
  // CHECK-NEXT: quarn.null : !quarn.class<@C>
  // CHECK-NEXT: quarn.null : !quarn.event
  %13 = quarn.null : !quarn.null
  %14 = quarn.null : !quarn.chandle
  %15 = quarn.null : !quarn.class<@C>
  %16 = quarn.null : !quarn.event
  return
}

// The attribute form of a four-valued value, as any attribute may hold it.
// CHECK-LABEL: func.func private @attributes
// CHECK-SAME: a = #quarn.fvint<4, b01xz>, b = #quarn.fvint<8, 200>, c = #quarn.fvint<8, 255>
func.func private @attributes() attributes {
  a = #quarn.fvint<4, b01xz>, b = #quarn.fvint<8, 200>, c = #quarn.fvint<8, -1>}

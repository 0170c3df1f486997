// RUN: quarn-opt %s -canonicalize | FileCheck %s

// Constant folding of the multiplications and the unsigned division that
// scale times, with X propagation.
// CHECK-LABEL: func.func @arith
func.func @arith(%x: !quarn.l64, %y: !quarn.i8)
    -> (!quarn.l64, !quarn.l64, !quarn.i8, !quarn.l8, !quarn.l8, !quarn.i8, !quarn.l8, !quarn.l64) {
  %one = quarn.constant 1 : !quarn.l64
  %fs = quarn.constant 1000000 : !quarn.l64
  %c3 = quarn.constant 3 : !quarn.i8
  %c100 = quarn.constant 100 : !quarn.i8
  %c0 = quarn.constant 0 : !quarn.i8
  %lx = quarn.constant b0000000x : !quarn.l8
  %l0 = quarn.constant 0 : !quarn.l8
  // A factor or divisor of one gives the other operand.
  %0 = quarn.mul %x, %one : !quarn.l64, !quarn.l64
  %1 = quarn.divu %x, %one : !quarn.l64, !quarn.l64
  // 100 * 3 wraps around in 8 bits; 100 / 3 drops the remainder.
  %2 = quarn.mul %c100, %c3 : !quarn.i8, !quarn.i8
  %3 = quarn.divu %c100, %c3 : !quarn.i8, !quarn.i8
  // An unknown bit makes the whole four-valued result unknown.
  %4 = quarn.mul %lx, %c3 : !quarn.l8, !quarn.i8
  // A two-valued division by zero stays; a four-valued one is all X.
  %5 = quarn.divu %c100, %c0 : !quarn.i8, !quarn.i8
  %6 = quarn.divu %c100, %l0 : !quarn.i8, !quarn.l8
  // Time in units: femtoseconds divided by the femtoseconds per unit.
  %time = quarn.constant_time 5000000 fs
  %t = quarn.time_to_logic %time : !quarn.time
  %7 = quarn.divu %t, %fs : !quarn.l64, !quarn.l64
  // CHECK-DAG: %[[C44:.*]] = quarn.constant 44 : !quarn.i8
  // CHECK-DAG: %[[C33:.*]] = quarn.constant 33 : !quarn.l8
  // CHECK-DAG: %[[X8:.*]] = quarn.constant bxxxxxxxx : !quarn.l8
  // CHECK-DAG: %[[C5:.*]] = quarn.constant 5 : !quarn.l64
  // CHECK-DAG: %[[DIV0:.*]] = quarn.divu
  // CHECK: return %arg0, %arg0, %[[C44]], %[[C33]], %[[X8]], %[[DIV0]], %[[X8]], %[[C5]]
  %dl = quarn.int_to_logic %3 : !quarn.i8
  return %0, %1, %2, %dl, %4, %5, %6, %7 : !quarn.l64, !quarn.l64, !quarn.i8, !quarn.l8, !quarn.l8, !quarn.i8, !quarn.l8, !quarn.l64
}

// Resizes and domain changes of constants fold, X and Z bits included; a
// sign extension copies an unknown top bit.
// CHECK-LABEL: func.func @resize
func.func @resize() -> (!quarn.l2, !quarn.l8, !quarn.l8, !quarn.i4, !quarn.l4) {
  %c = quarn.constant b10z1 : !quarn.l4
  %s = quarn.constant bx001 : !quarn.l4
  %0 = quarn.trunc %c : !quarn.l4 -> !quarn.l2
  %1 = quarn.zext %c : !quarn.l4 -> !quarn.l8
  %2 = quarn.sext %s : !quarn.l4 -> !quarn.l8
  // X and Z become 0 in two values.
  %3 = quarn.logic_to_int %c : !quarn.l4
  %i = quarn.constant 6 : !quarn.i4
  %4 = quarn.int_to_logic %i : !quarn.i4
  // CHECK-DAG: %[[T:.*]] = quarn.constant bz1 : !quarn.l2
  // CHECK-DAG: %[[Z:.*]] = quarn.constant b000010z1 : !quarn.l8
  // CHECK-DAG: %[[S:.*]] = quarn.constant bxxxxx001 : !quarn.l8
  // CHECK-DAG: %[[I:.*]] = quarn.constant 9 : !quarn.i4
  // CHECK-DAG: %[[L:.*]] = quarn.constant 6 : !quarn.l4
  // CHECK: return %[[T]], %[[Z]], %[[S]], %[[I]], %[[L]]
  return %0, %1, %2, %3, %4 : !quarn.l2, !quarn.l8, !quarn.l8, !quarn.i4, !quarn.l4
}

// A conversion followed by its inverse gives the original value, and a
// conversion to the type it already has gives its input.
// CHECK-LABEL: func.func @inverses
func.func @inverses(%i: !quarn.i8, %t: !quarn.time, %s: !quarn.string,
                    %b: i8, %p: !quarn.array<2 x !quarn.l4>, %one: !quarn.l1)
    -> (!quarn.i8, !quarn.time, !quarn.string, !quarn.i8, i8,
        !quarn.array<2 x !quarn.l4>, !quarn.l1, !quarn.string, !quarn.f64) {
  %0 = quarn.int_to_logic %i : !quarn.i8
  %1 = quarn.logic_to_int %0 : !quarn.l8
  %2 = quarn.time_to_logic %t : !quarn.time
  %3 = quarn.logic_to_time %2 : !quarn.l64
  %4 = quarn.fmt_string %s
  %5 = quarn.fmt_to_string %4
  %6 = quarn.to_builtin_int %i : !quarn.i8
  %7 = quarn.from_builtin_int %6 : i8
  %8 = quarn.from_builtin_int %b : i8
  %9 = quarn.to_builtin_int %8 : !quarn.i8
  %10 = quarn.packed_to_sbv %p : !quarn.array<2 x !quarn.l4>
  %11 = quarn.sbv_to_packed %10 : !quarn.l8 -> !quarn.array<2 x !quarn.l4>
  %12 = quarn.bool_cast %one : !quarn.l1
  %13 = quarn.conversion %s : !quarn.string -> !quarn.string
  %d = quarn.constant_real 2.5 : f64
  %u = quarn.constant_real 1.0 : f64
  %14 = quarn.mul_real %d, %u : !quarn.f64
  // CHECK: %[[D:.*]] = quarn.constant_real 2.5
  // CHECK: return %arg0, %arg1, %arg2, %arg0, %arg3, %arg4, %arg5, %arg2, %[[D]]
  return %1, %3, %5, %7, %9, %11, %12, %13, %14 : !quarn.i8, !quarn.time, !quarn.string, !quarn.i8, i8, !quarn.array<2 x !quarn.l4>, !quarn.l1, !quarn.string, !quarn.f64
}

// A string formatted with a radix or padding does not give back its text.
// CHECK-LABEL: func.func @padded
func.func @padded(%s: !quarn.string) -> (!quarn.string, !quarn.string) {
  // CHECK: %[[F:.*]] = quarn.fmt_string %arg0 width 4
  // CHECK: %[[S:.*]] = quarn.fmt_to_string %[[F]]
  // CHECK: %[[G:.*]] = quarn.fmt_string %arg0 as binary
  // CHECK: %[[T:.*]] = quarn.fmt_to_string %[[G]]
  // CHECK: return %[[S]], %[[T]]
  %0 = quarn.fmt_string %s width 4
  %1 = quarn.fmt_to_string %0
  %2 = quarn.fmt_string %s as binary
  %3 = quarn.fmt_to_string %2
  return %1, %3 : !quarn.string, !quarn.string
}

// Boolean casts and real-to-integer conversions of constants.
// CHECK-LABEL: func.func @constants
func.func @constants() -> (!quarn.l1, !quarn.l1, !quarn.i1, !quarn.i8, !quarn.i8, !quarn.i3) {
  %a = quarn.constant b0x10 : !quarn.l4
  %b = quarn.constant b0x00 : !quarn.l4
  %c = quarn.constant 0 : !quarn.i4
  %0 = quarn.bool_cast %a : !quarn.l4
  %1 = quarn.bool_cast %b : !quarn.l4
  %2 = quarn.bool_cast %c : !quarn.i4
  %r = quarn.constant_real 2.5 : f64
  %n = quarn.constant_real -2.5 : f64
  // Ties round away from zero.
  %3 = quarn.real_to_int %r : !quarn.f64 -> !quarn.i8
  %4 = quarn.real_to_int %n : !quarn.f64 -> !quarn.i8
  %bi = zov.constant 13 : i4
  %5 = quarn.from_builtin_int %bi : i4
  %6 = quarn.trunc %5 : !quarn.i4 -> !quarn.i3
  // CHECK-DAG: %[[ONE:.*]] = quarn.constant 1 : !quarn.l1
  // CHECK-DAG: %[[X:.*]] = quarn.constant bx : !quarn.l1
  // CHECK-DAG: %[[ZERO:.*]] = quarn.constant 0 : !quarn.i1
  // CHECK-DAG: %[[R:.*]] = quarn.constant 3 : !quarn.i8
  // CHECK-DAG: %[[N:.*]] = quarn.constant 253 : !quarn.i8
  // CHECK-DAG: %[[B:.*]] = quarn.constant 5 : !quarn.i3
  // CHECK: return %[[ONE]], %[[X]], %[[ZERO]], %[[R]], %[[N]], %[[B]]
  return %0, %1, %2, %3, %4, %6 : !quarn.l1, !quarn.l1, !quarn.i1, !quarn.i8, !quarn.i8, !quarn.i3
}

// RUN: quarn-opt %s -split-input-file -verify-diagnostics

// Arithmetic needs one width; only the domains may differ.
func.func @add_widths(%a: !quarn.i8, %b: !quarn.l4) {
  // expected-error @+1 {{needs operands of one width, got '!quarn.i8' and '!quarn.l4'}}
  %0 = quarn.add %a, %b : !quarn.i8, !quarn.l4
  return
}

// -----

func.func @divu_widths(%a: !quarn.i8, %b: !quarn.i16) {
  // expected-error @+1 {{needs operands of one width}}
  %0 = quarn.divu %a, %b : !quarn.i8, !quarn.i16
  return
}

// -----

// Integer operations take quarn integers only.
func.func @mul_real(%a: !quarn.f64) {
  // expected-error @+1 {{operand #0 must be quarn integer}}
  %0 = quarn.mul %a, %a : !quarn.f64, !quarn.f64
  return
}

// -----

func.func @shift_real_amount(%a: !quarn.i8, %n: !quarn.f32) {
  // expected-error @+1 {{operand #1 must be quarn integer}}
  %0 = quarn.shl %a, %n : !quarn.i8, !quarn.f32
  return
}

// -----

// A result type that contradicts the inferred one is rejected: a comparison
// of a four-valued operand may give X.
func.func @eq_domain(%a: !quarn.l8) {
  // expected-error @+2 {{inferred type(s) '!quarn.l1' are incompatible with return type(s) of operation '!quarn.i1'}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = "quarn.eq"(%a, %a) : (!quarn.l8, !quarn.l8) -> !quarn.i1
  return
}

// -----

func.func @reduce_domain(%a: !quarn.i8) {
  // expected-error @+1 {{result type follows from the input type}}
  %0 = "quarn.reduce_or"(%a) : (!quarn.i8) -> !quarn.l1
  return
}

// -----

func.func @not_type(%a: !quarn.i8) {
  // expected-error @+1 {{all of {input, result} have same type}}
  %0 = "quarn.not"(%a) : (!quarn.i8) -> !quarn.l8
  return
}

// -----

// Real arithmetic needs one real type.
func.func @add_real_widths(%a: !quarn.f64, %b: !quarn.f32) {
  // expected-error @+1 {{all of {lhs, rhs, result} have same type}}
  %0 = "quarn.add_real"(%a, %b) : (!quarn.f64, !quarn.f32) -> !quarn.f64
  return
}

// -----

func.func @flt_int(%a: !quarn.i8) {
  // expected-error @+1 {{operand #0 must be quarn real}}
  %0 = quarn.flt %a, %a : !quarn.i8, !quarn.i8
  return
}

// -----

// Handles compare with handles and null, not with integers.
func.func @handle_int(%h: !quarn.class<@C>, %a: !quarn.i32) {
  // expected-error @+1 {{operand #1 must be quarn class handle, chandle or null}}
  %0 = quarn.handle_eq %h, %a : !quarn.class<@C>, !quarn.i32
  return
}

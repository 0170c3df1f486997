// RUN: quarn-opt %s -split-input-file -verify-diagnostics

func.func @trunc_wider(%a: !quarn.i8) {
  // expected-error @+1 {{needs a narrower result, got '!quarn.i8' to '!quarn.i9'}}
  %0 = quarn.trunc %a : !quarn.i8 -> !quarn.i9
  return
}

// -----

func.func @zext_same(%a: !quarn.i8) {
  // expected-error @+1 {{needs a wider result}}
  %0 = quarn.zext %a : !quarn.i8 -> !quarn.i8
  return
}

// -----

func.func @sext_domain(%a: !quarn.i8) {
  // expected-error @+1 {{keeps the domain, got '!quarn.i8' to '!quarn.l16'}}
  %0 = quarn.sext %a : !quarn.i8 -> !quarn.l16
  return
}

// -----

func.func @logic_to_int_width(%a: !quarn.l8) {
  // expected-error @+1 {{result type follows from the input type}}
  %0 = "quarn.logic_to_int"(%a) : (!quarn.l8) -> !quarn.i4
  return
}

// -----

func.func @logic_to_time_width(%a: !quarn.l32) {
  // expected-error @+1 {{operand #0 must be 64-bit quarn integer}}
  %0 = quarn.logic_to_time %a : !quarn.l32
  return
}

// -----

// The bits of a packed value must be its simple bit vector.
func.func @sbv_to_packed_width(%a: !quarn.l4) {
  // expected-error @+1 {{needs the simple bit vector '!quarn.l8' of '!quarn.array<2 x !quarn.l4>', got '!quarn.l4'}}
  %0 = quarn.sbv_to_packed %a : !quarn.l4 -> !quarn.array<2 x !quarn.l4>
  return
}

// -----

func.func @sbv_to_packed_domain(%a: !quarn.i8) {
  // expected-error @+1 {{needs the simple bit vector '!quarn.l8'}}
  %0 = quarn.sbv_to_packed %a : !quarn.i8 -> !quarn.array<2 x !quarn.l4>
  return
}

// -----

// An open array has no simple bit vector.
func.func @packed_to_sbv_open(%a: !quarn.open_array<!quarn.l1>) {
  // expected-error @+1 {{'input' must be packed type of a fixed size, but got '!quarn.open_array<!quarn.l1>'}}
  %0 = quarn.packed_to_sbv %a : !quarn.open_array<!quarn.l1>
  return
}

// -----

// Reals convert from and to two-valued integers only.
func.func @real_to_logic(%a: !quarn.f64) {
  // expected-error @+1 {{result #0 must be two-valued quarn integer}}
  %0 = quarn.real_to_int %a : !quarn.f64 -> !quarn.l64
  return
}

// -----

func.func @logic_to_real(%a: !quarn.l64) {
  // expected-error @+1 {{operand #0 must be two-valued quarn integer}}
  %0 = quarn.sint_to_real %a : !quarn.l64 -> !quarn.f64
  return
}

// -----

func.func @int_to_string_logic(%a: !quarn.l8) {
  // expected-error @+1 {{operand #0 must be two-valued quarn integer}}
  %0 = quarn.int_to_string %a : !quarn.l8
  return
}

// -----

func.func @queue_resize_element(%q: !quarn.queue<!quarn.i8, 0>) {
  // expected-error @+1 {{keeps the element type}}
  %0 = quarn.queue_resize %q : !quarn.queue<!quarn.i8, 0> -> !quarn.queue<!quarn.l8, 0>
  return
}

// -----

func.func @queue_from_uarray_element(%a: !quarn.uarray<2 x !quarn.i8>) {
  // expected-error @+1 {{keeps the element type}}
  %0 = quarn.queue_from_uarray %a : !quarn.uarray<2 x !quarn.i8> -> !quarn.queue<!quarn.i16, 0>
  return
}

// -----

// The bool cast takes value types, and its bit has the input's domain.
func.func @bool_cast_format(%a: !quarn.format_string) {
  // expected-error @+1 {{'input' must be quarn value type}}
  %0 = quarn.bool_cast %a : !quarn.format_string
  return
}

// -----

func.func @bool_cast_domain(%a: !quarn.l8) {
  // expected-error @+1 {{result type follows from the input type}}
  %0 = "quarn.bool_cast"(%a) : (!quarn.l8) -> !quarn.i1
  return
}

// -----

func.func @to_builtin_logic(%a: !quarn.l8) {
  // expected-error @+1 {{'input' must be two-valued quarn integer}}
  %0 = quarn.to_builtin_int %a : !quarn.l8
  return
}

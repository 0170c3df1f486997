// RUN: quarn-opt %s -split-input-file -verify-diagnostics

func.func @widths_differ(%a: i8, %b: i4) {
  // expected-error @+1 {{requires the same type for all operands and results}}
  %0 = "pleth.add"(%a, %b) : (i8, i4) -> i8
  return
}

// -----

func.func @result_width(%a: i8, %b: i8) {
  // expected-error @+1 {{requires the same type for all operands and results}}
  %0 = "pleth.sub"(%a, %b) : (i8, i8) -> i9
  return
}

// -----

func.func @not_builtin(%a: index, %b: index) {
  // expected-error @+1 {{must be signless integer}}
  %0 = "pleth.and"(%a, %b) : (index, index) -> index
  return
}

// -----

func.func @compare_widths(%a: i8, %b: i4) {
  // expected-error @+1 {{all of {lhs, rhs} have same type}}
  %0 = "pleth.icmp"(%a, %b) <{predicate = 0 : i32}> : (i8, i4) -> i1
  return
}

// -----

func.func @compare_result(%a: i8, %b: i8) {
  // expected-error @+1 {{result #0 must be 1-bit signless integer}}
  %0 = "pleth.icmp"(%a, %b) <{predicate = 0 : i32}> : (i8, i8) -> i8
  return
}

// -----

func.func @unknown_predicate(%a: i8, %b: i8) {
  // expected-error @+1 {{Invalid attribute `predicate`}}
  %0 = "pleth.icmp"(%a, %b) <{predicate = 10 : i32}> : (i8, i8) -> i1
  return
}

// -----

func.func @wide_condition(%c: i2, %a: i8, %b: i8) {
  // expected-error @+1 {{operand #0 must be 1-bit signless integer}}
  %0 = "pleth.mux"(%c, %a, %b) : (i2, i8, i8) -> i8
  return
}

// -----

func.func @mux_arms(%c: i1, %a: i8, %b: i4) {
  // expected-error @+1 {{all of {trueValue, falseValue, result} have same type}}
  %0 = "pleth.mux"(%c, %a, %b) : (i1, i8, i4) -> i8
  return
}

// -----

func.func @extract_past_the_top(%a: i8) {
  // expected-error @+1 {{bits 5 to 9 (exclusive) lie outside the 8-bit input}}
  %0 = pleth.extract %a from 5 : (i8) -> i4
  return
}

// -----

func.func @extract_wider(%a: i8) {
  // expected-error @+1 {{bits 0 to 9 (exclusive) lie outside the 8-bit input}}
  %0 = pleth.extract %a from 0 : (i8) -> i9
  return
}

// -----

func.func @extract_high_offset(%a: i8) {
  // The offset and the width must not wrap around.
  // expected-error @+1 {{bits 4294967295 to 4294967296 (exclusive) lie outside the 8-bit input}}
  %0 = pleth.extract %a from 4294967295 : (i8) -> i1
  return
}

// -----

func.func @concat_width(%a: i8, %b: i1) {
  // expected-error @+2 {{inferred type(s) 'i9' are incompatible with return type(s) of operation 'i8'}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = "pleth.concat"(%a, %b) : (i8, i1) -> i8
  return
}

// -----

func.func @empty_concat() {
  // expected-error @+1 {{needs at least one input}}
  %0 = "pleth.concat"() : () -> i0
  return
}

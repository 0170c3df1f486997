// RUN: quarn-opt %s -split-input-file -verify-diagnostics

func.func @operand_not_boolean(%x: f32, %a: i1) {
  // expected-error @+1 {{operand #0 must be builtin integer, sequence or property}}
  %0 = "sarn.and"(%x, %a) : (f32, i1) -> !sarn.sequence
  return
}

// -----

func.func @wrong_result_kind(%s: !sarn.sequence) {
  // The negation of a sequence is a property.
  // expected-error @+2 {{inferred type(s) '!sarn.property' are incompatible with return type(s) of operation '!sarn.sequence'}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = "sarn.not"(%s) : (!sarn.sequence) -> !sarn.sequence
  return
}

// -----

func.func @property_operand_makes_property(%s: !sarn.sequence, %p: !sarn.property) {
  // expected-error @+2 {{inferred type(s) '!sarn.property' are incompatible}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = "sarn.or"(%s, %p) : (!sarn.sequence, !sarn.property) -> !sarn.sequence
  return
}

// -----

func.func @boolean_result(%a: i1) {
  // expected-error @+1 {{result #0 must be sequence or property}}
  %0 = "sarn.delay"(%a) <{delay = 1 : i64}> : (i1) -> i1
  return
}

// -----

func.func @empty_concat() {
  // expected-error @+1 {{needs at least one input}}
  %0 = "sarn.concat"() : () -> !sarn.sequence
  return
}

// -----

func.func @negative_delay(%a: i1) {
  // expected-error @+1 {{'delay' must not be negative, got -1}}
  %0 = sarn.delay %a, -1 : i1
  return
}

// -----

func.func @negative_length(%a: i1) {
  // expected-error @+1 {{'length' must not be negative, got -2}}
  %0 = sarn.delay %a, 1, -2 : i1
  return
}

// -----

func.func @negative_repeat(%a: i1) {
  // expected-error @+1 {{'more' must not be negative, got -1}}
  %0 = sarn.repeat %a, 1, -1 : i1
  return
}

// -----

func.func @negative_goto_base(%a: i1) {
  // expected-error @+1 {{'base' must not be negative, got -3}}
  %0 = sarn.goto_repeat %a, -3, 1 : i1
  return
}

// -----

func.func @goto_without_bound(%a: i1) {
  // expected-error @+1 {{requires attribute 'more'}}
  %0 = "sarn.goto_repeat"(%a) <{base = 1 : i64}> : (i1) -> !sarn.sequence
  return
}

// -----

func.func @nonconsecutive_without_bound(%a: i1) {
  // expected-error @+1 {{requires attribute 'more'}}
  %0 = "sarn.nonconsecutive_repeat"(%a) <{base = 1 : i64}> : (i1) -> !sarn.sequence
  return
}

// -----

func.func @wide_clock(%s: !sarn.sequence, %clk: i2) {
  // expected-error @+1 {{operand #1 must be 1-bit signless integer}}
  %0 = "sarn.clock"(%s, %clk) <{edge = 0 : i32}> : (!sarn.sequence, i2) -> !sarn.sequence
  return
}

// -----

func.func @unknown_edge(%s: !sarn.sequence, %clk: i1) {
  // expected-error @+1 {{Invalid attribute `edge` in property conversion}}
  %0 = "sarn.clock"(%s, %clk) <{edge = 3 : i32}> : (!sarn.sequence, i1) -> !sarn.sequence
  return
}

// -----

func.func @past_changes_type(%v: i8) {
  // expected-error @+1 {{all of {input, result} have same type}}
  %0 = "sarn.past"(%v) <{delay = 1 : i64}> : (i8) -> i4
  return
}

// -----

func.func @past_of_sequence(%s: !sarn.sequence) {
  // expected-error @+1 {{operand #0 must be integer}}
  %0 = "sarn.past"(%s) <{delay = 1 : i64}> : (!sarn.sequence) -> !sarn.sequence
  return
}

// -----

func.func @past_zero_ticks(%v: i8) {
  // expected-error @+1 {{needs a delay of at least one tick}}
  %0 = sarn.past %v, 0 : i8
  return
}

// -----

func.func @sampled_changes_type(%v: i8) {
  // expected-error @+1 {{all of {input, result} have same type}}
  %0 = "sarn.sampled"(%v) : (i8) -> i1
  return
}

// -----

// The property-forming operators never give a sequence.
func.func @property_results(%a: i1, %s: !sarn.sequence) {
  // expected-error @+2 {{inferred type(s) '!sarn.property' are incompatible}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = "sarn.until"(%a, %s) : (i1, !sarn.sequence) -> !sarn.sequence
  return
}

// -----

func.func @implication_result(%a: i1, %b: i1) {
  // expected-error @+2 {{inferred type(s) '!sarn.property' are incompatible}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = "sarn.implication"(%a, %b) : (i1, i1) -> !sarn.sequence
  return
}

// -----

func.func @eventually_result(%a: i1) {
  // expected-error @+2 {{inferred type(s) '!sarn.property' are incompatible}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = "sarn.eventually"(%a) : (i1) -> !sarn.sequence
  return
}

// -----

func.func @intersect_index(%i: index, %s: !sarn.sequence) {
  // expected-error @+1 {{operand #0 must be builtin integer, sequence or property}}
  %0 = "sarn.intersect"(%i, %s) : (index, !sarn.sequence) -> !sarn.sequence
  return
}

// -----

func.func @repeat_of_property_is_property(%p: !sarn.property) {
  // expected-error @+2 {{inferred type(s) '!sarn.property' are incompatible}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = "sarn.repeat"(%p) <{base = 0 : i64}> : (!sarn.property) -> !sarn.sequence
  return
}

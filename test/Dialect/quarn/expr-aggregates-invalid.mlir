// RUN: quarn-opt %s -split-input-file -verify-diagnostics

// An explicit concatenation result keeps the summed width.
func.func @concat_width(%a: !quarn.i8) {
  // expected-error @+2 {{inferred type(s) '!quarn.i16' are incompatible with return type(s) of operation '!quarn.i15'}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = quarn.concat %a, %a : (!quarn.i8, !quarn.i8) -> !quarn.i15
  return
}

// -----

// The parts of a concatenation together fit in one integer.
func.func @concat_too_wide(%a: !quarn.i16777215) {
  // expected-error @+2 {{joins 33554430 bits, more than an integer holds}}
  // expected-error @+1 {{failed to infer returned types}}
  %0 = quarn.concat %a, %a : (!quarn.i16777215, !quarn.i16777215) -> !quarn.i1
  return
}

// -----

func.func @concat_ref_too_wide(%a: !quarn.ref<!quarn.l16777215>) {
  // expected-error @+1 {{joins 33554430 bits, more than an integer holds}}
  %0 = quarn.concat_ref(%a, %a) : !quarn.ref<!quarn.l16777215>, !quarn.ref<!quarn.l16777215>
  return
}

// -----

func.func @concat_ref_unsized(%a: !quarn.ref<!quarn.string>) {
  // expected-error @+1 {{joins references to packed storage of a fixed size, got '!quarn.ref<!quarn.string>'}}
  %0 = quarn.concat_ref(%a) : !quarn.ref<!quarn.string>
  return
}

// -----

func.func @replicate_width(%a: !quarn.i3) {
  // expected-error @+1 {{needs a result width that is a multiple of 3, got '!quarn.i8'}}
  %0 = quarn.replicate %a : !quarn.i3 -> !quarn.i8
  return
}

// -----

func.func @extract_wider(%a: !quarn.l8) {
  // expected-error @+1 {{selects more bits than '!quarn.l8' holds, got '!quarn.l9'}}
  %0 = quarn.extract %a from 0 : !quarn.l8 -> !quarn.l9
  return
}

// -----

func.func @extract_element(%a: !quarn.uarray<4 x !quarn.i8>) {
  // expected-error @+1 {{selects an element or a slice of '!quarn.uarray<4 x !quarn.i8>', got '!quarn.i16'}}
  %0 = quarn.extract %a from 0 : !quarn.uarray<4 x !quarn.i8> -> !quarn.i16
  return
}

// -----

func.func @extract_slice(%a: !quarn.array<4 x !quarn.i8>) {
  // expected-error @+1 {{selects a slice larger than '!quarn.array<4 x !quarn.i8>'}}
  %0 = quarn.extract %a from 0 : !quarn.array<4 x !quarn.i8> -> !quarn.array<5 x !quarn.i8>
  return
}

// -----

func.func @extract_string(%a: !quarn.string) {
  // expected-error @+1 {{operand #0 must be quarn integer, packed type or unpacked array}}
  %0 = quarn.extract %a from 0 : !quarn.string -> !quarn.i8
  return
}

// -----

func.func @dyn_extract_ref_element(%a: !quarn.ref<!quarn.uarray<4 x !quarn.i8>>, %i: !quarn.i2) {
  // expected-error @+1 {{selects an element or a slice of}}
  %0 = quarn.dyn_extract_ref %a from %i : !quarn.ref<!quarn.uarray<4 x !quarn.i8>>, !quarn.i2 -> !quarn.ref<!quarn.l8>
  return
}

// -----

func.func @struct_create_count(%a: !quarn.l4) {
  // expected-error @+1 {{needs one value per member of '!quarn.struct<{a: !quarn.l4, b: !quarn.i4}>', got 1}}
  %0 = quarn.struct_create %a : (!quarn.l4) -> !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>
  return
}

// -----

func.func @struct_create_type(%a: !quarn.l4) {
  // expected-error @+1 {{needs a value of type '!quarn.i4' for member "b", got '!quarn.l4'}}
  %0 = quarn.struct_create %a, %a : (!quarn.l4, !quarn.l4) -> !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>
  return
}

// -----

func.func @struct_extract_missing(%s: !quarn.struct<{a: !quarn.l4}>) {
  // expected-error @+1 {{names no member of '!quarn.struct<{a: !quarn.l4}>': c}}
  %0 = quarn.struct_extract %s, "c" : !quarn.struct<{a: !quarn.l4}> -> !quarn.l4
  return
}

// -----

func.func @struct_extract_type(%s: !quarn.struct<{a: !quarn.l4}>) {
  // expected-error @+1 {{member a has type '!quarn.l4', not '!quarn.i4'}}
  %0 = quarn.struct_extract %s, "a" : !quarn.struct<{a: !quarn.l4}> -> !quarn.i4
  return
}

// -----

// The reference forms look through the reference.
func.func @struct_extract_ref_union(%u: !quarn.ref<!quarn.union<{a: !quarn.l4}>>) {
  // expected-error @+1 {{accesses a member of a struct, got '!quarn.union<{a: !quarn.l4}>'}}
  %0 = quarn.struct_extract_ref %u, "a" : !quarn.ref<!quarn.union<{a: !quarn.l4}>> -> !quarn.ref<!quarn.l4>
  return
}

// -----

func.func @union_extract_ref_type(%u: !quarn.ref<!quarn.union<{a: !quarn.l4}>>) {
  // expected-error @+1 {{member a has type '!quarn.l4', not '!quarn.l8'}}
  %0 = quarn.union_extract_ref %u, "a" : !quarn.ref<!quarn.union<{a: !quarn.l4}>> -> !quarn.ref<!quarn.l8>
  return
}

// -----

func.func @array_create_count(%a: !quarn.i8) {
  // expected-error @+1 {{needs 2 elements for '!quarn.array<2 x !quarn.i8>', got 1}}
  %0 = quarn.array_create %a : (!quarn.i8) -> !quarn.array<2 x !quarn.i8>
  return
}

// -----

func.func @array_create_type(%a: !quarn.i8) {
  // expected-error @+1 {{needs elements of type '!quarn.string', got '!quarn.i8'}}
  %0 = quarn.array_create %a : (!quarn.i8) -> !quarn.uarray<1 x !quarn.string>
  return
}

// -----

func.func @array_create_dynamic(%a: !quarn.i8) {
  // expected-error @+1 {{result #0 must be quarn fixed-size array}}
  %0 = quarn.array_create %a : (!quarn.i8) -> !quarn.open_uarray<!quarn.i8>
  return
}

// -----

func.func @conditional_yield(%c: !quarn.i1, %a: !quarn.i8) {
  %0 = quarn.conditional %c : !quarn.i1 -> !quarn.i8 {
    quarn.yield %a : !quarn.i8
  } {
    %s = quarn.string_concat()
    // expected-error @+1 {{yields type '!quarn.string' but '!quarn.i8' is expected}}
    quarn.yield %s : !quarn.string
  }
  return
}

// -----

func.func @conditional_terminator(%c: !quarn.i1, %a: !quarn.i8) {
  // expected-error @+1 {{needs each region to end in quarn.yield}}
  %0 = quarn.conditional %c : !quarn.i1 -> !quarn.i8 {
    quarn.yield %a : !quarn.i8
  } {
    %b = quarn.not %a : !quarn.i8
  }
  return
}

// -----

func.func @conditional_wide_condition(%c: !quarn.i2, %a: !quarn.i8) {
  // expected-error @+1 {{operand #0 must be 1-bit quarn integer}}
  %0 = "quarn.conditional"(%c) ({
    quarn.yield %a : !quarn.i8
  }, {
    quarn.yield %a : !quarn.i8
  }) : (!quarn.i2) -> !quarn.i8
  return
}

// RUN: quarn-opt %s -split-input-file -verify-diagnostics

// Strings, format strings and the built-in tasks take the types they name.
func.func @itoa_value(%s: !quarn.string, %v: !quarn.i32) {
  // expected-error @+1 {{operand #0 must be reference to a quarn string}}
  quarn.string_itoa %s, %v : !quarn.string, !quarn.i32
  return
}

// -----

func.func @realtoa_int(%r: !quarn.ref<!quarn.string>, %v: !quarn.i32) {
  // expected-error @+1 {{operand #1 must be quarn real}}
  quarn.string_realtoa %r, %v : !quarn.ref<!quarn.string>, !quarn.i32
  return
}

// -----

func.func @atoi_real(%s: !quarn.string) {
  // expected-error @+1 {{result #0 must be quarn integer}}
  %0 = quarn.string_atoi %s : !quarn.f64
  return
}

// -----

func.func @fmt_int_real(%d: !quarn.f64) {
  // expected-error @+1 {{operand #0 must be quarn integer}}
  %0 = quarn.fmt_int decimal %d align right pad space : !quarn.f64
  return
}

// -----

func.func @fmt_real_int(%i: !quarn.i32) {
  // expected-error @+1 {{operand #0 must be quarn real}}
  %0 = quarn.fmt_real float %i align right : !quarn.i32
  return
}

// -----

func.func @fmt_int_format() {
  %i = quarn.constant 1 : !quarn.i8
  // expected-error @+1 {{enum values for attribute 'format' [decimal, binary, octal, hex_lower, hex_upper]}}
  %0 = quarn.fmt_int hex %i align right pad space : !quarn.i8
  return
}

// -----

func.func @fdisplay_real(%fd: !quarn.f64, %m: !quarn.format_string) {
  // expected-error @+1 {{operand #0 must be quarn integer}}
  quarn.fdisplay %fd, %m : !quarn.f64
  return
}

// -----

func.func @realtobits_short(%s: !quarn.f32) {
  // expected-error @+1 {{operand #0 must be 64-bit quarn real}}
  %0 = quarn.realtobits %s : !quarn.f32
  return
}

// -----

func.func @sqrt_string(%s: !quarn.string) {
  // expected-error @+1 {{'input' must be quarn integer or real}}
  %0 = quarn.sqrt %s : !quarn.string
  return
}

// -----

func.func @plusargs_test_wide() {
  // expected-error @+1 {{result #0 must be 1-bit quarn integer}}
  %0 = quarn.plusargs_test "x" : !quarn.i8
  return
}

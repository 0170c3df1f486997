// RUN: quarn-opt %s -split-input-file -verify-diagnostics

// expected-error @+1 {{integer value does not fit in '!quarn.i8'}}
%0 = quarn.constant 256 : !quarn.i8

// -----

// expected-error @+1 {{integer value does not fit in '!quarn.i8'}}
%0 = quarn.constant -129 : !quarn.i8

// -----

// expected-error @+1 {{two-valued result type '!quarn.i2' cannot hold X or Z bits}}
%0 = quarn.constant b1x : !quarn.i2

// -----

// expected-error @+1 {{value of 4 bits does not match result type '!quarn.l8'}}
%0 = "quarn.constant"() {value = #quarn.fvint<4, 3>} : () -> !quarn.l8

// -----

// expected-error @+1 {{integer value does not fit in 2 bits}}
func.func private @f() attributes {a = #quarn.fvint<2, b111>}

// -----

// A string literal is a two-valued integer.
// expected-error @+1 {{result #0 must be two-valued integer}}
%0 = quarn.constant_string "a" : !quarn.l8

// -----

// expected-error @+1 {{result #0 must be}}
%0 = quarn.null : !quarn.i8

// -----

// The result width follows the float attribute.
// expected-error @+2 {{inferred type(s) '!quarn.f64' are incompatible with return type(s) of operation '!quarn.f32'}}
// expected-error @+1 {{failed to infer returned types}}
%0 = "quarn.constant_real"() {value = 1.0 : f64} : () -> !quarn.f32

// -----

// expected-error @+1 {{attribute 'value' failed to satisfy constraint: 32-bit or 64-bit float attribute}}
%0 = "quarn.constant_real"() {value = 1.0 : f16} : () -> !quarn.f32

// -----

// expected-error @+1 {{width 4000000000 exceeds the limit of 16777215 bits}}
func.func private @f() attributes {a = #quarn.fvint<4000000000, 0>}

// RUN: quarn-opt %s -split-input-file -verify-diagnostics

// expected-error @+1 {{unknown quarn type 'q8'}}
func.func private @f(!quarn.q8)

// -----

// expected-error @+1 {{unknown quarn type 'f16'}}
func.func private @f(!quarn.f16)

// -----

// A packed struct holds only packed members.
// expected-error @+1 {{member 's' has type '!quarn.string', expected a packed type}}
func.func private @f(!quarn.struct<{s: !quarn.string}>)

// -----

// expected-error @+1 {{member 'f' has type '!quarn.format_string', expected a value type}}
func.func private @f(!quarn.ustruct<{f: !quarn.format_string}>)

// -----

// A reference needs a value type inside.
// expected-error @+2 {{invalid kind of type specified}}
// expected-error @+1 {{failed to parse RefType parameter 'nestedType'}}
func.func private @f(!quarn.ref<!quarn.null>)

// -----

// expected-error @+2 {{invalid kind of type specified}}
// expected-error @+1 {{failed to parse ArrayType parameter 'elementType'}}
func.func private @f(!quarn.array<2 x !quarn.string>)

// -----

// expected-error @+1 {{integer width 16777216 exceeds the limit of 16777215 bits}}
func.func private @f(!quarn.l16777216)

// -----

// expected-error @+1 {{unknown quarn type 'ix'}}
func.func private @f(!quarn.ix)

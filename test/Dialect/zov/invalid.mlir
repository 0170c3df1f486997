// RUN: quarn-opt %s -split-input-file -verify-diagnostics

// expected-error @+1 {{body arguments do not match the input ports of '!zov.module<input a: i8>'}}
zov.module @m : !zov.module<input a: i8> {
^bb0(%a: i4):
  zov.output
}

// -----

zov.module @m : !zov.module<output q: i8> {
  %c = zov.constant 0 : i4
  // expected-error @+1 {{operands do not match the output ports of '!zov.module<output q: i8>'}}
  zov.output %c : i4
}

// -----

// expected-error @+1 {{expected 'input' or 'output'}}
func.func private @f(!zov.module<inout a: i1>)

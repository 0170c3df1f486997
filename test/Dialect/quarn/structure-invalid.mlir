// RUN: quarn-opt %s -split-input-file -verify-diagnostics

// expected-error @+1 {{body arguments do not match the input ports}}
quarn.module @m : !zov.module<input a: !quarn.l8> {
^bb0(%a: !quarn.i8):
  quarn.output
}

// -----

quarn.module @m : !zov.module<output a: !quarn.i1> {
  %c = quarn.constant 0 : !quarn.i1
  // expected-error @+1 {{has 2 values but the module has only 1 outputs}}
  quarn.output %c, %c : !quarn.i1, !quarn.i1
}

// -----

quarn.module @m : !zov.module<output a: !quarn.i1> {
  %c = quarn.constant 0 : !quarn.l1
  // expected-error @+1 {{value #0 has type '!quarn.l1' but the output port has type '!quarn.i1'}}
  quarn.output %c : !quarn.l1
}

// -----

quarn.module @m : !zov.module<> {
  // expected-error @+1 {{refers to @nowhere, which is not a quarn.module}}
  quarn.instance "u" @nowhere() inputs [] outputs [] : () -> ()
  quarn.output
}

// -----

quarn.module @child : !zov.module<input a: !quarn.l8, output y: !quarn.l8> {
^bb0(%a: !quarn.l8):
  quarn.output %a : !quarn.l8
}
quarn.module @m : !zov.module<> {
  %c = quarn.constant 0 : !quarn.i8
  // expected-error @+1 {{input #0 has type '!quarn.i8' but the module's port has type '!quarn.l8'}}
  %y = quarn.instance "u" @child(%c) inputs ["a"] outputs ["y"] : (!quarn.i8) -> !quarn.l8
  quarn.output
}

// -----

quarn.module @child : !zov.module<input a: !quarn.l8, output y: !quarn.l8> {
^bb0(%a: !quarn.l8):
  quarn.output %a : !quarn.l8
}
quarn.module @m : !zov.module<> {
  %c = quarn.constant 0 : !quarn.l8
  // expected-error @+1 {{has 0 outputs but the module has 1}}
  quarn.instance "u" @child(%c) inputs ["a"] outputs [] : (!quarn.l8) -> ()
  quarn.output
}

// -----

quarn.module @m : !zov.module<> {
  // expected-error @+1 {{value of type '!quarn.i8' does not match the stored type '!quarn.l8'}}
  %n = quarn.net wire "n" = %c : !quarn.i8 : !quarn.ref<!quarn.l8>
  %c = quarn.constant 0 : !quarn.i8
  quarn.output
}

// -----

quarn.module @m : !zov.module<> {
  %c = quarn.constant 0 : !quarn.i8
  // expected-error @+1 {{value of type '!quarn.i8' does not match the stored type '!quarn.i16'}}
  %v = quarn.variable "v" = %c : !quarn.i8 : !quarn.ref<!quarn.i16>
  quarn.output
}

// -----

func.func @f(%r: !quarn.ref<!quarn.l8>, %v: !quarn.i8) {
  // expected-error @+1 {{failed to verify that source is the nested type of the destination}}
  "quarn.blocking_assign"(%r, %v) : (!quarn.ref<!quarn.l8>, !quarn.i8) -> ()
  return
}

// -----

func.func @f(%v: !quarn.i8) {
  // expected-error @+1 {{'quarn.read' op operand #0 must be}}
  %0 = "quarn.read"(%v) : (!quarn.i8) -> !quarn.i8
  return
}

// -----

// expected-error @+1 {{initialiser must end with quarn.yield}}
quarn.global_variable @g : !quarn.i8 init {
  %0 = quarn.constant 0 : !quarn.i8
  quarn.unreachable
}

// -----

quarn.global_variable @g : !quarn.i8 init {
  %0 = quarn.constant 0 : !quarn.i16
  // expected-error @+1 {{yields type '!quarn.i16' but '!quarn.i8' is expected}}
  quarn.yield %0 : !quarn.i16
}

// -----

quarn.global_variable @g : !quarn.i8
func.func @f() {
  // expected-error @+1 {{result type '!quarn.ref<!quarn.i16>' does not match the global's type '!quarn.i8'}}
  %0 = quarn.get_global_variable @g : !quarn.ref<!quarn.i16>
  return
}

// -----

func.func @f() {
  // expected-error @+1 {{refers to @g, which is not a global variable}}
  %0 = quarn.get_global_variable @g : !quarn.ref<!quarn.i16>
  return
}

// -----

func.func @f() {
  %0 = quarn.constant 0 : !quarn.i16
  // expected-error @+1 {{must end a global's initialiser or a region of an operation with one result}}
  quarn.yield %0 : !quarn.i16
}

// RUN: quarn-opt %s -split-input-file -verify-diagnostics

// The entry block takes the coroutine's inputs.
// expected-error @+1 {{type of entry block argument #0('!quarn.i8') must match the type of the corresponding argument in function signature('!quarn.i32')}}
"quarn.coroutine"() ({
^bb0(%a: !quarn.i8):
  quarn.return
}) {sym_name = "t", function_type = (!quarn.i32) -> ()} : () -> ()

// -----

quarn.coroutine private @t(!quarn.i32)
func.func @f(%x: !quarn.i8) {
  // expected-error @+1 {{operand types do not match the callee's inputs '(!quarn.i32) -> ()'}}
  quarn.call_coroutine @t(%x) : (!quarn.i8) -> ()
  return
}

// -----

func.func private @t()
func.func @f() {
  // expected-error @+1 {{refers to @t, which is not a coroutine}}
  quarn.call_coroutine @t() : () -> ()
  return
}

// -----

quarn.dpi_func private @d "d" [#quarn.dpi_arg<input "a", !quarn.i32>, #quarn.dpi_arg<return "return", !quarn.i8>]
func.func @f(%x: !quarn.i32) {
  // expected-error @+1 {{result types do not match the callee's results '(!quarn.i32) -> !quarn.i8'}}
  quarn.call_dpi @d(%x) : (!quarn.i32) -> ()
  return
}

// -----

// The function type follows the records.
// expected-error @+1 {{function type '() -> ()' does not match the arguments, which give '(!quarn.i32) -> ()'}}
"quarn.dpi_func"() ({}) {sym_name = "d", verilogName = "d", function_type = () -> (), args = [#quarn.dpi_arg<input "a", !quarn.i32>]} : () -> ()

// -----

// expected-error @+1 {{must not have a body}}
"quarn.dpi_func"() ({
  quarn.unreachable
}) {sym_name = "d", verilogName = "d", function_type = () -> (), args = []} : () -> ()

// -----

quarn.class @C {
  quarn.class_property @x : !quarn.i32
}
func.func @f(%h: !quarn.class<@C>) {
  // expected-error @+1 {{class "C" has no property "y"}}
  %0 = quarn.class_property_ref %h[@y] : !quarn.class<@C> -> !quarn.ref<!quarn.i32>
  return
}

// -----

quarn.class @C {
  quarn.class_property @x : !quarn.i32
}
func.func @f(%h: !quarn.class<@C>) {
  // expected-error @+1 {{result type '!quarn.ref<!quarn.i8>' does not match property type '!quarn.i32'}}
  %0 = quarn.class_property_ref %h[@x] : !quarn.class<@C> -> !quarn.ref<!quarn.i8>
  return
}

// -----

func.func @f(%h: !quarn.class<@C>) {
  // expected-error @+1 {{handle type '!quarn.class<@C>' names no class declaration}}
  %0 = quarn.class_property_ref %h[@x] : !quarn.class<@C> -> !quarn.ref<!quarn.i8>
  return
}

// -----

quarn.class @A
quarn.class @B extends @A
quarn.class @Other
func.func @f(%h: !quarn.class<@B>) {
  // expected-error @+1 {{class @B is not derived from @Other}}
  %0 = quarn.class_upcast %h : !quarn.class<@B> -> !quarn.class<@Other>
  return
}

// -----

// A cycle in the base chain ends the walk.
quarn.class @A extends @B
quarn.class @B extends @A
quarn.class @Other
func.func @f(%h: !quarn.class<@B>) {
  // expected-error @+1 {{class @B is not derived from @Other}}
  %0 = quarn.class_upcast %h : !quarn.class<@B> -> !quarn.class<@Other>
  return
}

// -----

func.func @f() {
  // expected-error @+1 {{expects parent op 'quarn.class'}}
  quarn.class_property @x : !quarn.i32
  return
}

// -----

// expected-error @+1 {{refers to @Missing, which is not a class declaration}}
quarn.class @Z extends @Missing

// -----

func.func private @f()
// expected-error @+1 {{refers to @f, which is not a class declaration}}
quarn.class @Z implements [@f]

// -----

quarn.class @Z {
  // expected-error @+1 {{implementation @g is not a function}}
  quarn.class_method @m : () -> () -> @g
}
quarn.global_variable @g : !quarn.i1

// RUN: quarn-opt %s -split-input-file -verify-diagnostics

// Operand, result and attribute constraints of the operations whose
// verifiers have no further rule, one case per operation.

func.func @uint_to_real(%r: !quarn.f64) {
  // expected-error @+1 {{operand #0 must be two-valued quarn integer}}
  %0 = "quarn.uint_to_real"(%r) : (!quarn.f64) -> !quarn.f64
  return
}

// -----

func.func @convert_real(%i: !quarn.i8) {
  // expected-error @+1 {{operand #0 must be quarn real}}
  %0 = "quarn.convert_real"(%i) : (!quarn.i8) -> !quarn.f64
  return
}

// -----

func.func @string_to_int(%s: !quarn.string) {
  // expected-error @+1 {{result #0 must be two-valued quarn integer}}
  %0 = "quarn.string_to_int"(%s) : (!quarn.string) -> !quarn.l8
  return
}

// -----

func.func @fmt_to_string(%s: !quarn.string) {
  // expected-error @+1 {{operand #0 must be quarn format string}}
  %0 = "quarn.fmt_to_string"(%s) : (!quarn.string) -> !quarn.string
  return
}

// -----

func.func @queue_from_uarray(%q: !quarn.queue<!quarn.i8, 0>) {
  // expected-error @+1 {{operand #0 must be quarn unpacked array}}
  %0 = "quarn.queue_from_uarray"(%q) : (!quarn.queue<!quarn.i8, 0>) -> !quarn.queue<!quarn.i8, 0>
  return
}

// -----

func.func @from_builtin_int(%i: !quarn.i8) {
  // expected-error @+1 {{operand #0 must be signless integer}}
  %0 = "quarn.from_builtin_int"(%i) : (!quarn.i8) -> !quarn.i8
  return
}

// -----

func.func @dyn_extract(%i: !quarn.i8, %r: !quarn.f32) {
  // expected-error @+1 {{operand #1 must be quarn integer}}
  %0 = "quarn.dyn_extract"(%i, %r) : (!quarn.i8, !quarn.f32) -> !quarn.i1
  return
}

// -----

func.func @extract_ref(%i: !quarn.i8) {
  // expected-error @+1 {{operand #0 must be quarn reference}}
  %0 = "quarn.extract_ref"(%i) <{lowBit = 0 : i32}> : (!quarn.i8) -> !quarn.ref<!quarn.i1>
  return
}

// -----

func.func @union_extract(%s: !quarn.struct<{a: !quarn.l4}>) {
  // expected-error @+1 {{operand #0 must be quarn union}}
  %0 = "quarn.union_extract"(%s) <{fieldName = "a"}> : (!quarn.struct<{a: !quarn.l4}>) -> !quarn.l4
  return
}

// -----

func.func @open_uarray_create(%i: !quarn.i8) {
  // expected-error @+1 {{result #0 must be quarn dynamic array}}
  %0 = "quarn.open_uarray_create"(%i) : (!quarn.i8) -> !quarn.uarray<2 x !quarn.i8>
  return
}

// -----

func.func @open_uarray_delete(%d: !quarn.open_uarray<!quarn.i8>) {
  // expected-error @+1 {{all of {input, result} have same type}}
  %0 = "quarn.open_uarray_delete"(%d) : (!quarn.open_uarray<!quarn.i8>) -> !quarn.open_uarray<!quarn.l8>
  return
}

// -----

func.func @open_uarray_size(%a: !quarn.uarray<2 x !quarn.i8>) {
  // expected-error @+1 {{operand #0 must be quarn dynamic array}}
  %0 = "quarn.open_uarray_size"(%a) : (!quarn.uarray<2 x !quarn.i8>) -> !quarn.i32
  return
}

// -----

func.func @queue_size(%q: !quarn.queue<!quarn.i8, 0>) {
  // expected-error @+1 {{result #0 must be 32-bit two-valued quarn integer}}
  %0 = "quarn.queue_size"(%q) : (!quarn.queue<!quarn.i8, 0>) -> !quarn.i64
  return
}

// -----

func.func @queue_clear(%q: !quarn.queue<!quarn.i8, 0>) {
  // expected-error @+1 {{operand #0 must be reference to a quarn queue}}
  "quarn.queue_clear"(%q) : (!quarn.queue<!quarn.i8, 0>) -> ()
  return
}

// -----

func.func @queue_delete(%r: !quarn.ref<!quarn.queue<!quarn.i8, 0>>, %i: !quarn.f64) {
  // expected-error @+1 {{operand #1 must be quarn integer}}
  "quarn.queue_delete"(%r, %i) : (!quarn.ref<!quarn.queue<!quarn.i8, 0>>, !quarn.f64) -> ()
  return
}

// -----

func.func @queue_cmp(%a: !quarn.uarray<2 x !quarn.i8>) {
  // expected-error @+1 {{operand #0 must be quarn queue}}
  %0 = "quarn.queue_cmp"(%a, %a) <{predicate = 0 : i32}> : (!quarn.uarray<2 x !quarn.i8>, !quarn.uarray<2 x !quarn.i8>) -> !quarn.i1
  return
}

// -----

func.func @uarray_cmp(%a: !quarn.uarray<2 x !quarn.i8>) {
  // expected-error @+1 {{Invalid attribute `predicate` in property conversion: 2 : i32}}
  %0 = "quarn.uarray_cmp"(%a, %a) <{predicate = 2 : i32}> : (!quarn.uarray<2 x !quarn.i8>, !quarn.uarray<2 x !quarn.i8>) -> !quarn.i1
  return
}

// -----

func.func @assoc_array_next(%r: !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, %k: !quarn.i32) {
  // expected-error @+1 {{operand #1 must be quarn reference}}
  %0 = "quarn.assoc_array_next"(%r, %k) : (!quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, !quarn.i32) -> !quarn.i32
  return
}

// -----

func.func @assoc_array_exists(%a: !quarn.assoc_array<!quarn.i8, !quarn.i32>, %k: !quarn.i32) {
  // expected-error @+1 {{operand #0 must be reference to a quarn associative array}}
  %0 = "quarn.assoc_array_exists"(%a, %k) : (!quarn.assoc_array<!quarn.i8, !quarn.i32>, !quarn.i32) -> !quarn.i32
  return
}

// -----

func.func @assoc_array_clear(%r: !quarn.ref<!quarn.queue<!quarn.i8, 0>>) {
  // expected-error @+1 {{operand #0 must be reference to a quarn associative array}}
  "quarn.assoc_array_clear"(%r) : (!quarn.ref<!quarn.queue<!quarn.i8, 0>>) -> ()
  return
}

// -----

func.func @string_concat(%i: !quarn.i8) {
  // expected-error @+1 {{operand #0 must be variadic of quarn string}}
  %0 = "quarn.string_concat"(%i) : (!quarn.i8) -> !quarn.string
  return
}

// -----

func.func @string_cmp(%i: !quarn.i8) {
  // expected-error @+1 {{operand #0 must be quarn string}}
  %0 = "quarn.string_cmp"(%i, %i) <{predicate = 0 : i32}> : (!quarn.i8, !quarn.i8) -> !quarn.i1
  return
}

// -----

func.func @string_get(%s: !quarn.string, %r: !quarn.f64) {
  // expected-error @+1 {{operand #1 must be quarn integer}}
  %0 = "quarn.string_get"(%s, %r) : (!quarn.string, !quarn.f64) -> !quarn.i8
  return
}

// -----

func.func @string_len(%s: !quarn.string) {
  // expected-error @+1 {{result #0 must be 32-bit two-valued quarn integer}}
  %0 = "quarn.string_len"(%s) : (!quarn.string) -> !quarn.l32
  return
}

// -----

func.func @string_substr(%s: !quarn.string, %r: !quarn.f64) {
  // expected-error @+1 {{operand #1 must be quarn integer}}
  %0 = "quarn.string_substr"(%s, %r, %r) : (!quarn.string, !quarn.f64, !quarn.f64) -> !quarn.string
  return
}

// -----

func.func @string_atoreal(%s: !quarn.string) {
  // expected-error @+1 {{result #0 must be quarn real}}
  %0 = "quarn.string_atoreal"(%s) : (!quarn.string) -> !quarn.i64
  return
}

// -----

func.func @string_put(%r: !quarn.ref<!quarn.string>, %c: !quarn.string) {
  // expected-error @+1 {{operand #1 must be quarn integer}}
  "quarn.string_put"(%r, %c, %c) : (!quarn.ref<!quarn.string>, !quarn.string, !quarn.string) -> ()
  return
}

// -----

func.func @fmt_concat(%s: !quarn.string) {
  // expected-error @+1 {{operand #0 must be variadic of quarn format string}}
  %0 = "quarn.fmt_concat"(%s) : (!quarn.string) -> !quarn.format_string
  return
}

// -----

func.func @fmt_char(%r: !quarn.f64) {
  // expected-error @+1 {{operand #0 must be quarn integer}}
  %0 = "quarn.fmt_char"(%r) : (!quarn.f64) -> !quarn.format_string
  return
}

// -----

func.func @fmt_literal() {
  // expected-error @+1 {{requires attribute 'literal'}}
  %0 = "quarn.fmt_literal"() : () -> !quarn.format_string
  return
}

// -----

func.func @display(%s: !quarn.string) {
  // expected-error @+1 {{operand #0 must be quarn format string}}
  "quarn.display"(%s) : (!quarn.string) -> ()
  return
}

// -----

func.func @severity(%m: !quarn.format_string) {
  // expected-error @+1 {{Invalid attribute `severity` in property conversion: 4 : i32}}
  "quarn.severity"(%m) <{severity = 4 : i32}> : (!quarn.format_string) -> ()
  return
}

// -----

func.func @fopen(%i: !quarn.i32) {
  // expected-error @+1 {{operand #0 must be quarn string}}
  %0 = "quarn.fopen"(%i) : (!quarn.i32) -> !quarn.i32
  return
}

// -----

func.func @fclose(%s: !quarn.string) {
  // expected-error @+1 {{operand #0 must be quarn integer}}
  "quarn.fclose"(%s) : (!quarn.string) -> ()
  return
}

// -----

func.func @time() {
  // expected-error @+1 {{result #0 must be quarn time}}
  %0 = "quarn.time"() : () -> !quarn.l64
  return
}

// -----

func.func @urandom_range(%r: !quarn.f64) {
  // expected-error @+1 {{operand #0 must be quarn integer}}
  %0 = "quarn.urandom_range"(%r, %r) : (!quarn.f64, !quarn.f64) -> !quarn.i32
  return
}

// -----

func.func @urandom_range_2(%i: !quarn.i32) {
  // expected-error @+1 {{operand #2 must be quarn reference}}
  %0 = "quarn.urandom_range"(%i, %i, %i) : (!quarn.i32, !quarn.i32, !quarn.i32) -> !quarn.i32
  return
}

// -----

func.func @clog2(%r: !quarn.f64) {
  // expected-error @+1 {{operand #0 must be quarn integer}}
  %0 = "quarn.clog2"(%r) : (!quarn.f64) -> !quarn.i32
  return
}

// -----

func.func @plusargs_value() {
  // expected-error @+1 {{result #0 must be 1-bit quarn integer}}
  %0:2 = "quarn.plusargs_value"() <{format = "x"}> : () -> (!quarn.i8, !quarn.i8)
  return
}

// -----

func.func @sin(%s: !quarn.f32) {
  // expected-error @+1 {{the result type follows from the input type}}
  %0 = "quarn.sin"(%s) : (!quarn.f32) -> !quarn.f64
  return
}

// -----

func.func @bitstoreal(%r: !quarn.f64) {
  // expected-error @+1 {{operand #0 must be quarn integer}}
  %0 = "quarn.bitstoreal"(%r) : (!quarn.f64) -> !quarn.f64
  return
}

// -----

func.func @shortrealtobits(%r: !quarn.f64) {
  // expected-error @+1 {{operand #0 must be 32-bit quarn real}}
  %0 = "quarn.shortrealtobits"(%r) : (!quarn.f64) -> !quarn.i32
  return
}

// -----

func.func @bitstoshortreal(%i: !quarn.i32) {
  // expected-error @+1 {{result #0 must be 32-bit quarn real}}
  %0 = "quarn.bitstoshortreal"(%i) : (!quarn.i32) -> !quarn.f64
  return
}

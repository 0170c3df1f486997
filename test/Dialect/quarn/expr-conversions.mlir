// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=TYPE

// Conversions: the ones that name their result type print it, the others
// derive it from the input.

// CHECK-LABEL: func.func @integers
// TYPE-LABEL: sym_name = "integers"
func.func @integers(%i: !quarn.i8, %l: !quarn.l8, %t: !quarn.time,
                    %s: !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>) {
  // CHECK-NEXT: quarn.trunc %arg0 : !quarn.i8 -> !quarn.i3
  // CHECK-NEXT: quarn.zext %arg1 : !quarn.l8 -> !quarn.l16
  // CHECK-NEXT: quarn.sext %arg0 : !quarn.i8 -> !quarn.i64
  // CHECK-NEXT: quarn.logic_to_int %arg1 : !quarn.l8
  // CHECK-NEXT: quarn.int_to_logic %arg0 : !quarn.i8
  // CHECK-NEXT: %[[BITS:.*]] = quarn.time_to_logic %arg2 : !quarn.time
  // CHECK-NEXT: quarn.logic_to_time %[[BITS]] : !quarn.l64
  // CHECK-NEXT: %[[SBV:.*]] = quarn.packed_to_sbv %arg3 : !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>
  // CHECK-NEXT: quarn.sbv_to_packed %[[SBV]] : !quarn.l8 -> !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>
  // TYPE: "quarn.trunc"({{.*}}) : (!quarn.i8) -> !quarn.i3
  // TYPE: "quarn.zext"({{.*}}) : (!quarn.l8) -> !quarn.l16
  // TYPE: "quarn.sext"({{.*}}) : (!quarn.i8) -> !quarn.i64
  // TYPE: "quarn.logic_to_int"({{.*}}) : (!quarn.l8) -> !quarn.i8
  // TYPE: "quarn.int_to_logic"({{.*}}) : (!quarn.i8) -> !quarn.l8
  // TYPE: "quarn.time_to_logic"({{.*}}) : (!quarn.time) -> !quarn.l64
  // TYPE: "quarn.logic_to_time"({{.*}}) : (!quarn.l64) -> !quarn.time
  // TYPE: "quarn.packed_to_sbv"({{.*}}) : (!quarn.struct<{a: !quarn.l4, b: !quarn.i4}>) -> !quarn.l8
  // TYPE: "quarn.sbv_to_packed"({{.*}}) : (!quarn.l8) -> !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>
  %0 = quarn.trunc %i : !quarn.i8 -> !quarn.i3
  %1 = quarn.zext %l : !quarn.l8 -> !quarn.l16
  %2 = quarn.sext %i : !quarn.i8 -> !quarn.i64
  %3 = quarn.logic_to_int %l : !quarn.l8
  %4 = quarn.int_to_logic %i : !quarn.i8
  %5 = quarn.time_to_logic %t : !quarn.time
  %6 = quarn.logic_to_time %5 : !quarn.l64
  %7 = quarn.packed_to_sbv %s : !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>
  %8 = quarn.sbv_to_packed %7 : !quarn.l8 -> !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>
  return
}

// CHECK-LABEL: func.func @reals
// TYPE-LABEL: sym_name = "reals"
func.func @reals(%d: !quarn.f64, %i: !quarn.i32) {
  // CHECK-NEXT: quarn.real_to_int %arg0 : !quarn.f64 -> !quarn.i1025
  // CHECK-NEXT: quarn.sint_to_real %arg1 : !quarn.i32 -> !quarn.f64
  // CHECK-NEXT: quarn.uint_to_real %arg1 : !quarn.i32 -> !quarn.f32
  // CHECK-NEXT: quarn.convert_real %arg0 : !quarn.f64 -> !quarn.f32
  %0 = quarn.real_to_int %d : !quarn.f64 -> !quarn.i1025
  %1 = quarn.sint_to_real %i : !quarn.i32 -> !quarn.f64
  %2 = quarn.uint_to_real %i : !quarn.i32 -> !quarn.f32
  %3 = quarn.convert_real %d : !quarn.f64 -> !quarn.f32
  return
}

// CHECK-LABEL: func.func @strings
// TYPE-LABEL: sym_name = "strings"
func.func @strings(%i: !quarn.i40, %s: !quarn.string) {
  // CHECK-NEXT: quarn.int_to_string %arg0 : !quarn.i40
  // CHECK-NEXT: quarn.string_to_int %arg1 : !quarn.string -> !quarn.i16
  // CHECK-NEXT: %[[F:.*]] = quarn.fmt_string %arg1
  // CHECK-NEXT: quarn.fmt_string %arg1 align left pad zero width 8
  // CHECK-NEXT: quarn.fmt_string %arg1 as hex_lower
  // CHECK-NEXT: quarn.fmt_to_string %[[F]]
  // TYPE: "quarn.int_to_string"({{.*}}) : (!quarn.i40) -> !quarn.string
  // TYPE: "quarn.string_to_int"({{.*}}) : (!quarn.string) -> !quarn.i16
  // TYPE: "quarn.fmt_string"({{.*}}) : (!quarn.string) -> !quarn.format_string
  // TYPE: "quarn.fmt_string"({{.*}}) <{alignment = 1 : i32, padding = 1 : i32, width = 8 : i32}>
  // TYPE: "quarn.fmt_to_string"({{.*}}) : (!quarn.format_string) -> !quarn.string
  %0 = quarn.int_to_string %i : !quarn.i40
  %1 = quarn.string_to_int %s : !quarn.string -> !quarn.i16
  %2 = quarn.fmt_string %s
  %3 = quarn.fmt_string %s align left pad zero width 8
  %5 = quarn.fmt_string %s as hex_lower
  %4 = quarn.fmt_to_string %2
  return
}

// CHECK-LABEL: func.func @queues
func.func @queues(%q: !quarn.queue<!quarn.i8, 0>, %a: !quarn.uarray<4 x !quarn.i8>) {
  // CHECK-NEXT: quarn.queue_resize %arg0 : !quarn.queue<!quarn.i8, 0> -> !quarn.queue<!quarn.i8, 3>
  // CHECK-NEXT: quarn.queue_from_uarray %arg1 : !quarn.uarray<4 x !quarn.i8> -> !quarn.queue<!quarn.i8, 0>
  %0 = quarn.queue_resize %q : !quarn.queue<!quarn.i8, 0> -> !quarn.queue<!quarn.i8, 3>
  %1 = quarn.queue_from_uarray %a : !quarn.uarray<4 x !quarn.i8> -> !quarn.queue<!quarn.i8, 0>
  return
}

// Every value type casts to one bit of its domain; builtin integers map to
// two-valued ones of the same width.
// CHECK-LABEL: func.func @booleans
// TYPE-LABEL: sym_name = "booleans"
func.func @booleans(%l: !quarn.l8, %d: !quarn.f64, %s: !quarn.string,
                    %t: !quarn.time, %i: !quarn.i7, %b: i7) {
  // CHECK-NEXT: quarn.bool_cast %arg0 : !quarn.l8
  // CHECK-NEXT: quarn.bool_cast %arg1 : !quarn.f64
  // CHECK-NEXT: quarn.bool_cast %arg2 : !quarn.string
  // CHECK-NEXT: quarn.bool_cast %arg3 : !quarn.time
  // CHECK-NEXT: quarn.to_builtin_int %arg4 : !quarn.i7
  // CHECK-NEXT: quarn.from_builtin_int %arg5 : i7
  // CHECK-NEXT: quarn.conversion %arg2 : !quarn.string -> !quarn.f64
  // TYPE: "quarn.bool_cast"({{.*}}) : (!quarn.l8) -> !quarn.l1
  // TYPE: "quarn.bool_cast"({{.*}}) : (!quarn.f64) -> !quarn.i1
  // TYPE: "quarn.bool_cast"({{.*}}) : (!quarn.string) -> !quarn.i1
  // TYPE: "quarn.bool_cast"({{.*}}) : (!quarn.time) -> !quarn.l1
  // TYPE: "quarn.to_builtin_int"({{.*}}) : (!quarn.i7) -> i7
  // TYPE: "quarn.from_builtin_int"({{.*}}) : (i7) -> !quarn.i7
  %0 = quarn.bool_cast %l : !quarn.l8
  %1 = quarn.bool_cast %d : !quarn.f64
  %2 = quarn.bool_cast %s : !quarn.string
  %3 = quarn.bool_cast %t : !quarn.time
  %4 = quarn.to_builtin_int %i : !quarn.i7
  %5 = quarn.from_builtin_int %b : i7
  %6 = quarn.conversion %s : !quarn.string -> !quarn.f64
  return
}

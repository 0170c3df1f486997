// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=TYPE

// String values and methods. Indices keep whatever integer type they have.
// CHECK-LABEL: func.func @values
// TYPE-LABEL: sym_name = "values"
func.func @values(%s: !quarn.string, %t: !quarn.string, %i: !quarn.i32, %j: !quarn.l8) {
  // CHECK-NEXT: quarn.string_concat(%arg0, %arg1)
  // CHECK-NEXT: quarn.string_concat(){{$}}
  // CHECK-NEXT: quarn.string_cmp lt %arg0, %arg1
  // CHECK-NEXT: quarn.string_get %arg0[%arg3] : !quarn.l8
  // CHECK-NEXT: quarn.string_len %arg0
  // CHECK-NEXT: quarn.string_toupper %arg0
  // CHECK-NEXT: quarn.string_tolower %arg0
  // CHECK-NEXT: quarn.string_substr %arg0[%arg2 : %arg3] : !quarn.i32, !quarn.l8
  // CHECK-NEXT: quarn.string_compare %arg0, %arg1
  // CHECK-NEXT: quarn.string_icompare %arg0, %arg1
  // CHECK-NEXT: quarn.string_atoi %arg0 : !quarn.l32
  // CHECK-NEXT: quarn.string_atohex %arg0 : !quarn.l32
  // CHECK-NEXT: quarn.string_atooct %arg0 : !quarn.l32
  // CHECK-NEXT: quarn.string_atobin %arg0 : !quarn.l32
  // CHECK-NEXT: quarn.string_atoreal %arg0 : !quarn.f64
  // TYPE: "quarn.string_concat"({{.*}}) : (!quarn.string, !quarn.string) -> !quarn.string
  // TYPE: "quarn.string_concat"() : () -> !quarn.string
  // TYPE: "quarn.string_cmp"({{.*}}) <{predicate = 2 : i32}> : (!quarn.string, !quarn.string) -> !quarn.i1
  // TYPE: "quarn.string_get"({{.*}}) : (!quarn.string, !quarn.l8) -> !quarn.i8
  // TYPE: "quarn.string_len"({{.*}}) : (!quarn.string) -> !quarn.i32
  // TYPE: "quarn.string_toupper"({{.*}}) : (!quarn.string) -> !quarn.string
  // TYPE: "quarn.string_tolower"({{.*}}) : (!quarn.string) -> !quarn.string
  // TYPE: "quarn.string_substr"({{.*}}) : (!quarn.string, !quarn.i32, !quarn.l8) -> !quarn.string
  // TYPE: "quarn.string_compare"({{.*}}) : (!quarn.string, !quarn.string) -> !quarn.i32
  // TYPE: "quarn.string_icompare"({{.*}}) : (!quarn.string, !quarn.string) -> !quarn.i32
  %0 = quarn.string_concat(%s, %t)
  %1 = quarn.string_concat()
  %2 = quarn.string_cmp lt %s, %t
  %3 = quarn.string_get %s[%j] : !quarn.l8
  %4 = quarn.string_len %s
  %5 = quarn.string_toupper %s
  %6 = quarn.string_tolower %s
  %7 = quarn.string_substr %s[%i : %j] : !quarn.i32, !quarn.l8
  %8 = quarn.string_compare %s, %t
  %9 = quarn.string_icompare %s, %t
  %10 = quarn.string_atoi %s : !quarn.l32
  %11 = quarn.string_atohex %s : !quarn.l32
  %12 = quarn.string_atooct %s : !quarn.l32
  %13 = quarn.string_atobin %s : !quarn.l32
  %14 = quarn.string_atoreal %s : !quarn.f64
  return
}

// The methods that store into a string variable.
// CHECK-LABEL: func.func @stores
func.func @stores(%r: !quarn.ref<!quarn.string>, %v: !quarn.l32, %d: !quarn.f64,
                  %i: !quarn.i32, %c: !quarn.i8) {
  // CHECK-NEXT: quarn.string_itoa %arg0, %arg1 : !quarn.ref<!quarn.string>, !quarn.l32
  // CHECK-NEXT: quarn.string_hextoa %arg0, %arg1 : !quarn.ref<!quarn.string>, !quarn.l32
  // CHECK-NEXT: quarn.string_octtoa %arg0, %arg1 : !quarn.ref<!quarn.string>, !quarn.l32
  // CHECK-NEXT: quarn.string_bintoa %arg0, %arg1 : !quarn.ref<!quarn.string>, !quarn.l32
  // CHECK-NEXT: quarn.string_realtoa %arg0, %arg2 : !quarn.ref<!quarn.string>, !quarn.f64
  // CHECK-NEXT: quarn.string_put %arg0[%arg3], %arg4 : !quarn.ref<!quarn.string>, !quarn.i32, !quarn.i8
  quarn.string_itoa %r, %v : !quarn.ref<!quarn.string>, !quarn.l32
  quarn.string_hextoa %r, %v : !quarn.ref<!quarn.string>, !quarn.l32
  quarn.string_octtoa %r, %v : !quarn.ref<!quarn.string>, !quarn.l32
  quarn.string_bintoa %r, %v : !quarn.ref<!quarn.string>, !quarn.l32
  quarn.string_realtoa %r, %d : !quarn.ref<!quarn.string>, !quarn.f64
  quarn.string_put %r[%i], %c : !quarn.ref<!quarn.string>, !quarn.i32, !quarn.i8
  return
}

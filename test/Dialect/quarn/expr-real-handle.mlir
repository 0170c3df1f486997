// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=TYPE

// Real arithmetic keeps the real type; real and handle comparisons give a
// two-valued bit.

// CHECK-LABEL: func.func @reals
// TYPE-LABEL: sym_name = "reals"
func.func @reals(%d: !quarn.f64, %s: !quarn.f32) {
  // CHECK-NEXT: quarn.add_real %arg0, %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.sub_real %arg1, %arg1 : !quarn.f32
  // CHECK-NEXT: quarn.mul_real %arg0, %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.div_real %arg0, %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.pow_real %arg1, %arg1 : !quarn.f32
  // CHECK-NEXT: quarn.neg_real %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.eq_real %arg0, %arg0 : !quarn.f64, !quarn.f64
  // CHECK-NEXT: quarn.ne_real %arg1, %arg1 : !quarn.f32, !quarn.f32
  // CHECK-NEXT: quarn.fge %arg0, %arg0 : !quarn.f64, !quarn.f64
  // CHECK-NEXT: quarn.fgt %arg0, %arg0 : !quarn.f64, !quarn.f64
  // CHECK-NEXT: quarn.fle %arg1, %arg1 : !quarn.f32, !quarn.f32
  // CHECK-NEXT: quarn.flt %arg0, %arg0 : !quarn.f64, !quarn.f64
  // TYPE: "quarn.add_real"({{.*}}) : (!quarn.f64, !quarn.f64) -> !quarn.f64
  // TYPE: "quarn.sub_real"({{.*}}) : (!quarn.f32, !quarn.f32) -> !quarn.f32
  // TYPE: "quarn.mul_real"({{.*}}) : (!quarn.f64, !quarn.f64) -> !quarn.f64
  // TYPE: "quarn.div_real"({{.*}}) : (!quarn.f64, !quarn.f64) -> !quarn.f64
  // TYPE: "quarn.pow_real"({{.*}}) : (!quarn.f32, !quarn.f32) -> !quarn.f32
  // TYPE: "quarn.neg_real"({{.*}}) : (!quarn.f64) -> !quarn.f64
  // TYPE: "quarn.eq_real"({{.*}}) : (!quarn.f64, !quarn.f64) -> !quarn.i1
  // TYPE: "quarn.ne_real"({{.*}}) : (!quarn.f32, !quarn.f32) -> !quarn.i1
  // TYPE: "quarn.fge"({{.*}}) : (!quarn.f64, !quarn.f64) -> !quarn.i1
  // TYPE: "quarn.fgt"({{.*}}) : (!quarn.f64, !quarn.f64) -> !quarn.i1
  // TYPE: "quarn.fle"({{.*}}) : (!quarn.f32, !quarn.f32) -> !quarn.i1
  // TYPE: "quarn.flt"({{.*}}) : (!quarn.f64, !quarn.f64) -> !quarn.i1
  %0 = quarn.add_real %d, %d : !quarn.f64
  %1 = quarn.sub_real %s, %s : !quarn.f32
  %2 = quarn.mul_real %d, %d : !quarn.f64
  %3 = quarn.div_real %d, %d : !quarn.f64
  %4 = quarn.pow_real %s, %s : !quarn.f32
  %5 = quarn.neg_real %d : !quarn.f64
  %6 = quarn.eq_real %d, %d : !quarn.f64, !quarn.f64
  %7 = quarn.ne_real %s, %s : !quarn.f32, !quarn.f32
  %8 = quarn.fge %d, %d : !quarn.f64, !quarn.f64
  %9 = quarn.fgt %d, %d : !quarn.f64, !quarn.f64
  %10 = quarn.fle %s, %s : !quarn.f32, !quarn.f32
  %11 = quarn.flt %d, %d : !quarn.f64, !quarn.f64
  return
}

// A handle is compared with another handle or with the null value.
// CHECK-LABEL: func.func @handles
// TYPE-LABEL: sym_name = "handles"
func.func @handles(%h: !quarn.class<@C>, %c: !quarn.chandle) {
  %null = quarn.null : !quarn.null
  // CHECK: quarn.handle_eq %arg0, %{{.*}} : !quarn.class<@C>, !quarn.null
  // CHECK-NEXT: quarn.handle_ne %arg0, %arg0 : !quarn.class<@C>, !quarn.class<@C>
  // CHECK-NEXT: quarn.handle_case_eq %arg1, %arg1 : !quarn.chandle, !quarn.chandle
  // CHECK-NEXT: quarn.handle_case_ne %{{.*}}, %arg1 : !quarn.null, !quarn.chandle
  // TYPE: "quarn.handle_eq"({{.*}}) : (!quarn.class<@C>, !quarn.null) -> !quarn.i1
  // TYPE: "quarn.handle_ne"({{.*}}) : (!quarn.class<@C>, !quarn.class<@C>) -> !quarn.i1
  // TYPE: "quarn.handle_case_eq"({{.*}}) : (!quarn.chandle, !quarn.chandle) -> !quarn.i1
  // TYPE: "quarn.handle_case_ne"({{.*}}) : (!quarn.null, !quarn.chandle) -> !quarn.i1
  %0 = quarn.handle_eq %h, %null : !quarn.class<@C>, !quarn.null
  %1 = quarn.handle_ne %h, %h : !quarn.class<@C>, !quarn.class<@C>
  %2 = quarn.handle_case_eq %c, %c : !quarn.chandle, !quarn.chandle
  %3 = quarn.handle_case_ne %null, %c : !quarn.null, !quarn.chandle
  return
}

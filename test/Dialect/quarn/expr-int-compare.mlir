// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=TYPE

// Integer comparisons give one bit. It is four-valued when an operand is,
// except for the case equalities, which never give X. Operand widths and
// domains may differ, as the elements of an inside set do.

// CHECK-LABEL: func.func @equalities
// TYPE-LABEL: sym_name = "equalities"
func.func @equalities(%i: !quarn.i8, %l: !quarn.l8, %x: !quarn.l1, %b: !quarn.i1) {
  // CHECK-NEXT: quarn.eq %arg0, %arg0 : !quarn.i8, !quarn.i8
  // CHECK-NEXT: quarn.ne %arg0, %arg1 : !quarn.i8, !quarn.l8
  // CHECK-NEXT: quarn.case_eq %arg3, %arg2 : !quarn.i1, !quarn.l1
  // CHECK-NEXT: quarn.case_ne %arg1, %arg1 : !quarn.l8, !quarn.l8
  // CHECK-NEXT: quarn.casexz_eq %arg1, %arg0 : !quarn.l8, !quarn.i8
  // CHECK-NEXT: quarn.casez_eq %arg1, %arg1 : !quarn.l8, !quarn.l8
  // CHECK-NEXT: quarn.wildcard_eq %arg0, %arg2 : !quarn.i8, !quarn.l1
  // CHECK-NEXT: quarn.wildcard_ne %arg0, %arg0 : !quarn.i8, !quarn.i8
  // TYPE: "quarn.eq"({{.*}}) : (!quarn.i8, !quarn.i8) -> !quarn.i1
  // TYPE: "quarn.ne"({{.*}}) : (!quarn.i8, !quarn.l8) -> !quarn.l1
  // TYPE: "quarn.case_eq"({{.*}}) : (!quarn.i1, !quarn.l1) -> !quarn.i1
  // TYPE: "quarn.case_ne"({{.*}}) : (!quarn.l8, !quarn.l8) -> !quarn.i1
  // TYPE: "quarn.casexz_eq"({{.*}}) : (!quarn.l8, !quarn.i8) -> !quarn.i1
  // TYPE: "quarn.casez_eq"({{.*}}) : (!quarn.l8, !quarn.l8) -> !quarn.i1
  // TYPE: "quarn.wildcard_eq"({{.*}}) : (!quarn.i8, !quarn.l1) -> !quarn.l1
  // TYPE: "quarn.wildcard_ne"({{.*}}) : (!quarn.i8, !quarn.i8) -> !quarn.i1
  %0 = quarn.eq %i, %i : !quarn.i8, !quarn.i8
  %1 = quarn.ne %i, %l : !quarn.i8, !quarn.l8
  %2 = quarn.case_eq %b, %x : !quarn.i1, !quarn.l1
  %3 = quarn.case_ne %l, %l : !quarn.l8, !quarn.l8
  %4 = quarn.casexz_eq %l, %i : !quarn.l8, !quarn.i8
  %5 = quarn.casez_eq %l, %l : !quarn.l8, !quarn.l8
  %6 = quarn.wildcard_eq %i, %x : !quarn.i8, !quarn.l1
  %7 = quarn.wildcard_ne %i, %i : !quarn.i8, !quarn.i8
  return
}

// CHECK-LABEL: func.func @relations
// TYPE-LABEL: sym_name = "relations"
func.func @relations(%i: !quarn.i32, %l: !quarn.l32, %n: !quarn.i4) {
  // CHECK-NEXT: quarn.sge %arg0, %arg2 : !quarn.i32, !quarn.i4
  // CHECK-NEXT: quarn.uge %arg0, %arg0 : !quarn.i32, !quarn.i32
  // CHECK-NEXT: quarn.sgt %arg1, %arg0 : !quarn.l32, !quarn.i32
  // CHECK-NEXT: quarn.ugt %arg0, %arg0 : !quarn.i32, !quarn.i32
  // CHECK-NEXT: quarn.sle %arg0, %arg0 : !quarn.i32, !quarn.i32
  // CHECK-NEXT: quarn.ule %arg2, %arg1 : !quarn.i4, !quarn.l32
  // CHECK-NEXT: quarn.slt %arg0, %arg0 : !quarn.i32, !quarn.i32
  // CHECK-NEXT: quarn.ult %arg1, %arg1 : !quarn.l32, !quarn.l32
  // TYPE: "quarn.sge"({{.*}}) : (!quarn.i32, !quarn.i4) -> !quarn.i1
  // TYPE: "quarn.uge"({{.*}}) : (!quarn.i32, !quarn.i32) -> !quarn.i1
  // TYPE: "quarn.sgt"({{.*}}) : (!quarn.l32, !quarn.i32) -> !quarn.l1
  // TYPE: "quarn.ugt"({{.*}}) : (!quarn.i32, !quarn.i32) -> !quarn.i1
  // TYPE: "quarn.sle"({{.*}}) : (!quarn.i32, !quarn.i32) -> !quarn.i1
  // TYPE: "quarn.ule"({{.*}}) : (!quarn.i4, !quarn.l32) -> !quarn.l1
  // TYPE: "quarn.slt"({{.*}}) : (!quarn.i32, !quarn.i32) -> !quarn.i1
  // TYPE: "quarn.ult"({{.*}}) : (!quarn.l32, !quarn.l32) -> !quarn.l1
  %0 = quarn.sge %i, %n : !quarn.i32, !quarn.i4
  %1 = quarn.uge %i, %i : !quarn.i32, !quarn.i32
  %2 = quarn.sgt %l, %i : !quarn.l32, !quarn.i32
  %3 = quarn.ugt %i, %i : !quarn.i32, !quarn.i32
  %4 = quarn.sle %i, %i : !quarn.i32, !quarn.i32
  %5 = quarn.ule %n, %l : !quarn.i4, !quarn.l32
  %6 = quarn.slt %i, %i : !quarn.i32, !quarn.i32
  %7 = quarn.ult %l, %l : !quarn.l32, !quarn.l32
  return
}

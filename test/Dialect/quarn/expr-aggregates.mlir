// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=TYPE

// Concatenation sums the widths, four-valued when a part is; a result of the
// same width in the other domain may be asked for. The reference form joins
// packed storage of any kind, and zero parts give a zero-width reference.
// CHECK-LABEL: func.func @concat
// TYPE-LABEL: sym_name = "concat"
func.func @concat(%a: !quarn.i8, %b: !quarn.l1, %r: !quarn.ref<!quarn.i4>,
                  %s: !quarn.ref<!quarn.struct<{x: !quarn.l2}>>) {
  // CHECK-NEXT: quarn.concat %arg0, %arg1 : (!quarn.i8, !quarn.l1) -> !quarn.l9
  // CHECK-NEXT: quarn.concat %arg0, %arg0 : (!quarn.i8, !quarn.i8) -> !quarn.l16
  // CHECK-NEXT: quarn.concat %arg0 : (!quarn.i8) -> !quarn.i8
  // CHECK-NEXT: quarn.concat_ref(%arg2, %arg3) : !quarn.ref<!quarn.i4>, !quarn.ref<!quarn.struct<{x: !quarn.l2}>>
  // CHECK-NEXT: quarn.concat_ref(){{$}}
  // CHECK-NEXT: quarn.replicate %arg1 : !quarn.l1 -> !quarn.l3
  // TYPE: "quarn.concat_ref"({{.*}}) : (!quarn.ref<!quarn.i4>, !quarn.ref<!quarn.struct<{x: !quarn.l2}>>) -> !quarn.ref<!quarn.l6>
  // TYPE: "quarn.concat_ref"() : () -> !quarn.ref<!quarn.i0>
  %0 = quarn.concat %a, %b : (!quarn.i8, !quarn.l1) -> !quarn.l9
  %1 = quarn.concat %a, %a : (!quarn.i8, !quarn.i8) -> !quarn.l16
  %2 = quarn.concat %a : (!quarn.i8) -> !quarn.i8
  %3 = quarn.concat_ref(%r, %s) : !quarn.ref<!quarn.i4>, !quarn.ref<!quarn.struct<{x: !quarn.l2}>>
  %4 = quarn.concat_ref()
  %5 = quarn.replicate %b : !quarn.l1 -> !quarn.l3
  return
}

// Selects by constant and computed offset: bits of integers and packed
// values, elements and slices of arrays, and the same through references.
// An offset outside the input is kept; its bits read as unknown.
// CHECK-LABEL: func.func @selects
func.func @selects(%i: !quarn.l16, %p: !quarn.array<4 x !quarn.i8>,
                   %u: !quarn.uarray<3 x !quarn.string>,
                   %d: !quarn.open_uarray<!quarn.f64>,
                   %s: !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>,
                   %ri: !quarn.ref<!quarn.l16>,
                   %ru: !quarn.ref<!quarn.uarray<3 x !quarn.string>>,
                   %n: !quarn.i5) {
  // CHECK-NEXT: quarn.extract %arg0 from 4 : !quarn.l16 -> !quarn.l8
  // CHECK-NEXT: quarn.extract %arg0 from -3 : !quarn.l16 -> !quarn.l1
  // CHECK-NEXT: quarn.extract %arg1 from 1 : !quarn.array<4 x !quarn.i8> -> !quarn.i8
  // CHECK-NEXT: quarn.extract %arg1 from 1 : !quarn.array<4 x !quarn.i8> -> !quarn.array<2 x !quarn.i8>
  // CHECK-NEXT: quarn.extract %arg2 from 2 : !quarn.uarray<3 x !quarn.string> -> !quarn.string
  // CHECK-NEXT: quarn.extract %arg3 from 0 : !quarn.open_uarray<!quarn.f64> -> !quarn.f64
  // CHECK-NEXT: quarn.extract %arg4 from 2 : !quarn.struct<{a: !quarn.l4, b: !quarn.i4}> -> !quarn.l3
  // CHECK-NEXT: quarn.extract_ref %arg5 from 8 : !quarn.ref<!quarn.l16> -> !quarn.ref<!quarn.l8>
  // CHECK-NEXT: quarn.extract_ref %arg6 from 0 : !quarn.ref<!quarn.uarray<3 x !quarn.string>> -> !quarn.ref<!quarn.string>
  // CHECK-NEXT: quarn.dyn_extract %arg0 from %arg7 : !quarn.l16, !quarn.i5 -> !quarn.l1
  // CHECK-NEXT: quarn.dyn_extract %arg3 from %arg7 : !quarn.open_uarray<!quarn.f64>, !quarn.i5 -> !quarn.f64
  // CHECK-NEXT: quarn.dyn_extract_ref %arg6 from %arg7 : !quarn.ref<!quarn.uarray<3 x !quarn.string>>, !quarn.i5 -> !quarn.ref<!quarn.uarray<2 x !quarn.string>>
  %0 = quarn.extract %i from 4 : !quarn.l16 -> !quarn.l8
  %1 = quarn.extract %i from -3 : !quarn.l16 -> !quarn.l1
  %2 = quarn.extract %p from 1 : !quarn.array<4 x !quarn.i8> -> !quarn.i8
  %3 = quarn.extract %p from 1 : !quarn.array<4 x !quarn.i8> -> !quarn.array<2 x !quarn.i8>
  %4 = quarn.extract %u from 2 : !quarn.uarray<3 x !quarn.string> -> !quarn.string
  %5 = quarn.extract %d from 0 : !quarn.open_uarray<!quarn.f64> -> !quarn.f64
  %6 = quarn.extract %s from 2 : !quarn.struct<{a: !quarn.l4, b: !quarn.i4}> -> !quarn.l3
  %7 = quarn.extract_ref %ri from 8 : !quarn.ref<!quarn.l16> -> !quarn.ref<!quarn.l8>
  %8 = quarn.extract_ref %ru from 0 : !quarn.ref<!quarn.uarray<3 x !quarn.string>> -> !quarn.ref<!quarn.string>
  %9 = quarn.dyn_extract %i from %n : !quarn.l16, !quarn.i5 -> !quarn.l1
  %10 = quarn.dyn_extract %d from %n : !quarn.open_uarray<!quarn.f64>, !quarn.i5 -> !quarn.f64
  %11 = quarn.dyn_extract_ref %ru from %n : !quarn.ref<!quarn.uarray<3 x !quarn.string>>, !quarn.i5 -> !quarn.ref<!quarn.uarray<2 x !quarn.string>>
  return
}

// Structs and unions by value and by reference; a virtual interface struct
// holds references, which its member access gives back.
// CHECK-LABEL: func.func @members
func.func @members(%a: !quarn.l4, %b: !quarn.i4,
                   %vi: !quarn.ustruct<{"bus a": !quarn.ref<!quarn.l8>}>,
                   %rs: !quarn.ref<!quarn.struct<{a: !quarn.l4, b: !quarn.i4}>>,
                   %un: !quarn.uunion<{r: !quarn.f64, i: !quarn.i64}>,
                   %ru: !quarn.ref<!quarn.union<{x: !quarn.i4, y: !quarn.array<2 x !quarn.i2>}>>) {
  // CHECK-NEXT: %[[S:.*]] = quarn.struct_create %arg0, %arg1 : (!quarn.l4, !quarn.i4) -> !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>
  // CHECK-NEXT: quarn.struct_extract %[[S]], "b" : !quarn.struct<{a: !quarn.l4, b: !quarn.i4}> -> !quarn.i4
  // CHECK-NEXT: quarn.struct_extract %arg2, "bus a" : !quarn.ustruct<{"bus a": !quarn.ref<!quarn.l8>}> -> !quarn.ref<!quarn.l8>
  // CHECK-NEXT: quarn.struct_extract_ref %arg3, "a" : !quarn.ref<!quarn.struct<{a: !quarn.l4, b: !quarn.i4}>> -> !quarn.ref<!quarn.l4>
  // CHECK-NEXT: quarn.union_extract %arg4, "r" : !quarn.uunion<{r: !quarn.f64, i: !quarn.i64}> -> !quarn.f64
  // CHECK-NEXT: quarn.union_extract_ref %arg5, "y" : !quarn.ref<!quarn.union<{x: !quarn.i4, y: !quarn.array<2 x !quarn.i2>}>> -> !quarn.ref<!quarn.array<2 x !quarn.i2>>
  %0 = quarn.struct_create %a, %b : (!quarn.l4, !quarn.i4) -> !quarn.struct<{a: !quarn.l4, b: !quarn.i4}>
  %1 = quarn.struct_extract %0, "b" : !quarn.struct<{a: !quarn.l4, b: !quarn.i4}> -> !quarn.i4
  %2 = quarn.struct_extract %vi, "bus a" : !quarn.ustruct<{"bus a": !quarn.ref<!quarn.l8>}> -> !quarn.ref<!quarn.l8>
  %3 = quarn.struct_extract_ref %rs, "a" : !quarn.ref<!quarn.struct<{a: !quarn.l4, b: !quarn.i4}>> -> !quarn.ref<!quarn.l4>
  %4 = quarn.union_extract %un, "r" : !quarn.uunion<{r: !quarn.f64, i: !quarn.i64}> -> !quarn.f64
  %5 = quarn.union_extract_ref %ru, "y" : !quarn.ref<!quarn.union<{x: !quarn.i4, y: !quarn.array<2 x !quarn.i2>}>> -> !quarn.ref<!quarn.array<2 x !quarn.i2>>
  return
}

// CHECK-LABEL: func.func @arrays
func.func @arrays(%a: !quarn.i8, %s: !quarn.string) {
  // CHECK-NEXT: quarn.array_create %arg0, %arg0 : (!quarn.i8, !quarn.i8) -> !quarn.array<2 x !quarn.i8>
  // CHECK-NEXT: quarn.array_create %arg1 : (!quarn.string) -> !quarn.uarray<1 x !quarn.string>
  // CHECK-NEXT: quarn.array_create : () -> !quarn.uarray<0 x !quarn.string>
  %0 = quarn.array_create %a, %a : (!quarn.i8, !quarn.i8) -> !quarn.array<2 x !quarn.i8>
  %1 = quarn.array_create %s : (!quarn.string) -> !quarn.uarray<1 x !quarn.string>
  %2 = quarn.array_create : () -> !quarn.uarray<0 x !quarn.string>
  return
}

// The conditional operator yields a value of its result type from either
// region; the condition is one bit of either domain.
// CHECK-LABEL: func.func @conditional
func.func @conditional(%c: !quarn.l1, %a: !quarn.string, %b: !quarn.string) -> !quarn.string {
  // CHECK-NEXT: %[[R:.*]] = quarn.conditional %arg0 : !quarn.l1 -> !quarn.string {
  // CHECK-NEXT:   quarn.yield %arg1 : !quarn.string
  // CHECK-NEXT: } {
  // CHECK-NEXT:   quarn.yield %arg2 : !quarn.string
  // CHECK-NEXT: }
  // CHECK-NEXT: return %[[R]]
  %0 = quarn.conditional %c : !quarn.l1 -> !quarn.string {
    quarn.yield %a : !quarn.string
  } {
    quarn.yield %b : !quarn.string
  }
  return %0 : !quarn.string
}

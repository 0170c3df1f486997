// RUN: quarn-opt %s | quarn-opt | FileCheck %s

// Every type as a function argument, printed back the same way.
// CHECK-LABEL: func.func private @scalars
// CHECK-SAME: !quarn.i1, !quarn.l8, !quarn.i0, !quarn.l1025
// CHECK-SAME: !quarn.f32, !quarn.f64, !quarn.time, !quarn.void, !quarn.null
// CHECK-SAME: !quarn.chandle, !quarn.string, !quarn.format_string, !quarn.event
func.func private @scalars(!quarn.i1, !quarn.l8, !quarn.i0, !quarn.l1025,
  !quarn.f32, !quarn.f64, !quarn.time, !quarn.void, !quarn.null,
  !quarn.chandle, !quarn.string, !quarn.format_string, !quarn.event)

// CHECK-LABEL: func.func private @containers
// CHECK-SAME: !quarn.ref<!quarn.l4>, !quarn.ref<!quarn.ref<!quarn.i1>>
// CHECK-SAME: !quarn.array<4 x !quarn.l8>, !quarn.array<2 x !quarn.array<3 x !quarn.i1>>
// CHECK-SAME: !quarn.uarray<16 x !quarn.string>, !quarn.open_array<!quarn.l1>
// CHECK-SAME: !quarn.open_uarray<!quarn.i32>, !quarn.assoc_array<!quarn.i8, !quarn.string>
// CHECK-SAME: !quarn.queue<!quarn.l8, 0>, !quarn.queue<!quarn.i32, 15>
func.func private @containers(!quarn.ref<!quarn.l4>, !quarn.ref<!quarn.ref<!quarn.i1>>,
  !quarn.array<4 x !quarn.l8>, !quarn.array<2 x !quarn.array<3 x !quarn.i1>>,
  !quarn.uarray<16 x !quarn.string>, !quarn.open_array<!quarn.l1>,
  !quarn.open_uarray<!quarn.i32>, !quarn.assoc_array<!quarn.i8, !quarn.string>,
  !quarn.queue<!quarn.l8, 0>, !quarn.queue<!quarn.i32, 15>)

// Member names that are not identifiers are quoted.
// CHECK-LABEL: func.func private @aggregates
// CHECK-SAME: !quarn.struct<{a: !quarn.i8, b: !quarn.l1}>
// CHECK-SAME: !quarn.struct<{}>
// CHECK-SAME: !quarn.union<{x: !quarn.i4, y: !quarn.array<2 x !quarn.i2>}>
// CHECK-SAME: !quarn.ustruct<{s: !quarn.string, "bus a": !quarn.ref<!quarn.l8>}>
// CHECK-SAME: !quarn.uunion<{r: !quarn.f64, i: !quarn.i64}>
// CHECK-SAME: !quarn.class<@P::@K>, !quarn.class<@top>
func.func private @aggregates(!quarn.struct<{a: !quarn.i8, b: !quarn.l1}>,
  !quarn.struct<{}>,
  !quarn.union<{x: !quarn.i4, y: !quarn.array<2 x !quarn.i2>}>,
  !quarn.ustruct<{s: !quarn.string, "bus a": !quarn.ref<!quarn.l8>}>,
  !quarn.uunion<{r: !quarn.f64, i: !quarn.i64}>,
  !quarn.class<@P::@K>, !quarn.class<@top>)

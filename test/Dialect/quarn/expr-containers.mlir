// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=TYPE

// CHECK-LABEL: func.func @dynamic_arrays
// TYPE-LABEL: sym_name = "dynamic_arrays"
func.func @dynamic_arrays(%n: !quarn.l32, %d: !quarn.open_uarray<!quarn.i8>) {
  // CHECK-NEXT: quarn.open_uarray_create %arg0 : !quarn.l32 -> !quarn.open_uarray<!quarn.i8>
  // CHECK-NEXT: quarn.open_uarray_size %arg1 : !quarn.open_uarray<!quarn.i8>
  // CHECK-NEXT: quarn.open_uarray_delete %arg1 : !quarn.open_uarray<!quarn.i8>
  // TYPE: "quarn.open_uarray_size"({{.*}}) : (!quarn.open_uarray<!quarn.i8>) -> !quarn.i32
  // TYPE: "quarn.open_uarray_delete"({{.*}}) : (!quarn.open_uarray<!quarn.i8>) -> !quarn.open_uarray<!quarn.i8>
  %0 = quarn.open_uarray_create %n : !quarn.l32 -> !quarn.open_uarray<!quarn.i8>
  %1 = quarn.open_uarray_size %d : !quarn.open_uarray<!quarn.i8>
  %2 = quarn.open_uarray_delete %d : !quarn.open_uarray<!quarn.i8>
  return
}

// CHECK-LABEL: func.func @queues
// TYPE-LABEL: sym_name = "queues"
func.func @queues(%q: !quarn.queue<!quarn.l8, 0>, %b: !quarn.queue<!quarn.l8, 4>,
                  %r: !quarn.ref<!quarn.queue<!quarn.l8, 0>>, %e: !quarn.l8,
                  %i: !quarn.i32, %j: !quarn.l4,
                  %u: !quarn.uarray<2 x !quarn.l8>, %d: !quarn.open_uarray<!quarn.l8>) {
  // CHECK-NEXT: quarn.queue_size %arg0 : !quarn.queue<!quarn.l8, 0>
  // CHECK-NEXT: quarn.queue_concat %arg0, %arg1 : (!quarn.queue<!quarn.l8, 0>, !quarn.queue<!quarn.l8, 4>) -> !quarn.queue<!quarn.l8, 0>
  // CHECK-NEXT: quarn.queue_concat : () -> !quarn.queue<!quarn.l8, 0>
  // CHECK-NEXT: quarn.queue_push_back %arg2, %arg3 : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.l8
  // CHECK-NEXT: quarn.queue_push_front %arg2, %arg3 : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.l8
  // CHECK-NEXT: quarn.queue_pop_front %arg2 : !quarn.ref<!quarn.queue<!quarn.l8, 0>>
  // CHECK-NEXT: quarn.queue_pop_back %arg2 : !quarn.ref<!quarn.queue<!quarn.l8, 0>>
  // CHECK-NEXT: quarn.queue_insert %arg2[%arg5], %arg3 : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.l4, !quarn.l8
  // CHECK-NEXT: quarn.queue_delete %arg2[%arg4] : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.i32
  // CHECK-NEXT: quarn.queue_clear %arg2 : !quarn.ref<!quarn.queue<!quarn.l8, 0>>
  // CHECK-NEXT: quarn.queue_cmp eq %arg0, %arg1 : !quarn.queue<!quarn.l8, 0>, !quarn.queue<!quarn.l8, 4>
  // CHECK-NEXT: quarn.uarray_cmp ne %arg6, %arg6 : !quarn.uarray<2 x !quarn.l8>, !quarn.uarray<2 x !quarn.l8>
  // CHECK-NEXT: quarn.queue_cmp ne %arg0, %arg7 : !quarn.queue<!quarn.l8, 0>, !quarn.open_uarray<!quarn.l8>
  // CHECK-NEXT: quarn.dyn_queue_extract %arg0[%arg4 : %arg4] : !quarn.queue<!quarn.l8, 0>, !quarn.i32, !quarn.i32 -> !quarn.l8
  // CHECK-NEXT: quarn.dyn_queue_extract %arg0[%arg4 : %arg5] : !quarn.queue<!quarn.l8, 0>, !quarn.i32, !quarn.l4 -> !quarn.queue<!quarn.l8, 0>
  // CHECK-NEXT: quarn.dyn_queue_ref_element %arg2[%arg4] : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.i32 -> !quarn.ref<!quarn.l8>
  // TYPE: "quarn.queue_size"({{.*}}) : (!quarn.queue<!quarn.l8, 0>) -> !quarn.i32
  // TYPE: "quarn.queue_pop_front"({{.*}}) : (!quarn.ref<!quarn.queue<!quarn.l8, 0>>) -> !quarn.l8
  // TYPE: "quarn.queue_pop_back"({{.*}}) : (!quarn.ref<!quarn.queue<!quarn.l8, 0>>) -> !quarn.l8
  // TYPE: "quarn.queue_cmp"({{.*}}) <{predicate = 0 : i32}> : (!quarn.queue<!quarn.l8, 0>, !quarn.queue<!quarn.l8, 4>) -> !quarn.i1
  // TYPE: "quarn.uarray_cmp"({{.*}}) <{predicate = 1 : i32}> : (!quarn.uarray<2 x !quarn.l8>, !quarn.uarray<2 x !quarn.l8>) -> !quarn.i1
  %0 = quarn.queue_size %q : !quarn.queue<!quarn.l8, 0>
  %1 = quarn.queue_concat %q, %b : (!quarn.queue<!quarn.l8, 0>, !quarn.queue<!quarn.l8, 4>) -> !quarn.queue<!quarn.l8, 0>
  %2 = quarn.queue_concat : () -> !quarn.queue<!quarn.l8, 0>
  quarn.queue_push_back %r, %e : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.l8
  quarn.queue_push_front %r, %e : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.l8
  %3 = quarn.queue_pop_front %r : !quarn.ref<!quarn.queue<!quarn.l8, 0>>
  %4 = quarn.queue_pop_back %r : !quarn.ref<!quarn.queue<!quarn.l8, 0>>
  quarn.queue_insert %r[%j], %e : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.l4, !quarn.l8
  quarn.queue_delete %r[%i] : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.i32
  quarn.queue_clear %r : !quarn.ref<!quarn.queue<!quarn.l8, 0>>
  %5 = quarn.queue_cmp eq %q, %b : !quarn.queue<!quarn.l8, 0>, !quarn.queue<!quarn.l8, 4>
  %6 = quarn.uarray_cmp ne %u, %u : !quarn.uarray<2 x !quarn.l8>, !quarn.uarray<2 x !quarn.l8>
  %7 = quarn.queue_cmp ne %q, %d : !quarn.queue<!quarn.l8, 0>, !quarn.open_uarray<!quarn.l8>
  %8 = quarn.dyn_queue_extract %q[%i : %i] : !quarn.queue<!quarn.l8, 0>, !quarn.i32, !quarn.i32 -> !quarn.l8
  %9 = quarn.dyn_queue_extract %q[%i : %j] : !quarn.queue<!quarn.l8, 0>, !quarn.i32, !quarn.l4 -> !quarn.queue<!quarn.l8, 0>
  %10 = quarn.dyn_queue_ref_element %r[%i] : !quarn.ref<!quarn.queue<!quarn.l8, 0>>, !quarn.i32 -> !quarn.ref<!quarn.l8>
  return
}

// CHECK-LABEL: func.func @assoc_arrays
// TYPE-LABEL: sym_name = "assoc_arrays"
func.func @assoc_arrays(%a: !quarn.assoc_array<!quarn.i8, !quarn.string>,
                        %r: !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>,
                        %k: !quarn.string, %kr: !quarn.ref<!quarn.string>) {
  // CHECK-NEXT: quarn.assoc_array_extract %arg0[%arg2] : !quarn.assoc_array<!quarn.i8, !quarn.string>, !quarn.string -> !quarn.i8
  // CHECK-NEXT: quarn.assoc_array_extract_ref %arg1[%arg2] : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.string -> !quarn.ref<!quarn.i8>
  // CHECK-NEXT: quarn.assoc_array_size %arg1 : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>
  // CHECK-NEXT: quarn.assoc_array_exists %arg1[%arg2] : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.string
  // CHECK-NEXT: quarn.assoc_array_first %arg1, %arg3 : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.ref<!quarn.string>
  // CHECK-NEXT: quarn.assoc_array_last %arg1, %arg3
  // CHECK-NEXT: quarn.assoc_array_next %arg1, %arg3
  // CHECK-NEXT: quarn.assoc_array_prev %arg1, %arg3
  // CHECK-NEXT: quarn.assoc_array_delete %arg1[%arg2] : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.string
  // CHECK-NEXT: quarn.assoc_array_clear %arg1 : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>
  // TYPE: "quarn.assoc_array_size"({{.*}}) : (!quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>) -> !quarn.i32
  // TYPE: "quarn.assoc_array_exists"({{.*}}) : ({{.*}}) -> !quarn.i32
  // TYPE: "quarn.assoc_array_first"({{.*}}) : ({{.*}}) -> !quarn.i32
  %0 = quarn.assoc_array_extract %a[%k] : !quarn.assoc_array<!quarn.i8, !quarn.string>, !quarn.string -> !quarn.i8
  %1 = quarn.assoc_array_extract_ref %r[%k] : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.string -> !quarn.ref<!quarn.i8>
  %2 = quarn.assoc_array_size %r : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>
  %3 = quarn.assoc_array_exists %r[%k] : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.string
  %4 = quarn.assoc_array_first %r, %kr : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.ref<!quarn.string>
  %5 = quarn.assoc_array_last %r, %kr : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.ref<!quarn.string>
  %6 = quarn.assoc_array_next %r, %kr : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.ref<!quarn.string>
  %7 = quarn.assoc_array_prev %r, %kr : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.ref<!quarn.string>
  quarn.assoc_array_delete %r[%k] : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>, !quarn.string
  quarn.assoc_array_clear %r : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.string>>
  return
}

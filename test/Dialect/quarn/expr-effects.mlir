// RUN: quarn-opt %s -cse -canonicalize | FileCheck %s

// Expression statements whose operation changes state stay when their value
// is unused; pure expressions go, and equal pure expressions merge.
// CHECK-LABEL: func.func @statements
func.func @statements(%q: !quarn.ref<!quarn.queue<!quarn.i8, 0>>,
                      %a: !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>,
                      %k: !quarn.ref<!quarn.i32>, %d: !quarn.open_uarray<!quarn.i8>,
                      %seed: !quarn.ref<!quarn.i32>, %s: !quarn.string,
                      %x: !quarn.i32) -> (!quarn.i32, !quarn.i32) {
  // CHECK-NEXT: quarn.queue_pop_front
  // CHECK-NEXT: quarn.queue_pop_back
  // CHECK-NEXT: quarn.assoc_array_first
  // CHECK-NEXT: quarn.assoc_array_last
  // CHECK-NEXT: quarn.assoc_array_next
  // CHECK-NEXT: quarn.assoc_array_prev
  // CHECK-NEXT: quarn.urandom_range
  // CHECK-NEXT: quarn.fopen
  // CHECK-NEXT: quarn.plusargs_value
  // CHECK-NEXT: quarn.open_uarray_delete
  // CHECK-NEXT: %[[R1:.*]] = quarn.urandom_range %arg6, %arg6 :
  // CHECK-NEXT: %[[R2:.*]] = quarn.urandom_range %arg6, %arg6 :
  // CHECK-NEXT: %[[SUM:.*]] = quarn.add %[[R1]], %[[R2]]
  // CHECK-NEXT: return %[[SUM]], %[[SUM]]
  %0 = quarn.queue_pop_front %q : !quarn.ref<!quarn.queue<!quarn.i8, 0>>
  %1 = quarn.queue_pop_back %q : !quarn.ref<!quarn.queue<!quarn.i8, 0>>
  %2 = quarn.assoc_array_first %a, %k : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, !quarn.ref<!quarn.i32>
  %3 = quarn.assoc_array_last %a, %k : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, !quarn.ref<!quarn.i32>
  %4 = quarn.assoc_array_next %a, %k : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, !quarn.ref<!quarn.i32>
  %5 = quarn.assoc_array_prev %a, %k : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, !quarn.ref<!quarn.i32>
  %6 = quarn.urandom_range %x, %x seed %seed : !quarn.i32, !quarn.i32, !quarn.ref<!quarn.i32>
  %7 = quarn.fopen %s
  %8:2 = quarn.plusargs_value "n=%d" : !quarn.i1, !quarn.i8
  %9 = quarn.open_uarray_delete %d : !quarn.open_uarray<!quarn.i8>
  // Pure: removed when unused.
  %10 = quarn.string_len %s
  %11 = quarn.conversion %s : !quarn.string -> !quarn.i8
  %12 = quarn.bool_cast %s : !quarn.string
  %13 = quarn.assoc_array_size %a : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>
  // Two random numbers are two draws, but their sum is computed once.
  %r1 = quarn.urandom_range %x, %x : !quarn.i32, !quarn.i32
  %r2 = quarn.urandom_range %x, %x : !quarn.i32, !quarn.i32
  %s1 = quarn.add %r1, %r2 : !quarn.i32, !quarn.i32
  %s2 = quarn.add %r1, %r2 : !quarn.i32, !quarn.i32
  return %s1, %s2 : !quarn.i32, !quarn.i32
}

// Reads of a container merge until a write to it comes between them.
// CHECK-LABEL: func.func @reads
func.func @reads(%a: !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, %k: !quarn.i32)
    -> (!quarn.i32, !quarn.i32, !quarn.i32) {
  // CHECK-NEXT: %[[S1:.*]] = quarn.assoc_array_size %arg0
  // CHECK-NEXT: quarn.assoc_array_delete %arg0[%arg1]
  // CHECK-NEXT: %[[S2:.*]] = quarn.assoc_array_size %arg0
  // CHECK-NEXT: return %[[S1]], %[[S1]], %[[S2]]
  %0 = quarn.assoc_array_size %a : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>
  %1 = quarn.assoc_array_size %a : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>
  quarn.assoc_array_delete %a[%k] : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, !quarn.i32
  %2 = quarn.assoc_array_size %a : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>
  return %0, %1, %2 : !quarn.i32, !quarn.i32, !quarn.i32
}

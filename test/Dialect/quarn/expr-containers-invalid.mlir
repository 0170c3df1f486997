// RUN: quarn-opt %s -split-input-file -verify-diagnostics

func.func @queue_concat_element(%q: !quarn.queue<!quarn.i8, 0>) {
  // expected-error @+1 {{joins queues of elements of type '!quarn.l8', got '!quarn.queue<!quarn.i8, 0>'}}
  %0 = quarn.queue_concat %q : (!quarn.queue<!quarn.i8, 0>) -> !quarn.queue<!quarn.l8, 0>
  return
}

// -----

func.func @push_element(%r: !quarn.ref<!quarn.queue<!quarn.i8, 0>>, %e: !quarn.i16) {
  // expected-error @+1 {{needs an element of type '!quarn.i8', got '!quarn.i16'}}
  quarn.queue_push_back %r, %e : !quarn.ref<!quarn.queue<!quarn.i8, 0>>, !quarn.i16
  return
}

// -----

func.func @insert_element(%r: !quarn.ref<!quarn.queue<!quarn.i8, 0>>, %i: !quarn.i32, %e: !quarn.l8) {
  // expected-error @+1 {{needs an element of type '!quarn.i8', got '!quarn.l8'}}
  quarn.queue_insert %r[%i], %e : !quarn.ref<!quarn.queue<!quarn.i8, 0>>, !quarn.i32, !quarn.l8
  return
}

// -----

// Queue operations on storage take a reference to a queue.
func.func @pop_value(%q: !quarn.queue<!quarn.i8, 0>) {
  // expected-error @+1 {{operand #0 must be reference to a quarn queue}}
  %0 = "quarn.queue_pop_front"(%q) : (!quarn.queue<!quarn.i8, 0>) -> !quarn.i8
  return
}

// -----

func.func @pop_type(%r: !quarn.ref<!quarn.queue<!quarn.i8, 0>>) {
  // expected-error @+1 {{the result is an element of the queue}}
  %0 = "quarn.queue_pop_back"(%r) : (!quarn.ref<!quarn.queue<!quarn.i8, 0>>) -> !quarn.i16
  return
}

// -----

func.func @cmp_element(%a: !quarn.uarray<2 x !quarn.i8>, %b: !quarn.uarray<2 x !quarn.l8>) {
  // expected-error @+1 {{compares elements of one type}}
  %0 = quarn.uarray_cmp eq %a, %b : !quarn.uarray<2 x !quarn.i8>, !quarn.uarray<2 x !quarn.l8>
  return
}

// -----

func.func @dyn_queue_extract_type(%q: !quarn.queue<!quarn.i8, 0>, %i: !quarn.i32) {
  // expected-error @+1 {{gives an element or a queue of elements of '!quarn.queue<!quarn.i8, 0>', got '!quarn.l8'}}
  %0 = quarn.dyn_queue_extract %q[%i : %i] : !quarn.queue<!quarn.i8, 0>, !quarn.i32, !quarn.i32 -> !quarn.l8
  return
}

// -----

func.func @dyn_queue_ref_type(%r: !quarn.ref<!quarn.queue<!quarn.i8, 0>>, %i: !quarn.i32) {
  // expected-error @+1 {{needs an element of type '!quarn.i8', got '!quarn.i32'}}
  %0 = quarn.dyn_queue_ref_element %r[%i] : !quarn.ref<!quarn.queue<!quarn.i8, 0>>, !quarn.i32 -> !quarn.ref<!quarn.i32>
  return
}

// -----

// The key of an associative array select has the array's index type.
func.func @assoc_key(%a: !quarn.assoc_array<!quarn.i8, !quarn.string>, %k: !quarn.i32) {
  // expected-error @+1 {{needs a key of type '!quarn.string', got '!quarn.i32'}}
  %0 = quarn.assoc_array_extract %a[%k] : !quarn.assoc_array<!quarn.i8, !quarn.string>, !quarn.i32 -> !quarn.i8
  return
}

// -----

func.func @assoc_ref_element(%a: !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, %k: !quarn.i32) {
  // expected-error @+1 {{needs an element of type '!quarn.i8', got '!quarn.l8'}}
  %0 = quarn.assoc_array_extract_ref %a[%k] : !quarn.ref<!quarn.assoc_array<!quarn.i8, !quarn.i32>>, !quarn.i32 -> !quarn.ref<!quarn.l8>
  return
}

// -----

func.func @assoc_size_value(%a: !quarn.assoc_array<!quarn.i8, !quarn.i32>) {
  // expected-error @+1 {{operand #0 must be reference to a quarn associative array}}
  %0 = quarn.assoc_array_size %a : !quarn.assoc_array<!quarn.i8, !quarn.i32>
  return
}

//===- QuarnExprContainers.td - quarn dynamic containers ---*- tablegen -*-===//
//
// Dynamic arrays, queues and associative arrays. Operations on a value
// compute; operations on a reference read or change the storage behind it.
// Sizes, counts and positions are 32-bit two-valued integers.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_EXPR_CONTAINERS_TD
#define QUARN_EXPR_CONTAINERS_TD

//===----------------------------------------------------------------------===//
// Dynamic arrays
//===----------------------------------------------------------------------===//

def OpenUArrayCreateOp : QE_Op<"open_uarray_create", [Pure]> {
  let summary = "a dynamic array of a given number of default elements";
  let arguments = (ins QE_Int:$size);
  let results = (outs QE_OpenUArray:$result);
  let assemblyFormat = "$size attr-dict `:` type($size) `->` type($result)";
}
def OpenUArraySizeOp
    : QE_FixedCast<"open_uarray_size", QE_OpenUArray, QE_Int32Two> {
  let summary = "the number of elements of a dynamic array";
}
def OpenUArrayDeleteOp
    : QE_Op<"open_uarray_delete", [MemoryEffects<[MemWrite]>,
                                   AllTypesMatch<["input", "result"]>]> {
  let summary = "empty a dynamic array";
  let description = [{
    Releases the elements of the array; the result is the array emptied.
  }];
  let arguments = (ins QE_OpenUArray:$input);
  let results = (outs QE_OpenUArray:$result);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

//===----------------------------------------------------------------------===//
// Queues
//===----------------------------------------------------------------------===//

def QueueSizeBIOp : QE_FixedCast<"queue_size", QE_Queue, QE_Int32Two> {
  let summary = "the number of elements of a queue";
}
def QueueConcatOp : QE_Op<"queue_concat", [Pure]> {
  let summary = "join queues in order";
  let arguments = (ins Variadic<QE_Queue>:$inputs);
  let results = (outs QE_Queue:$result);
  let assemblyFormat = "$inputs attr-dict `:` functional-type($inputs, $result)";
  let hasVerifier = 1;
}

class QE_QueueElementWrite<string mnemonic> : QE_Op<mnemonic> {
  let arguments = (ins Arg<QE_QueueRef, "", [MemRead, MemWrite]>:$queue,
                       QE_Unpacked:$element);
  let assemblyFormat =
      "$queue `,` $element attr-dict `:` type($queue) `,` type($element)";
  let hasVerifier = 1;
}
def QueuePushBackOp : QE_QueueElementWrite<"queue_push_back"> {
  let summary = "append an element to a queue";
}
def QueuePushFrontOp : QE_QueueElementWrite<"queue_push_front"> {
  let summary = "prepend an element to a queue";
}

defvar QE_QueueElementOfRef =
    "::llvm::cast<::quarn::QueueType>(::llvm::cast<::quarn::RefType>($_self)"
    ".getNestedType()).getElementType()";
class QE_QueuePop<string mnemonic>
    : QE_Op<mnemonic, [TypesMatchWith<
          "the result is an element of the queue", "queue", "result",
          QE_QueueElementOfRef>]> {
  let arguments = (ins Arg<QE_QueueRef, "", [MemRead, MemWrite]>:$queue);
  let results = (outs QE_Unpacked:$result);
  let assemblyFormat = "$queue attr-dict `:` type($queue)";
}
def QueuePopFrontOp : QE_QueuePop<"queue_pop_front"> {
  let summary = "remove and return the first element of a queue";
}
def QueuePopBackOp : QE_QueuePop<"queue_pop_back"> {
  let summary = "remove and return the last element of a queue";
}

def QueueInsertOp : QE_Op<"queue_insert"> {
  let summary = "insert an element into a queue before an index";
  let arguments = (ins Arg<QE_QueueRef, "", [MemRead, MemWrite]>:$queue,
                       QE_Int:$index,
                       QE_Unpacked:$element);
  let assemblyFormat = [{
    $queue `[` $index `]` `,` $element attr-dict `:` type($queue) `,`
    type($index) `,` type($element)
  }];
  let hasVerifier = 1;
}
def QueueDeleteOp : QE_Op<"queue_delete"> {
  let summary = "remove the element at an index from a queue";
  let arguments = (ins Arg<QE_QueueRef, "", [MemRead, MemWrite]>:$queue,
                       QE_Int:$index);
  let assemblyFormat =
      "$queue `[` $index `]` attr-dict `:` type($queue) `,` type($index)";
}
def QueueClearOp : QE_Op<"queue_clear"> {
  let summary = "remove every element of a queue";
  let arguments = (ins Arg<QE_QueueRef, "", [MemWrite]>:$queue);
  let assemblyFormat = "$queue attr-dict `:` type($queue)";
}

def QE_UnpackedSequence
    : Type<Or<[QE_Queue.predicate, QE_UArray.predicate,
               QE_OpenUArray.predicate]>,
           "quarn queue, unpacked or dynamic array">;
class QE_SequenceCompare<string mnemonic, Type lhs>
    : QE_Op<mnemonic, [Pure]> {
  let arguments = (ins UArrayCmpPredicate:$predicate, lhs:$lhs,
                       QE_UnpackedSequence:$rhs);
  let results = (outs QE_Bit2:$result);
  let assemblyFormat =
      "$predicate $lhs `,` $rhs attr-dict `:` type($lhs) `,` type($rhs)";
  let hasVerifier = 1;
}
def QueueCmpOp : QE_SequenceCompare<"queue_cmp", QE_Queue> {
  let summary = "element-wise equality of two queues";
}
def UArrayCmpOp : QE_SequenceCompare<"uarray_cmp", QE_UArray> {
  let summary = "element-wise equality of two unpacked arrays";
}

def DynQueueExtractOp : QE_Op<"dyn_queue_extract", [Pure]> {
  let summary = "an element or a slice of a queue";
  let description = [{
    With an element result, the element at the lower index (both indices are
    the same); with a queue result, the elements from the lower to the upper
    index inclusive.
  }];
  let arguments = (ins QE_Queue:$input, QE_Int:$lowerIdx, QE_Int:$upperIdx);
  let results = (outs QE_Unpacked:$result);
  let assemblyFormat = [{
    $input `[` $lowerIdx `:` $upperIdx `]` attr-dict `:` type($input) `,`
    type($lowerIdx) `,` type($upperIdx) `->` type($result)
  }];
  let hasVerifier = 1;
}
def DynQueueRefElementOp : QE_Op<"dyn_queue_ref_element", [Pure]> {
  let summary = "reference to the element of a queue at an index";
  let arguments = (ins QE_QueueRef:$input, QE_Int:$index);
  let results = (outs QE_Ref:$result);
  let assemblyFormat = [{
    $input `[` $index `]` attr-dict `:` type($input) `,` type($index) `->`
    type($result)
  }];
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Associative arrays
//===----------------------------------------------------------------------===//

def AssocArrayExtractOp : QE_Op<"assoc_array_extract", [Pure]> {
  let summary = "the element of an associative array under a key";
  let arguments = (ins QE_AssocArray:$input, QE_Unpacked:$key);
  let results = (outs QE_Unpacked:$result);
  let assemblyFormat = [{
    $input `[` $key `]` attr-dict `:` type($input) `,` type($key) `->`
    type($result)
  }];
  let hasVerifier = 1;
}
def AssocArrayExtractRefOp : QE_Op<"assoc_array_extract_ref", [Pure]> {
  let summary = "reference to the element of an associative array under a key";
  let arguments = (ins QE_AssocArrayRef:$input, QE_Unpacked:$key);
  let results = (outs QE_Ref:$result);
  let assemblyFormat = [{
    $input `[` $key `]` attr-dict `:` type($input) `,` type($key) `->`
    type($result)
  }];
  let hasVerifier = 1;
}

def AssocArraySizeOp : QE_Op<"assoc_array_size"> {
  let summary = "the number of entries of an associative array";
  let arguments = (ins Arg<QE_AssocArrayRef, "", [MemRead]>:$array);
  let results = (outs QE_Int32Two:$result);
  let assemblyFormat = "$array attr-dict `:` type($array)";
}
def AssocArrayExistsOp : QE_Op<"assoc_array_exists"> {
  let summary = "whether an associative array has an entry under a key";
  let arguments = (ins Arg<QE_AssocArrayRef, "", [MemRead]>:$array,
                       QE_Unpacked:$key);
  let results = (outs QE_Int32Two:$result);
  let assemblyFormat =
      "$array `[` $key `]` attr-dict `:` type($array) `,` type($key)";
}

class QE_AssocArrayStep<string mnemonic> : QE_Op<mnemonic> {
  let description = [{
    Moves the key in the storage the key reference designates to another
    entry; the result is 1 when there is one, 0 otherwise.
  }];
  let arguments = (ins Arg<QE_AssocArrayRef, "", [MemRead]>:$array,
                       Arg<QE_Ref, "", [MemRead, MemWrite]>:$key);
  let results = (outs QE_Int32Two:$result);
  let assemblyFormat =
      "$array `,` $key attr-dict `:` type($array) `,` type($key)";
}
def AssocArrayFirstOp : QE_AssocArrayStep<"assoc_array_first"> {
  let summary = "set a key to the smallest key of an associative array";
}
def AssocArrayLastOp : QE_AssocArrayStep<"assoc_array_last"> {
  let summary = "set a key to the largest key of an associative array";
}
def AssocArrayNextOp : QE_AssocArrayStep<"assoc_array_next"> {
  let summary = "set a key to the next larger key of an associative array";
}
def AssocArrayPrevOp : QE_AssocArrayStep<"assoc_array_prev"> {
  let summary = "set a key to the next smaller key of an associative array";
}

def AssocArrayDeleteOp : QE_Op<"assoc_array_delete"> {
  let summary = "remove the entry under a key from an associative array";
  let arguments = (ins Arg<QE_AssocArrayRef, "", [MemRead, MemWrite]>:$array,
                       QE_Unpacked:$key);
  let assemblyFormat =
      "$array `[` $key `]` attr-dict `:` type($array) `,` type($key)";
}
def AssocArrayClearOp : QE_Op<"assoc_array_clear"> {
  let summary = "remove every entry of an associative array";
  let arguments = (ins Arg<QE_AssocArrayRef, "", [MemWrite]>:$array);
  let assemblyFormat = "$array attr-dict `:` type($array)";
}

#endif // QUARN_EXPR_CONTAINERS_TD

//===- QuarnExprContainers.cpp - quarn dynamic containers -----------------===//
//
// Verifiers relating the element, index and result types of queue, dynamic
// array and associative array operations.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnOps.h"

using namespace mlir;
using namespace quarn;

// The casts assert instead of failing softly, so callers may pass only a value whose type is a
// reference to a queue. The operation definitions have to guarantee that before a verifier gets
// here.
static QueueType getQueueOfRef(Value ref) {
  return cast<QueueType>(cast<RefType>(ref.getType()).getNestedType());
}

static AssocArrayType getAssocArrayOfRef(Value ref) {
  return cast<AssocArrayType>(cast<RefType>(ref.getType()).getNestedType());
}

// MLIR types are uniqued, so this comparison is exact and no implicit conversion is considered: an
// 8-bit two-valued element is refused where an 8-bit four-valued one is expected. On a mismatch
// the returned failure already carries the diagnostic, so callers just pass it on.
static LogicalResult verifyElement(Operation *op, Type expected, Type actual) {
  if (expected == actual)
    return success();
  return op->emitOpError("needs an element of type ")
         << expected << ", got " << actual;
}

//===----------------------------------------------------------------------===//
// Queues
//===----------------------------------------------------------------------===//

LogicalResult QueueConcatOp::verify() {
  Type element = cast<QueueType>(getType()).getElementType();
  // Only element types are compared, so the inputs may differ from the result, and from each
  // other, in the rest of their queue types. With no inputs the loop does nothing and the
  // operation passes.
  for (Value input : getInputs())
    if (cast<QueueType>(input.getType()).getElementType() != element)
      return emitOpError("joins queues of elements of type ")
             << element << ", got " << input.getType();
  return success();
}

// The queue operand is a reference, unlike in the concatenation, so the queue type has to be
// unwrapped before its element type can be read.
LogicalResult QueuePushBackOp::verify() {
  return verifyElement(*this, getQueueOfRef(getQueue()).getElementType(),
                       getElement().getType());
}
LogicalResult QueuePushFrontOp::verify() {
  return verifyElement(*this, getQueueOfRef(getQueue()).getElementType(),
                       getElement().getType());
}
// Only the inserted element is checked here; the position plays no part in this verifier.
LogicalResult QueueInsertOp::verify() {
  return verifyElement(*this, getQueueOfRef(getQueue()).getElementType(),
                       getElement().getType());
}

/// The element type of the queue and array types that compare element-wise.
static Type getSequenceElement(Type type) {
  if (auto queue = dyn_cast<QueueType>(type))
    return queue.getElementType();
  if (auto array = dyn_cast<UnpackedArrayType>(type))
    return array.getElementType();
  // The last case is a plain cast, so any type other than these three asserts. A new operand type
  // for the comparisons needs its own branch above.
  return cast<OpenUnpackedArrayType>(type).getElementType();
}

// Operands are taken by position so that one body serves both comparison operations. Each must
// keep its two compared values as operands 0 and 1.
static LogicalResult verifySequenceCompare(Operation *op) {
  Type lhs = op->getOperand(0).getType();
  Type rhs = op->getOperand(1).getType();
  if (getSequenceElement(lhs) == getSequenceElement(rhs))
    return success();
  return op->emitOpError("compares elements of one type, got ")
         << lhs << " and " << rhs;
}

LogicalResult QueueCmpOp::verify() { return verifySequenceCompare(*this); }
LogicalResult UArrayCmpOp::verify() { return verifySequenceCompare(*this); }

LogicalResult DynQueueExtractOp::verify() {
  auto queue = cast<QueueType>(getInput().getType());
  Type result = getType();
  // Two result shapes are accepted. For a queue of T, a result of T is a single element and a
  // result that is itself a queue of T is a slice. When T is a queue too, a result of T passes
  // here and never reaches the slice test.
  if (result == queue.getElementType())
    return success();
  auto slice = dyn_cast<QueueType>(result);
  if (slice && slice.getElementType() == queue.getElementType())
    return success();
  return emitOpError("gives an element or a queue of elements of ")
         << queue << ", got " << result;
}

// Both sides are references: a reference to a queue of T must give a reference to T. The nested
// types are compared, so the diagnostic names T and not the reference type.
LogicalResult DynQueueRefElementOp::verify() {
  Type element = getQueueOfRef(getInput()).getElementType();
  return verifyElement(*this, element,
                       cast<RefType>(getType()).getNestedType());
}

//===----------------------------------------------------------------------===//
// Associative arrays
//===----------------------------------------------------------------------===//

/// Checks the key against the index type and the result against the element
/// type of `array`.
static LogicalResult verifyAssocAccess(Operation *op, AssocArrayType array,
                                       Type key, Type element) {
  // The key is tested first and returns at once, so an access with both a wrong key and a wrong
  // element reports only the key.
  if (key != array.getIndexType())
    return op->emitOpError("needs a key of type ")
           << array.getIndexType() << ", got " << key;
  return verifyElement(op, array.getElementType(), element);
}

LogicalResult AssocArrayExtractOp::verify() {
  return verifyAssocAccess(*this, cast<AssocArrayType>(getInput().getType()),
                           getKey().getType(), getType());
}

// Differs from the plain extract only in unwrapping the reference on the array and on the result;
// the key is passed as a value in both.
LogicalResult AssocArrayExtractRefOp::verify() {
  return verifyAssocAccess(*this, getAssocArrayOfRef(getInput()),
                           getKey().getType(),
                           cast<RefType>(getType()).getNestedType());
}

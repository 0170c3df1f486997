//===- SarnOps.cpp - Sequence and property operations ---------------------===//

#include "sarn/SarnOps.h"

using namespace mlir;
using namespace sarn;

Type sarn::inferSequenceResultType(MLIRContext *context, ValueRange operands) {
  if (llvm::any_of(operands.getTypes(), llvm::IsaPred<PropertyType>))
    return PropertyType::get(context);
  return SequenceType::get(context);
}

Type sarn::inferPropertyResultType(MLIRContext *context, ValueRange) {
  return PropertyType::get(context);
}

/// Checks that a tick or repetition count is not negative. An absent optional
/// count passes.
static LogicalResult verifyCount(Operation *op, StringRef name,
                                 IntegerAttr count) {
  if (count && count.getValue().isNegative())
    return op->emitOpError() << "'" << name << "' must not be negative, got "
                             << count.getValue().getSExtValue();
  return success();
}

LogicalResult ConcatOp::verify() {
  if (getInputs().empty())
    return emitOpError("needs at least one input");
  return success();
}

OpFoldResult ConcatOp::fold(FoldAdaptor) {
  // A concatenation of one sequence is that sequence. A lone boolean does not
  // fold: the concatenation turns it into a sequence.
  if (getInputs().size() == 1 && getInputs()[0].getType() == getType())
    return getInputs()[0];
  return {};
}

LogicalResult DelayOp::verify() {
  if (failed(verifyCount(*this, "delay", getDelayAttr())))
    return failure();
  return verifyCount(*this, "length", getLengthAttr());
}

LogicalResult RepeatOp::verify() {
  if (failed(verifyCount(*this, "base", getBaseAttr())))
    return failure();
  return verifyCount(*this, "more", getMoreAttr());
}

LogicalResult GoToRepeatOp::verify() {
  if (failed(verifyCount(*this, "base", getBaseAttr())))
    return failure();
  return verifyCount(*this, "more", getMoreAttr());
}

LogicalResult NonConsecutiveRepeatOp::verify() {
  if (failed(verifyCount(*this, "base", getBaseAttr())))
    return failure();
  return verifyCount(*this, "more", getMoreAttr());
}

LogicalResult PastOp::verify() {
  if (getDelay() == 0)
    return emitOpError("needs a delay of at least one tick");
  return success();
}

#define GET_OP_CLASSES
#include "sarn/SarnOps.cpp.inc"

//===- PlethOps.cpp - Logic and arithmetic on integers --------------------===//

#include "pleth/PlethOps.h"

using namespace mlir;
using namespace pleth;

// Checks extracts and concatenations, and derives the result type of a concatenation from its
// operands.
LogicalResult ExtractOp::verify() {
  uint64_t inputWidth = getInput().getType().getIntOrFloatBitWidth();
  uint64_t resultWidth = getType().getIntOrFloatBitWidth();
  // Adding in 64 bits keeps a large low bit from wrapping past the check. For a 16-bit input, low
  // bit 12 with width 4 passes (16 <= 16) and width 5 fails.
  if (uint64_t(getLowBit()) + resultWidth > inputWidth)
    return emitOpError() << "bits " << getLowBit() << " to "
                         << uint64_t(getLowBit()) + resultWidth
                         << " (exclusive) lie outside the " << inputWidth
                         << "-bit input";
  return success();
}

// Type inference accepts an empty operand list and yields i0, so the emptiness test has to be made
// here.
LogicalResult ConcatOp::verify() {
  if (getInputs().empty())
    return emitOpError("needs at least one input");
  return success();
}

LogicalResult
ConcatOp::inferReturnTypes(MLIRContext *context, std::optional<Location>,
                           ValueRange operands, DictionaryAttr,
                           OpaqueProperties, RegionRange,
                           SmallVectorImpl<Type> &inferredReturnTypes) {
  // Summed in 64 bits so that the limit is tested on the full total, before IntegerType::get takes
  // it as a narrower number.
  uint64_t width = 0;
  for (Type type : operands.getTypes()) {
    auto intType = dyn_cast<IntegerType>(type);
    if (!intType)
      return failure();
    width += intType.getWidth();
  }
  if (width > IntegerType::kMaxWidth)
    return failure();
  inferredReturnTypes.push_back(IntegerType::get(context, width));
  return success();
}

#define GET_OP_CLASSES
#include "pleth/PlethOps.cpp.inc"

//===- QuarnDialect.cpp - The quarn dialect -------------------------------===//

#include "quarn/QuarnDialect.h"
#include "quarn/QuarnAttributes.h"
#include "quarn/QuarnOps.h"
#include "quarn/QuarnTypes.h"
#include "zov/ZovDialect.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace quarn;

#include "quarn/QuarnDialect.cpp.inc"

void QuarnDialect::initialize() {
  registerTypes();
  registerAttributes();
  addOperations<
#define GET_OP_LIST
#include "quarn/QuarnOps.cpp.inc"
      >();
}

Operation *QuarnDialect::materializeConstant(OpBuilder &builder,
                                             Attribute value, Type type,
                                             Location loc) {
  auto intType = dyn_cast<IntType>(type);
  auto fvAttr = dyn_cast<FVIntegerAttr>(value);
  if (!intType || !fvAttr ||
      fvAttr.getValue().getBitWidth() != intType.getWidth())
    return nullptr;
  // A two-valued integer cannot hold X or Z bits.
  if (!intType.isFourValued() && fvAttr.getValue().hasUnknown())
    return nullptr;
  return ConstantOp::create(builder, loc, intType, fvAttr);
}

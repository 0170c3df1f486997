//===- PlethDialect.cpp - Logic and arithmetic on integers ----------------===//

#include "pleth/PlethDialect.h"
#include "pleth/PlethOps.h"
#include "zov/ZovDialect.h"
#include "zov/ZovOps.h"

#include "mlir/IR/DialectImplementation.h"

using namespace mlir;
using namespace pleth;

#include "pleth/PlethDialect.cpp.inc"
#include "pleth/PlethEnums.cpp.inc"

// Registers the pleth operations and turns attributes produced by folds into zov constants.
void PlethDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "pleth/PlethOps.cpp.inc"
      >();
}

Operation *PlethDialect::materializeConstant(OpBuilder &builder,
                                             Attribute value, Type type,
                                             Location loc) {
  auto intValue = dyn_cast<IntegerAttr>(value);
  // The attribute must have exactly the result type: an i8 attribute for an i16 result gives null,
  // which tells the folder that no constant could be built.
  if (!intValue || intValue.getType() != type || !isa<IntegerType>(type))
    return nullptr;
  return zov::ConstantOp::create(builder, loc, type, intValue);
}

//===- ZovDialect.cpp - The zov dialect -----------------------------------===//

#include "zov/ZovDialect.h"
#include "zov/ZovOps.h"
#include "zov/ZovTypes.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace zov;

#include "zov/ZovDialect.cpp.inc"

// Registers the dialect's types and operations, and turns attributes produced by folding back into
// constant operations.
void ZovDialect::initialize() {
  registerTypes();
  addOperations<
#define GET_OP_LIST
#include "zov/ZovOps.cpp.inc"
      >();
}

Operation *ZovDialect::materializeConstant(OpBuilder &builder, Attribute value,
                                           Type type, Location loc) {
  auto intAttr = dyn_cast<IntegerAttr>(value);
  auto intType = dyn_cast<IntegerType>(type);
  // Only an integer attribute of exactly the requested type can become a ConstantOp; the null
  // result tells the folder that no constant was built.
  if (!intAttr || !intType || intAttr.getType() != type)
    return nullptr;
  return ConstantOp::create(builder, loc, intType, intAttr);
}

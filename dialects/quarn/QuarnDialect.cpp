//===- QuarnDialect.cpp - The quarn dialect -------------------------------===//

#include "quarn/QuarnDialect.h"
#include "quarn/QuarnAttributes.h"
#include "quarn/QuarnOps.h"
#include "quarn/QuarnTypes.h"
#include "zov/ZovDialect.h"
#include "zov/ZovOps.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace quarn;

#include "quarn/QuarnDialect.cpp.inc"

// Sets up the quarn dialect and rebuilds constants after folding. initialize registers types,
// attributes and operations; materializeConstant then chooses the constant operation by result
// type and checks that the attribute matches it. A null result tells the folder that the constant
// cannot be built.
void QuarnDialect::initialize() {
  registerTypes();
  registerAttributes();
  addOperations<
#define GET_OP_LIST
#include "quarn/QuarnOps.cpp.inc"
      >();
}

/// Recreates a constant from the attribute a fold produced, for the result
/// type the folded operation had.
Operation *QuarnDialect::materializeConstant(OpBuilder &builder,
                                             Attribute value, Type type,
                                             Location loc) {
  if (auto intType = dyn_cast<IntType>(type)) {
    if (auto fvAttr = dyn_cast<FVIntegerAttr>(value)) {
      const FVInt &fv = fvAttr.getValue();
      // A two-valued integer cannot hold X or Z bits.
      if (fv.getBitWidth() != intType.getWidth() ||
          (!intType.isFourValued() && fv.hasUnknown()))
        return nullptr;
      return ConstantOp::create(builder, loc, intType, fvAttr);
    }
    if (auto intAttr = dyn_cast<IntegerAttr>(value)) {
      // Only the widths are compared, so the sign marking of the attribute type plays no part.
      if (intAttr.getValue().getBitWidth() != intType.getWidth())
        return nullptr;
      return ConstantOp::create(builder, loc, intType, intAttr.getValue());
    }
    // A string attribute may stand for a two-valued integer; for a four-valued one it falls
    // through to null.
    if (auto strAttr = dyn_cast<StringAttr>(value))
      if (!intType.isFourValued())
        return ConstantStringOp::create(builder, loc, intType, strAttr);
    return nullptr;
  }
  if (auto realType = dyn_cast<RealType>(type)) {
    auto floatAttr = dyn_cast<FloatAttr>(value);
    unsigned width = realType.getWidth() == RealWidth::f32 ? 32 : 64;
    // An f64 attribute for an f32 result is refused rather than rounded.
    if (!floatAttr || floatAttr.getType().getIntOrFloatBitWidth() != width)
      return nullptr;
    // No type is passed, because ConstantRealOp infers it from the attribute; the width check
    // above makes the two agree.
    return ConstantRealOp::create(builder, loc, floatAttr);
  }
  if (isa<TimeType>(type)) {
    auto intAttr = dyn_cast<IntegerAttr>(value);
    // Time constants are built from a 64-bit number, so other widths are refused before
    // getZExtValue reads it.
    if (!intAttr || intAttr.getValue().getBitWidth() != 64)
      return nullptr;
    return ConstantTimeOp::create(builder, loc,
                                  intAttr.getValue().getZExtValue());
  }
  // Conversions to builtin integers fold to plain integer attributes.
  if (auto builtinType = dyn_cast<IntegerType>(type)) {
    auto intAttr = dyn_cast<IntegerAttr>(value);
    // The types must be identical, so a si32 attribute does not serve an i32 result.
    if (!intAttr || intAttr.getType() != builtinType)
      return nullptr;
    return zov::ConstantOp::create(builder, loc, builtinType, intAttr);
  }
  return nullptr;
}

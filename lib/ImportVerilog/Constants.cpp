//===- Constants.cpp - Folded values as quarn constants -------------------===//
//
// Builds quarn constants from the values the front end folds: integers with
// their X and Z bits, reals, strings and fixed-size unpacked arrays.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "mlir/IR/Diagnostics.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

namespace {

/// The same bits, X and Z included, as a dialect integer value.
FVInt convertSVIntToFVInt(const slang::SVInt &value) {
  // Both planes are handed over side by side, so bit i of the result is unknown exactly where bit
  // i of the unknown plane is set.
  return FVInt(value.getValuePlane(), value.getUnknownPlane());
}

/// Whether `type` is a quarn value type of the four-valued domain.
bool isFourValuedType(mlir::Type type) {
  auto unpacked = llvm::dyn_cast<quarn::UnpackedType>(type);
  return unpacked && unpacked.getDomain() == quarn::Domain::FourValued;
}

} // namespace

// Builds the constant in two steps: an op with the literal's own width and bits, then a conversion
// to the type that `type` maps to. The result is null when `type` has no counterpart or the
// conversion gives nothing.
mlir::Value Context::materializeSVInt(const slang::SVInt &value,
                                      const slang::ast::Type &type,
                                      mlir::Location loc) {
  mlir::Type targetType = convertType(type);
  if (!targetType)
    return {};
  // X or Z bits in the value force the four-valued domain even when the target is two-valued,
  // because a two-valued constant could not carry them. 4'b1x01 under a `bit` type is thus built
  // four-valued first, and the conversion below takes it to the target.
  quarn::Domain domain = isFourValuedType(targetType) || value.hasUnknown()
                             ? quarn::Domain::FourValued
                             : quarn::Domain::TwoValued;
  auto intType = quarn::IntType::get(getContext(), value.getBitWidth(), domain);
  mlir::Value constant = quarn::ConstantOp::create(builder, loc, intType,
                                                   convertSVIntToFVInt(value));
  return materializeConversion(targetType, constant, type.isSigned(), loc);
}

// The form of the value and the kind of the type must agree: a double under Real gives an f64
// constant, a float under ShortReal an f32 one. Any other pair, such as a double under a shortreal
// type, is reported here and gives null.
mlir::Value Context::materializeSVReal(const slang::ConstantValue &value,
                                       const slang::ast::Type &type,
                                       mlir::Location loc) {
  using slang::ast::FloatingType;
  const auto *floating = type.as_if<FloatingType>();
  if (floating && value.isReal() && floating->floatKind == FloatingType::Real)
    return quarn::ConstantRealOp::create(builder, loc,
                                         builder.getF64FloatAttr(value.real()));
  if (floating && value.isShortReal() &&
      floating->floatKind == FloatingType::ShortReal)
    return quarn::ConstantRealOp::create(
        builder, loc, builder.getF32FloatAttr(value.shortReal()));
  mlir::emitError(loc) << "invalid real constant";
  return {};
}

// The text first becomes a string constant of a packed integer type, and IntToStringOp then makes
// a value of the string type from it. A non-string `type` gives null without a message, so the
// caller has to report it.
mlir::Value Context::materializeString(const slang::ConstantValue &value,
                                       const slang::ast::Type &type,
                                       mlir::Location loc) {
  // The integer form is needed for its width alone; the characters are taken from `value` itself
  // further down.
  slang::ConstantValue integer = value.convertToInt();
  std::optional<slang::bitwidth_t> width = integer.getEffectiveWidth();
  if (!width || !type.getCanonicalType().isString())
    return {};
  auto intType =
      quarn::IntType::get(getContext(), *width, quarn::Domain::TwoValued);
  mlir::Value chars = quarn::ConstantStringOp::create(
      builder, loc, intType,
      builder.getStringAttr(value.toString(/*abbreviateThresholdBits=*/128,
                                           /*exactUnknowns=*/false,
                                           /*useAssignmentPatterns=*/false)));
  return quarn::IntToStringOp::create(builder, loc, chars);
}

// Handles string elements and integral elements. Arrays of reals or of further unpacked arrays
// give null without a message, and one element that cannot be built gives up the whole array.
mlir::Value Context::materializeFixedSizeUnpackedArrayType(
    const slang::ConstantValue &value,
    const slang::ast::FixedSizeUnpackedArrayType &arrayType,
    mlir::Location loc) {
  mlir::Type targetType = convertType(arrayType);
  if (!targetType || !value.isUnpacked())
    return {};
  const slang::ast::Type &elementType = arrayType.elementType;

  // Strings are not integral, so they must be handled before the integral check below turns them
  // away.
  if (elementType.getCanonicalType().isString()) {
    auto array = llvm::dyn_cast<quarn::UnpackedArrayType>(targetType);
    if (!array)
      return {};
    llvm::SmallVector<mlir::Value> elements;
    for (const slang::ConstantValue &element : value.elements()) {
      if (!element.isString())
        return {};
      mlir::Value string = materializeString(element, elementType, loc);
      if (!string)
        return {};
      elements.push_back(string);
    }
    // ArrayCreateOp takes one operand per element: a declared range of [0:2] needs exactly 3
    // values.
    if (elements.size() != array.getSize())
      return {};
    return quarn::ArrayCreateOp::create(builder, loc, array, elements);
  }

  // Each element is converted to the array's own element type, so that an
  // array of packed structs or enumerations holds values of that type and
  // selects from it agree with the declared array.
  auto array = llvm::dyn_cast<quarn::UnpackedArrayType>(targetType);
  if (!array || !elementType.isIntegral() ||
      value.elements().size() != array.getSize())
    return {};
  llvm::SmallVector<mlir::Value> elements;
  for (const slang::ConstantValue &element : value.elements()) {
    if (!element.isInteger())
      return {};
    mlir::Value converted =
        materializeSVInt(element.integer(), elementType, loc);
    if (!converted)
      return {};
    elements.push_back(converted);
  }
  return quarn::ArrayCreateOp::create(builder, loc, array, elements);
}

// Arrays are recognised by their type, everything else by the form of the constant. An empty
// constant, as a failed evaluation leaves behind, matches no case and gives null.
mlir::Value Context::materializeConstant(const slang::ConstantValue &constant,
                                         const slang::ast::Type &type,
                                         mlir::Location loc) {
  if (const auto *array = type.as_if<slang::ast::FixedSizeUnpackedArrayType>())
    return materializeFixedSizeUnpackedArrayType(constant, *array, loc);
  if (constant.isReal() || constant.isShortReal())
    return materializeSVReal(constant, type, loc);
  if (constant.isString())
    return materializeString(constant, type, loc);
  if (constant.isInteger())
    return materializeSVInt(constant.integer(), type, loc);
  return {};
}

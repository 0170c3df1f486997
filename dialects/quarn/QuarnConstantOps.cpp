//===- QuarnConstantOps.cpp - Constants -----------------------------------===//

#include "quarn/QuarnOps.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace quarn;

//===----------------------------------------------------------------------===//
// ConstantOp
//===----------------------------------------------------------------------===//

void ConstantOp::build(OpBuilder &builder, OperationState &state, IntType type,
                       int64_t value, bool isSigned) {
  // The cast drops the sign, so isSigned travels along: -1 is passed as 64 one bits.
  build(builder, state, type,
        FVInt(type.getWidth(), static_cast<uint64_t>(value), isSigned));
}

void ConstantOp::build(OpBuilder &builder, OperationState &state, IntType type,
                       const APInt &value) {
  build(builder, state, type, FVInt(value));
}

void ConstantOp::build(OpBuilder &builder, OperationState &state, IntType type,
                       const FVInt &value) {
  // The other builders end up here. The width is not compared with the type at this point; verify
  // does that.
  build(builder, state, type, FVIntegerAttr::get(builder.getContext(), value));
}

void ConstantOp::build(OpBuilder &builder, OperationState &state, Domain domain,
                       bool value) {
  build(builder, state, IntType::get(builder.getContext(), 1, domain),
        FVInt(1, value));
}

LogicalResult ConstantOp::verify() {
  const FVInt &value = getValue().getValue();
  IntType type = getType();
  // The attribute carries a width of its own, so it can disagree with the result type: an 8-bit
  // value under a 16-bit type is rejected.
  if (value.getBitWidth() != type.getWidth())
    return emitOpError("value of ")
           << value.getBitWidth() << " bits does not match result type "
           << type;
  if (!type.isFourValued() && value.hasUnknown())
    return emitOpError("two-valued result type ")
           << type << " cannot hold X or Z bits";
  return success();
}

// Returning its own attribute lets the folds of other operations see this result as a constant.
OpFoldResult ConstantOp::fold(FoldAdaptor) { return getValueAttr(); }

/// `quarn.constant <value> : <type>`: the value is read before the type
/// that gives its width, so it is kept as text or as a number until then.
ParseResult ConstantOp::parse(OpAsmParser &parser, OperationState &result) {
  // Saved for the error below, since whether the value fits is known only once the type has been
  // read.
  SMLoc valueLoc = parser.getCurrentLocation();
  StringRef keyword;
  APInt number;
  bool negative = false;
  bool isKeyword = succeeded(parser.parseOptionalKeyword(&keyword));
  if (!isKeyword) {
    negative = succeeded(parser.parseOptionalMinus());
    if (parser.parseInteger(number))
      return failure();
    // Widened by one bit first, so that negation cannot lose the sign: 128 in 8 bits negates to
    // itself, while in 9 bits it gives 0x180, which is -128.
    if (negative)
      number = -number.zext(number.getBitWidth() + 1);
  }
  IntType type;
  if (parser.parseOptionalAttrDict(result.attributes) || parser.parseColon() ||
      parser.parseType(type))
    return failure();
  // With the width now known, the stored keyword or number is converted; an empty result means
  // that it does not fit.
  std::optional<FVInt> value =
      isKeyword ? FVInt::parse(keyword, type.getWidth())
                : FVInt::fromParsedInteger(number, negative, type.getWidth());
  if (!value)
    return parser.emitError(valueLoc, "integer value does not fit in ") << type;
  result.addAttribute(getValueAttrName(result.name),
                      FVIntegerAttr::get(parser.getContext(), *value));
  result.addTypes(type);
  return success();
}

void ConstantOp::print(OpAsmPrinter &printer) {
  printer << ' ' << getValue().getValue();
  // The value is left out of the dictionary because it was already printed in front.
  printer.printOptionalAttrDict((*this)->getAttrs(), {"value"});
  printer << " : " << getType();
}

//===----------------------------------------------------------------------===//
// Other constants
//===----------------------------------------------------------------------===//

LogicalResult
ConstantRealOp::inferReturnTypes(MLIRContext *context, std::optional<Location>,
                                 ValueRange, DictionaryAttr attributes,
                                 OpaqueProperties properties, RegionRange,
                                 SmallVectorImpl<Type> &results) {
  // Inference runs before the operation exists, so the adaptor reads the value from the attributes
  // and properties given, with no operands.
  Adaptor adaptor(ValueRange{}, attributes, properties);
  FloatAttr value = adaptor.getValueAttr();
  // A missing or wrongly typed attribute fails inference here instead of being dereferenced below.
  if (!value)
    return failure();
  // Anything other than f32 is inferred as f64.
  results.push_back(RealType::get(
      context, value.getType().isF32() ? RealWidth::f32 : RealWidth::f64));
  return success();
}

// Like ConstantOp, these fold to their own attributes, so that users see them as constants.
OpFoldResult ConstantRealOp::fold(FoldAdaptor) { return getValueAttr(); }
OpFoldResult ConstantStringOp::fold(FoldAdaptor) { return getValueAttr(); }
OpFoldResult ConstantTimeOp::fold(FoldAdaptor) { return getValueAttr(); }

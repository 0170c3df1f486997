//===- QuarnExprConversions.cpp - quarn conversions -----------------------===//
//
// Verifiers and folds of the conversions. A conversion folds into its input
// when the types agree, into the value before the inverse conversion, and
// into a constant when its input is one.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnOps.h"

#include "support/FVInt.h"

#include "mlir/IR/Builders.h"

#include "llvm/ADT/APSInt.h"

using namespace mlir;
using namespace quarn;
using orvix::FVInt;

// Fold adaptors hand over a null attribute for an operand that is not constant, hence the
// null-tolerant cast. The returned value may still contain X or Z bits, so each caller has to
// decide what those mean for its conversion.
static std::optional<FVInt> getConstantInt(Attribute attr) {
  if (auto fv = dyn_cast_or_null<FVIntegerAttr>(attr))
    return fv.getValue();
  return std::nullopt;
}

/// The input of `value`'s defining operation when that is an `InverseOp`
/// whose input has `type`.
template <typename InverseOp>
static Value getInverseInput(Value value, Type type) {
  // A block argument has no defining operation and gives null here, which ends in the empty value,
  // read by the folds as "no fold". The type test matters because a pair of conversions may start
  // and end in different types, and a fold must return a value of exactly the result type.
  auto inverse = value.getDefiningOp<InverseOp>();
  if (inverse && inverse.getInput().getType() == type)
    return inverse.getInput();
  return {};
}

//===----------------------------------------------------------------------===//
// Width and domain of integers
//===----------------------------------------------------------------------===//

enum class ResizeKind { Narrower, Wider };

static LogicalResult verifyResize(Operation *op, ResizeKind kind) {
  auto input = cast<IntType>(op->getOperand(0).getType());
  auto result = cast<IntType>(op->getResult(0).getType());
  // The domain is checked before the width, so a resize can never also switch between two-valued
  // and four-valued; that takes a separate conversion.
  if (input.getDomain() != result.getDomain())
    return op->emitOpError("keeps the domain, got ")
           << input << " to " << result;
  // Both comparisons are strict. Going from 8 to 8 bits is neither narrower nor wider and is
  // refused by all three resize operations.
  bool ok = kind == ResizeKind::Narrower ? result.getWidth() < input.getWidth()
                                         : result.getWidth() > input.getWidth();
  if (!ok)
    return op->emitOpError("needs a ")
           << (kind == ResizeKind::Narrower ? "narrower" : "wider")
           << " result, got " << input << " to " << result;
  return success();
}

LogicalResult TruncOp::verify() {
  return verifyResize(*this, ResizeKind::Narrower);
}
LogicalResult ZExtOp::verify() {
  return verifyResize(*this, ResizeKind::Wider);
}
LogicalResult SExtOp::verify() {
  return verifyResize(*this, ResizeKind::Wider);
}

/// Applies `resize` to both planes of a constant input.
template <typename Resize>
static OpFoldResult foldResize(Operation *op, Attribute input, Resize resize) {
  // Unknown bits do not stop this fold, since both planes go through the same resize and each bit
  // keeps its state.
  std::optional<FVInt> value = getConstantInt(input);
  if (!value)
    return {};
  // The target width comes from the result type. The APInt resizes assert when asked to go the
  // wrong way, so the folds depend on the width order that the verifiers enforce.
  unsigned width = cast<IntType>(op->getResult(0).getType()).getWidth();
  return FVIntegerAttr::get(op->getContext(),
                            FVInt(resize(value->getValue(), width),
                                  resize(value->getUnknown(), width)));
}

OpFoldResult TruncOp::fold(FoldAdaptor adaptor) {
  return foldResize(
      *this, adaptor.getInput(),
      [](const APInt &bits, unsigned w) { return bits.trunc(w); });
}
// The unknown plane is filled with zeros as well, so the added bits are known 0 even above an X
// top bit. Extending value 10 from 2 to 4 bits gives 0010, where the signed form gives 1110.
OpFoldResult ZExtOp::fold(FoldAdaptor adaptor) {
  return foldResize(*this, adaptor.getInput(),
                    [](const APInt &bits, unsigned w) { return bits.zext(w); });
}
OpFoldResult SExtOp::fold(FoldAdaptor adaptor) {
  // The unknown plane is extended like the value plane, so an X or Z top bit
  // is copied as it is.
  return foldResize(*this, adaptor.getInput(),
                    [](const APInt &bits, unsigned w) { return bits.sext(w); });
}

OpFoldResult LogicToIntOp::fold(FoldAdaptor adaptor) {
  if (getInput().getType() == getType())
    return getInput();
  // Going from two-valued to four-valued and back loses nothing, so the original value can be used
  // directly.
  if (Value known = getInverseInput<IntToLogicOp>(getInput(), getType()))
    return known;
  std::optional<FVInt> value = getConstantInt(adaptor.getInput());
  if (!value)
    return {};
  // X and Z bits become 0.
  return FVIntegerAttr::get(getContext(),
                            FVInt(value->getValue() & ~value->getUnknown()));
}

// There is no shortcut through an earlier LogicToIntOp: that operation clears X and Z bits, so
// returning its input could bring back unknown bits that the pair removes. A constant is reused
// unchanged, as every two-valued number is also a four-valued one.
OpFoldResult IntToLogicOp::fold(FoldAdaptor adaptor) {
  if (getInput().getType() == getType())
    return getInput();
  if (std::optional<FVInt> value = getConstantInt(adaptor.getInput()))
    return FVIntegerAttr::get(getContext(), *value);
  return {};
}

//===----------------------------------------------------------------------===//
// Time and packed types
//===----------------------------------------------------------------------===//

OpFoldResult LogicToTimeOp::fold(FoldAdaptor) {
  // Only the round trip is folded; a constant input stays as it is. An empty value from the helper
  // becomes an empty fold result.
  return getInverseInput<TimeToLogicOp>(getInput(), getType());
}

OpFoldResult TimeToLogicOp::fold(FoldAdaptor adaptor) {
  // A time constant holds its femtoseconds as a 64-bit integer.
  if (auto femtoseconds = dyn_cast_or_null<IntegerAttr>(adaptor.getInput()))
    return FVIntegerAttr::get(getContext(), FVInt(femtoseconds.getValue()));
  return getInverseInput<LogicToTimeOp>(getInput(), getType());
}

OpFoldResult PackedToSBVOp::fold(FoldAdaptor) {
  if (getInput().getType() == getType())
    return getInput();
  return getInverseInput<SBVToPackedOp>(getInput(), getType());
}

LogicalResult SBVToPackedOp::verify() {
  IntType bits = cast<PackedType>(getType()).getSimpleBitVector();
  // The match is exact, so a bit vector of the right width but the wrong domain is refused too.
  if (getInput().getType() != bits)
    return emitOpError("needs the simple bit vector ")
           << bits << " of " << getType() << ", got " << getInput().getType();
  return success();
}

OpFoldResult SBVToPackedOp::fold(FoldAdaptor) {
  if (getInput().getType() == getType())
    return getInput();
  // Two packed types can share one bit vector type. Going from packed type A through its bits to a
  // different packed type B is therefore kept, because the helper finds that A is not the result
  // type.
  return getInverseInput<PackedToSBVOp>(getInput(), getType());
}

//===----------------------------------------------------------------------===//
// Reals
//===----------------------------------------------------------------------===//

static FloatType getFloatType(RealType type) {
  MLIRContext *context = type.getContext();
  if (type.getWidth() == RealWidth::f32)
    return Float32Type::get(context);
  return Float64Type::get(context);
}

/// `value` rounded to the semantics of `type`.
static FloatAttr getFloatAttr(RealType type, llvm::APFloat value) {
  FloatType floatType = getFloatType(type);
  bool losesInfo = false;
  // The conversion changes `value` in place. Its status and `losesInfo` are ignored on purpose of
  // rounding: a 64-bit 0.1 becomes the nearest 32-bit value, while widening from 32 to 64 bits is
  // exact.
  value.convert(floatType.getFloatSemantics(),
                llvm::APFloat::rmNearestTiesToEven, &losesInfo);
  return FloatAttr::get(floatType, value);
}

OpFoldResult RealToIntOp::fold(FoldAdaptor adaptor) {
  auto input = dyn_cast_or_null<FloatAttr>(adaptor.getInput());
  if (!input)
    return {};
  unsigned width = cast<IntType>(getType()).getWidth();
  // Reals round to the nearest integer, ties away from zero; values outside
  // the width keep their low bits.
  llvm::APFloat rounded = input.getValue();
  // Infinities and NaN have no integer value, so the operation is left in place.
  if (!rounded.isFinite())
    return {};
  // Ties move away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
  rounded.roundToIntegral(llvm::APFloat::rmNearestTiesToAway);
  // A finite 64-bit real is below 2^1024 in magnitude, so a signed integer of at least 1025 bits
  // holds it without saturating. The lower limit of 1 keeps that true for a zero-width result; a
  // width of 8 gives 1032 bits.
  llvm::APSInt bits(std::max(width, 1u) + 1024, /*isUnsigned=*/false);
  bool exact = false;
  // The value is already integral, so this rounding mode has no effect. The truncation below then
  // wraps: for 8 bits, 300.0 gives 44 and -3.0 gives 0xFD.
  rounded.convertToInteger(bits, llvm::APFloat::rmTowardZero, &exact);
  return FVIntegerAttr::get(getContext(), FVInt(bits.trunc(width)));
}

/// Converts a constant integer input to the real result type.
static OpFoldResult foldIntToReal(Attribute input, Type resultType,
                                  bool isSigned) {
  std::optional<FVInt> value = getConstantInt(input);
  // A real cannot represent X or Z, so an input with any unknown bit stays unfolded.
  if (!value || value->hasUnknown())
    return {};
  auto type = cast<RealType>(resultType);
  llvm::APFloat real(getFloatType(type).getFloatSemantics());
  // Signedness decides how the top bit counts: 8 bits of 0xFF give -1.0 when signed and 255.0 when
  // unsigned. Integers too long for the significand are rounded, so 16777217 becomes 16777216.0 in
  // 32 bits.
  real.convertFromAPInt(value->getValue(), isSigned,
                        llvm::APFloat::rmNearestTiesToEven);
  return FloatAttr::get(getFloatType(type), real);
}

OpFoldResult SIntToRealOp::fold(FoldAdaptor adaptor) {
  return foldIntToReal(adaptor.getInput(), getType(), /*isSigned=*/true);
}
OpFoldResult UIntToRealOp::fold(FoldAdaptor adaptor) {
  return foldIntToReal(adaptor.getInput(), getType(), /*isSigned=*/false);
}

// Chains of real conversions are not collapsed, since going from 64 to 32 bits and back rounds the
// value.
OpFoldResult ConvertRealOp::fold(FoldAdaptor adaptor) {
  if (getInput().getType() == getType())
    return getInput();
  if (auto input = dyn_cast_or_null<FloatAttr>(adaptor.getInput()))
    return getFloatAttr(cast<RealType>(getType()), input.getValue());
  return {};
}

//===----------------------------------------------------------------------===//
// Format strings and queues
//===----------------------------------------------------------------------===//

OpFoldResult FormatStringOp::fold(FoldAdaptor) {
  // Only the plain form gives back the text it was made of.
  if (getFormat() || getAlignment() || getPadding() || getWidth())
    return {};
  return getInverseInput<FormatStringToStringOp>(getInput(), getType());
}

OpFoldResult FormatStringToStringOp::fold(FoldAdaptor) {
  auto format = getInput().getDefiningOp<FormatStringOp>();
  // The mirror of the fold above, with the same condition: a format, alignment, padding or width
  // could make the text differ from the input string.
  if (!format || format.getFormat() || format.getAlignment() ||
      format.getPadding() || format.getWidth())
    return {};
  return format.getInput();
}

LogicalResult QueueResizeOp::verify() {
  auto input = cast<QueueType>(getInput().getType());
  auto result = cast<QueueType>(getType());
  if (input.getElementType() != result.getElementType())
    return emitOpError("keeps the element type, got ")
           << input << " to " << result;
  return success();
}

OpFoldResult QueueResizeOp::fold(FoldAdaptor) {
  // A resize that changes the queue type is never folded, even though the verifier guarantees
  // equal element types.
  if (getInput().getType() == getType())
    return getInput();
  return {};
}

LogicalResult QueueFromUnpackedArrayOp::verify() {
  auto input = cast<UnpackedArrayType>(getInput().getType());
  auto result = cast<QueueType>(getType());
  if (input.getElementType() != result.getElementType())
    return emitOpError("keeps the element type, got ")
           << input << " to " << result;
  return success();
}

//===----------------------------------------------------------------------===//
// Generic conversions and booleans
//===----------------------------------------------------------------------===//

OpFoldResult ConversionOp::fold(FoldAdaptor) {
  if (getInput().getType() == getType())
    return getInput();
  return {};
}

OpFoldResult BoolCastOp::fold(FoldAdaptor adaptor) {
  if (getInput().getType() == getType())
    return getInput();
  std::optional<FVInt> value = getConstantInt(adaptor.getInput());
  if (!value)
    return {};
  // A known 1 bit decides; otherwise an unknown bit leaves the result X.
  const APInt known1 = value->getValue() & ~value->getUnknown();
  // One known 1 makes the input nonzero whatever the other bits are: value 0100 with unknown plane
  // 0001 gives 1. The mask is needed because a bit set in both planes is not a known 1.
  if (!known1.isZero())
    return FVIntegerAttr::get(getContext(), FVInt(1, 1));
  // Reached only without a known 1, so having no unknown bits means that the input is zero.
  if (!value->hasUnknown())
    return FVIntegerAttr::get(getContext(), FVInt(1, 0));
  // A two-valued result has no X, so the cast is kept rather than folded to a value it cannot
  // hold.
  if (!cast<IntType>(getType()).isFourValued())
    return {};
  return FVIntegerAttr::get(getContext(), FVInt::getAllX(1));
}

OpFoldResult ToBuiltinIntOp::fold(FoldAdaptor) {
  return getInverseInput<FromBuiltinIntOp>(getInput(), getType());
}

OpFoldResult FromBuiltinIntOp::fold(FoldAdaptor adaptor) {
  if (Value known = getInverseInput<ToBuiltinIntOp>(getInput(), getType()))
    return known;
  // A builtin integer constant has no X or Z bits, so it converts directly.
  if (auto input = dyn_cast_or_null<IntegerAttr>(adaptor.getInput()))
    return FVIntegerAttr::get(getContext(), FVInt(input.getValue()));
  return {};
}

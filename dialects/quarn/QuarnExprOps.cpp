//===- QuarnExprOps.cpp - quarn arithmetic and comparisons ----------------===//
//
// Verifiers and folds of the integer and real operations.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnOps.h"

#include "support/FVInt.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace quarn;
using orvix::FVInt;

//===----------------------------------------------------------------------===//
// Integer arithmetic
//===----------------------------------------------------------------------===//

/// Arithmetic needs operands of one width; their domains may differ.
static LogicalResult verifySameWidth(Operation *op) {
  // Operands are read by position, so this serves only operations whose first two operands are the
  // integers to combine. An 8-bit two-valued and an 8-bit four-valued operand pass; 8 and 16 bits
  // do not.
  auto lhs = cast<IntType>(op->getOperand(0).getType());
  auto rhs = cast<IntType>(op->getOperand(1).getType());
  if (lhs.getWidth() == rhs.getWidth())
    return success();
  return op->emitOpError("needs operands of one width, got ")
         << lhs << " and " << rhs;
}

LogicalResult AddOp::verify() { return verifySameWidth(*this); }
LogicalResult SubOp::verify() { return verifySameWidth(*this); }
LogicalResult MulOp::verify() { return verifySameWidth(*this); }
LogicalResult DivSOp::verify() { return verifySameWidth(*this); }
LogicalResult DivUOp::verify() { return verifySameWidth(*this); }
LogicalResult ModSOp::verify() { return verifySameWidth(*this); }
LogicalResult ModUOp::verify() { return verifySameWidth(*this); }
LogicalResult PowSOp::verify() { return verifySameWidth(*this); }
LogicalResult PowUOp::verify() { return verifySameWidth(*this); }

static std::optional<FVInt> getConstantInt(Attribute attr) {
  if (auto fv = dyn_cast_or_null<FVIntegerAttr>(attr))
    return fv.getValue();
  return std::nullopt;
}

static bool isConstantOne(Attribute attr) {
  std::optional<FVInt> value = getConstantInt(attr);
  // The unknown plane has to be checked as well: value 0001 with unknown plane 0001 looks like one
  // in the value plane alone, but its lowest bit is not known.
  return value && !value->hasUnknown() && value->getValue().isOne();
}

OpFoldResult MulOp::fold(FoldAdaptor adaptor) {
  // A factor of one keeps the other operand when it already has the result
  // type; a domain change is not a fold.
  if (isConstantOne(adaptor.getRhs()) && getLhs().getType() == getType())
    return getLhs();
  // Multiplication commutes, so a constant one on the left is handled the same way.
  if (isConstantOne(adaptor.getLhs()) && getRhs().getType() == getType())
    return getRhs();

  std::optional<FVInt> lhs = getConstantInt(adaptor.getLhs());
  std::optional<FVInt> rhs = getConstantInt(adaptor.getRhs());
  // APInt arithmetic asserts on unequal widths, so this test guards the product below.
  if (!lhs || !rhs || lhs->getBitWidth() != rhs->getBitWidth())
    return {};
  unsigned width = lhs->getBitWidth();
  if (lhs->hasUnknown() || rhs->hasUnknown())
    return FVIntegerAttr::get(getContext(), FVInt::getAllX(width));
  // The product keeps only the low bits, as the result has the operand width: in 8 bits, 20 * 13 =
  // 260 gives 4.
  return FVIntegerAttr::get(getContext(),
                            FVInt(lhs->getValue() * rhs->getValue()));
}

OpFoldResult DivUOp::fold(FoldAdaptor adaptor) {
  // Only the divisor is tested for one, because division does not commute: 1 / x is not x.
  if (isConstantOne(adaptor.getRhs()) && getLhs().getType() == getType())
    return getLhs();

  std::optional<FVInt> lhs = getConstantInt(adaptor.getLhs());
  std::optional<FVInt> rhs = getConstantInt(adaptor.getRhs());
  if (!lhs || !rhs || lhs->getBitWidth() != rhs->getBitWidth())
    return {};
  unsigned width = lhs->getBitWidth();
  // An unknown bit or a zero divisor makes every bit X; a two-valued result
  // cannot hold that, so it stays unfolded.
  if (lhs->hasUnknown() || rhs->hasUnknown() || rhs->isZero()) {
    if (!cast<IntType>(getType()).isFourValued())
      return {};
    return FVIntegerAttr::get(getContext(), FVInt::getAllX(width));
  }
  // Division rounds toward zero, so 7 / 2 gives 3. A zero divisor has already returned above,
  // which matters because `udiv` asserts on it.
  return FVIntegerAttr::get(getContext(),
                            FVInt(lhs->getValue().udiv(rhs->getValue())));
}

//===----------------------------------------------------------------------===//
// Real arithmetic
//===----------------------------------------------------------------------===//

static bool isRealOne(Attribute attr) {
  auto value = dyn_cast_or_null<FloatAttr>(attr);
  // The constant 1.0 is converted to the attribute's own format before comparing, so the test
  // works for 32-bit and 64-bit reals alike.
  return value && value.getValue().isExactlyValue(1.0);
}

OpFoldResult MulRealOp::fold(FoldAdaptor adaptor) {
  // A factor of one gives back the other operand even when that is not constant. Zero gets no such
  // shortcut, because infinity or NaN times zero is NaN.
  if (isRealOne(adaptor.getRhs()))
    return getLhs();
  if (isRealOne(adaptor.getLhs()))
    return getRhs();
  auto lhs = dyn_cast_or_null<FloatAttr>(adaptor.getLhs());
  auto rhs = dyn_cast_or_null<FloatAttr>(adaptor.getRhs());
  // APFloat can only multiply values of the same format, so constants of different real types are
  // left alone.
  if (!lhs || !rhs || lhs.getType() != rhs.getType())
    return {};
  llvm::APFloat product = lhs.getValue();
  // The product is computed in place in the operands' own format, and the returned status is
  // ignored. Overflow therefore folds to infinity: 1e30 * 1e30 in 32 bits does.
  product.multiply(rhs.getValue(), llvm::APFloat::rmNearestTiesToEven);
  return FloatAttr::get(lhs.getType(), product);
}

//===- PlethFolds.cpp - Folding of the pleth operations -------------------===//
//
// Operations on constants fold to constants; operations with a neutral or
// absorbing constant operand fold to the other operand or to that constant.
//
//===----------------------------------------------------------------------===//

#include "pleth/PlethOps.h"

using namespace mlir;
using namespace pleth;

// Folds pleth operations without creating new ones. Each fold reads its constant operands through
// constantValue, which is empty for an operand not known to be constant, and returns an attribute,
// an existing value, or an empty result when nothing applies. The returned attributes become
// operations later, through the materializeConstant hook of the dialect.
static std::optional<APInt> constantValue(Attribute attr) {
  if (auto intAttr = dyn_cast_if_present<IntegerAttr>(attr))
    return intAttr.getValue();
  return std::nullopt;
}

// The width of the value must equal the width of the type, which IntegerAttr::get asserts.
static IntegerAttr makeConstant(Type type, const APInt &value) {
  return IntegerAttr::get(type, value);
}

OpFoldResult AddOp::fold(FoldAdaptor adaptor) {
  auto lhs = constantValue(adaptor.getLhs());
  auto rhs = constantValue(adaptor.getRhs());
  // APInt arithmetic wraps at the operand width: 200 + 100 in i8 folds to 44.
  if (lhs && rhs)
    return makeConstant(getType(), *lhs + *rhs);
  if (rhs && rhs->isZero())
    return getLhs();
  if (lhs && lhs->isZero())
    return getRhs();
  return {};
}

OpFoldResult SubOp::fold(FoldAdaptor adaptor) {
  auto lhs = constantValue(adaptor.getLhs());
  auto rhs = constantValue(adaptor.getRhs());
  if (lhs && rhs)
    return makeConstant(getType(), *lhs - *rhs);
  // Only a zero on the right is neutral; 0 - x is not x, so a zero left operand has no case here.
  if (rhs && rhs->isZero())
    return getLhs();
  if (getLhs() == getRhs())
    return makeConstant(getType(), APInt::getZero(getType().getWidth()));
  return {};
}

OpFoldResult AndOp::fold(FoldAdaptor adaptor) {
  auto lhs = constantValue(adaptor.getLhs());
  auto rhs = constantValue(adaptor.getRhs());
  if (lhs && rhs)
    return makeConstant(getType(), *lhs & *rhs);
  // Tries the constant on either side, pairing it with the opposite operand and its own attribute.
  // In i8, x & 0 returns the zero attribute and x & 0xFF returns x.
  for (auto [constant, other, attr] :
       {std::tuple(lhs, getRhs(), adaptor.getLhs()),
        std::tuple(rhs, getLhs(), adaptor.getRhs())}) {
    if (!constant)
      continue;
    if (constant->isZero())
      return attr;
    if (constant->isAllOnes())
      return other;
  }
  if (getLhs() == getRhs())
    return getLhs();
  return {};
}

// Signedness comes from the predicate, not the operands: for i8 values 0xFF and 0x01, slt holds
// (-1 < 1) while ult does not (255 < 1).
static bool compare(ICmpPredicate predicate, const APInt &lhs,
                    const APInt &rhs) {
  switch (predicate) {
  case ICmpPredicate::eq:
    return lhs.eq(rhs);
  case ICmpPredicate::ne:
    return lhs.ne(rhs);
  case ICmpPredicate::slt:
    return lhs.slt(rhs);
  case ICmpPredicate::sle:
    return lhs.sle(rhs);
  case ICmpPredicate::sgt:
    return lhs.sgt(rhs);
  case ICmpPredicate::sge:
    return lhs.sge(rhs);
  case ICmpPredicate::ult:
    return lhs.ult(rhs);
  case ICmpPredicate::ule:
    return lhs.ule(rhs);
  case ICmpPredicate::ugt:
    return lhs.ugt(rhs);
  case ICmpPredicate::uge:
    return lhs.uge(rhs);
  }
  llvm_unreachable("unknown comparison predicate");
}

OpFoldResult ICmpOp::fold(FoldAdaptor adaptor) {
  auto lhs = constantValue(adaptor.getLhs());
  auto rhs = constantValue(adaptor.getRhs());
  if (lhs && rhs)
    return makeConstant(getType(),
                        APInt(1, compare(getPredicate(), *lhs, *rhs)));
  // A value compared with itself: the predicates that include equality hold.
  if (getLhs() == getRhs()) {
    unsigned width = getLhs().getType().getIntOrFloatBitWidth();
    // The outcome for two equal values does not depend on which value it is, so zero stands in for
    // the unknown operand.
    APInt same = APInt::getZero(width);
    return makeConstant(getType(),
                        APInt(1, compare(getPredicate(), same, same)));
  }
  return {};
}

OpFoldResult MuxOp::fold(FoldAdaptor adaptor) {
  if (auto cond = constantValue(adaptor.getCond()))
    return cond->isOne() ? getTrueValue() : getFalseValue();
  // With identical arms the condition does not matter and need not be constant.
  if (getTrueValue() == getFalseValue())
    return getTrueValue();
  return {};
}

OpFoldResult ExtractOp::fold(FoldAdaptor adaptor) {
  unsigned width = getType().getWidth();
  // A 0-bit result is built directly because its low bit may equal the input width, a position
  // extractBits does not accept. Otherwise, 8 bits from bit 4 of 0xABCD give 0xBC.
  if (auto input = constantValue(adaptor.getInput()))
    return makeConstant(getType(),
                        width == 0 ? APInt::getZero(0)
                                   : input->extractBits(width, getLowBit()));
  // Equal types mean equal widths, and the verifier then leaves 0 as the only possible low bit, so
  // the extract changes nothing.
  if (getInput().getType() == getType())
    return getInput();
  return {};
}

OpFoldResult ConcatOp::fold(FoldAdaptor adaptor) {
  // Zero-width inputs take no bits: with one input left, that input is the
  // concatenation.
  auto wide = llvm::make_filter_range(getInputs(), [](Value input) {
    return input.getType().getIntOrFloatBitWidth() != 0;
  });
  if (llvm::hasSingleElement(wide))
    return *wide.begin();
  unsigned width = getType().getWidth();
  APInt result = APInt::getZero(width);
  // Filled from the top down, since the first input is the most significant: i8 0xAB and i4 0xC
  // make 12 bits, placed at bits 4 and 0, giving 0xABC.
  unsigned lowBit = width;
  for (Attribute attr : adaptor.getInputs()) {
    auto input = constantValue(attr);
    // One input that is not constant stops the whole fold; neighbouring constants are not merged.
    if (!input)
      return {};
    lowBit -= input->getBitWidth();
    if (input->getBitWidth() != 0)
      result.insertBits(*input, lowBit);
  }
  return makeConstant(getType(), result);
}

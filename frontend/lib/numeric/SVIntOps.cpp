//===- SVIntOps.cpp - Operators on SVInt ----------------------------------===//
//
// The slow paths of the operators: operands wider than a word, of different
// widths, or with unknown bits. Both operands are first brought to a common
// width and signedness, then the work is done on the two bit planes.
//
//===----------------------------------------------------------------------===//

#include "slang/numeric/SVInt.h"

using llvm::APInt;

namespace slang {

namespace {

/// Both operands of a binary operator as bit planes of a common width.
struct Operands {
  // The width and signedness must stay declared ahead of the planes: members initialize in
  // declaration order, and widen() reads both while the planes are being built.
  bitwidth_t width;
  bool isSigned;
  bool anyUnknown;
  // Each bit takes one value and one unknown bit. With the unknown bit clear the value is a plain
  // 0 or 1; with it set, value 0 means X and value 1 means Z.
  APInt lv, lu, rv, ru;

  Operands(const SVInt &lhs, const SVInt &rhs)
      : width(std::max(lhs.getBitWidth(), rhs.getBitWidth())),
        isSigned(lhs.isSigned() && rhs.isSigned()),
        anyUnknown(lhs.hasUnknown() || rhs.hasUnknown()),
        lv(widen(lhs.getValuePlane())), lu(widen(lhs.getUnknownPlane())),
        rv(widen(rhs.getValuePlane())), ru(widen(rhs.getUnknownPlane())) {}

private:
  APInt widen(const APInt &plane) const {
    // Both planes extend the same way, so a signed 4'bx001 widens to 8 bits as xxxxx001. One
    // unsigned operand makes both zero-extend: a signed 4-bit -1 next to an unsigned 8-bit value
    // counts as 15.
    return isSigned ? plane.sext(width) : plane.zext(width);
  }
};

} // namespace

//===----------------------------------------------------------------------===//
// Arithmetic
//===----------------------------------------------------------------------===//

SVInt SVInt::add(const SVInt &rhs) const {
  if (sameWidthTwoState(rhs)) {
    SVInt result(bitWidth, signFlag && rhs.signFlag, false, Uninit{});
    const uint64_t *a = pVal, *b = rhs.pVal;
    uint64_t carry = 0;
    for (uint32_t i = 0, e = planeWords(); i < e; ++i) {
      uint64_t sum = a[i] + carry;
      // The incoming carry wraps the sum only when a[i] is all ones, which leaves sum at 0. Adding
      // b[i] to 0 cannot wrap again, so the carry stays at most 1.
      carry = sum < carry;
      result.pVal[i] = sum + b[i];
      carry += result.pVal[i] < sum;
    }
    // A carry out of the top bit lands in the spare bits of the last word. They must be cleared
    // because equalsSlow and lessSlow compare whole words.
    result.clearUnusedBits();
    return result;
  }
  Operands ops(*this, rhs);
  // One unknown bit in either operand turns the whole result into X, since a carry could spread
  // its effect to higher bits.
  if (ops.anyUnknown)
    return createFillX(ops.width, ops.isSigned);
  return fromAPInt(ops.lv + ops.rv, ops.isSigned);
}

SVInt SVInt::sub(const SVInt &rhs) const {
  if (sameWidthTwoState(rhs)) {
    SVInt result(bitWidth, signFlag && rhs.signFlag, false, Uninit{});
    const uint64_t *a = pVal, *b = rhs.pVal;
    uint64_t borrow = 0;
    for (uint32_t i = 0, e = planeWords(); i < e; ++i) {
      uint64_t difference = a[i] - b[i];
      uint64_t nextBorrow = a[i] < b[i];
      // Catches the second way to borrow: equal words with a borrow pending, where 0 < 1. It
      // cannot coincide with a[i] < b[i], which leaves a nonzero difference, so a plain OR
      // combines the two.
      nextBorrow |= difference < borrow;
      result.pVal[i] = difference - borrow;
      borrow = nextBorrow;
    }
    result.clearUnusedBits();
    return result;
  }
  Operands ops(*this, rhs);
  if (ops.anyUnknown)
    return createFillX(ops.width, ops.isSigned);
  return fromAPInt(ops.lv - ops.rv, ops.isSigned);
}

SVInt SVInt::mul(const SVInt &rhs) const {
  Operands ops(*this, rhs);
  if (ops.anyUnknown)
    return createFillX(ops.width, ops.isSigned);
  // The product keeps the common width and drops the high part: 20 * 20 in 8 bits is 400 - 256 =
  // 144.
  return fromAPInt(ops.lv * ops.rv, ops.isSigned);
}

SVInt SVInt::operator-() const {
  if (unknownFlag)
    return createFillX(bitWidth, signFlag);
  if (isSingleWord())
    return SVInt(bitWidth, uint64_t(0) - val, signFlag);
  return fromAPInt(-getValuePlane(), signFlag);
}

SVInt SVInt::operator/(const SVInt &rhs) const { return divRem(rhs, false); }

SVInt SVInt::operator%(const SVInt &rhs) const { return divRem(rhs, true); }

// Computes either the quotient or the remainder for both operators. A zero divisor is kept off the
// single-word path, where it would be undefined, and ends up as all X below.
SVInt SVInt::divRem(const SVInt &rhs, bool remainder) const {
  if (fastPair(rhs) && rhs.val != 0) {
    if (signFlag && rhs.signFlag) {
      // C++ leaves INT64_MIN / -1 and INT64_MIN % -1 undefined, so a divisor of -1 is answered by
      // negation without dividing. For 8-bit -128 that gives 128, whose low 8 bits are -128 again.
      int64_t a = signExtended64(), b = rhs.signExtended64();
      // The most negative value divided by -1 wraps around to itself.
      if (b == -1)
        return SVInt(bitWidth, remainder ? 0 : uint64_t(0) - uint64_t(a), true);
      return SVInt(bitWidth, uint64_t(remainder ? a % b : a / b), true);
    }
    return SVInt(bitWidth, remainder ? val % rhs.val : val / rhs.val, false);
  }

  Operands ops(*this, rhs);
  if (ops.anyUnknown || ops.rv.isZero())
    return createFillX(ops.width, ops.isSigned);
  if (ops.isSigned)
    return fromAPInt(remainder ? ops.lv.srem(ops.rv) : ops.lv.sdiv(ops.rv),
                     true);
  return fromAPInt(remainder ? ops.lv.urem(ops.rv) : ops.lv.udiv(ops.rv),
                   false);
}

// The result takes the base's width and signedness; the exponent affects neither. Negative
// exponents are settled first, because the loops further down read the exponent's bits as
// unsigned.
SVInt SVInt::pow(const SVInt &exponent) const {
  if (unknownFlag || exponent.unknownFlag)
    return createFillX(bitWidth, signFlag);

  bool baseIsMinusOne = signFlag && isAllOnes();
  // A negative power is the integer part of 1 / base^n: X for base 0, 1 or -1 for base -1
  // depending on the exponent's parity, 1 for base 1, and 0 for anything larger in magnitude.
  if (exponent.isNegative()) {
    if (isZero())
      return createFillX(bitWidth, signFlag);
    if (baseIsMinusOne)
      return exponent.isOdd() ? *this : SVInt(bitWidth, 1, signFlag);
    bool baseIsOne = getActiveBits() == 1 && !baseIsMinusOne;
    return SVInt(bitWidth, baseIsOne ? 1 : 0, signFlag);
  }

  // The result is taken modulo 2^w. An even base to a power of at least w
  // is 0; an odd base has a multiplicative order dividing 2^w, so only the
  // exponent's low w bits matter. Either way the loop below runs at most w
  // times.
  APInt exp = exponent.getValuePlane();
  bool baseIsEven = !isOdd();
  if (baseIsEven && exp.uge(bitWidth))
    return SVInt(bitWidth, 0, signFlag);
  // Cutting the exponent is harmless for even bases too, since those still here have an exponent
  // below the width.
  if (exp.getBitWidth() > bitWidth)
    exp = exp.trunc(bitWidth);

  if (bitWidth <= BITS_PER_WORD) {
    uint64_t base = getRawPtr()[0], result = 1;
    // Square and multiply from the exponent's top bit down. Exponent 5 (binary 101) gives b, then
    // b^2, then b^4 * b. Wrapping modulo 2^64 leaves the low bitWidth bits correct.
    for (unsigned bit = exp.getActiveBits(); bit-- > 0;) {
      result *= result;
      if (exp[bit])
        result *= base;
    }
    return SVInt(bitWidth, result, signFlag);
  }
  APInt base = getValuePlane(), result(bitWidth, 1);
  for (unsigned bit = exp.getActiveBits(); bit-- > 0;) {
    result *= result;
    if (exp[bit])
      result *= base;
  }
  return fromAPInt(result, signFlag);
}

SVInt &SVInt::operator++() {
  // The 1 is built with this value's own width and signedness, so the assignment changes neither
  // of them.
  return *this = *this + SVInt(bitWidth, 1, signFlag);
}

SVInt &SVInt::operator--() {
  return *this = *this - SVInt(bitWidth, 1, signFlag);
}

//===----------------------------------------------------------------------===//
// Bitwise
//===----------------------------------------------------------------------===//

SVInt SVInt::bitwiseNot() const {
  APInt unknown = getUnknownPlane();
  // Clearing the value bit wherever the unknown bit is set turns an inverted Z into X and keeps an
  // inverted X from becoming Z.
  return fromPlaneAPInts(~getValuePlane() & ~unknown, unknown, signFlag);
}

SVInt SVInt::bitwise(const SVInt &rhs, BitOp op) const {
  if (sameWidthTwoState(rhs)) {
    SVInt result(bitWidth, signFlag && rhs.signFlag, false, Uninit{});
    const uint64_t *a = pVal, *b = rhs.pVal;
    for (uint32_t i = 0, e = planeWords(); i < e; ++i) {
      switch (op) {
      case BitOp::And:
        result.pVal[i] = a[i] & b[i];
        break;
      case BitOp::Or:
        result.pVal[i] = a[i] | b[i];
        break;
      case BitOp::Xor:
        result.pVal[i] = a[i] ^ b[i];
        break;
      case BitOp::Xnor:
        result.pVal[i] = ~(a[i] ^ b[i]);
        break;
      }
    }
    // Xnor's complement sets the spare bits above the width in the last word, so they are cleared
    // before the result leaves.
    result.clearUnusedBits();
    return result;
  }
  Operands ops(*this, rhs);
  if (!ops.anyUnknown) {
    switch (op) {
    case BitOp::And:
      return fromAPInt(ops.lv & ops.rv, ops.isSigned);
    case BitOp::Or:
      return fromAPInt(ops.lv | ops.rv, ops.isSigned);
    case BitOp::Xor:
      return fromAPInt(ops.lv ^ ops.rv, ops.isSigned);
    case BitOp::Xnor:
      return fromAPInt(~(ops.lv ^ ops.rv), ops.isSigned);
    }
  }

  // Splits each operand into masks of known ones and known zeros, so a known bit can decide the
  // result against an unknown one: 0 & X is 0 and 1 | X is 1, while 1 & X fits neither mask.
  APInt leftOne = ops.lv & ~ops.lu, leftZero = ~ops.lv & ~ops.lu;
  APInt rightOne = ops.rv & ~ops.ru, rightZero = ~ops.rv & ~ops.ru;
  APInt ones(ops.width, 0), zeros(ops.width, 0);
  switch (op) {
  case BitOp::And:
    ones = leftOne & rightOne;
    zeros = leftZero | rightZero;
    break;
  case BitOp::Or:
    ones = leftOne | rightOne;
    zeros = leftZero & rightZero;
    break;
  case BitOp::Xor:
  case BitOp::Xnor: {
    APInt known = ~(ops.lu | ops.ru);
    APInt differ = ops.lv ^ ops.rv;
    APInt high = op == BitOp::Xor ? differ : ~differ;
    ones = high & known;
    zeros = ~high & known;
    break;
  }
  }
  // Every bit that is neither a known 0 nor a known 1 becomes X.
  return fromPlaneAPInts(ones, ~(ones | zeros), ops.isSigned);
}

// A known 0 decides the result even beside unknown bits, so it is looked for before unknownFlag:
// 4'b0x11 gives 0, but 4'b1x11 gives X.
logic_t SVInt::reductionAnd() const {
  if (isSingleWord())
    return logic_t(val == maskFor(bitWidth));
  APInt unknown = getUnknownPlane();
  if (!(~getValuePlane() & ~unknown).isZero())
    return logic_t(0);
  return unknownFlag ? logic_t::x : logic_t(1);
}

// Also serves as the truth value of a vector for conditional() and the logical operators. One
// known 1 is enough for true, so 4'b1x00 is 1 and 4'b0x00 is X.
logic_t SVInt::reductionOr() const {
  if (isSingleWord())
    return logic_t(val != 0);
  if (!(getValuePlane() & ~getUnknownPlane()).isZero())
    return logic_t(1);
  return unknownFlag ? logic_t::x : logic_t(0);
}

// Parity depends on every bit, so a single unknown one makes the result X, unlike in the AND and
// OR reductions.
logic_t SVInt::reductionXor() const {
  if (unknownFlag)
    return logic_t::x;
  if (isSingleWord())
    return logic_t(std::popcount(val) & 1);
  return logic_t(getValuePlane().popcount() & 1);
}

SVInt SVInt::conditional(const SVInt &condition, const SVInt &lhs,
                         const SVInt &rhs) {
  // Both arms are widened together before one is picked, so the result has the same width and
  // signedness whichever way the condition goes.
  Operands ops(lhs, rhs);
  logic_t truth = condition.reductionOr();
  if (!truth.isUnknown()) {
    if (bool(truth))
      return fromPlaneAPInts(ops.lv, ops.lu, ops.isSigned);
    return fromPlaneAPInts(ops.rv, ops.ru, ops.isSigned);
  }
  // With an unknown condition, a bit survives only where both arms hold the same known value. Arms
  // 1100 and 1010 agree in mask 1001 and give 1xx0; two Z bits give X.
  APInt agree = ~(ops.lv ^ ops.rv) & ~ops.lu & ~ops.ru;
  return fromPlaneAPInts(ops.lv & agree, ~agree, ops.isSigned);
}

//===----------------------------------------------------------------------===//
// Shifts
//===----------------------------------------------------------------------===//

SVInt SVInt::shl(const SVInt &amount) const {
  return shiftBy(amount, ShiftKind::Left);
}

SVInt SVInt::lshr(const SVInt &amount) const {
  return shiftBy(amount, ShiftKind::Logical);
}

SVInt SVInt::ashr(const SVInt &amount) const {
  // An unsigned value has no sign to copy, so its arithmetic shift is the logical one.
  return shiftBy(amount, signFlag ? ShiftKind::Arithmetic : ShiftKind::Logical);
}

SVInt SVInt::shiftBy(const SVInt &amount, ShiftKind kind) const {
  if (amount.unknownFlag)
    return createFillX(bitWidth, signFlag);
  // The amount is always unsigned; anything past the width shifts all out.
  bitwidth_t count = amount.getActiveBits() > 32
                         ? MAX_BITS
                         : bitwidth_t(amount.getRawPtr()[0]);
  switch (kind) {
  case ShiftKind::Left:
    return shl(count);
  case ShiftKind::Logical:
    return lshr(count);
  case ShiftKind::Arithmetic:
    return shiftPlanes(count, kind);
  }
  return *this;
}

SVInt SVInt::shiftPlanes(bitwidth_t amount, ShiftKind kind) const {
  // Capping the count at the width keeps it in the range APInt's shifts accept; a count equal to
  // the width shifts every original bit out.
  unsigned count = std::min(amount, bitWidth);
  if (isSingleWord() && kind == ShiftKind::Arithmetic) {
    int64_t value = signExtended64();
    // The value is sign-extended to 64 bits, so a shift by 63 already yields all sign bits.
    // Shifting by 64 would be undefined, hence the cap.
    return SVInt(bitWidth, uint64_t(value >> std::min(count, 63u)), signFlag);
  }
  APInt value = getValuePlane(), unknown = getUnknownPlane();
  switch (kind) {
  case ShiftKind::Left:
    return fromPlaneAPInts(value.shl(count), unknown.shl(count), signFlag);
  case ShiftKind::Logical:
    return fromPlaneAPInts(value.lshr(count), unknown.lshr(count), signFlag);
  case ShiftKind::Arithmetic:
    // An X or Z sign bit fills as itself: both planes shift arithmetically.
    return fromPlaneAPInts(value.ashr(count), unknown.ashr(count), signFlag);
  }
  return *this;
}

//===----------------------------------------------------------------------===//
// Comparisons
//===----------------------------------------------------------------------===//

logic_t SVInt::equalsSlow(const SVInt &rhs) const {
  if (sameWidthTwoState(rhs))
    return logic_t(std::equal(pVal, pVal + planeWords(), rhs.pVal));
  Operands ops(*this, rhs);
  APInt known = ~(ops.lu | ops.ru);
  // A known mismatch settles the comparison whatever the unknown bits are: 4'b1x00 against 4'b0x00
  // is 0. Without one, any unknown bit leaves the answer at X.
  if (!((ops.lv ^ ops.rv) & known).isZero())
    return logic_t(0);
  return ops.anyUnknown ? logic_t::x : logic_t(1);
}

logic_t SVInt::lessSlow(const SVInt &rhs, bool orEqual) const {
  if (sameWidthTwoState(rhs)) {
    // Operands of opposite signs order by sign; otherwise the two's
    // complement words order as unsigned words do.
    if (signFlag && rhs.signFlag && topBitSet() != rhs.topBitSet())
      return logic_t(topBitSet());
    // Runs from the most significant word down, so the first differing word decides. Falling out
    // of the loop means the values are equal, and orEqual is then the answer.
    for (uint32_t i = planeWords(); i-- > 0;) {
      if (pVal[i] != rhs.pVal[i])
        return logic_t(pVal[i] < rhs.pVal[i]);
    }
    return logic_t(orEqual);
  }
  Operands ops(*this, rhs);
  if (ops.anyUnknown)
    return logic_t::x;
  if (ops.isSigned)
    return logic_t(orEqual ? ops.lv.sle(ops.rv) : ops.lv.slt(ops.rv));
  return logic_t(orEqual ? ops.lv.ule(ops.rv) : ops.lv.ult(ops.rv));
}

bool SVInt::caseEquals(const SVInt &rhs) const {
  if (fastPair(rhs))
    return val == rhs.val;
  Operands ops(*this, rhs);
  // Compares both planes exactly, so X matches X and Z matches Z, and the answer is a plain bool.
  return ops.lv == ops.rv && ops.lu == ops.ru;
}

logic_t SVInt::wildcardEqual(const SVInt &rhs) const {
  Operands ops(*this, rhs);
  APInt care = ~ops.ru;
  // Unknown bits on the right are wildcards; those on the left are not. A known mismatch is tested
  // first so that it wins over X: 4'b10x1 matches 4'b1xx1, but against 4'b1x11 it gives X.
  if (!((ops.lv ^ ops.rv) & care & ~ops.lu).isZero())
    return logic_t(0);
  if (!(ops.lu & care).isZero())
    return logic_t::x;
  return logic_t(1);
}

bool SVInt::caseXEquals(const SVInt &rhs) const {
  Operands ops(*this, rhs);
  // An unknown bit on either side, X or Z, drops its position from the comparison.
  APInt care = ~(ops.lu | ops.ru);
  return ((ops.lv ^ ops.rv) & care).isZero();
}

bool SVInt::caseZEquals(const SVInt &rhs) const {
  Operands ops(*this, rhs);
  // Only Z bits, set in both planes, are ignored here. An X must meet another X, because the
  // unknown planes are compared as well.
  APInt care = ~((ops.lu & ops.lv) | (ops.ru & ops.rv));
  return (((ops.lv ^ ops.rv) | (ops.lu ^ ops.ru)) & care).isZero();
}

logic_t SVInt::operator!() const { return !reductionOr(); }

logic_t SVInt::operator&&(const SVInt &rhs) const {
  return reductionOr() & rhs.reductionOr();
}

logic_t SVInt::operator||(const SVInt &rhs) const {
  return reductionOr() | rhs.reductionOr();
}

logic_t SVInt::implies(const SVInt &rhs) const {
  // A left side that reduces to 0 makes the implication hold through the negation, whatever the
  // right side is.
  return !reductionOr() | rhs.reductionOr();
}

logic_t SVInt::equivalent(const SVInt &rhs) const {
  // Compares truth values and not bits, so 2 and 4 are equivalent: both reduce to 1.
  return reductionOr() == rhs.reductionOr();
}

} // namespace slang

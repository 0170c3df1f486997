//===- SVIntReal.cpp - Conversions between SVInt and floating point -------===//
//
// Integer to floating point rounds to nearest, ties to even, as IEEE 754
// conversions do; floating point to integer rounds to nearest with ties away
// from zero (IEEE 1800-2017 6.12.2) and wraps modulo 2^width.
//
//===----------------------------------------------------------------------===//

#include "slang/numeric/SVInt.h"

#include <cmath>

using llvm::APInt;

namespace slang {

namespace {

/// The magnitude's top 64 bits, with the lowest of them forced to 1 when any
/// bit below them is set, and the shift that scales them back. Converting
/// those 64 bits rounds exactly as converting the whole magnitude would: the
/// forced bit lies below the precision of float and double and only breaks
/// ties that are not real ties.
std::pair<uint64_t, int> roundingWindow(const APInt &magnitude) {
  unsigned active = magnitude.getActiveBits();
  if (active <= 64)
    return {magnitude.getZExtValue(), 0};
  unsigned shift = active - 64;
  uint64_t top = magnitude.extractBitsAsZExtValue(64, shift);
  if (magnitude.countr_zero() < shift)
    top |= 1;
  return {top, int(shift)};
}

template <typename Float> Float convert(const SVInt &value) {
  SVInt known = value.flattenUnknowns();
  APInt bits = known.getValuePlane();
  bool negative = known.isNegative();
  if (negative)
    bits.negate();
  auto [top, shift] = roundingWindow(bits);
  Float result = std::ldexp(Float(top), shift);
  return negative ? -result : result;
}

} // namespace

double SVInt::toDouble() const {
  if (isSingleWord())
    return signFlag ? double(signExtended64()) : double(val);
  return convert<double>(*this);
}

float SVInt::toFloat() const {
  if (isSingleWord())
    return signFlag ? float(signExtended64()) : float(val);
  return convert<float>(*this);
}

SVInt SVInt::fromDouble(bitwidth_t bits, double value, bool isSigned,
                        bool round) {
  bits = clampWidth(bits);
  if (!std::isfinite(value))
    return SVInt(bits, 0, isSigned);
  double whole = round ? std::round(value) : std::trunc(value);
  if (std::fabs(whole) < 0x1p63) {
    SVInt result(64, uint64_t(int64_t(whole)), true);
    result = bits > 64 ? result.sext(bits) : result.trunc(bits);
    result.setSigned(isSigned);
    return result;
  }

  // |whole| = mantissa * 2^(exponent - 53) with a 53-bit integer mantissa.
  int exponent;
  double fraction = std::frexp(std::fabs(whole), &exponent);
  uint64_t mantissa = uint64_t(std::ldexp(fraction, 53));
  APInt magnitude(unsigned(exponent) + 1, mantissa);
  magnitude <<= unsigned(exponent - 53);
  if (whole < 0)
    magnitude.negate();
  return fromAPInt(magnitude.sextOrTrunc(bits), isSigned);
}

SVInt SVInt::fromFloat(bitwidth_t bits, float value, bool isSigned,
                       bool round) {
  // Every float is exactly a double, and the rounding happens after.
  return fromDouble(bits, double(value), isSigned, round);
}

} // namespace slang

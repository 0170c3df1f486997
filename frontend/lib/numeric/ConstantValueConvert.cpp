//===- ConstantValueConvert.cpp - Truth, conversions and widths -----------===//

#include "slang/numeric/ConstantValue.h"

namespace slang {

// Not the opposite of isFalse: containers, for instance, are neither true nor false. For an
// integer one known 1 bit is enough, so 4'b10x0 is true.
bool ConstantValue::isTrue() const {
  if (isInteger())
    return bool(integer().reductionOr());
  if (isReal())
    return real() != 0;
  if (isShortReal())
    return shortReal() != 0;
  if (isString())
    return !str().empty();
  return false;
}

bool ConstantValue::isFalse() const {
  if (isInteger()) {
    // With no 1 bit but some x or z, as in 4'b00x0, the reduction is unknown, so the value is not
    // false either.
    logic_t truth = integer().reductionOr();
    return !truth.isUnknown() && !bool(truth);
  }
  if (isReal())
    return real() == 0;
  if (isShortReal())
    return shortReal() == 0;
  if (isString())
    return str().empty();
  return isNullHandle();
}

// Integers keep their width, sign and unknown bits. A real becomes a signed 64-bit value and a
// shortreal a signed 32-bit one; containers and null give the bad value.
ConstantValue ConstantValue::convertToInt() const {
  if (isInteger())
    return *this;
  if (isReal())
    return SVInt::fromDouble(64, real(), true);
  if (isShortReal())
    return SVInt::fromFloat(32, shortReal(), true);
  if (isString()) {
    const std::string &text = str();
    // An empty string has no bits to pack, so it becomes one zero byte.
    if (text.empty())
      return SVInt(8, 0, false);
    // The limit is rounded down to whole bytes. A longer string keeps its last characters, as the
    // index below counts from the end.
    bitwidth_t width = bitwidth_t(
        std::min<uint64_t>(uint64_t(text.size()) * 8, SVInt::MAX_BITS / 8 * 8));
    size_t count = width / 8;
    // The last character is the least significant byte.
    std::vector<uint64_t> words((width + 63) / 64, 0);
    // For "AB", count is 2: 'A' (0x41) goes to bit 8 and 'B' (0x42) to bit 0, giving 16'h4142. The
    // uint8_t cast stops characters above 0x7F from being sign-extended over their neighbours.
    for (size_t i = 0; i < count; ++i) {
      size_t bit = (count - 1 - i) * 8;
      words[bit / 64] |= uint64_t(uint8_t(text[text.size() - count + i]))
                         << (bit % 64);
    }
    return SVInt(width, words, false);
  }
  return ConstantValue();
}

ConstantValue ConstantValue::convertToInt(bitwidth_t width, bool isSigned,
                                          bool isFourState) const {
  ConstantValue converted = convertToInt();
  if (!converted.isInteger())
    return ConstantValue();
  // Resizing comes before the new sign is set, so the source's sign decides the extension:
  // 4'sb1111 made 8 bits unsigned is 8'hFF, not 8'h0F.
  SVInt result = converted.integer().resize(width);
  result.setSigned(isSigned);
  if (!isFourState)
    result = result.flattenUnknowns();
  return result;
}

ConstantValue ConstantValue::convertToReal() const {
  if (isReal())
    return *this;
  if (isShortReal())
    return real_t(double(shortReal()));
  if (isInteger())
    return real_t(integer().toDouble());
  return ConstantValue();
}

ConstantValue ConstantValue::convertToShortReal() const {
  if (isShortReal())
    return *this;
  if (isReal())
    return shortreal_t(float(real()));
  if (isInteger())
    return shortreal_t(integer().toFloat());
  return ConstantValue();
}

// Reads the bits as bytes from the top down, after padding to whole bytes: 12 bits become 16.
// Unknown bits count as 0.
ConstantValue ConstantValue::convertToStr() const {
  if (isString())
    return *this;
  if (!isInteger())
    return ConstantValue();
  SVInt bits = integer().flattenUnknowns();
  bitwidth_t width = bits.getBitWidth();
  bitwidth_t padded = (width + 7) / 8 * 8;
  bits = bits.zext(padded);
  std::string text;
  text.reserve(padded / 8);
  for (bitwidth_t byte = padded / 8; byte-- > 0;) {
    int32_t low = int32_t(byte * 8);
    uint64_t ch = *bits.slice(low + 7, low).as<uint8_t>();
    // Zero bytes are dropped wherever they occur, not just in front, so 24'h410042 becomes "AB".
    if (ch)
      text += char(ch);
  }
  return text;
}

// Adds up the contents recursively. For a map only the elements count, not the keys or the
// default; null and bad values have width 0.
uint64_t ConstantValue::getBitstreamWidth() const {
  auto sum = [](const auto &range) {
    uint64_t total = 0;
    for (const ConstantValue &element : range)
      total += element.getBitstreamWidth();
    return total;
  };
  if (isInteger())
    return integer().getBitWidth();
  if (isReal())
    return 64;
  if (isShortReal())
    return 32;
  if (isString())
    return uint64_t(str().size()) * 8;
  if (isUnpacked())
    return sum(elements());
  if (isQueue())
    return sum(queue());
  if (isMap()) {
    uint64_t total = 0;
    for (const auto &entry : map())
      total += entry.second.getBitstreamWidth();
    return total;
  }
  if (isUnion())
    return unionVal().value.getBitstreamWidth();
  return 0;
}

std::optional<bitwidth_t> ConstantValue::getEffectiveWidth() const {
  if (!isInteger())
    return std::nullopt;
  return integer().getMinRepresentedBits();
}

} // namespace slang

//===- SVInt.cpp - Storage, bit queries, sizing and selects ---------------===//

#include "slang/numeric/SVInt.h"

#include <algorithm>

using llvm::APInt;

namespace slang {

const SVInt SVInt::Zero(1, 0, false);
const SVInt SVInt::One(1, 1, false);

//===----------------------------------------------------------------------===//
// Storage
//===----------------------------------------------------------------------===//

SVInt::SVInt(bitwidth_t bits, bool isSigned, bool unknown, Uninit)
    : bitWidth(clampWidth(bits)), signFlag(isSigned), unknownFlag(unknown) {
  // Only a known value that fits one word lives in `val`. Once unknownFlag is set even a single
  // bit uses the heap: first the value plane, then an unknown plane of the same length. Both forms
  // start at zero, which the callers rely on.
  if (isSingleWord())
    val = 0;
  else
    pVal = new uint64_t[getNumWords(bitWidth, unknownFlag)]();
}

// Words come least significant first. Missing ones stay zero, even for a signed value, and surplus
// ones are ignored.
SVInt::SVInt(bitwidth_t bits, llvm::ArrayRef<uint64_t> words, bool isSigned)
    : SVInt(bits, isSigned, false, Uninit{}) {
  uint64_t *dst = this->words();
  size_t count = std::min<size_t>(words.size(), planeWords());
  std::copy_n(words.begin(), count, dst);
  clearUnusedBits();
}

// Shows the encoding of a bit: an unknown-plane bit of 1 marks it as x or z, and the value-plane
// bit then tells them apart, 0 for x and 1 for z.
SVInt::SVInt(logic_t bit) : SVInt(1, false, bit.isUnknown(), Uninit{}) {
  if (!bit.isUnknown()) {
    val = bit.value ? 1 : 0;
    return;
  }
  pVal[0] = bit.value == logic_t::Z_VALUE ? 1 : 0;
  pVal[1] = 1;
}

void SVInt::initWide(uint64_t value) {
  uint32_t numWords = planeWords();
  pVal = new uint64_t[numWords]();
  pVal[0] = value;
  // A negative 64-bit input to a signed value has to fill the upper words too: -1 at 100 bits sets
  // both words, and clearUnusedBits then trims the upper one to its low 36 bits.
  if (signFlag && int64_t(value) < 0)
    std::fill(pVal + 1, pVal + numWords, ~uint64_t(0));
  clearUnusedBits();
}

// bitWidth and unknownFlag must already equal those of `other`, since they give the size of the
// copy. Storage held before the call is not released here.
void SVInt::copyWide(const SVInt &other) {
  uint32_t count = getNumWords(bitWidth, unknownFlag);
  pVal = new uint64_t[count];
  std::copy_n(other.pVal, count, pVal);
}

// Keeps the rule that bits above the width are zero in both planes. Hashing, comparison and bit
// counting work on whole words and would see stray bits as differences.
void SVInt::clearUnusedBits() {
  uint32_t numWords = planeWords();
  uint64_t mask = maskFor(bitWidth);
  uint64_t *value = words();
  value[numWords - 1] &= mask;
  if (unknownFlag)
    value[2 * numWords - 1] &= mask;
}

//===----------------------------------------------------------------------===//
// Factories
//===----------------------------------------------------------------------===//

SVInt SVInt::createFillX(bitwidth_t bits, bool isSigned) {
  SVInt result(bits, isSigned, true, Uninit{});
  uint32_t numWords = result.planeWords();
  // Only the unknown plane is filled; the value plane is still zero from the constructor, which
  // makes each bit x. createFillZ fills both.
  std::fill(result.pVal + numWords, result.pVal + 2 * numWords, ~uint64_t(0));
  result.clearUnusedBits();
  return result;
}

SVInt SVInt::createFillZ(bitwidth_t bits, bool isSigned) {
  SVInt result(bits, isSigned, true, Uninit{});
  std::fill(result.pVal, result.pVal + 2 * result.planeWords(), ~uint64_t(0));
  result.clearUnusedBits();
  return result;
}

SVInt SVInt::allOnes(bitwidth_t bits, bool isSigned) {
  SVInt result(bits, isSigned, false, Uninit{});
  std::fill_n(result.words(), result.planeWords(), ~uint64_t(0));
  result.clearUnusedBits();
  return result;
}

// x and z are handled first, so the plain test of bit.value further down sees just 0 or 1.
SVInt SVInt::fill(bitwidth_t bits, logic_t bit, bool isSigned) {
  if (bit.value == logic_t::X_VALUE)
    return createFillX(bits, isSigned);
  if (bit.value == logic_t::Z_VALUE)
    return createFillZ(bits, isSigned);
  if (bit.value)
    return allOnes(bits, isSigned);
  return SVInt(bits, 0, isSigned);
}

// Falls back to a single plane when no unknown bit is set. exactlyEqual compares unknownFlag, so a
// known value that kept a second, empty plane would differ from the same number without one.
SVInt SVInt::fromPlanes(bitwidth_t bits, llvm::ArrayRef<uint64_t> value,
                        llvm::ArrayRef<uint64_t> unknown, bool isSigned) {
  bitwidth_t width = clampWidth(bits);
  uint32_t numWords = wordsFor(width);
  bool anyUnknown = false;
  for (uint32_t i = 0; i < numWords && i < unknown.size(); ++i) {
    uint64_t word = unknown[i];
    // Bits above the width in the top word do not belong to the value and must not make it count
    // as unknown.
    if (i == numWords - 1)
      word &= maskFor(width);
    anyUnknown |= word != 0;
  }
  if (!anyUnknown)
    return SVInt(width, value, isSigned);

  SVInt result(width, isSigned, true, Uninit{});
  std::copy_n(value.begin(), std::min<size_t>(value.size(), numWords),
              result.pVal);
  std::copy_n(unknown.begin(), std::min<size_t>(unknown.size(), numWords),
              result.pVal + numWords);
  result.clearUnusedBits();
  return result;
}

// APInt also stores its words least significant first, so they can be handed over directly.
SVInt SVInt::fromAPInt(const APInt &value, bool isSigned) {
  return SVInt(
      value.getBitWidth(),
      llvm::ArrayRef<uint64_t>(value.getRawData(), value.getNumWords()),
      isSigned);
}

// Both planes must have the same width, since the result takes its width from `value` alone.
SVInt SVInt::fromPlaneAPInts(const APInt &value, const APInt &unknown,
                             bool isSigned) {
  return fromPlanes(
      value.getBitWidth(),
      llvm::ArrayRef<uint64_t>(value.getRawData(), value.getNumWords()),
      llvm::ArrayRef<uint64_t>(unknown.getRawData(), unknown.getNumWords()),
      isSigned);
}

//===----------------------------------------------------------------------===//
// Queries
//===----------------------------------------------------------------------===//

APInt SVInt::getValuePlane() const { return APInt(bitWidth, getValueWords()); }

// A value without unknown bits stores no second plane, so a zero one is made up and callers can
// treat both forms alike.
APInt SVInt::getUnknownPlane() const {
  if (!unknownFlag)
    return APInt(bitWidth, 0);
  return APInt(bitWidth, getUnknownWords());
}

// A value with any x or z is not zero, even if its value plane is.
bool SVInt::isZero() const {
  if (unknownFlag)
    return false;
  const uint64_t *value = getRawPtr();
  return std::all_of(value, value + planeWords(),
                     [](uint64_t w) { return w == 0; });
}

bool SVInt::isAllOnes() const {
  return !unknownFlag && countOnes() == bitWidth;
}

// Reading outside the value gives x rather than failing, while setBit ignores such an index.
logic_t SVInt::operator[](int32_t index) const {
  if (index < 0 || bitwidth_t(index) >= bitWidth)
    return logic_t::x;
  bool value =
      (getRawPtr()[index / BITS_PER_WORD] >> (index % BITS_PER_WORD)) & 1;
  if (bitUnknown(bitwidth_t(index)))
    return value ? logic_t::z : logic_t::x;
  return logic_t(value);
}

void SVInt::setBit(int32_t index, logic_t bit) {
  if (index < 0 || bitwidth_t(index) >= bitWidth)
    return;
  set(index, index, SVInt(bit));
}

// Looks at the value plane alone, so a leading z counts as active and a leading x does not. Zero
// has no active bits.
bitwidth_t SVInt::getActiveBits() const {
  if (isSingleWord())
    return BITS_PER_WORD - std::countl_zero(val);
  return getValuePlane().getActiveBits();
}

// Signed values need room for a sign bit: 8'sd5 has three active bits and needs 4, while -2 in 8
// bits has seven leading ones and needs 8 - 7 + 1 = 2. Unsigned zero still takes 1 bit, and a
// value with unknown bits keeps its full width.
bitwidth_t SVInt::getMinRepresentedBits() const {
  if (unknownFlag)
    return bitWidth;
  if (!signFlag)
    return std::max<bitwidth_t>(getActiveBits(), 1);
  if (isNegative())
    return bitWidth - countLeadingOnes() + 1;
  return getActiveBits() + 1 > bitWidth ? bitWidth : getActiveBits() + 1;
}

bitwidth_t SVInt::countLeadingZeros() const {
  if (isSingleWord())
    return bitWidth - getActiveBits();
  // Joining the planes makes an x or z end the run of zeros, just as a 1 does.
  return bitWidth - (getValuePlane() | getUnknownPlane()).getActiveBits();
}

bitwidth_t SVInt::countLeadingOnes() const {
  // The shift moves the value's top bit to the top of the word; the zeros that come in below end
  // the count at the value's width.
  if (isSingleWord())
    return std::countl_one(val << (BITS_PER_WORD - bitWidth));
  APInt known = getValuePlane() & ~getUnknownPlane();
  return known.countl_one();
}

bitwidth_t SVInt::countOnes() const {
  if (isSingleWord())
    return std::popcount(val);
  // A z has its value bit set, so unknown positions are masked out to count true ones only.
  return (getValuePlane() & ~getUnknownPlane()).popcount();
}

bitwidth_t SVInt::countZeros() const {
  if (isSingleWord())
    return bitWidth - std::popcount(val);
  // What is set in neither plane is a known 0.
  return bitWidth - (getValuePlane() | getUnknownPlane()).popcount();
}

bitwidth_t SVInt::countXs() const {
  if (!unknownFlag)
    return 0;
  return (getUnknownPlane() & ~getValuePlane()).popcount();
}

bitwidth_t SVInt::countZs() const {
  if (!unknownFlag)
    return 0;
  return (getUnknownPlane() & getValuePlane()).popcount();
}

// The number of address bits for that many items: 5 gives 4, which has 3 active bits, and 8 gives
// 7, also 3. Both 0 and 1 give 0, which also keeps the subtraction from wrapping. The unknown
// plane is not consulted.
bitwidth_t SVInt::clog2() const {
  APInt value = getValuePlane();
  if (value.ule(1))
    return 0;
  return (value - 1).getActiveBits();
}

bool SVInt::isOneHot() const { return !unknownFlag && countOnes() == 1; }

bool SVInt::isOneHot0() const { return !unknownFlag && countOnes() <= 1; }

//===----------------------------------------------------------------------===//
// Size and sign
//===----------------------------------------------------------------------===//

SVInt SVInt::extend(bitwidth_t bits, bool signExtend) const {
  bits = clampWidth(bits);
  if (bits <= bitWidth)
    return *this;
  if (isSingleWord() && bits <= BITS_PER_WORD)
    return SVInt(bits, signExtend ? uint64_t(signExtended64()) : val, signFlag);
  // Extending both planes by their top bit repeats an x or z in front, so 4'sbx001 becomes
  // 8'sbxxxxx001.
  if (signExtend)
    return fromPlaneAPInts(getValuePlane().sext(bits),
                           getUnknownPlane().sext(bits), signFlag);
  return fromPlaneAPInts(getValuePlane().zext(bits),
                         getUnknownPlane().zext(bits), signFlag);
}

SVInt SVInt::trunc(bitwidth_t bits) const {
  bits = clampWidth(bits);
  if (bits >= bitWidth)
    return *this;
  if (isSingleWord())
    return SVInt(bits, val, signFlag);
  return fromPlaneAPInts(getValuePlane().trunc(bits),
                         getUnknownPlane().trunc(bits), signFlag);
}

// The value's own sign picks the extension: 4'sb1000 grows to 8'sb11111000, 4'b1000 to
// 8'b00001000.
SVInt SVInt::resize(bitwidth_t bits) const {
  if (bits > bitWidth)
    return extend(bits, signFlag);
  return trunc(bits);
}

SVInt SVInt::flattenUnknowns() const {
  if (!unknownFlag)
    return *this;
  // x and z both become 0. The mask is needed for z, whose value bit is 1, and the result drops
  // the unknown plane.
  return fromAPInt(getValuePlane() & ~getUnknownPlane(), signFlag);
}

//===----------------------------------------------------------------------===//
// Selects, concatenation, replication
//===----------------------------------------------------------------------===//

SVInt SVInt::slice(int32_t msb, int32_t lsb, bool unknownOutside) const {
  // The bounds may come in either order; the swap does not reverse the bits.
  if (msb < lsb)
    std::swap(msb, lsb);
  // The distance between two int32_t bounds may not fit in 32 bits, so it is computed in 64.
  int64_t width64 = int64_t(msb) - lsb + 1;
  bitwidth_t width =
      clampWidth(bitwidth_t(std::min<int64_t>(width64, MAX_BITS)));
  if (isSingleWord() && lsb >= 0 && bitwidth_t(msb) < bitWidth)
    return SVInt(width, val >> lsb, false);

  // The part of [msb:lsb] that lies inside the value.
  int64_t low = std::max<int64_t>(lsb, 0);
  // Counts up from lsb by the clamped width instead of using msb, so the copied part cannot exceed
  // the result.
  int64_t high = std::min<int64_t>(int64_t(lsb) + width - 1, bitWidth - 1);
  APInt value(width, 0);
  // The result starts out as if it all lay outside: x or 0 as asked. The inserts below then
  // overwrite the part that lies inside, in both planes.
  APInt unknown = unknownOutside ? APInt::getAllOnes(width) : APInt(width, 0);
  if (low <= high) {
    unsigned count = unsigned(high - low + 1);
    // Slicing 8 bits with [1:-2] gives width 4, low 0 and high 1: two bits are copied to offset 2,
    // and the lower two keep their fill.
    unsigned offset = unsigned(low - lsb);
    value.insertBits(getValuePlane().extractBits(count, unsigned(low)), offset);
    unknown.insertBits(getUnknownPlane().extractBits(count, unsigned(low)),
                       offset);
  }
  return fromPlaneAPInts(value, unknown, false);
}

void SVInt::set(int32_t msb, int32_t lsb, const SVInt &value) {
  if (msb < lsb)
    std::swap(msb, lsb);
  int64_t low = std::max<int64_t>(lsb, 0);
  int64_t high = std::min<int64_t>(msb, int64_t(bitWidth) - 1);
  // The selection lies wholly outside, so the value is left as it is.
  if (low > high)
    return;
  unsigned count = unsigned(high - low + 1);
  // The bits of `value` that land inside: those from `from` upwards, with
  // zeros past its top.
  uint64_t from = uint64_t(low - lsb);
  // Drops the bits of `value` that fall below bit 0. Writing 4'b1101 to [1:-2] has low 0 and from
  // 2, so the remaining 2'b11 goes to bits 1 and 0.
  SVInt part = value.lshr(bitwidth_t(std::min<uint64_t>(from, MAX_BITS)));
  part = count > part.getBitWidth() ? part.zext(count) : part.trunc(count);
  // Both planes are replaced together and the value is rebuilt from them, so writing an x can add
  // the unknown plane and overwriting the last x can remove it.
  APInt newValue = getValuePlane();
  APInt newUnknown = getUnknownPlane();
  newValue.insertBits(part.getValuePlane(), unsigned(low));
  newUnknown.insertBits(part.getUnknownPlane(), unsigned(low));
  *this = fromPlaneAPInts(newValue, newUnknown, signFlag);
}

// The first operand ends up most significant, and the result is unsigned whatever the operands
// are.
SVInt SVInt::concat(llvm::ArrayRef<SVInt> operands) {
  uint64_t total = 0;
  bool anyUnknown = false;
  for (const SVInt &operand : operands) {
    total += operand.bitWidth;
    anyUnknown |= operand.unknownFlag;
  }
  bitwidth_t width =
      clampWidth(bitwidth_t(std::min<uint64_t>(total, MAX_BITS)));
  // Known operands with at most 64 bits in total are each held inline, so `val` can be read
  // directly. For {2'b10, 3'b011} this gives 2 << 3 | 3 = 19, or 5'b10011.
  if (!anyUnknown && total <= BITS_PER_WORD) {
    uint64_t result = 0;
    // Shifting a 64-bit word by 64 is undefined in C++, hence the separate case for a full-width
    // operand; nothing can stand before it here anyway.
    for (const SVInt &operand : operands)
      result =
          (operand.bitWidth == BITS_PER_WORD ? 0 : result << operand.bitWidth) |
          operand.val;
    return SVInt(width, result, false);
  }

  APInt value(width, 0), unknown(width, 0);
  uint64_t offset = 0;
  // Fills from the least significant end, so it starts with the last operand. If the total exceeds
  // the maximum width, the leading operands are the ones cut off.
  for (auto it = operands.rbegin(); it != operands.rend() && offset < width;
       ++it) {
    unsigned count = unsigned(std::min<uint64_t>(it->bitWidth, width - offset));
    value.insertBits(it->getValuePlane().trunc(count), unsigned(offset));
    unknown.insertBits(it->getUnknownPlane().trunc(count), unsigned(offset));
    offset += it->bitWidth;
  }
  return fromPlaneAPInts(value, unknown, false);
}

SVInt SVInt::replicate(bitwidth_t times) const {
  uint64_t total = uint64_t(times) * bitWidth;
  bitwidth_t width =
      clampWidth(bitwidth_t(std::min<uint64_t>(total, MAX_BITS)));
  // Zero copies give a one-bit zero.
  if (times == 0)
    return SVInt(1, 0, false);
  if (isSingleWord() && total <= BITS_PER_WORD) {
    // Three copies of 2'b10 build up as 2, 10, 42, which is 6'b101010. A 64-bit value gets here
    // with a single copy, where the shift by 64 has to be avoided.
    uint64_t result = 0;
    for (bitwidth_t i = 0; i < times; ++i)
      result = (bitWidth == BITS_PER_WORD ? 0 : result << bitWidth) | val;
    return SVInt(width, result, false);
  }
  APInt value(width, 0), unknown(width, 0);
  APInt partValue = getValuePlane(), partUnknown = getUnknownPlane();
  for (uint64_t offset = 0; offset < width; offset += bitWidth) {
    // The last copy is cut where the result reached the maximum width.
    unsigned count = unsigned(std::min<uint64_t>(bitWidth, width - offset));
    value.insertBits(partValue.trunc(count), unsigned(offset));
    unknown.insertBits(partUnknown.trunc(count), unsigned(offset));
  }
  return fromPlaneAPInts(value, unknown, false);
}

SVInt SVInt::reverse() const {
  // Reversing both planes alike moves each x or z along with its position.
  return fromPlaneAPInts(getValuePlane().reverseBits(),
                         getUnknownPlane().reverseBits(), signFlag);
}

//===----------------------------------------------------------------------===//
// Identity
//===----------------------------------------------------------------------===//

size_t SVInt::hash() const {
  // Covers the same fields and words as exactlyEqual, so equal values hash alike. That depends on
  // the unused top bits being zero.
  const uint64_t *data = getRawPtr();
  return llvm::hash_combine(
      bitWidth, signFlag, unknownFlag,
      llvm::hash_combine_range(data,
                               data + getNumWords(bitWidth, unknownFlag)));
}

// Equality of representation with a plain bool as its answer: width and sign must match, and x
// equals x.
bool exactlyEqual(const SVInt &lhs, const SVInt &rhs) {
  if (lhs.bitWidth != rhs.bitWidth || lhs.signFlag != rhs.signFlag ||
      lhs.unknownFlag != rhs.unknownFlag)
    return false;
  // With width and unknownFlag the same, both sides have the same number of words, so one length
  // serves for both.
  const uint64_t *a = lhs.getRawPtr();
  const uint64_t *b = rhs.getRawPtr();
  return std::equal(a, a + SVInt::getNumWords(lhs.bitWidth, lhs.unknownFlag),
                    b);
}

// A total order over representations, by width, sign, value plane and then unknown plane; it is no
// numeric comparison, as any 4-bit value sorts before any 8-bit one.
bool SVInt::lessForOrdering(const SVInt &lhs, const SVInt &rhs) {
  if (lhs.bitWidth != rhs.bitWidth)
    return lhs.bitWidth < rhs.bitWidth;
  // The signs differ, so this is true exactly when lhs is the unsigned one.
  if (lhs.signFlag != rhs.signFlag)
    return rhs.signFlag;
  APInt a = lhs.getValuePlane(), b = rhs.getValuePlane();
  if (a != b)
    return lhs.signFlag ? a.slt(b) : a.ult(b);
  // Separates values with the same value plane: 0 sorts before x, and 1 before z.
  return lhs.getUnknownPlane().ult(rhs.getUnknownPlane());
}

} // namespace slang

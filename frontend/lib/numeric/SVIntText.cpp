//===- SVIntText.cpp - Literal digits and printing of SVInt ---------------===//

#include "slang/numeric/SVInt.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/SmallVector.h"

#include <algorithm>
#include <charconv>

using llvm::APInt;

namespace slang {

namespace {

// Decimal digits do not map to whole bits and yield 0. Callers must handle Decimal before using
// the result as a shift or a loop step; toString's digit loop would not advance with it.
unsigned bitsPerDigit(LiteralBase base) {
  switch (base) {
  case LiteralBase::Binary:
    return 1;
  case LiteralBase::Octal:
    return 3;
  case LiteralBase::Hex:
    return 4;
  case LiteralBase::Decimal:
    break;
  }
  return 0;
}

// fromString uses this as the limit for digit values, so an 8 is refused in octal and an a in
// decimal.
unsigned radixOf(LiteralBase base) {
  switch (base) {
  case LiteralBase::Binary:
    return 2;
  case LiteralBase::Octal:
    return 8;
  case LiteralBase::Decimal:
    return 10;
  case LiteralBase::Hex:
    return 16;
  }
  return 10;
}

/// Decimal digits beyond this many always need more than MAX_BITS bits
/// (log10(2) * MAX_BITS is just below it).
constexpr size_t MaxDecimalDigits = 5050446;

/// The value of decimal digits modulo 2^bits, as words. The work grows with
/// the digits times the words in use, never beyond the requested width.
llvm::SmallVector<uint64_t, 4> decimalWords(llvm::ArrayRef<logic_t> digits,
                                            uint64_t bits) {
  // bits must be at least 1: the loop below starts with one word in use, and the final mask
  // touches the last word.
  size_t numWords = size_t((bits + 63) / 64);
  llvm::SmallVector<uint64_t, 4> words(numWords, 0);
  size_t used = 1;
  // Eighteen digits at a time keep the chunk and its scale in one word.
  for (size_t i = 0; i < digits.size();) {
    size_t count = std::min<size_t>(18, digits.size() - i);
    uint64_t chunk = 0, scale = 1;
    for (size_t j = 0; j < count; ++j) {
      // The % 10 keeps the chunk below its scale. Eighteen digits stay under 10^18, which fits in
      // 64 bits, and twenty digits take two rounds with scales 10^18 and 100.
      chunk = chunk * 10 + (digits[i + j].value % 10);
      scale *= 10;
    }
    i += count;
    unsigned __int128 carry = chunk;
    for (size_t w = 0; w < used; ++w) {
      // Multiplies the number so far by the scale and adds the chunk, one word at a time. The
      // carry out of a word stays below the scale's 64 bits, so the 128-bit product cannot
      // overflow.
      unsigned __int128 product = (unsigned __int128)words[w] * scale + carry;
      words[w] = uint64_t(product);
      carry = product >> 64;
    }
    // Grows into a new word only when a carry needs one. Once all words are in use, the carry is
    // dropped, which is the reduction modulo 2^(64 * numWords).
    if (carry && used < numWords)
      words[used++] = uint64_t(carry);
  }
  // Finishes the reduction inside the top word: decimal 300 with bits = 8 is masked with 255 and
  // leaves 44.
  if (bits % 64)
    words.back() &= (uint64_t(1) << (bits % 64)) - 1;
  return words;
}

} // namespace

// Finds the width the digits themselves need, ignoring leading zeros. fromString uses it to size
// literals that state no size.
bitwidth_t SVInt::getDigitsWidth(LiteralBase base,
                                 llvm::ArrayRef<logic_t> digits) {
  if (base == LiteralBase::Decimal) {
    // An unknown decimal literal is one digit that fromDigits spreads over any width, so one bit
    // is enough.
    if (std::any_of(digits.begin(), digits.end(),
                    [](logic_t d) { return d.isUnknown(); }))
      return 1;
    size_t first = 0;
    while (first < digits.size() && digits[first].value == 0)
      ++first;
    llvm::ArrayRef<logic_t> significant = digits.drop_front(first);
    if (significant.size() > MaxDecimalDigits)
      return MAX_BITS;
    // Four bits per digit always suffice.
    uint64_t bound = std::max<uint64_t>(uint64_t(significant.size()) * 4, 1);
    // The width of a decimal number has to come from its value. For 255 the bound is 12 bits,
    // enough to avoid wrapping, and the highest set bit then gives 8.
    llvm::SmallVector<uint64_t, 4> words = decimalWords(significant, bound);
    uint64_t active = 0;
    for (size_t w = words.size(); w-- > 0;) {
      if (words[w]) {
        active = uint64_t(w) * 64 + std::bit_width(words[w]);
        break;
      }
    }
    return clampWidth(bitwidth_t(std::min<uint64_t>(active, MAX_BITS)));
  }
  unsigned perDigit = bitsPerDigit(base);
  size_t first = 0;
  while (first < digits.size() && digits[first].value == 0)
    ++first;
  if (first == digits.size())
    return 1;
  // Digits below the leading one count in full, while the leading one counts just its significant
  // bits: hex 1F needs 4 + 1 = 5. An unknown leading digit counts in full.
  uint64_t rest = uint64_t(digits.size() - first - 1) * perDigit;
  logic_t lead = digits[first];
  uint64_t leadBits =
      lead.isUnknown() ? perDigit : std::bit_width(unsigned(lead.value));
  // The 64-bit total is capped before it is narrowed to bitwidth_t, so a very long digit string
  // cannot wrap to a small width.
  return clampWidth(bitwidth_t(std::min<uint64_t>(rest + leadBits, MAX_BITS)));
}

// Digits come most significant first. anyUnknown must be true if any digit is X or Z, since the
// known-digit paths skip that check and would mask such a digit into a number.
SVInt SVInt::fromDigits(bitwidth_t bits, LiteralBase base, bool isSigned,
                        bool anyUnknown, llvm::ArrayRef<logic_t> digits) {
  bits = clampWidth(bits);
  if (digits.empty())
    return SVInt(bits, 0, isSigned);

  if (base == LiteralBase::Decimal) {
    if (anyUnknown) {
      // Decimal has no partly unknown form here, so the first unknown digit fills the whole width.
      for (logic_t digit : digits)
        if (digit.isUnknown())
          return fill(bits, digit, isSigned);
    }
    if (bits <= BITS_PER_WORD) {
      uint64_t value = 0;
      for (logic_t digit : digits)
        value = value * 10 + digit.value % 10;
      // The sum may wrap modulo 2^64, which leaves the low bits correct for any width up to a
      // word.
      return SVInt(bits, value, isSigned);
    }
    return SVInt(bits, decimalWords(digits, bits), isSigned);
  }

  unsigned perDigit = bitsPerDigit(base);
  uint64_t digitMask = (uint64_t(1) << perDigit) - 1;
  if (!anyUnknown && bits <= BITS_PER_WORD) {
    uint64_t value = 0;
    // Surplus leading digits are shifted out at the top, which matches truncation to the low bits.
    for (logic_t digit : digits)
      value = (value << perDigit) | (digit.value & digitMask);
    return SVInt(bits, value, isSigned);
  }

  // Lay the digits out in planes wide enough for all of them, then size the
  // result: truncate, or pad with zeros or with the leading unknown digit.
  uint64_t natural = uint64_t(digits.size()) * perDigit;
  // The planes hold all digits or the requested width, whichever is larger, up to MAX_BITS. The
  // loop stops at that cap and drops the higher digits.
  bitwidth_t width = bitwidth_t(
      std::min<uint64_t>(std::max<uint64_t>(natural, bits), MAX_BITS));
  APInt value(width, 0), unknown(width, 0);
  uint64_t position = 0;
  for (auto it = digits.rbegin(); it != digits.rend() && position < width;
       ++it, position += perDigit) {
    // The count falls short of a full digit when the MAX_BITS cap cuts through one; insertBits
    // must not write past the plane.
    unsigned count = unsigned(std::min<uint64_t>(perDigit, width - position));
    uint64_t digitValue = it->value & digitMask;
    uint64_t digitUnknown = 0;
    if (it->value == logic_t::X_VALUE) {
      digitValue = 0;
      digitUnknown = digitMask;
    } else if (it->value == logic_t::Z_VALUE) {
      digitValue = digitUnknown = digitMask;
    }
    value.insertBits(digitValue & ((uint64_t(1) << count) - 1),
                     unsigned(position), count);
    unknown.insertBits(digitUnknown & ((uint64_t(1) << count) - 1),
                       unsigned(position), count);
  }
  logic_t lead = digits.front();
  // Eight bits from a single hex x have natural = 4, so bits 4 to 7 become X too. Four bits from
  // binary z1 become zzz1, with the upper bits set in both planes.
  if (lead.isUnknown() && natural < width) {
    unsigned low = unsigned(natural);
    unknown.setBits(low, width);
    if (lead.value == logic_t::Z_VALUE)
      value.setBits(low, width);
  }
  // Truncation comes last and keeps the low digits: hex AB in 4 bits is laid out as 8 bits and
  // leaves B.
  return fromPlaneAPInts(value.trunc(bits), unknown.trunc(bits), isSigned);
}

// Accepts a plain decimal number, a single digit after a quote, or a based literal with optional
// size and sign marker. Malformed text gives nullopt.
std::optional<SVInt> SVInt::fromString(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty())
    return std::nullopt;

  auto finish = [&](SVInt value) -> std::optional<SVInt> {
    // The minus applies to the finished value at its final width, so -8'd1 is 255 in 8 unsigned
    // bits.
    if (negative)
      return -value;
    return value;
  };

  size_t quote = text.find('\'');
  llvm::SmallVector<logic_t, 32> digits;
  if (quote == std::string_view::npos) {
    for (char c : text) {
      if (c == '_')
        continue;
      if (c < '0' || c > '9')
        return std::nullopt;
      digits.push_back(logic_t(uint8_t(c - '0')));
    }
    // The empty check also catches text made of underscores alone; a leading underscore is
    // refused, though later ones are skipped.
    if (digits.empty() || text.front() == '_')
      return std::nullopt;
    // Plain decimals are signed, so one extra bit keeps the top bit clear: 4294967295 needs 32
    // bits and gets 33. Small numbers get at least 32.
    bitwidth_t needed = getDigitsWidth(LiteralBase::Decimal, digits) + 1;
    return finish(fromDigits(std::max<bitwidth_t>(needed, 32),
                             LiteralBase::Decimal, true, false, digits));
  }

  std::optional<bitwidth_t> size;
  if (quote > 0) {
    uint64_t parsed = 0;
    for (char c : text.substr(0, quote)) {
      if (c == '_')
        continue;
      if (c < '0' || c > '9')
        return std::nullopt;
      parsed = parsed * 10 + unsigned(c - '0');
      // Checking after every digit keeps parsed small enough that the next multiplication by 10
      // cannot overflow.
      if (parsed > MAX_BITS)
        return std::nullopt;
    }
    if (parsed == 0)
      return std::nullopt;
    size = bitwidth_t(parsed);
  }

  std::string_view rest = text.substr(quote + 1);
  // A lone character after the quote, with no size, is a literal without a base. With a minus sign
  // this is skipped and the base switch below rejects the text.
  if (!size && rest.size() == 1 && !negative) {
    switch (rest.front()) {
    case '0':
      return SVInt(logic_t(0));
    case '1':
      return SVInt(logic_t(1));
    case 'x':
    case 'X':
      return SVInt(logic_t::x);
    case 'z':
    case 'Z':
    case '?':
      return SVInt(logic_t::z);
    default:
      break;
    }
  }

  bool isSigned = false;
  if (!rest.empty() && (rest.front() == 's' || rest.front() == 'S')) {
    isSigned = true;
    rest.remove_prefix(1);
  }
  if (rest.empty())
    return std::nullopt;
  LiteralBase base;
  switch (rest.front()) {
  case 'b':
  case 'B':
    base = LiteralBase::Binary;
    break;
  case 'o':
  case 'O':
    base = LiteralBase::Octal;
    break;
  case 'd':
  case 'D':
    base = LiteralBase::Decimal;
    break;
  case 'h':
  case 'H':
    base = LiteralBase::Hex;
    break;
  default:
    return std::nullopt;
  }
  rest.remove_prefix(1);

  bool anyUnknown = false;
  unsigned radix = radixOf(base);
  for (char c : rest) {
    if (c == '_')
      continue;
    logic_t digit;
    if (c == 'x' || c == 'X') {
      digit = logic_t::x;
    } else if (c == 'z' || c == 'Z' || c == '?') {
      digit = logic_t::z;
    } else {
      unsigned value;
      if (c >= '0' && c <= '9')
        value = unsigned(c - '0');
      else if (c >= 'a' && c <= 'f')
        value = unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value = unsigned(c - 'A' + 10);
      else
        return std::nullopt;
      // Letters are decoded as hex whatever the base, so this is the check that refuses digits the
      // base lacks.
      if (value >= radix)
        return std::nullopt;
      digit = logic_t(uint8_t(value));
    }
    anyUnknown |= digit.isUnknown();
    digits.push_back(digit);
  }
  // The empty test must come first: with no digits, rest may be empty and front() would be
  // invalid.
  if (digits.empty() || rest.front() == '_')
    return std::nullopt;
  // A decimal literal may only be unknown as a whole: a single x or z digit.
  if (base == LiteralBase::Decimal && anyUnknown && digits.size() != 1)
    return std::nullopt;

  // A stated size wins even if it is too narrow, and fromDigits then truncates. Otherwise the
  // width is what the digits need, with a minimum of 32.
  bitwidth_t width =
      size ? *size : std::max<bitwidth_t>(getDigitsWidth(base, digits), 32);
  return finish(fromDigits(width, base, isSigned, anyUnknown, digits));
}

// With includeBase, the minus goes before the size and the digits show the magnitude, as in
// -8'sd5. Without it, the decimal conversion writes its own minus.
std::string SVInt::toString(LiteralBase base, bool includeBase) const {
  std::string result;
  bool negative = base == LiteralBase::Decimal && !unknownFlag && isNegative();
  if (includeBase) {
    if (negative)
      result += '-';
    result += std::to_string(bitWidth);
    result += '\'';
    if (signFlag)
      result += 's';
    // Indexed by the enumerator's value, so the letters must stay in the order LiteralBase is
    // numbered.
    result += "bodh"[int(base)];
  }

  if (base == LiteralBase::Decimal) {
    if (unknownFlag) {
      // One letter stands for the whole value: lowercase if every bit is X or every bit is Z,
      // uppercase for a mixture, where any X takes precedence over Z.
      bitwidth_t xs = countXs(), zs = countZs();
      if (xs == bitWidth)
        result += 'x';
      else if (zs == bitWidth)
        result += 'z';
      else
        result += xs ? 'X' : 'Z';
      return result;
    }
    if (isSingleWord()) {
      char buffer[24];
      char *end;
      // The magnitude is taken in unsigned arithmetic, so the most negative 64-bit value prints as
      // 9223372036854775808 without signed overflow.
      if (negative && includeBase)
        end = std::to_chars(buffer, buffer + sizeof(buffer),
                            uint64_t(0) - uint64_t(signExtended64()))
                  .ptr;
      else if (signFlag)
        end = std::to_chars(buffer, buffer + sizeof(buffer), signExtended64())
                  .ptr;
      else
        end = std::to_chars(buffer, buffer + sizeof(buffer), val).ptr;
      result.append(buffer, end);
      return result;
    }
    APInt value = getValuePlane();
    if (includeBase && negative)
      value.negate();
    llvm::SmallString<64> text;
    // After negation the bits must be read as unsigned, since the most negative value negates to
    // itself and would otherwise print a second minus.
    value.toString(text, 10, signFlag && !includeBase);
    result += text.str();
    return result;
  }

  unsigned perDigit = bitsPerDigit(base);
  uint64_t groupMask = (uint64_t(1) << perDigit) - 1;
  APInt value = getValuePlane(), unknown = getUnknownPlane();
  std::string digits;
  // Digits are collected from the low end and reversed when appended, so the short group, if any,
  // is the most significant one.
  for (bitwidth_t low = 0; low < bitWidth; low += perDigit) {
    unsigned count = std::min<unsigned>(perDigit, bitWidth - low);
    // The mask shrinks with the top group so that a full match still works: 10 bits in hex leave 2
    // bits on top, with mask 3, and two X bits there print as x.
    uint64_t mask = groupMask >> (perDigit - count);
    uint64_t v = value.extractBitsAsZExtValue(count, low);
    uint64_t u = unknown.extractBitsAsZExtValue(count, low);
    char digit;
    if (u == 0)
      digit = "0123456789abcdef"[v];
    else if (u == mask && v == 0)
      digit = 'x';
    else if (u == mask && v == mask)
      digit = 'z';
    else
      digit = (u & ~v) ? 'X' : 'Z';
    digits += digit;
  }
  // Leading zeros go, unless the digit below them is unknown: a leading X or
  // Z digit would read as extending to the left.
  auto isUnknownDigit = [](char c) {
    return c == 'x' || c == 'z' || c == 'X' || c == 'Z';
  };
  // The last digit is kept so that zero prints as 0. 8'b00000101 shortens to 101, while
  // 8'b0000x101 keeps one zero and prints 0x101.
  while (digits.size() > 1 && digits.back() == '0' &&
         !isUnknownDigit(digits[digits.size() - 2]))
    digits.pop_back();
  result.append(digits.rbegin(), digits.rend());
  return result;
}

// Chooses the format: decimal for narrow known values, based hex for wide ones. Unknown bits call
// for binary, unless the value is wide and exactUnknowns is false; hex then merges partly unknown
// groups into X or Z.
std::string SVInt::toString(bitwidth_t abbreviateThresholdBits,
                            bool exactUnknowns) const {
  if (!unknownFlag) {
    if (bitWidth <= abbreviateThresholdBits)
      return toString(LiteralBase::Decimal, false);
    return toString(LiteralBase::Hex, true);
  }
  if (exactUnknowns || bitWidth <= abbreviateThresholdBits)
    return toString(LiteralBase::Binary, true);
  return toString(LiteralBase::Hex, true);
}

} // namespace slang

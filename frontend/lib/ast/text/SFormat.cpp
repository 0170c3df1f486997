//===- SFormat.cpp - Parsing of display format strings --------------------===//

#include "slang/ast/SFormat.h"

#include "slang/diagnostics/DiagnosticCodes.h"

#include <cctype>

namespace slang::ast::SFormat {

namespace {

/// Widths beyond this are certainly mistakes, and would make formatting
/// allocate without bound.
constexpr uint32_t maxFieldWidth = 1u << 20;

// The class of a letter decides what parse accepts around it: Integer, Real and Text take flags
// and a width, Real alone also takes a precision, and NoArgument and Fixed take none of these.
enum class SpecifierClass { Unknown, Integer, Real, Text, NoArgument, Fixed };

SpecifierClass classify(char specifier) {
  // The cast matters because std::tolower is undefined for negative char values. Upper-case
  // letters classify like lower-case ones.
  switch (std::tolower(static_cast<unsigned char>(specifier))) {
  case 'b':
  case 'o':
  case 'd':
  case 'h':
  case 'x':
  case 't':
    return SpecifierClass::Integer;
  case 'e':
  case 'f':
  case 'g':
    return SpecifierClass::Real;
  case 's':
  case 'c':
  case 'p':
    return SpecifierClass::Text;
  case 'm':
  case 'l':
    return SpecifierClass::NoArgument;
  case 'v':
  case 'u':
  case 'z':
    return SpecifierClass::Fixed;
  default:
    return SpecifierClass::Unknown;
  }
}

/// Reads decimal digits at `pos`; false when the value is too large.
bool readNumber(std::string_view format, size_t &pos, uint32_t &value) {
  bool fits = true;
  value = 0;
  while (pos < format.size() &&
         std::isdigit(static_cast<unsigned char>(format[pos]))) {
    // Accumulation stops at the first value over the limit, so the product cannot overflow 32
    // bits. Digits are still consumed, which leaves `pos` on the specifier letter for the error
    // text.
    if (fits) {
      value = value * 10 + uint32_t(format[pos] - '0');
      fits = value <= maxFieldWidth;
    }
    ++pos;
  }
  return fits;
}

} // namespace

// `%m` and `%l` reach onArg too, so a caller can use this to tell whether a specifier takes an
// argument.
bool isArgumentSpecifier(char specifier) {
  auto cls = classify(specifier);
  return cls != SpecifierClass::NoArgument && cls != SpecifierClass::Unknown;
}

bool parse(std::string_view format, TextCallback onText, ArgCallback onArg,
           ErrorCallback onError) {
  bool ok = true;
  size_t textStart = 0;
  size_t pos = 0;
  auto flushText = [&](size_t end) {
    if (end > textStart)
      onText(format.substr(textStart, end - textStart));
  };

  while (pos < format.size()) {
    if (format[pos] != '%') {
      ++pos;
      continue;
    }

    size_t start = pos++;
    if (pos < format.size() && format[pos] == '%') {
      // The first '%' ends the text run; the second starts the next one.
      flushText(start + 1);
      // For `50%% off` the callbacks get `50%` and then ` off`.
      textStart = ++pos;
      continue;
    }
    flushText(start);

    FormatOptions options;
    // Remembers `-` or zero padding for the check on classes that take no width. `%-08d` sets both
    // options and leaves 8 as the width.
    bool hasFlags = false;
    // A '0' ahead of further digits asks for zero padding; on its own, as in
    // `%0d`, it is the minimal field width.
    for (; pos < format.size(); ++pos) {
      if (format[pos] == '-') {
        options.leftJustify = true;
      } else if (format[pos] == '0' && pos + 1 < format.size() &&
                 std::isdigit(static_cast<unsigned char>(format[pos + 1]))) {
        options.zeroPad = true;
      } else {
        break;
      }
      hasFlags = true;
    }

    bool numbersFit = true;
    uint32_t value = 0;
    if (pos < format.size() &&
        std::isdigit(static_cast<unsigned char>(format[pos]))) {
      numbersFit &= readNumber(format, pos, value);
      options.width = value;
    }
    if (pos < format.size() && format[pos] == '.') {
      ++pos;
      // A dot without digits gives precision 0, since readNumber resets `value` before it reads.
      numbersFit &= readNumber(format, pos, value);
      options.precision = value;
    }

    if (pos >= format.size()) {
      onError(diag::FormatSpecifierMissing, format.substr(start));
      ok = false;
      // Moves past the unfinished specifier so that the final flush does not also emit it as text.
      textStart = pos;
      break;
    }

    char letter = format[pos++];
    std::string_view text = format.substr(start, pos - start);
    textStart = pos;

    auto cls = classify(letter);
    // The checks run in order and each one continues, so a bad specifier yields one error and no
    // onArg call, while later specifiers are still parsed.
    if (cls == SpecifierClass::Unknown) {
      onError(diag::FormatSpecifierUnknown, text);
      ok = false;
      continue;
    }
    if (!numbersFit) {
      onError(diag::FormatSpecifierWidthTooLarge, text);
      ok = false;
      continue;
    }
    bool widthAllowed = cls == SpecifierClass::Integer ||
                        cls == SpecifierClass::Real ||
                        cls == SpecifierClass::Text;
    if (!widthAllowed && (options.width || hasFlags)) {
      onError(diag::FormatSpecifierWidthNotAllowed, text);
      ok = false;
      continue;
    }
    if (options.precision && cls != SpecifierClass::Real) {
      onError(diag::FormatSpecifierPrecisionNotAllowed, text);
      ok = false;
      continue;
    }
    // The letter is passed in the case it was written.
    onArg(letter, text, options);
  }

  flushText(format.size());
  return ok;
}

} // namespace slang::ast::SFormat

//===- Time.cpp - Time units and time scales ------------------------------===//

#include "slang/numeric/Time.h"

#include <cmath>

namespace slang {

namespace {

// Converts time units and scales between text, enum values and femtosecond counts. A scale string
// is split at its first slash, each half is parsed as a magnitude with a unit suffix, and the pair
// must also pass isValid. Parsing failures come back as an empty optional, with no diagnostic.
// Scaling a number goes through femtoseconds, which serve as the common unit for value, base and
// precision.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

} // namespace

uint64_t getFemtosecondsPerUnit(TimeUnit unit) {
  uint64_t factor = 1;
  // Relies on TimeUnit running from coarse to fine in steps of 1000: a unit two places before
  // Femtoseconds yields 1,000,000, and Femtoseconds itself yields 1.
  for (int i = int(unit); i < int(TimeUnit::Femtoseconds); ++i)
    factor *= 1000;
  return factor;
}

std::optional<TimeScaleValue> TimeScaleValue::fromLiteral(double value,
                                                          TimeUnit unit) {
  if (value == 1)
    return TimeScaleValue(unit, TimeScaleMagnitude::One);
  if (value == 10)
    return TimeScaleValue(unit, TimeScaleMagnitude::Ten);
  if (value == 100)
    return TimeScaleValue(unit, TimeScaleMagnitude::Hundred);
  return std::nullopt;
}

std::optional<TimeScaleValue>
TimeScaleValue::fromString(std::string_view text) {
  text = trimBlanks(text);
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
    ++digits;
  std::string_view number = text.substr(0, digits);
  std::optional<TimeUnit> unit =
      suffixToTimeUnit(trimBlanks(text.substr(digits)));
  if (!unit)
    return std::nullopt;
  // The digits are compared as text, so "01" is rejected, as is an empty number.
  if (number == "1")
    return TimeScaleValue(*unit, TimeScaleMagnitude::One);
  if (number == "10")
    return TimeScaleValue(*unit, TimeScaleMagnitude::Ten);
  if (number == "100")
    return TimeScaleValue(*unit, TimeScaleMagnitude::Hundred);
  return std::nullopt;
}

uint64_t TimeScaleValue::getFemtoseconds() const {
  return uint64_t(magnitude) * getFemtosecondsPerUnit(unit);
}

std::string TimeScaleValue::toString() const {
  return std::to_string(int(magnitude)) + std::string(timeUnitToSuffix(unit));
}

std::optional<TimeScale> TimeScale::fromString(std::string_view text) {
  size_t slash = text.find('/');
  if (slash == std::string_view::npos)
    return std::nullopt;
  auto base = TimeScaleValue::fromString(text.substr(0, slash));
  auto precision = TimeScaleValue::fromString(text.substr(slash + 1));
  if (!base || !precision)
    return std::nullopt;
  TimeScale result(*base, *precision);
  if (!result.isValid())
    return std::nullopt;
  return result;
}

double TimeScale::apply(double value, TimeUnit unit,
                        bool roundToPrecision) const {
  // Work in femtoseconds: every factor is an exact power of ten.
  double femtoseconds = value * double(getFemtosecondsPerUnit(unit));
  if (roundToPrecision) {
    double step = double(precision.getFemtoseconds());
    // Halves round away from zero. With base 1ns and precision 100ps, 1.26ns is 1,260,000fs, or
    // 12.6 steps; that becomes 13 steps and the result is 1.3.
    femtoseconds = std::round(femtoseconds / step) * step;
  }
  return femtoseconds / double(base.getFemtoseconds());
}

std::string TimeScale::toString() const {
  return base.toString() + " / " + precision.toString();
}

} // namespace slang

//===- Time.h - Time units and time scales ----------------------*- C++ -*-===//
//
// A time scale is a base (the unit time values are expressed in) and a
// precision (the step they are rounded to), each a power-of-ten magnitude of
// 1, 10 or 100 times a unit from seconds down to femtoseconds, as written in
// `timescale 1ns / 1ps`, `timeunit 10us;` or `timeprecision 100fs;`.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_NUMERIC_TIME_H
#define SLANG_NUMERIC_TIME_H

#include "slang/util/TimeUnit.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace slang {

enum class TimeScaleMagnitude : uint8_t { One = 1, Ten = 10, Hundred = 100 };

/// 1000^(5 - unit): the femtoseconds in one unit.
uint64_t getFemtosecondsPerUnit(TimeUnit unit);

/// One magnitude and unit, such as 10ns.
struct TimeScaleValue {
  TimeUnit unit = TimeUnit::Nanoseconds;
  TimeScaleMagnitude magnitude = TimeScaleMagnitude::One;

  constexpr TimeScaleValue() = default;
  constexpr TimeScaleValue(TimeUnit unit, TimeScaleMagnitude magnitude)
      : unit(unit), magnitude(magnitude) {}

  /// The value of a time literal used as a unit or precision: its number
  /// must be exactly 1, 10 or 100.
  static std::optional<TimeScaleValue> fromLiteral(double value, TimeUnit unit);
  /// Text such as "1ns", "10 us" or "100fs" (blanks allowed before the unit).
  static std::optional<TimeScaleValue> fromString(std::string_view text);

  /// magnitude * 1000^(5 - unit).
  uint64_t getFemtoseconds() const;

  /// "1ns", "10us", "100fs".
  std::string toString() const;

  bool operator==(const TimeScaleValue &) const = default;
  /// Ordered by duration: 1ps < 10ps < 1ns.
  std::strong_ordering operator<=>(const TimeScaleValue &rhs) const {
    return getFemtoseconds() <=> rhs.getFemtoseconds();
  }
};

/// A base and a precision; the precision is never coarser than the base.
struct TimeScale {
  TimeScaleValue base;
  TimeScaleValue precision;

  constexpr TimeScale() = default;
  constexpr TimeScale(TimeScaleValue base, TimeScaleValue precision)
      : base(base), precision(precision) {}

  /// Text such as "1ns/1ps" or "10 us / 100 fs". Gives nothing when either
  /// part is malformed or the precision is coarser than the base.
  static std::optional<TimeScale> fromString(std::string_view text);

  bool isValid() const { return precision <= base; }

  /// A time literal `value unit` in units of the base, rounded to the
  /// precision (halves away from zero) when `roundToPrecision` is set.
  double apply(double value, TimeUnit unit, bool roundToPrecision) const;

  /// "1ns / 1ps".
  std::string toString() const;

  bool operator==(const TimeScale &) const = default;
};

} // namespace slang

#endif // SLANG_NUMERIC_TIME_H

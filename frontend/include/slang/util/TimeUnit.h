//===- TimeUnit.h - Units of time and their suffixes ------------*- C++ -*-===//
//
// The lexer reads time literals such as `10ns` and the numeric layer builds
// time scales from them; both name the units the same way.
//
//===----------------------------------------------------------------------===//

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace slang {

/// The units of time literals, numbered from seconds down.
enum class TimeUnit : uint8_t {
  Seconds,
  Milliseconds,
  Microseconds,
  Nanoseconds,
  Picoseconds,
  Femtoseconds
};

/// The suffix of each unit, in the order of `TimeUnit`.
inline constexpr std::array<std::string_view, 6> timeUnitSuffixes = {
    "s", "ms", "us", "ns", "ps", "fs"};

/// The unit of a suffix: "s", "ms", "us", "ns", "ps", "fs".
inline std::optional<TimeUnit> suffixToTimeUnit(std::string_view suffix) {
  for (size_t i = 0; i < timeUnitSuffixes.size(); ++i)
    if (timeUnitSuffixes[i] == suffix)
      return TimeUnit(i);
  return std::nullopt;
}

inline std::string_view timeUnitToSuffix(TimeUnit unit) {
  if (size_t(unit) >= timeUnitSuffixes.size())
    return "";
  return timeUnitSuffixes[size_t(unit)];
}

} // namespace slang

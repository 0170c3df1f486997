/*
 * Checks how time values such as 10ns and scales such as 1ns / 1ps are read from text, validated,
 * compared, printed and used to convert delays. The tests share no state and can run in any order.
 * They build on each other in meaning, though: a value is a magnitude of 1, 10 or 100 times a
 * unit, a scale is a pair of such values, and apply turns a literal into a multiple of the scale's
 * base.
 */
#include "slang/numeric/Time.h"

#include <gtest/gtest.h>

using namespace slang;

namespace {

// The printed form drops spaces, so it can differ from the text: " 100 s " comes back as 100s.
struct ValueCase {
  const char *text;
  TimeUnit unit;
  TimeScaleMagnitude magnitude;
  const char *printed;
  // Magnitude times unit, so 10us is 10 * 1000000000. The 100s row reaches 10 to the 17th, which
  // needs 64 bits.
  uint64_t femtoseconds;
};

TEST(TimeScaleTest, ValuesParsePrintAndScale) {
  const ValueCase cases[] = {
      {"1ns", TimeUnit::Nanoseconds, TimeScaleMagnitude::One, "1ns", 1000000},
      {"10ns", TimeUnit::Nanoseconds, TimeScaleMagnitude::Ten, "10ns",
       10000000},
      {"10us", TimeUnit::Microseconds, TimeScaleMagnitude::Ten, "10us",
       10000000000},
      {"100fs", TimeUnit::Femtoseconds, TimeScaleMagnitude::Hundred, "100fs",
       100},
      {"1 s", TimeUnit::Seconds, TimeScaleMagnitude::One, "1s",
       1000000000000000},
      {" 100 s ", TimeUnit::Seconds, TimeScaleMagnitude::Hundred, "100s",
       100000000000000000},
      {"1ms", TimeUnit::Milliseconds, TimeScaleMagnitude::One, "1ms",
       1000000000000},
      {"10ps", TimeUnit::Picoseconds, TimeScaleMagnitude::Ten, "10ps", 10000},
  };
  for (const ValueCase &c : cases) {
    std::optional<TimeScaleValue> value = TimeScaleValue::fromString(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(value->unit, c.unit) << c.text;
    EXPECT_EQ(value->magnitude, c.magnitude) << c.text;
    EXPECT_EQ(value->toString(), c.printed) << c.text;
    EXPECT_EQ(value->getFemtoseconds(), c.femtoseconds) << c.text;
  }
  // The number must be spelled exactly 1, 10 or 100: 01ns fails although its value is 1, and a
  // space may not split the digits.
  for (const char *text : {"2ns", "1000ns", "1xs", "ns", "1", "", "01ns",
                           "1.0ns", "10 0ns", "-1ns"})
    EXPECT_EQ(TimeScaleValue::fromString(text), std::nullopt) << text;
}

TEST(TimeScaleTest, UnitsAndSuffixes) {
  const std::pair<TimeUnit, uint64_t> factors[] = {
      {TimeUnit::Seconds, 1000000000000000},
      {TimeUnit::Milliseconds, 1000000000000},
      {TimeUnit::Microseconds, 1000000000},
      {TimeUnit::Nanoseconds, 1000000},
      {TimeUnit::Picoseconds, 1000},
      {TimeUnit::Femtoseconds, 1},
  };
  for (auto [unit, factor] : factors) {
    EXPECT_EQ(getFemtosecondsPerUnit(unit), factor);
    EXPECT_EQ(suffixToTimeUnit(timeUnitToSuffix(unit)), unit);
  }
  // Units are numbered from coarse to fine, so a larger number means a shorter time.
  EXPECT_EQ(int(TimeUnit::Seconds), 0);
  EXPECT_EQ(int(TimeUnit::Femtoseconds), 5);
  EXPECT_EQ(suffixToTimeUnit("sec"), std::nullopt);
}

TEST(TimeScaleTest, LiteralMagnitudes) {
  EXPECT_EQ(TimeScaleValue::fromLiteral(10, TimeUnit::Nanoseconds),
            TimeScaleValue(TimeUnit::Nanoseconds, TimeScaleMagnitude::Ten));
  EXPECT_EQ(TimeScaleValue::fromLiteral(5, TimeUnit::Nanoseconds),
            std::nullopt);
  EXPECT_EQ(TimeScaleValue::fromLiteral(1.5, TimeUnit::Nanoseconds),
            std::nullopt);
}

TEST(TimeScaleTest, ScalesParseAndValidate) {
  std::optional<TimeScale> scale = TimeScale::fromString("1ns/1ps");
  ASSERT_TRUE(scale.has_value());
  EXPECT_EQ(scale->base,
            TimeScaleValue(TimeUnit::Nanoseconds, TimeScaleMagnitude::One));
  EXPECT_EQ(scale->precision,
            TimeScaleValue(TimeUnit::Picoseconds, TimeScaleMagnitude::One));
  EXPECT_EQ(scale->toString(), "1ns / 1ps");
  EXPECT_EQ(TimeScale::fromString("10 us / 100 fs")->toString(),
            "10us / 100fs");
  EXPECT_TRUE(TimeScale::fromString("1ns/1ns").has_value());
  // The precision may not be coarser than the base.
  EXPECT_EQ(TimeScale::fromString("1ps/1ns"), std::nullopt);
  // The units are equal here, so the magnitudes must be compared too.
  EXPECT_EQ(TimeScale::fromString("1ns/10ns"), std::nullopt);
  EXPECT_EQ(TimeScale::fromString("1ns"), std::nullopt);
  EXPECT_EQ(TimeScale::fromString("1ns/"), std::nullopt);
  EXPECT_EQ(TimeScale::fromString("1ns/1ps/1fs"), std::nullopt);

  TimeScale defaultScale;
  EXPECT_EQ(defaultScale.toString(), "1ns / 1ns");
  EXPECT_EQ(defaultScale, *TimeScale::fromString("1ns/1ns"));
  EXPECT_NE(defaultScale, *scale);

  // Order follows duration, not magnitude: 100ps is less than 1ns.
  EXPECT_LT(*TimeScaleValue::fromString("1ps"),
            *TimeScaleValue::fromString("10ps"));
  EXPECT_LT(*TimeScaleValue::fromString("100ps"),
            *TimeScaleValue::fromString("1ns"));
}

TEST(TimeScaleTest, ApplyExpressesLiteralsInTheBase) {
  TimeScale scale = *TimeScale::fromString("1ns/1ps");
  EXPECT_DOUBLE_EQ(scale.apply(1.5, TimeUnit::Microseconds, true), 1500);
  // With rounding, 1.23456ns is 1234.56ps, which becomes 1235ps and thus 1.235 in the base.
  EXPECT_DOUBLE_EQ(scale.apply(1.23456, TimeUnit::Nanoseconds, true), 1.235);
  EXPECT_DOUBLE_EQ(scale.apply(1.23456, TimeUnit::Nanoseconds, false), 1.23456);
  // 400fs is 0.4ps and rounds to zero, while 500fs is 0.5ps and rounds up to 1ps, or 0.001ns.
  EXPECT_DOUBLE_EQ(scale.apply(400, TimeUnit::Femtoseconds, true), 0.0);
  EXPECT_DOUBLE_EQ(scale.apply(500, TimeUnit::Femtoseconds, true), 0.001);
  TimeScale tens = *TimeScale::fromString("10ns/1ns");
  // The base is 10ns, so 25ns is 2.5 of it, and 1ns steps keep the half.
  EXPECT_DOUBLE_EQ(tens.apply(25, TimeUnit::Nanoseconds, true), 2.5);
}

} // namespace

/*
 * Pins down how durations and countdowns are written as text and how the UTC clock becomes whole
 * int seconds. The text cases are tables of an input and its expected string, run through
 * parameterised tests. The clock tests replace the engine's global clock with a manual one for the
 * length of each test.
 */
#include "utils/time_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/utc_clock.h"

namespace {

struct TimeTextCase {
  int seconds;
  const char* text;
};

class GenerateTimeTextTest : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(GenerateTimeTextTest, WritesDuration) {
  EXPECT_EQ(Utils::Utils::GenerateTimeText(GetParam().seconds), GetParam().text);
}

// Exactly 60 stays in seconds, and minutes start at 61. From one hour on, seconds are dropped, so
// 3601 gives "1h". Zero parts at the end are left out, but zero hours stay between days and
// minutes: 88200 is 86400 + 1800, "1d 0h 30m". INT_MAX is 24855 days and 11647 seconds, which is
// 3h 14m with 7 seconds dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenerateTimeTextTest,
    ::testing::Values(TimeTextCase{0, "0s"}, TimeTextCase{45, "45s"}, TimeTextCase{60, "60s"},
                      TimeTextCase{61, "1m 1s"}, TimeTextCase{120, "2m"}, TimeTextCase{3599, "59m 59s"},
                      TimeTextCase{3600, "1h"}, TimeTextCase{3601, "1h"}, TimeTextCase{3660, "1h 1m"},
                      TimeTextCase{7500, "2h 5m"}, TimeTextCase{86399, "23h 59m"}, TimeTextCase{86400, "1d"},
                      TimeTextCase{86459, "1d"}, TimeTextCase{88200, "1d 0h 30m"},
                      TimeTextCase{90061, "1d 1h 1m"}, TimeTextCase{259200, "3d"},
                      TimeTextCase{INT_MAX, "24855d 3h 14m"}));

class UtcTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetUtcClock(&_clock); }
  // The global pointer refers to a member of this fixture, so it must be cleared before the
  // fixture is destroyed.
  void TearDown() override { engine::SetUtcClock(nullptr); }

  engine::ManualUtcClock _clock;
};

TEST_F(UtcTimeTest, CutsClockTowardZeroToWholeSeconds) {
  _clock.Set(1'700'000'000.9);
  EXPECT_EQ(Utils::Utils::GetCurrentUtcTime(), 1'700'000'000);
  // A negative time tells cutting from flooring: flooring -1.5 would give -2.
  _clock.Set(-1.5);
  EXPECT_EQ(Utils::Utils::GetCurrentUtcTime(), -1);
}

TEST_F(UtcTimeTest, SaturatesPastTheInt32Range) {
  // The year 2038 and beyond: the saved Int32 cannot hold it; keep the largest time rather than wrap.
  _clock.Set(3e9);
  EXPECT_EQ(Utils::Utils::GetCurrentUtcTime(), INT_MAX);
}

}  // namespace

namespace {

struct CountdownCase {
  double seconds;
  const char* text;
};

class MinutesSecondsTextTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(MinutesSecondsTextTest, WritesMinutesAndTwoDigitSeconds) {
  EXPECT_EQ(Utils::Utils::MinutesSecondsText(GetParam().seconds), GetParam().text);
}

// Fractions are cut, not rounded, so 59.99 is still "0:59". Minutes do not roll over into hours:
// 3600 gives "60:00". NaN needs its own handling because converting it to an integer is undefined
// in C++.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinutesSecondsTextTest,
    ::testing::Values(CountdownCase{0.0, "0:00"}, CountdownCase{5.0, "0:05"}, CountdownCase{59.0, "0:59"},
                      CountdownCase{59.99, "0:59"}, CountdownCase{60.0, "1:00"}, CountdownCase{61.7, "1:01"},
                      CountdownCase{600.0, "10:00"}, CountdownCase{3600.0, "60:00"},
                      // A timer that overshoots, or a broken value, never shows a minus sign.
                      CountdownCase{-0.2, "0:00"}, CountdownCase{-75.0, "0:00"},
                      CountdownCase{std::nan(""), "0:00"}));

}  // namespace

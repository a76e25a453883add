#include "utils/time_text.h"

#include <gtest/gtest.h>

#include <climits>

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
  void TearDown() override { engine::SetUtcClock(nullptr); }

  engine::ManualUtcClock _clock;
};

TEST_F(UtcTimeTest, CutsClockTowardZeroToWholeSeconds) {
  _clock.Set(1'700'000'000.9);
  EXPECT_EQ(Utils::Utils::GetCurrentUtcTime(), 1'700'000'000);
  _clock.Set(-1.5);
  EXPECT_EQ(Utils::Utils::GetCurrentUtcTime(), -1);
}

TEST_F(UtcTimeTest, SaturatesPastTheInt32Range) {
  // The year 2038 and beyond: the saved Int32 cannot hold it; keep the largest time rather than wrap.
  _clock.Set(3e9);
  EXPECT_EQ(Utils::Utils::GetCurrentUtcTime(), INT_MAX);
}

}  // namespace

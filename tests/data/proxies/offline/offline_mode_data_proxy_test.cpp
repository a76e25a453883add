/*
 * Tests how long the player was away, computed as the clock's time minus the last-seen time in the
 * pushed state. Pushing only supplies the state; the figure changes when an update is asked for,
 * and asking before a push throws.
 */
#include "data/proxies/offline/offline_mode_data_proxy.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/utc_clock.h"
#include "utils/invalid_operation.h"

namespace {

using Data::DataProxy::OfflineMode::OfflineModeDataProxy;

class OfflineModeDataProxyTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetUtcClock(&clock); }
  void TearDown() override { engine::SetUtcClock(nullptr); }

  engine::ManualUtcClock clock{1'700'000'000.9};
  Data::Models::GameStateModel state;
  OfflineModeDataProxy offline;
};

TEST_F(OfflineModeDataProxyTest, TheTimeAwayIsNowMinusLastSeen) {
  EXPECT_EQ(offline.OfflineTime(), 0.f);
  state.lastSeenAt = 1'700'000'000 - 1000;
  offline.UpdateData(state);
  EXPECT_EQ(offline.OfflineTime(), 0.f) << "computed only when asked";
  offline.UpdateOfflineTime();
  EXPECT_EQ(offline.OfflineTime(), 1000.f);

  // The clock went back: no time away, or less than none.
  state.lastSeenAt = 1'700'000'000 + 30;
  offline.UpdateOfflineTime();
  EXPECT_EQ(offline.OfflineTime(), -30.f);
  state.lastSeenAt = 1'700'000'000;
  offline.UpdateOfflineTime();
  EXPECT_EQ(offline.OfflineTime(), 0.f);
}

TEST_F(OfflineModeDataProxyTest, ADamagedLastSeenGivesAHugeTimeRatherThanAnOverflow) {
  // The difference is 3847483648, too large for a 32-bit int, so the subtraction needs a wider
  // type.
  state.lastSeenAt = INT_MIN;
  offline.UpdateData(state);
  offline.UpdateOfflineTime();
  EXPECT_FLOAT_EQ(offline.OfflineTime(), 1'700'000'000.f + 2147483648.f);
}

TEST_F(OfflineModeDataProxyTest, AskingBeforeTheFirstPushIsRefused) {
  EXPECT_THROW(offline.UpdateOfflineTime(), Utils::InvalidOperation);
  EXPECT_EQ(offline.OfflineTime(), 0.f);
}

}  // namespace

/*
 * Runs the booster proxy on an engine runtime that each test moves forward with RunSeconds. The
 * proxy puts its timers on that runtime's scheduler, and the fixture's subscriptions record what
 * its streams deliver along the way. Two independent timers are covered, a 60-second booster and a
 * 180-second wait, along with the effect of restarting, ClearData, Dispose and destruction on
 * them.
 */
#include "data/proxies/boosters/x2_tokens_booster_data_proxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/runtime.h"

namespace {

using Data::DataProxy::Boosters::X2TokensBoosterDataProxy;

class X2TokensBoosterDataProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    remaining = booster.RemainingTime().Subscribe([this](const float& value) { remainingValues.push_back(value); });
    elapsed = booster.BoosterTimerElapsed().Subscribe([this](const bool&) { ++elapsedCount; });
    waited = booster.WaitingTimerElapsed().Subscribe([this](const bool&) {
      waitedAt.push_back(runtime.GetTime().TimeSinceStart());
    });
    // Subscribing hands over the current value at once; dropping it leaves only the values a test
    // causes.
    remainingValues.clear();
  }

  engine::Runtime runtime;
  X2TokensBoosterDataProxy booster{runtime.GetScheduler()};
  std::vector<float> remainingValues;
  int elapsedCount = 0;
  std::vector<double> waitedAt;
  // Declared last and so destroyed first, before the lists and the counter their callbacks write
  // to.
  engine::Disposable remaining, elapsed, waited;
};

TEST_F(X2TokensBoosterDataProxyTest, ABoosterCountsDownSixtySecondsOnceASecond) {
  EXPECT_EQ(booster.GetDuration(), 60.f);
  EXPECT_FALSE(booster.IsActive().Value());
  booster.ActivateBooster();
  EXPECT_EQ(booster.RemainingTime().Value(), 60.f);
  EXPECT_TRUE(booster.IsActive().Value());

  runtime.RunSeconds(1.f);
  EXPECT_EQ(booster.RemainingTime().Value(), 59.f);
  // 59.5 seconds have now passed, which is 59 whole ticks, so 1 is left and the booster is still
  // active.
  runtime.RunSeconds(58.5f);
  EXPECT_EQ(booster.RemainingTime().Value(), 1.f);
  EXPECT_TRUE(booster.IsActive().Value());
  EXPECT_EQ(elapsedCount, 0);

  runtime.RunSeconds(0.5f);
  EXPECT_EQ(booster.RemainingTime().Value(), 0.f);
  EXPECT_FALSE(booster.IsActive().Value());
  EXPECT_EQ(elapsedCount, 1);
  std::vector<float> expected;
  // Activation itself publishes 60, then each tick publishes one value down to 0, which makes 61
  // values.
  for (int s = 60; s >= 0; --s) expected.push_back(static_cast<float>(s));
  EXPECT_EQ(remainingValues, expected);

  runtime.RunSeconds(5.f);
  EXPECT_EQ(elapsedCount, 1) << "the interval ended with the booster";
}

TEST_F(X2TokensBoosterDataProxyTest, TakingItAgainStartsItOverWithOneCountdown) {
  booster.ActivateBooster();
  runtime.RunSeconds(50.f);
  ASSERT_EQ(booster.RemainingTime().Value(), 10.f);
  booster.ActivateBooster();
  EXPECT_EQ(booster.RemainingTime().Value(), 60.f);
  runtime.RunSeconds(1.f);
  EXPECT_EQ(booster.RemainingTime().Value(), 59.f);
  runtime.RunSeconds(59.f);
  EXPECT_EQ(elapsedCount, 1);
  EXPECT_FALSE(booster.IsActive().Value());
}

TEST_F(X2TokensBoosterDataProxyTest, ClearDataStopsTheCountdownWhereItIs) {
  booster.ActivateBooster();
  runtime.RunSeconds(3.f);
  booster.ClearData();
  runtime.RunSeconds(100.f);
  EXPECT_EQ(booster.RemainingTime().Value(), 57.f);
  EXPECT_TRUE(booster.IsActive().Value());
  EXPECT_EQ(elapsedCount, 0);
}

TEST_F(X2TokensBoosterDataProxyTest, RestartingTheWaitKeepsOnlyTheLastOne) {
  booster.RestartWaitingTimer();
  runtime.RunSeconds(100.f);
  booster.RestartWaitingTimer();
  // This run covers seconds 100 to 279 and so passes 180, where the first wait would have ended;
  // the restarted one is due at 100 + 180 = 280.
  runtime.RunSeconds(179.f);
  EXPECT_TRUE(waitedAt.empty());
  runtime.RunSeconds(1.f);
  ASSERT_EQ(waitedAt.size(), 1u);
  EXPECT_NEAR(waitedAt[0], 280.0, 0.05);
  runtime.RunSeconds(400.f);
  EXPECT_EQ(waitedAt.size(), 1u);
}

TEST_F(X2TokensBoosterDataProxyTest, DisposeEndsTheWaitButNotTheBooster) {
  booster.ActivateBooster();
  booster.RestartWaitingTimer();
  booster.Dispose();
  // Long enough for both timers: the wait would have fired at 180, while the booster still ends
  // normally at 60.
  runtime.RunSeconds(200.f);
  EXPECT_TRUE(waitedAt.empty());
  EXPECT_EQ(elapsedCount, 1);
}

TEST(BoosterLifetimeTest, TimersOfADestroyedProxyNeverFire) {
  engine::Runtime runtime;
  auto booster = std::make_unique<X2TokensBoosterDataProxy>(runtime.GetScheduler());
  booster->ActivateBooster();
  booster->RestartWaitingTimer();
  booster.reset();
  EXPECT_NO_THROW(runtime.RunSeconds(200.f));
  // Destruction must take both timers off the scheduler, not just silence them.
  EXPECT_EQ(runtime.GetScheduler().PendingCount(), 0u);
}

}  // namespace

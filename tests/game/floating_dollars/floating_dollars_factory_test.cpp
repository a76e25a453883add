/*
 * Checks the timing of a burst of flying dollar icons, from the first launch to the final
 * callback. The fixture builds an icon template and a factory around it; the test fires bursts of
 * several sizes through that one factory, steps frames and records when each callback ran. Pooled
 * icons are reused from burst to burst, so each case must end with none in flight.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "game/floating_dollars/floating_dollars_factory.h"
#include "support/runtime_fixture.h"

namespace {

using Game::FloatingDollars::FloatingDollarsFactory;
using Game::FloatingDollars::FloatingDollarView;

class FloatingDollarsFactoryTest : public support::RuntimeFixture {
 protected:
  FloatingDollarsFactoryTest() {
    engine::GameObject& templates = engine::GameObject::Create("Templates");
    templates.SetActive(false);
    auto& dollarTemplate =
        engine::GameObject::Create("FloatingDollar", &templates.GetTransform()).AddComponent<FloatingDollarView>();
    factory.emplace(dollarTemplate, engine::GameObject::Create("FloatingDollarsRoot").GetTransform(), GetScheduler());
  }
  double Now() { return GetRuntime().GetTime().TimeSinceStart(); }
  int Flying() {
    int flying = 0;
    for (FloatingDollarView* icon : factory->Pool().Instances()) flying += icon->IsSpawned() ? 1 : 0;
    return flying;
  }

  // Declared before the factory, so it is destroyed after it.
  engine::TweenManager tweens{GetRuntime()};
  std::optional<FloatingDollarsFactory> factory;
};

TEST_F(FloatingDollarsFactoryTest, ABurstSendsAtMostTenIconsOnePerDelayAndEndsWithTheLastArrival) {
  struct Case {
    int amount;
    int icons;
  };
  // 25 is cut to the cap of 10, 3 is sent as it is, and 0 still sends one icon, so the final
  // callback has an arrival to follow.
  for (const Case& burst : {Case{25, 10}, Case{3, 3}, Case{0, 1}}) {
    SCOPED_TRACE(burst.amount);
    const double start = Now();
    std::vector<double> arrivals;
    std::vector<double> finished;
    int maxFlying = 0;
    factory->SpawnDollars(
        burst.amount, {0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, [&] { arrivals.push_back(Now() - start); },
        [&] { finished.push_back(Now() - start); }, 0.1f);
    // 150 frames are 2.5 s, well past the last arrival of the longest burst at 0.1 * 10 + 0.7 =
    // 1.7 s.
    for (int frame = 0; frame < 150; ++frame) {
      StepFrames(1);
      maxFlying = std::max(maxFlying, Flying());
    }
    EXPECT_EQ(static_cast<int>(arrivals.size()), burst.icons);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NEAR(finished[0], arrivals.back(), 1e-9) << "the final callback follows the last arrival";
    // One every 0.1 s, each flying 0.7 s (frames of 1/60 s round each up to the next frame).
    for (int i = 0; i < burst.icons; ++i) EXPECT_NEAR(arrivals[i], 0.1 * (i + 1) + 0.7, 1.5 / 60.0) << i;
    // A 0.7 s flight with a launch every 0.1 s keeps about 7 icons up; the eighth allows for frame
    // rounding.
    EXPECT_LE(maxFlying, 8) << "icons go back to the pool as they land";
    EXPECT_EQ(Flying(), 0);
  }
}

}  // namespace

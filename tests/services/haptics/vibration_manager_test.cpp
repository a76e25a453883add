/*
 * Checks which requests the vibration manager passes on, by recording everything the haptics
 * object publishes while the on/off switch is changed.
 */
#include "services/haptics/vibration_manager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::HapticPattern;
using engine::HapticRequest;

// The manager asks for the switch through a lambda, so changing vibrationsOn takes effect without
// rebuilding it. Member order matters: haptics comes before the manager built on it, and the
// subscription is last, so it is destroyed first, while the list it writes to still stands.
class VibrationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    subscription = haptics.Requested().Subscribe([this](const HapticRequest& r) { requests.push_back(r); });
  }

  engine::Haptics haptics;
  bool vibrationsOn = true;
  Game::VibrationManager vibrations{haptics, [this] { return vibrationsOn; }};
  std::vector<HapticRequest> requests;
  engine::Disposable subscription;
};

TEST_F(VibrationManagerTest, PlaysPatternsWithoutFallbackAndTheDefaultVibration) {
  vibrations.Haptic(HapticPattern::Success);
  vibrations.Haptic(HapticPattern::HeavyImpact);
  vibrations.Vibrate();
  const std::vector<HapticRequest> expected = {
      {HapticRequest::Kind::Pattern, HapticPattern::Success, false},
      {HapticRequest::Kind::Pattern, HapticPattern::HeavyImpact, false},
      {HapticRequest::Kind::Vibration, HapticPattern::None, false},
  };
  EXPECT_EQ(requests, expected);
}

TEST_F(VibrationManagerTest, TheSwitchIsReadOnEveryRequest) {
  vibrationsOn = false;
  vibrations.Haptic(HapticPattern::Warning);
  vibrations.Vibrate();
  EXPECT_TRUE(requests.empty());
  // The count is checked too, which shows that the request was stopped in the manager and never
  // reached the haptics object.
  EXPECT_EQ(haptics.RequestCount(), 0u);

  vibrationsOn = true;
  vibrations.Haptic(HapticPattern::LightImpact);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].pattern, HapticPattern::LightImpact);
}

}  // namespace

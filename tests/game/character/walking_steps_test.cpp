/*
 * Pins down the two pure functions behind walking: the ramp of the speed factor between 0 and 1,
 * and the turn in degrees made in one frame. Both depend on their arguments alone, so no world or
 * fixture is needed.
 */
#include <cmath>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "game/character/walking_steps.h"

namespace game_test {
namespace {

using Game::Character::NextSpeedFactor;
using Game::Character::TargetStepAngleY;

// Unit vector on the ground plane: 0 gives +Z and 90 gives +X.
glm::vec3 Heading(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::sin(radians), 0.f, std::cos(radians)};
}

TEST(WalkingStepsTest, TheSpeedRampTakesAFifthOfASecondEachWay) {
  // At a rate of 5 per second, 0.1 s changes the factor by 0.5. The second and fourth cases would
  // reach 1.5 and -0.3, and are clamped to 1 and 0.
  EXPECT_FLOAT_EQ(NextSpeedFactor(0.f, true, 0.1f, 5.f), 0.5f);
  EXPECT_FLOAT_EQ(NextSpeedFactor(0.5f, true, 0.2f, 5.f), 1.f);
  EXPECT_FLOAT_EQ(NextSpeedFactor(1.f, false, 0.1f, 5.f), 0.5f);
  EXPECT_FLOAT_EQ(NextSpeedFactor(0.2f, false, 0.1f, 5.f), 0.f);
}

TEST(WalkingStepsTest, TheTurnStepFollowsTheRemainingAngle) {
  struct Case {
    const char* what;
    float target;  // heading in degrees from +Z toward +X; forward is +Z
    float deltaTime;
    float multiplier;
    float step;
  };
  // The full rate is 1000 degrees per second, so 0.01 s turns 10. At 45 degrees, half of 90, the
  // rate halves and the step is 5. In the 5 degree cases the proportional step would be about 5.6,
  // so it is cut to 5.
  const Case cases[] = {
      {"above 90 degrees: full rate", 135.f, 0.01f, 1.f, 10.f},
      {"to the left: negative", -135.f, 0.01f, 1.f, -10.f},
      {"below 90 degrees: in proportion", 45.f, 0.01f, 1.f, 5.f},
      {"the multiplier scales the rate", 135.f, 0.01f, 1.5f, 15.f},
      {"never past the target", 5.f, 0.1f, 1.f, 5.f},
      {"never past the target on the left", -5.f, 0.1f, 1.f, -5.f},
      {"already facing it", 0.f, 0.1f, 1.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(TargetStepAngleY({0, 0, 1}, Heading(c.target), c.deltaTime, 1000.f, c.multiplier), c.step, 1e-3f);
  }
  // A zero vector has no heading, so neither a zero target nor a zero forward may produce a turn
  // or a NaN.
  EXPECT_FLOAT_EQ(TargetStepAngleY({0, 0, 1}, {0, 0, 0}, 0.1f, 1000.f, 1.f), 0.f);
  EXPECT_FLOAT_EQ(TargetStepAngleY({0, 0, 0}, {1, 0, 0}, 0.1f, 1000.f, 1.f), 0.f);
  // The target's length does not matter.
  EXPECT_NEAR(TargetStepAngleY({0, 0, 1}, Heading(45.f) * 7.f, 0.01f, 1000.f, 1.f), 5.f, 1e-3f);
}

}  // namespace
}  // namespace game_test

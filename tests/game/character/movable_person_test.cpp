#include <cmath>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "walking_fixture.h"
#include "support/log_expectations.h"

namespace game_test {
namespace {

using Game::Character::MovablePerson;

class MovablePersonTest : public WalkingFixture {};

TEST_F(MovablePersonTest, TheSpeedRampsUpInAFifthOfASecondAndTheWalkFollows) {
  WalkFor(0.1f, {1, 0});
  EXPECT_NEAR(view->SpeedFactor(), 0.5f, 1e-4f);
  EXPECT_NEAR(MovingSpeed(), 0.5f, 1e-4f);
  WalkFor(0.1f, {1, 0});
  EXPECT_FLOAT_EQ(view->SpeedFactor(), 1.f);
  EXPECT_FLOAT_EQ(MovingSpeed(), 1.f);
  // Full speed: 5 units a second along screen right = world +x, on the ground.
  const glm::vec3 before = Position();
  WalkFor(1.f, {1, 0});
  EXPECT_NEAR(Position().x - before.x, 5.f, 0.01f);
  EXPECT_NEAR(Position().z, before.z, 1e-4f);
  EXPECT_NEAR(Position().y, before.y, 0.01f);
  // Screen up is world +z.
  const glm::vec3 turned = Position();
  WalkFor(0.5f, {0, 1});
  EXPECT_GT(Position().z - turned.z, 2.f);
}

TEST_F(MovablePersonTest, ReleasingStopsAtOnceWhileTheWalkFadesOut) {
  WalkFor(0.5f, {0, 1});
  const glm::vec3 stoppedAt = Position();
  Walk({0, 0});
  EXPECT_NEAR(glm::distance(Position(), stoppedAt), 0.f, 1e-3f);
  EXPECT_LT(MovingSpeed(), 1.f);
  EXPECT_GT(MovingSpeed(), 0.f);
  WalkFor(0.2f, {0, 0});
  EXPECT_NEAR(MovingSpeed(), 0.f, 1e-6f);
  Walk({0, 0});
  EXPECT_FLOAT_EQ(view->SpeedFactor(), 0.f);
  EXPECT_NEAR(glm::distance(Position(), stoppedAt), 0.f, 1e-3f);
  // Pressing again ramps from nothing.
  Walk({0, 1});
  EXPECT_NEAR(MovingSpeed(), 5.f / 60.f, 1e-4f);
}

TEST_F(MovablePersonTest, StandingStillChangesNothing) {
  WalkFor(0.5f, {1, 0});
  WalkFor(0.3f, {0, 0});
  ASSERT_FLOAT_EQ(view->SpeedFactor(), 0.f);
  // Lifted into the air and with a marker in the animator: a still person neither falls, turns nor animates.
  view->GetTransform().SetPosition(Position() + glm::vec3(0, 3, 0));
  animator->SetFloat(MovablePerson::MovingSpeed(), 42.f);
  const glm::vec3 position = Position();
  const glm::quat rotation = view->GetTransform().Rotation();
  WalkFor(1.f, {0, 0});
  Walk({0.01f, 0.01f});  // below the steering threshold
  EXPECT_EQ(Position(), position);
  EXPECT_EQ(view->GetTransform().Rotation(), rotation);
  EXPECT_FLOAT_EQ(MovingSpeed(), 42.f);
}

TEST_F(MovablePersonTest, AReversalTurnsAtFullRateAboveNinetyDegreesThenSettlesWithoutOvershoot) {
  ASSERT_NEAR(Heading(), 0.f, 1e-3f);
  const float fullStep = 1000.f * FrameSeconds;
  float remaining = 180.f;
  int fullRateFrames = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Walk({0, -1});  // screen down: world -z, half a turn away
    const float nowRemaining = 180.f - std::abs(Heading());
    const float turned = remaining - nowRemaining;
    if (remaining > 90.f + fullStep) {
      EXPECT_NEAR(turned, fullStep, 0.01f) << "frame " << frame;
      ++fullRateFrames;
    } else if (remaining < 90.f) {
      // In proportion to what remains, so never past the new heading.
      EXPECT_NEAR(turned, remaining * fullStep / 90.f, 0.01f) << "frame " << frame;
    }
    EXPECT_GE(nowRemaining, -1e-3f);
    remaining = nowRemaining;
  }
  EXPECT_EQ(fullRateFrames, 5);  // 90° at 16.7° a frame
  EXPECT_NEAR(remaining, 0.f, 0.01f);
}

TEST_F(MovablePersonTest, TheSpeedUpgradeScalesWalkTurnAndAnimation) {
  character.movementSpeedMultiplier.SetValue(1.5f);
  EXPECT_FLOAT_EQ(view->MovementSpeedMultiplier(), 1.5f);
  WalkFor(0.2f, {1, 0});
  EXPECT_FLOAT_EQ(MovingSpeed(), 1.5f);
  const glm::vec3 before = Position();
  WalkFor(1.f, {1, 0});
  EXPECT_NEAR(Position().x - before.x, 7.5f, 0.01f);
}

TEST_F(MovablePersonTest, ATeleportKeepsTheCharactersOwnHeight) {
  const float height = Position().y;
  view->SetPosition({30, 50, -20});
  EXPECT_NEAR(Position().x, 30.f, 1e-4f);
  EXPECT_NEAR(Position().z, -20.f, 1e-4f);
  EXPECT_NEAR(Position().y, height, 0.05f);
  // Straight through a wall: a teleport does not sweep the way there.
  AddBox("Wall", {40, 2, -20}, {1, 4, 10});
  view->SetPosition({50, 0, -20});
  EXPECT_NEAR(Position().x, 50.f, 1e-4f);
}

TEST_F(MovablePersonTest, AWallStopsTheCharacterAndItSlidesAlong) {
  AddBox("Wall", {5.5f, 2, 0}, {1, 4, 40});  // its face at x = 5
  float furthest = 0.f;
  for (int frame = 0; frame < 180; ++frame) {
    Walk({1, 0});
    furthest = std::max(furthest, Position().x);
  }
  EXPECT_LE(furthest, 5.f - 0.5f + 1e-3f);  // the capsule's radius short of the face
  EXPECT_GT(furthest, 4.4f);
  // Pressed diagonally against it, it slides along the face and stays on this side.
  const float zBefore = Position().z;
  for (int frame = 0; frame < 60; ++frame) {
    Walk(glm::normalize(glm::vec2(1, 1)));
    EXPECT_LE(Position().x, 4.5f + 1e-3f);
  }
  EXPECT_GT(Position().z - zBefore, 2.f);
}

TEST_F(MovablePersonTest, WithoutACharacterControllerItSaysSoAndStaysPut) {
  support::ExpectLog(engine::LogLevel::Error, "MovablePerson on Helper has no CharacterController: it turns but cannot walk");
  engine::GameObject& object = engine::GameObject::Create("Helper");
  MovablePerson& person = object.AddComponent<MovablePerson>();
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "MovablePerson on Helper has no CharacterController"));
  for (int frame = 0; frame < 30; ++frame) {
    GetRuntime().Step(FrameSeconds);
    person.Move({1, 0}, GetRuntime().GetTime().DeltaTime());
  }
  EXPECT_EQ(person.Position(), glm::vec3(0.f));
}

}  // namespace
}  // namespace game_test

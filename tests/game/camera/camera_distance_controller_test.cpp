/*
 * Checks how the follow camera's distance answers to the number of carried tokens. The controller
 * takes the camera's own distance at the start as its minimum, observes the token count and moves
 * toward a target at a constant speed, so tests set a count and advance time. Counts up to 60 set
 * no new target.
 */
#include "engine/core/game_object.h"
#include "engine/render/virtual_camera.h"
#include "game/camera/camera_distance_controller.h"
#include "game/character/fake_character_data_proxy.h"
#include "support/runtime_fixture.h"

namespace game_test {
namespace {

using Game::Camera::CameraDistanceController;

// The follow camera of a town, set in the scene 12 units from the character.
class CameraDistanceControllerTest : public support::RuntimeFixture {
 protected:
  CameraDistanceControllerTest() {
    engine::GameObject& object = engine::GameObject::Create("FollowCamera");
    camera = &object.AddComponent<engine::VirtualCamera>();
    // Set before the first frame, because this is the distance the controller adopts as its
    // minimum.
    camera->SetCameraDistance(12.f);
    controller = &object.AddComponent<CameraDistanceController>();
    controller->Construct(character, GetScheduler(), GetRuntime().GetTime());
    StepFrames(1);  // Start
  }

  float Distance() const { return camera->CameraDistance(); }
  void SetTokens(int tokens) { character.tokens.SetValue(tokens); }

  FakeCharacterDataProxy character;
  engine::VirtualCamera* camera = nullptr;
  CameraDistanceController* controller = nullptr;
};

TEST_F(CameraDistanceControllerTest, TheDistanceGrowsWithTheTokensFrom61To150) {
  EXPECT_FLOAT_EQ(controller->MinCameraDistance(), 12.f);
  struct Case {
    int tokens;
    float distance;
  };
  // The target is 12 + (tokens - 60) * 5 / 90: 105 gives 12 + 2.5 = 14.5 and 150 gives 17. The
  // last case comes down from 17, so shrinking is covered too.
  for (const Case& c : {Case{61, 12.f + 5.f / 90.f}, Case{105, 14.5f}, Case{150, 17.f}, Case{100, 12.f + 200.f / 90.f}}) {
    SCOPED_TRACE(c.tokens);
    SetTokens(c.tokens);
    Advance(5.f);
    EXPECT_FLOAT_EQ(Distance(), c.distance);
    EXPECT_FALSE(controller->IsChangingDistance());
  }
}

TEST_F(CameraDistanceControllerTest, AChangeRunsAtItsSpeedAndEndsOnItsTarget) {
  SetTokens(150);  // 12 → 17 at 1.25 per second: 4 s
  Advance(2.f);
  EXPECT_NEAR(Distance(), 14.5f, 0.03f);
  // At 3.9 s the distance is 12 + 3.9 * 1.25 = 16.875, close but not there; at 4.1 s it must be
  // exactly 17, with no overshoot.
  Advance(1.9f);
  EXPECT_GT(Distance(), 16.8f);
  EXPECT_LT(Distance(), 17.f);
  Advance(0.2f);
  EXPECT_FLOAT_EQ(Distance(), 17.f);
  EXPECT_FALSE(controller->IsChangingDistance());
}

TEST_F(CameraDistanceControllerTest, CountsOutsideTheZoomRangeLeaveTheCameraWhereItIs) {
  for (int tokens : {1, 30, 60}) SetTokens(tokens);
  Advance(1.f);
  EXPECT_FLOAT_EQ(Distance(), 12.f);
  EXPECT_FALSE(controller->IsChangingDistance());

  SetTokens(150);
  Advance(5.f);
  // Falling one by one: the camera follows down to the distance for 61 and stays there below it.
  for (int tokens = 149; tokens >= 40; --tokens) {
    // A new count each frame keeps replacing the movement under way. The last one that counts is
    // 61, so its target of about 12.06 stands, not the minimum of 12.
    SetTokens(tokens);
    StepFrames(1);
  }
  Advance(10.f);
  EXPECT_FLOAT_EQ(Distance(), 12.f + 5.f / 90.f);
}

TEST_F(CameraDistanceControllerTest, ANewCountMidwayRestartsFromTheCurrentDistance) {
  SetTokens(150);
  Advance(1.f);
  const float midway = Distance();
  EXPECT_NEAR(midway, 13.25f, 0.03f);
  SetTokens(105);  // toward 14.5 from where the camera is: (14.5 - midway) / 1.25 s
  // A new target must not make the camera jump.
  EXPECT_FLOAT_EQ(Distance(), midway);
  const float duration = (14.5f - midway) / 1.25f;
  Advance(duration / 2.f);
  EXPECT_NEAR(Distance(), (midway + 14.5f) / 2.f, 0.03f);
  // The extra 0.05 s covers frame steps that do not add up exactly to the duration.
  Advance(duration / 2.f + 0.05f);
  EXPECT_FLOAT_EQ(Distance(), 14.5f);
}

TEST_F(CameraDistanceControllerTest, ADestroyedControllerStopsFollowingTheTokens) {
  SetTokens(150);
  Advance(1.f);
  engine::GameObject::Destroy(controller->GetGameObject());
  StepFrames(1);
  SetTokens(100);
  StepFrames(10);
  // No observer may be left, or a later token change would call into the destroyed controller.
  EXPECT_EQ(character.tokens.ObserverCount(), 0u);
}

class LateInjectionTest : public support::RuntimeFixture {};

TEST_F(LateInjectionTest, InjectionAfterStartFollowsTheTokensAtOnce) {
  FakeCharacterDataProxy character;
  character.tokens.SetValue(150);
  engine::GameObject& object = engine::GameObject::Create("FollowCamera");
  engine::VirtualCamera& camera = object.AddComponent<engine::VirtualCamera>();
  camera.SetCameraDistance(10.f);
  CameraDistanceController& controller = object.AddComponent<CameraDistanceController>();
  StepFrames(1);
  // The start has passed without a token source, so nothing moves until Construct() supplies one.
  EXPECT_FALSE(controller.IsChangingDistance());
  controller.Construct(character, GetScheduler(), GetRuntime().GetTime());
  EXPECT_TRUE(controller.IsChangingDistance());
  // From 10 to 17 at 1.25 a second takes 5.6 s.
  Advance(6.f);
  EXPECT_FLOAT_EQ(camera.CameraDistance(), 17.f);
  // The token source is a local of this test and dies before the fixture's runtime, so the
  // controller observing it has to go first.
  engine::GameObject::DestroyImmediate(object);
}

}  // namespace
}  // namespace game_test

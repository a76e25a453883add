/*
 * Checks that GameCamera swaps the follow and tutorial cameras at once but calls back only when
 * the brain's blend has had its time. The tests switch, advance the clock around the 0.5 s blend
 * and count the calls.
 */
#include "engine/core/game_object.h"
#include "engine/render/camera_brain.h"
#include "engine/render/render_world.h"
#include "engine/render/virtual_camera.h"
#include "game/camera/game_camera.h"
#include "support/runtime_fixture.h"

namespace game_test {
namespace {

using Game::Camera::GameCamera;

// The town's rig: a brain with a 0.5 s blend, the follow camera live and the tutorial camera off.
class GameCameraTest : public support::RuntimeFixture {
 protected:
  GameCameraTest() {
    engine::GameObject& mainCamera = engine::GameObject::Create("MainCamera");
    brain = &mainCamera.AddComponent<engine::CameraBrain>();
    brain->SetDefaultBlendTime(0.5f);
    follow = &engine::GameObject::Create("FollowCamera");
    follow->AddComponent<engine::VirtualCamera>();
    tutorial = &engine::GameObject::Create("TutorialCamera");
    tutorial->AddComponent<engine::VirtualCamera>();
    // Off from the start, leaving the follow camera as the one the brain picks in the first frame.
    tutorial->SetActive(false);
    gameCamera = &engine::GameObject::Create("GameCamera").AddComponent<GameCamera>();
    gameCamera->cameraBrain = brain;
    gameCamera->followCamera = follow;
    gameCamera->tutorialCamera = tutorial;
    gameCamera->Construct(GetScheduler());
    StepFrames(1);
  }

  // A member initializer, so the render world exists before the constructor body adds the cameras.
  engine::RenderWorld world{GetRuntime()};
  engine::CameraBrain* brain = nullptr;
  engine::GameObject* follow = nullptr;
  engine::GameObject* tutorial = nullptr;
  GameCamera* gameCamera = nullptr;
  int calls = 0;
};

TEST_F(GameCameraTest, SwitchingCallsBackOnceAfterTheBlendTime) {
  ASSERT_EQ(brain->ActiveVirtualCamera(), follow->GetComponent<engine::VirtualCamera>());
  gameCamera->SetActiveTutorialCamera(true, [this] { ++calls; });
  EXPECT_FALSE(follow->ActiveSelf());
  EXPECT_TRUE(tutorial->ActiveSelf());
  Advance(0.45f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(brain->IsBlending());
  // 0.55 s in total, just past the blend; the 2 s that follow show that the callback does not
  // repeat.
  Advance(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), tutorial->GetComponent<engine::VirtualCamera>());
  Advance(2.f);
  EXPECT_EQ(calls, 1);

  // Adding 10 tells the callbacks apart: 11 means each ran once, while a repeat of the first would
  // give 12 and of the second 21.
  gameCamera->SetActiveTutorialCamera(false, [this] { calls += 10; });
  EXPECT_TRUE(follow->ActiveSelf());
  EXPECT_FALSE(tutorial->ActiveSelf());
  Advance(0.55f);
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(brain->ActiveVirtualCamera(), follow->GetComponent<engine::VirtualCamera>());
}

TEST_F(GameCameraTest, NoCallbackOnceTheComponentIsGone) {
  gameCamera->SetActiveTutorialCamera(true, [this] { ++calls; });
  // Destroyed while the callback is still pending. The wait of twice the blend time shows that it
  // was dropped, not just late.
  engine::GameObject::Destroy(gameCamera->GetGameObject());
  Advance(1.f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace game_test

/*
 * Checks how a camera brain picks one of the enabled virtual cameras and moves the real camera to
 * it, at once or over a blend. The fixture has a follow camera looking down on a target and an
 * inactive tutorial camera at a fixed place. Tests change targets, priorities or active objects
 * and then step frames, after which the brain's transform and the field of view show the result.
 */
#include "engine/render/camera_brain.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/virtual_camera.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;

class CameraBrainTest : public support::RuntimeFixture {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::RenderWorld>(GetRuntime());
    GameObject& cameraObject = GameObject::Create("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    brain = &cameraObject.AddComponent<engine::CameraBrain>();
    brain->SetDefaultBlendTime(1.f);

    target = &GameObject::Create("Character");
    GameObject& followObject = GameObject::Create("FollowCamera");
    follow = &followObject.AddComponent<engine::VirtualCamera>();
    follow->SetFollow(&target->GetTransform());
    follow->SetCameraDistance(10.f);
    follow->SetAngles(90.f, 0.f);  // straight down
    follow->SetFieldOfView(40.f);

    GameObject& tutorialObject = GameObject::Create("TutorialCamera");
    tutorialObject.GetTransform().SetPosition({20.f, 5.f, 0.f});
    // Made inactive before the component is added, so the follow camera is the only candidate at
    // first. If enabled here, the tutorial camera would be the newest of equal priority and would
    // win.
    tutorialObject.SetActive(false);
    tutorial = &tutorialObject.AddComponent<engine::VirtualCamera>();
    tutorial->SetFieldOfView(60.f);
  }
  void TearDown() override {
    world.reset();
    RuntimeFixture::TearDown();
  }

  glm::vec3 CameraPosition() const { return brain->GetTransform().Position(); }

  std::unique_ptr<engine::RenderWorld> world;
  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
  GameObject* target = nullptr;
  engine::VirtualCamera* follow = nullptr;
  engine::VirtualCamera* tutorial = nullptr;
};

TEST_F(CameraBrainTest, FollowCameraFramesItsTargetFromItsDistance) {
  target->GetTransform().SetPosition({3.f, 0.f, 4.f});
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
  // Ten metres back from the target at (3, 0, 4) along a view straight down is (3, 10, 4).
  EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(3.f, 10.f, 4.f)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::dot(brain->Output().Forward(), glm::vec3(0, -1, 0)), 1.f, 1e-5f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.f);
  EXPECT_FALSE(brain->IsBlending()) << "the first camera is taken as it is";
  EXPECT_EQ(world->MainCamera(), camera);
}

TEST_F(CameraBrainTest, SwitchingCamerasBlendsOverTheDefaultBlendTime) {
  StepFrames(1);
  const glm::vec3 start = CameraPosition();
  follow->GetGameObject().SetActive(false);
  tutorial->GetGameObject().SetActive(true);

  StepFrames(1);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), tutorial);
  EXPECT_NEAR(glm::distance(CameraPosition(), start), 0.f, 1e-4f) << "the blend starts where the view was";

  // Half of the 1 s blend, where the easing is also at one half: x is midway between 0 and 20, and
  // the field of view midway between 40 and 60.
  StepFrames(30);  // half a second: halfway along the eased blend
  const glm::vec3 halfway = CameraPosition();
  EXPECT_NEAR(halfway.x, 10.f, 0.05f);
  EXPECT_NEAR(camera->FieldOfView(), 50.f, 0.1f);

  StepFrames(30);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(20.f, 5.f, 0.f)), 0.f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.f);
}

TEST_F(CameraBrainTest, HigherPriorityWinsAndEqualPrioritiesGoToTheNewest) {
  tutorial->GetGameObject().SetActive(true);
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), tutorial) << "equal priorities: the one enabled last";
  // The follow camera was enabled earlier, so only its higher priority can win it back.
  follow->SetPriority(20);
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
}

TEST_F(CameraBrainTest, DampedFollowLagsBehindAndCatchesUp) {
  follow->SetDamping(0.5f);
  // The first frame puts the camera on its target at x = 0, which gives the lag a known start. One
  // frame after the target's jump of 10 m, the camera has covered less than 1 m.
  StepFrames(1);
  target->GetTransform().SetPosition({10.f, 0.f, 0.f});
  StepFrames(1);
  EXPECT_GT(CameraPosition().x, 0.f);
  EXPECT_LT(CameraPosition().x, 1.f);
  Advance(5.f);
  EXPECT_NEAR(CameraPosition().x, 10.f, 0.01f);
}

TEST_F(CameraBrainTest, AWorldMadeLaterFindsTheEnabledComponents) {
  // The components outlive the world and just lose their link to it. A new world has to collect
  // the enabled ones itself, since nothing enables them again.
  world.reset();
  EXPECT_EQ(follow->World(), nullptr);
  world = std::make_unique<engine::RenderWorld>(GetRuntime());
  EXPECT_EQ(world->VirtualCameras().size(), 1u) << "the inactive tutorial camera is not listed";
  EXPECT_EQ(world->Cameras().size(), 1u);
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
}

}  // namespace

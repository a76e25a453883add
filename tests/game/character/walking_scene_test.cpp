/*
 * Loads a small town from JSON through the component registry and the scene manager, then wires
 * the movement, spawn and camera objects by hand around the components it finds. A direction set
 * on the movement panel passes through the touch input handler and the move system to the
 * presenter, which walks the character view, and the follow camera frames the result. The fixture
 * has to write the scene file and register the component types before the test loads the scene.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/register_animation_components.h"
#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register_physics_components.h"
#include "engine/render/camera_brain.h"
#include "engine/render/register_render_components.h"
#include "engine/render/render_world.h"
#include "engine/render/virtual_camera.h"
#include "engine/services/haptics.h"
#include "game/camera/camera_components.h"
#include "game/camera/camera_distance_controller.h"
#include "game/camera/game_camera.h"
#include "game/character/character_components.h"
#include "game/character/character_presenter.h"
#include "game/character/character_spawn_point_controller.h"
#include "game/character/character_view.h"
#include "game/character/fake_character_data_proxy.h"
#include "game/character/first_spawn_point.h"
#include "game/support/fake_sounds_player.h"
#include "game/character/move_system.h"
#include "input/input_components.h"
#include "input/player_movement_panel.h"
#include "input/touch_input_handler.h"
#include "services/haptics/vibration_manager.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

namespace game_test {
namespace {

// The walking pieces of a town as a scene file writes them, wired the way the town scope wires them.
constexpr const char* TownScene = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"name": "House", "position": [0, 2, 8], "components": [{"type": "BoxCollider", "size": [6, 4, 2]}]},
  {"name": "Character", "position": [0, 0, 0], "components": [
     {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
     {"type": "Animator", "parameters": [{"name": "MovingSpeed"}],
      "clips": [{"kind": "Walk", "target": {"ref": "Character/Body"}, "parameter": "MovingSpeed"}]},
     {"type": "CharacterView", "animator": {"ref": "Character"}, "tokensBackpack": {"ref": "Character/Backpack"},
      "dollarsStartPosition": {"ref": "Character/DollarsStart"}}],
   "children": [{"name": "Body", "position": [0, 0.9, 0]}, {"name": "Backpack", "position": [0, 1.2, -0.4]},
                {"name": "DollarsStart", "position": [0, 1.5, 0.3]}]},
  {"name": "FirstSpawnPoint", "position": [0, 5, 2], "components": [{"type": "FirstSpawnPoint"}]},
  {"name": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain", "defaultBlendTime": 0.8}]},
  {"name": "FollowCamera", "components": [
     {"type": "VirtualCamera", "follow": {"ref": "Character"}, "cameraDistance": 12, "pitch": 50},
     {"type": "CameraDistanceController"}]},
  {"name": "TutorialCamera", "active": false, "components": [{"type": "VirtualCamera", "priority": 20}]},
  {"name": "GameCamera", "components": [{"type": "GameCamera", "cameraBrain": {"ref": "MainCamera"},
     "followCamera": {"ref": "FollowCamera"}, "tutorialCamera": {"ref": "TutorialCamera"}}]},
  {"name": "MovementPanel", "components": [{"type": "PlayerMovementPanel"}]}
]})";

class WalkingSceneTest : public support::RuntimeFixture {
 protected:
  WalkingSceneTest() {
    engine::SetAssetsDirectory(_assets.Path());
    std::filesystem::create_directories(_assets.File("scenes"));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(_assets.File("scenes/Town.json")) << TownScene;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimationComponents(registry);
    engine::RegisterRenderComponents(registry);
    Input::RegisterInputComponents(registry);
    Game::Character::RegisterCharacterComponents(registry);
    Game::Camera::RegisterCameraComponents(registry);
  }
  // The assets directory is a setting outside the fixture, so it is changed back here. A
  // destructor's body runs before the members are destroyed, so _assets still exists at this
  // point.
  ~WalkingSceneTest() override { engine::SetAssetsDirectory(""); }

  template <class T>
  T& Find() {
    T* found = engine::GameObject::FindObjectOfType<T>(true);
    // Throwing ends the test with a message where returning a reference to a missing component
    // would crash it.
    if (found == nullptr) throw std::logic_error("not in the scene");
    return *found;
  }

  support::TempDir _assets;
  // Members are made before the constructor's body runs, so physics and rendering are already
  // attached to the runtime when the scene loads.
  engine::PhysicsSystem physics{GetRuntime()};
  engine::RenderWorld render{GetRuntime()};
};

TEST_F(WalkingSceneTest, ATownSceneWalksTheCharacterIntoTheHouseWallAndFramesIt) {
  bool loaded = false;
  auto load = GetRuntime().GetScenes().LoadSceneAsync("Town", [&] { loaded = true; });
  // Loading takes frames, so they are stepped until the callback sets the flag. The limit of 20
  // makes a load that does not finish fail at the assertion below instead of hanging.
  for (int i = 0; i < 20 && !loaded; ++i) StepFrames(1);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0);

  auto& view = Find<Game::Character::CharacterView>();
  ASSERT_NE(view.animator, nullptr);
  ASSERT_NE(view.TokensBackpack(), nullptr);
  EXPECT_EQ(view.TokensBackpack()->GetGameObject().Name(), "Backpack");
  auto& panel = Find<Input::PlayerMovementPanel>();
  auto& gameCamera = Find<Game::Camera::GameCamera>();
  EXPECT_NE(gameCamera.cameraBrain, nullptr);
  EXPECT_EQ(gameCamera.tutorialCamera->Name(), "TutorialCamera");
  auto& distance = Find<Game::Camera::CameraDistanceController>();

  // The town scope's part in it.
  FakeCharacterDataProxy character;
  // Locals are destroyed in reverse order, so the objects declared from here on go before the ones
  // they were given: the spawn controller and move system first, then the presenter, then the
  // input and the fakes.
  FakeSoundsPlayer sounds;
  engine::Haptics haptics;
  Game::VibrationManager vibration(haptics, nullptr);
  Input::TouchInputHandler input(panel);
  Game::Character::CharacterPresenter presenter(view, character, sounds, vibration, nullptr);
  Game::Character::MoveSystem moveSystem(input, presenter, GetScheduler(), GetRuntime().GetTime());
  Game::Character::CharacterSpawnPointController spawn(Find<Game::Character::FirstSpawnPoint>(), presenter, character,
                                                      nullptr, GetApplication());
  distance.Construct(character, GetScheduler(), GetRuntime().GetTime());
  moveSystem.Initialize();
  // The spawn comes before the presenter's own Initialize, the reverse of WalkingFixture, so
  // placing the character must not depend on the presenter being initialized.
  spawn.Initialize();
  presenter.Initialize();
  EXPECT_NEAR(view.Position().z, 2.f, 1e-4f);
  EXPECT_NEAR(view.Position().y, 0.f, 0.05f);  // the marker's height is not the character's
  // The DollarsStart child sits 0.3 ahead of the character, which stands at z = 2 and has not
  // turned: 2 + 0.3 = 2.3.
  EXPECT_NEAR(presenter.GetDollarStartPosition().z, 2.3f, 1e-4f);

  // Up the screen, straight at the house whose wall is at z = 7.
  panel.SetMovementDirection({0, 1});
  Advance(3.f);
  // The house is centred on z = 8 and 2 deep, so its near face is at 7; the capsule's radius of
  // 0.4 stops the character at 6.6. Three seconds are more than enough to cover the 4.6 units from
  // the spawn point.
  EXPECT_LE(view.Position().z, 7.f - 0.4f + 1e-3f);
  EXPECT_GT(view.Position().z, 6.f);
  EXPECT_NEAR(view.Position().y, 0.f, 0.05f);
  engine::Transform& body = *view.GetTransform().Find("Body");
  EXPECT_NE(body.LocalPosition(), glm::vec3(0, 0.9f, 0));  // the walk bobs the body
  // The follow camera frames the character from its distance.
  const engine::CameraBrain& brain = *gameCamera.cameraBrain;
  // The tutorial camera has the higher priority of 20 but its object is inactive, so the brain
  // shows the follow camera at its cameraDistance of 12.
  EXPECT_NEAR(glm::distance(brain.Output().position, view.Position()), 12.f, 0.01f);

  // Only the token count changes; nothing is called on the distance controller, which has to
  // notice it and bring the camera from 12 to 17. The 4.1 seconds let that change finish before
  // the comparison.
  character.tokens.SetValue(150);
  Advance(4.1f);
  EXPECT_FLOAT_EQ(gameCamera.followCamera->GetComponent<engine::VirtualCamera>()->CameraDistance(), 17.f);

  moveSystem.Dispose();
  spawn.Dispose();
}

}  // namespace
}  // namespace game_test

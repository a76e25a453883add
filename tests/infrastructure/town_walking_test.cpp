#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera_brain.h"
#include "engine/render/light.h"
#include "game/town/night_controller.h"
#include "town_game_fixture.h"

namespace {

using engine::LogLevel;

constexpr float CharacterRadius = 0.4f;  // the capsule of prefabs/Character.json

glm::vec2 Ground(glm::vec3 position) { return {position.x, position.z}; }

// The game as it ships: its own scenes, booted on the manual clock and played through the engine's input,
// in the town the parameter names.
class TownWalkingTest : public infrastructure_test::TownGameFixture,
                        public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    engine::SetAssetsDirectory("");
    Infrastructure::Game& game = StartGameAfterTheTutorial();
    RunUntilPlayable();
    if (std::string(GetParam()) == "Town2GameScene") {
      // A game saved in the second town: the move begun here is finished by the next start.
      game.Scope().Data().GetTownsDataProxy().OpenNextTown();
      QuitAndRestart();
      StartGame();
      RunUntilPlayable();
    }
    ASSERT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), GetParam());
  }
  void TearDown() override {
    for (const std::string& line : Logs().Texts(LogLevel::Error)) ADD_FAILURE() << "logged error: " << line;
    TownGameFixture::TearDown();
  }

  glm::vec3 CameraPosition() { return FindInScene<engine::CameraBrain>().Output().position; }

  engine::Transform& SceneObject(const std::string& path) {
    const std::size_t slash = path.find('/');
    for (engine::GameObject* root : GetRuntime().GetScenes().ActiveScene().RootGameObjects()) {
      if (root->Name() != path.substr(0, slash)) continue;
      if (engine::Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return *found;
    }
    throw std::logic_error("no " + path + " in the scene");
  }

  // How far the character's centre line is from a solid box, on the ground plane, in the box's own space
  // (buildings stand turned toward the road).
  static float GroundDistanceFromBox(glm::vec3 position, const engine::BoxCollider& box) {
    const glm::vec3 local = box.GetTransform().InverseTransformPoint(position) - box.Center();
    const glm::vec3 half = box.Size() * 0.5f;
    const glm::vec2 outside(std::max(std::abs(local.x) - half.x, 0.f), std::max(std::abs(local.z) - half.z, 0.f));
    if (outside != glm::vec2(0.f)) return glm::length(outside);
    return -std::min(half.x - std::abs(local.x), half.z - std::abs(local.z));  // inside: negative
  }
};

TEST_P(TownWalkingTest, ADragWalksTheCharacterThatWayReleasingStopsItAndTheCameraFollows) {
  const glm::vec3 start = CharacterPosition();
  const glm::vec3 cameraOffset = CameraPosition() - start;
  ASSERT_GT(glm::length(cameraOffset), 5.f) << "the follow camera frames the character from a distance";

  // Right and down the screen: world +x and -z; open ground from either town's first spawn point.
  PressAndDrag({300.f, -400.f});
  Advance(1.f);
  const glm::vec2 walked = Ground(CharacterPosition() - start);
  EXPECT_GT(glm::length(walked), 4.f);
  EXPECT_NEAR(walked.x / glm::length(walked), 0.6f, 0.01f);
  EXPECT_NEAR(walked.y / glm::length(walked), -0.8f, 0.01f);
  // While it walks the camera keeps up, a short damping behind.
  EXPECT_LT(glm::distance(CameraPosition() - CharacterPosition(), cameraOffset), 1.f);

  Release(ScreenCenter() + glm::vec2(300.f, -400.f));
  const glm::vec3 stopped = CharacterPosition();
  Advance(1.f);
  EXPECT_LT(glm::distance(CharacterPosition(), stopped), 1e-4f) << "releasing stops the character at once";
  EXPECT_LT(glm::distance(CameraPosition() - CharacterPosition(), cameraOffset), 0.02f)
      << "the camera settles at its distance from the character";

  // A press without a drag leaves it standing.
  Press(ScreenCenter());
  Advance(0.5f);
  Release(ScreenCenter());
  EXPECT_LT(glm::distance(CharacterPosition(), stopped), 1e-4f);
}

TEST_P(TownWalkingTest, WalkingIntoABuildingForSecondsLeavesTheCharacterOutsideItsFootprint) {
  for (const char* building : {"District1/Building0", "District1/Building1"}) {
    SCOPED_TRACE(building);
    const auto& footprint = *SceneObject(std::string(building) + "/Footprint").GetGameObject().GetComponent<engine::BoxCollider>();
    // From the building's ground area straight at its middle, and on for four seconds.
    Character().SetPosition(SceneObject(std::string(building) + "/Area").Position());
    StepFrames(2);
    const glm::vec3 middle = footprint.GetTransform().TransformPoint(footprint.Center());
    const glm::vec2 toward = glm::normalize(Ground(middle - CharacterPosition()));
    PressAndDrag(toward * 250.f);
    float closest = GroundDistanceFromBox(CharacterPosition(), footprint);
    for (int frame = 0; frame < 240; ++frame) {
      StepFrames(1);
      const float distance = GroundDistanceFromBox(CharacterPosition(), footprint);
      closest = std::min(closest, distance);
      ASSERT_GE(distance, CharacterRadius - 0.03f) << "frame " << frame << ": the capsule is inside the building";
    }
    Release(ScreenCenter());
    EXPECT_LT(closest, CharacterRadius + 0.05f) << "the character reached the wall";
    EXPECT_NEAR(CharacterPosition().y, 0.f, 0.05f) << "and did not climb it";
  }
}

TEST_P(TownWalkingTest, AfterAQuitTheNextStartPutsTheCharacterWhereItWas) {
  PressAndDrag({300.f, -400.f});
  Advance(1.5f);
  Release(ScreenCenter());
  Advance(0.5f);
  const glm::vec3 left = CharacterPosition();

  QuitAndRestart();
  StartGame();
  RunUntilPlayable();

  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), GetParam());
  EXPECT_NEAR(CharacterPosition().x, left.x, 1e-3f);
  EXPECT_NEAR(CharacterPosition().z, left.z, 1e-3f);
  EXPECT_NEAR(CharacterPosition().y, 0.f, 0.05f);
  EXPECT_LT(glm::distance(Ground(CameraPosition()), Ground(CharacterPosition())), 15.f)
      << "the camera starts on the restored character";
}

TEST_P(TownWalkingTest, CrossingTheNightVolumeFadesTheTownsLightToNightAndBackToDay) {
  const auto& night = FindInScene<Game::Town::NightController>();
  const glm::vec3 volume = night.GetTransform().Position();
  ASSERT_EQ(night.generalLight, SceneObject("Lighting/MainLight").GetGameObject().GetComponent<engine::Light>());
  const engine::Light& light = *night.generalLight;
  EXPECT_FLOAT_EQ(light.Intensity(), Game::Town::NightController::DayIntensity) << "the town starts by day";

  // Through the volume to the night side, then back to the day side.
  for (const float side : {-3.f, 3.f}) {
    Character().SetPosition(volume);
    StepFrames(3);
    Character().SetPosition(volume + glm::vec3(0.f, 0.f, side));
    StepFrames(3);
    const float early = light.Intensity();
    Advance(0.7f);
    const float target =
        side < 0 ? Game::Town::NightController::NightIntensity : Game::Town::NightController::DayIntensity;
    EXPECT_NE(early, target) << "a fade, not a jump";
    EXPECT_FLOAT_EQ(light.Intensity(), target);
  }
}

// Wherever the navigation mesh says a character can stand in the open part of the town, a finger that
// steers it along the mesh's path brings it to the start and to the far end of the first district: no
// prop's solid box holds it where the mesh sees a way through (between the snowman and a lamp post, drags
// right or down used to do nothing).
TEST_P(TownWalkingTest, FromEveryWalkablePointTheCharacterWalksToTheStartAndToTheDistrictsEnd) {
  constexpr float GridStep = 1.5f;
  constexpr float Arrived = 1.f;
  constexpr float MaxSecondsPerWalk = 12.f;
  constexpr int FramesPerReplan = 6;
  const engine::NavMesh& mesh = FindInScene<engine::NavMeshSurface>().GetNavMesh();
  ASSERT_TRUE(mesh.IsBuilt());
  const glm::vec3 spawn = CharacterPosition();
  // Just before the first district's next-region area, on the street.
  const glm::vec3 nextRegion = SceneObject("District1/NextRegionArea").Position();
  const std::optional<glm::vec3> districtsEnd = mesh.SamplePosition(nextRegion + 2.5f * glm::normalize(spawn - nextRegion), 0.5f);
  ASSERT_TRUE(districtsEnd.has_value());
  std::vector<glm::vec3> corners;

  auto walk = [&](glm::vec3 from, glm::vec3 goal) {
    Character().SetPosition(from);
    StepFrames(2);
    const glm::vec2 centre = ScreenCenter();
    Press(centre);
    bool arrived = false;
    for (int frame = 0; frame < static_cast<int>(MaxSecondsPerWalk * 60.f); frame += FramesPerReplan) {
      const glm::vec3 at = CharacterPosition();
      if (glm::length(Ground(at - goal)) < Arrived) {
        arrived = true;
        break;
      }
      if (mesh.FindPath(at, goal, corners) == engine::NavPathStatus::None || corners.empty()) break;
      glm::vec3 next = corners.back();
      for (const glm::vec3& corner : corners) {
        if (glm::length(Ground(corner - at)) > 0.3f) {
          next = corner;
          break;
        }
      }
      const glm::vec2 toward = glm::normalize(Ground(next - at) + glm::vec2(1e-6f));
      DragTo(centre + toward * 200.f);
      StepFrames(FramesPerReplan - 1);
    }
    Release(centre);
    // Popups opened on the way close as the character walks off; the next walk starts clean.
    GetGame().Scope().GetScreenNavigationSystem().ForceCloseAllScreens();
    return arrived;
  };

  int walks = 0;
  for (float x = spawn.x - 15.f; x <= spawn.x + 15.f; x += GridStep) {
    for (float z = spawn.z - 15.f; z <= spawn.z + 15.f; z += GridStep) {
      const std::optional<glm::vec3> onMesh = mesh.SamplePosition({x, 0.f, z}, 0.2f);
      if (!onMesh) continue;
      // Only where the mesh has a whole way back: the rest of the town lies behind the locked barriers.
      if (mesh.FindPath(*onMesh, spawn, corners) != engine::NavPathStatus::Complete) continue;
      ++walks;
      for (const glm::vec3 goal : {spawn, *districtsEnd}) {
        const bool arrived = walk(*onMesh, goal);
        EXPECT_TRUE(arrived) << "stuck walking from (" << onMesh->x << ", " << onMesh->z << ") to (" << goal.x << ", "
                             << goal.z << "), held at (" << CharacterPosition().x << ", " << CharacterPosition().z << ")";
      }
    }
  }
  EXPECT_GT(walks, 20);
}

INSTANTIATE_TEST_SUITE_P(Towns, TownWalkingTest, ::testing::Values("Town1GameScene", "Town2GameScene"),
                         [](const ::testing::TestParamInfo<const char*>& town) { return std::string(town.param); });

}  // namespace

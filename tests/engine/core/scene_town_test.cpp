/*
 * Loads the real town scenes from the assets directory and checks that they hold what the game
 * expects: buildings in table order, trigger areas that keep apart, cameras, light, navigation and
 * walkable ground. The fixture registers the engine's components first and then a catch-all type
 * for the remaining type names, creates the physics and render systems, and only then loads a
 * scene. The parameterised tests run once for each town, with the town already loaded by SetUp.
 * Tests reach objects by path through Find, Require and Trigger, which all search the active
 * scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/register_animation_components.h"
#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/register_navigation_components.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller_component.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register_physics_components.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/register_render_components.h"
#include "engine/render/render_world.h"
#include "engine/render/virtual_camera.h"
#include "support/runtime_fixture.h"

namespace {

using engine::BoxCollider;
using engine::CharacterControllerComponent;
using engine::Collider;
using engine::GameObject;
using engine::LogLevel;

// One test parameter. The name at buildings[d][i] is the model expected under
// District(d+1)/Building(i): districts count from 1 and buildings from 0.
struct TownCase {
  const char* scene;
  // The balance table's buildings of districts 1, 2 and 3, in order.
  std::vector<std::vector<std::string>> buildings;
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter
// as the scene's name.
void PrintTo(const TownCase& town, std::ostream* out) { *out << town.scene; }

const TownCase Town1{"Town1GameScene",
                     {{"Hot_dog1", "House", "Cafe"},
                      {"Chinese_house_1", "Chinese_house_2", "Chinese_house_3", "Chinese_house_4", "Chinese_house_5"},
                      {"Ferris_wheel", "Gyro_drop", "Circus", "Rides", "Aquapark"}}};
const TownCase Town2{"Town2GameScene",
                     {{"Hot_dog2", "Ice_cream", "Donuts"},
                      {"Barrel", "Fries", "Burger", "Mall", "Sawmill"},
                      {"Firefighters", "Hospital", "Bank", "Police", "Factory"}}};

struct Box {
  glm::vec3 min;
  glm::vec3 max;
};

// The collider's box in world space, axis-aligned around its corners.
Box WorldBox(const BoxCollider& collider) {
  // The box starts inside out, so the first corner replaces both limits. This works for
  // coordinates within 1e9 of the origin.
  Box box{glm::vec3(1e9f), glm::vec3(-1e9f)};
  const engine::Transform& transform = collider.GetTransform();
  // Each of the three low bits picks a side on one axis. Corner 5, binary 101, is the high side in
  // x, the low side in y and the high side in z.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local = collider.Center() + collider.Size() * glm::vec3((corner & 1) ? 0.5f : -0.5f,
                                                                            (corner & 2) ? 0.5f : -0.5f,
                                                                            (corner & 4) ? 0.5f : -0.5f);
    // Under rotation a different corner can become the extreme one, so all eight are transformed.
    // For a turned collider the result encloses it and can be larger than the collider itself.
    const glm::vec3 world = transform.TransformPoint(local);
    box.min = glm::min(box.min, world);
    box.max = glm::max(box.max, world);
  }
  return box;
}

// Compares x and z only, so height plays no part. The comparisons are strict, so boxes that merely
// touch do not overlap: [0, 2] and [2, 4] fail on 2 < 2.
bool OverlapOnGround(const Box& a, const Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.z < b.max.z && b.min.z < a.max.z;
}

// Stands in for the game's components, which the engine's tests do not link: it takes any field, so
// the town files load here with the engine's own components doing their part. (tools/scene_check loads
// them with the game's real components.)
class GameComponentStandIn : public engine::ComponentOf<GameComponentStandIn> {};

// Finds the component types by searching the text of the JSON files under the assets directory,
// and registers the catch-all for each name the registry does not know yet. The engine's own
// components must be registered before this runs, or the catch-all would take their names.
void RegisterStandInsForGameTypes() {
  // The registry is global and outlives a single test, so one scan per process is enough.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
  // Matches a type entry with exactly one space after the colon and a name that starts with a
  // capital letter; group 1 is the bare name.
  const std::regex typeField("\"type\": \"([A-Z][A-Za-z0-9_]*)\"");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::AssetsDirectory())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    // The regex iterators point into this string, so it has to be a named variable that lives as
    // long as the loop.
    const std::string content = text.str();
    for (std::sregex_iterator it(content.begin(), content.end(), typeField), end; it != end; ++it) {
      const std::string type = (*it)[1].str();
      // Skips the engine's real components as well as names already met in this scan.
      if (registry.Contains(type)) continue;
      registry.Register<GameComponentStandIn>(type, [](const engine::SceneReader& reader, GameComponentStandIn&) {
        // Marks every field as read, because leftover fields are reported as warnings and one of
        // the tests requires a town to load with none.
        for (const std::string& field : reader.UnreadFields()) reader.MarkRead(field);
      });
    }
  }
}

class TownSceneFixture : public support::RuntimeFixture {
 protected:
  // The order matters: the assets directory is set before the scan that reads it, and the engine's
  // types are registered before the catch-all fills the gaps. The physics and render systems exist
  // before a test loads its scene.
  void SetUp() override {
    engine::SetAssetsDirectory("");
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    engine::RegisterRenderComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterNavigationComponents(registry);
    engine::RegisterAnimationComponents(registry);
    RegisterStandInsForGameTypes();
    physics = std::make_unique<engine::PhysicsSystem>(GetRuntime());
    render = std::make_unique<engine::RenderWorld>(GetRuntime());
  }
  // Subscriptions go first, because their handlers refer to locals of a test body that has already
  // ended. The two systems were built on the runtime, so they go before the base fixture takes it
  // down.
  void TearDown() override {
    subscriptions.Dispose();
    render.reset();
    physics.reset();
    RuntimeFixture::TearDown();
  }

  // Steps frames until the load is done, for at most 200 frames, then once more so that the new
  // objects get a frame of their own. Returns false both when the load failed and when it ran out
  // of frames.
  bool LoadTown(const std::string& scene) {
    auto operation = GetRuntime().GetScenes().LoadSceneAsync(scene);
    for (int i = 0; i < 200 && !operation->IsDone(); ++i) StepFrames(1);
    StepFrames(1);
    return operation->IsDone() && !operation->Failed();
  }

  // Resolves a path such as "District1/Building0/Area": the part before the first slash must be a
  // root's name, and the rest is looked up below that root. Returns null when nothing matches.
  GameObject* Find(const std::string& path) {
    const engine::Scene& scene = GetRuntime().GetScenes().ActiveScene();
    const std::size_t slash = path.find('/');
    for (int i = 0; i < scene.RootCount(); ++i) {
      GameObject& root = scene.GetRoot(i);
      if (root.Name() != path.substr(0, slash)) continue;
      // Without a slash the whole path is the root's name. In that case substr(0, npos) above has
      // already compared the full string.
      if (slash == std::string::npos) return &root;
      // When the rest of the path is not below this root, the search goes on, since another root
      // may have the same name.
      if (engine::Transform* found = root.GetTransform().Find(path.substr(slash + 1))) return &found->GetGameObject();
    }
    return nullptr;
  }

  // Reports an absent path as a non-fatal failure and still returns an object, so callers can
  // chain calls on the result without a null check.
  GameObject& Require(const std::string& path) {
    GameObject* object = Find(path);
    if (object == nullptr) {
      ADD_FAILURE() << "missing " << path;
      static GameObject* none = nullptr;
      if (none == nullptr) none = &GameObject::Create("missing");
      return *none;
    }
    return *object;
  }

  // Reports a failure here when the object, its box or the trigger flag is absent, and returns
  // null. Callers that only need the check can ignore the result; callers that use the collider
  // must assert it first.
  BoxCollider* Trigger(const std::string& path) {
    GameObject* object = Find(path);
    BoxCollider* collider = object != nullptr ? object->GetComponent<BoxCollider>() : nullptr;
    EXPECT_TRUE(collider != nullptr && collider->IsTrigger()) << path << " needs a trigger box";
    return collider != nullptr && collider->IsTrigger() ? collider : nullptr;
  }

  // Walks a character in a straight line towards `target` at 5 units a second for at most `seconds`.
  void WalkTo(CharacterControllerComponent& walker, glm::vec3 target, float seconds) {
    // Counts 60 frames to the second: 3 seconds are 180 frames, enough for at most 15 units at
    // this speed.
    const int frames = static_cast<int>(seconds * 60.f);
    for (int i = 0; i < frames; ++i) {
      glm::vec3 to = target - walker.GetTransform().Position();
      // Height is left out, so a target above or below the ground can still be reached.
      to.y = 0.f;
      // At 5 units a second one frame covers about 0.083 units, less than this limit, so the
      // walker stops near the target without stepping past it. Stopping here also keeps a zero
      // vector away from normalize.
      if (glm::length(to) < 0.1f) break;
      walker.SimpleMove(glm::normalize(to) * std::min(5.f, glm::length(to) * 60.f));
      StepFrames(1);
    }
  }

  // Moves the walker without passing through what lies between. The controller is off while its
  // transform changes, and the final downward move brings it towards the ground at the new place.
  void Teleport(CharacterControllerComponent& walker, glm::vec3 position) {
    walker.SetEnabled(false);
    walker.GetTransform().SetPosition(position);
    walker.SetEnabled(true);
    walker.Move({0.f, -1.f, 0.f});
  }

  std::unique_ptr<engine::PhysicsSystem> physics;
  std::unique_ptr<engine::RenderWorld> render;
  engine::CompositeDisposable subscriptions;
};

class TownSceneTest : public TownSceneFixture, public ::testing::WithParamInterface<TownCase> {
 protected:
  void SetUp() override {
    TownSceneFixture::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can count
    // on a loaded town.
    ASSERT_TRUE(LoadTown(GetParam().scene));
  }
};

TEST_P(TownSceneTest, LoadsCleanlyUnderItsName) {
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), GetParam().scene);
  EXPECT_EQ(Logs().Count(LogLevel::Error), 0);
  EXPECT_EQ(Logs().Count(LogLevel::Warning), 0) << ::testing::PrintToString(Logs().Texts(LogLevel::Warning));
}

TEST_P(TownSceneTest, DistrictsHoldTheirBuildingsInTheBalanceTablesOrder) {
  const auto& districts = GetParam().buildings;
  for (std::size_t d = 0; d < districts.size(); ++d) {
    const std::string district = "District" + std::to_string(d + 1);
    Require(district);
    for (std::size_t i = 0; i < districts[d].size(); ++i) {
      const std::string building = district + "/Building" + std::to_string(i);
      SCOPED_TRACE(building);
      // The model's name is what ties the scene to the table: buildings in the wrong order fail
      // here, although the generic BuildingN paths would still exist.
      Require(building + "/Model/" + districts[d][i]);
      Require(building + "/Footprint");
      Require(building + "/Area/TokensRoot");
      Require(building + "/Area/DollarsRoot");
      Require(building + "/Area/Border");
      Require(building + "/Area/PurchaseInfo/DollarsText");
      Require(building + "/Area/TokensProductivity/TokensProductivityText");
      Require(building + "/SlotMachine/TokensRoot");
      Require(building + "/SlotMachine/Area/TimerFill");
      Require(building + "/SlotMachine/Arrow/ArrowMesh");
      EXPECT_NE(Require(building + "/Confetti").GetComponent<engine::ParticleEffect>(), nullptr);
      EXPECT_FALSE(Require(building + "/Model/" + districts[d][i]).GetComponentsInChildren<engine::MeshRenderer>().empty());
      // Asserted right after, because the size check below reads through the pointer.
      BoxCollider* area = Trigger(building + "/Area");
      ASSERT_NE(area, nullptr);
      // Tokens are stacked on the area: at least one token across and deep.
      const glm::vec3 size = area->Size() * area->GetTransform().LossyScale();
      EXPECT_GE(size.x, 0.5f);
      EXPECT_GE(size.z, 0.5f);
      Trigger(building + "/SlotMachine/Area");
    }
    // One past the last building must not exist, so extra buildings are caught too. District 1 has
    // three, numbered 0 to 2, and Building3 has to be absent.
    EXPECT_EQ(Find(district + "/Building" + std::to_string(districts[d].size())), nullptr);
    Trigger(district + "/NextRegionArea");
    Require(district + "/NextRegionArea/DollarsRoot");
    Trigger(district + "/UpgradesArea0");
    // The barrier has to be a solid collider, since a trigger would report a walker but not stop
    // it.
    BoxCollider* barrier = Require(district + "/NextRegionScenery/Barrier").GetComponent<BoxCollider>();
    ASSERT_NE(barrier, nullptr);
    EXPECT_FALSE(barrier->IsTrigger());
  }
}

TEST_P(TownSceneTest, InteractionAreasDoNotOverlap) {
  std::vector<std::pair<std::string, Box>> areas;
  for (BoxCollider* box : GameObject::FindObjectsOfType<BoxCollider>()) {
    // Solid colliders may overlap, and these two triggers are exempt from the rule as well.
    if (!box->IsTrigger() || box->GetGameObject().Name() == "NightController" ||
        box->GetGameObject().Name() == "X2TokensBooster") {
      continue;
    }
    std::string path = box->GetGameObject().Name();
    // Names such as Area occur in many buildings, so the full path is put together from the
    // parents to make a failure message point at one object.
    for (const engine::Transform* at = box->GetTransform().Parent(); at != nullptr; at = at->Parent()) {
      path = at->GetGameObject().Name() + "/" + path;
    }
    areas.emplace_back(path, WorldBox(*box));
  }
  // Each town has 3 + 5 + 5 = 13 buildings with two areas each, which makes 26, and three
  // districts with a next-region and an upgrades area each, which makes 6. The minimum of 32 keeps
  // the pair check below from passing on an empty or partial list.
  EXPECT_GE(areas.size(), 13u * 2 + 6);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // Starting at i + 1 compares each pair once and no area with itself.
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      EXPECT_FALSE(OverlapOnGround(areas[i].second, areas[j].second)) << areas[i].first << " and " << areas[j].first;
    }
  }
}

TEST_P(TownSceneTest, TheObjectsTheTownScopeLooksFor) {
  Require("FirstSpawnPoint");
  GameObject& character = Require("Character");
  EXPECT_NE(character.GetComponent<CharacterControllerComponent>(), nullptr);
  engine::Animator* walk = character.GetComponent<engine::Animator>();
  ASSERT_NE(walk, nullptr);
  EXPECT_TRUE(walk->HasParameter(engine::Animator::StringToHash("MovingSpeed")));
  Require("Character/TokensBackpack");
  Require("Character/DollarsStartPosition");
  GameObject& helper = Require("MiniHelper");
  ASSERT_NE(helper.GetComponent<engine::Animator>(), nullptr);
  EXPECT_TRUE(helper.GetComponent<engine::Animator>()->HasParameter(engine::Animator::StringToHash("IsWithMoney")));
  Require("MiniHelper/DollarsStartPosition");
  GameObject& booster = Require("X2TokensBooster");
  EXPECT_FALSE(booster.ActiveSelf());
  EXPECT_NE(booster.GetComponent<BoxCollider>(), nullptr);
  Trigger("NightController");

  engine::Light* sun = Require("Lighting/MainLight").GetComponent<engine::Light>();
  ASSERT_NE(sun, nullptr);
  // The render world must have picked this very light as its main one, not just one with the same
  // settings.
  EXPECT_EQ(render->MainLight(), sun);
  EXPECT_FLOAT_EQ(sun->Intensity(), 0.9f);
  EXPECT_NE(Require("CameraRig/MainCamera").GetComponent<engine::CameraBrain>(), nullptr);
  EXPECT_EQ(render->MainCamera(), Require("CameraRig/MainCamera").GetComponent<engine::Camera>());
  engine::VirtualCamera* follow = Require("CameraRig/FollowCamera").GetComponent<engine::VirtualCamera>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->Follow(), &character.GetTransform());
  // The brain has to settle on the follow camera; the tutorial camera is inactive in the freshly
  // loaded town.
  EXPECT_EQ(Require("CameraRig/MainCamera").GetComponent<engine::CameraBrain>()->ActiveVirtualCamera(), follow);
  GameObject& tutorialCamera = Require("CameraRig/TutorialCamera");
  EXPECT_FALSE(tutorialCamera.ActiveSelf());
  ASSERT_NE(tutorialCamera.GetComponent<engine::VirtualCamera>(), nullptr);
  // The target sits in another branch of the scene, so this also checks a reference that crosses
  // from the camera rig into a district.
  EXPECT_EQ(tutorialCamera.GetComponent<engine::VirtualCamera>()->LookAt(), &Require("District1/Building1/Model").GetTransform());

  // These paths only have to exist. Require does not stop the test, so one run lists all that are
  // absent.
  for (const char* path : {"Pools/Tokens", "Pools/Dollars", "Pools/TutorialArrows", "Templates/Token", "Templates/Dollar",
                           "Templates/TutorialArrow/Arrow/ArrowMesh", "UI/MainScreen/TopPanel/CurrencyWallets",
                           "UI/CurrencyWalletsUpperLayerRoot", "UI/MainScreen/BoosterUsingPanel/UseButton",
                           "UI/MainScreen/X2TokensBoosterBadge", "UI/PlayerMovementPanel", "UI/FloatingDollarsRoot",
                           "UI/Popups/UpgradesPopup", "UI/Popups/SlotMachinePopup", "UI/Popups/SettingsPopup",
                           "UI/TutorialView", "UI/Templates/FloatingDollar", "Environment/NavMesh"}) {
    Require(path);
  }
  EXPECT_FALSE(Require("Templates").ActiveSelf()) << "templates wait inactive for their pools";
  EXPECT_NE(Require("Templates/Token").GetComponent<BoxCollider>(), nullptr);
}

TEST_P(TownSceneTest, TheNavigationMeshLeadsToOpenBuildingsAndStopsAtLockedRegions) {
  engine::NavMeshSurface* surface = engine::NavMeshSurface::Active();
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->GetNavMesh().IsBuilt());
  std::vector<glm::vec3> corners;
  const glm::vec3 spawn = Require("FirstSpawnPoint").GetTransform().Position();
  EXPECT_EQ(surface->FindPath(spawn, Require("District1/Building2/Area").GetTransform().Position(), corners),
            engine::NavPathStatus::Complete);
  const glm::vec3 locked = Require("District2/Building0/Area").GetTransform().Position();
  // Partial means that the path ends before the target: district 2 is still closed off by the
  // scenery of district 1.
  EXPECT_EQ(surface->FindPath(spawn, locked, corners), engine::NavPathStatus::Partial);
  // Buying the next district clears the scenery away, and the mesh follows.
  Require("District1/NextRegionScenery").SetActive(false);
  // No frame is stepped after the scenery is switched off, so the surface has to take the change
  // into account by the time of this query.
  EXPECT_EQ(surface->FindPath(spawn, locked, corners), engine::NavPathStatus::Complete);
}

TEST_P(TownSceneTest, TheCharacterWalkingInAndOutOfTheFirstBuildingsAreaIsHeardAndTheHelperIsTold) {
  auto* character = Require("Character").GetComponent<CharacterControllerComponent>();
  auto* helper = Require("MiniHelper").GetComponent<CharacterControllerComponent>();
  BoxCollider* area = Trigger("District1/Building0/Area");
  ASSERT_NE(area, nullptr);
  std::vector<std::pair<std::string, Collider*>> events;
  // The subscriptions are stored in the fixture, so TearDown ends them even when an assertion
  // leaves the test early.
  subscriptions.Add(area->TriggerEntered().Subscribe([&](Collider* other) { events.emplace_back("enter", other); }));
  subscriptions.Add(area->TriggerExited().Subscribe([&](Collider* other) { events.emplace_back("exit", other); }));
  const glm::vec3 spawn = Require("FirstSpawnPoint").GetTransform().Position();
  const glm::vec3 inside = area->GetTransform().Position();

  WalkTo(*character, inside, 3.f);
  // Exactly one event is expected although the character spends several frames inside, so staying
  // in the area must not report again. The assertion also guards the indexing below.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "enter");
  EXPECT_EQ(events[0].second, character);
  WalkTo(*character, spawn, 3.f);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].first, "exit");
  EXPECT_EQ(events[1].second, character);

  // The helper starts from the same spawn point and repeats the same walk. The character has
  // already left the area, so the third event can only come from the helper.
  Teleport(*helper, spawn);
  WalkTo(*helper, inside, 3.f);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].second, helper) << "another body comes with its own collider, so the game can ignore it";
  EXPECT_NE(events[2].second, character);
}

TEST_P(TownSceneTest, EveryBuildingWithItsAreaAndMachineFitsTheFollowCameraView) {
  const engine::VirtualCamera* follow = Require("CameraRig/FollowCamera").GetComponent<engine::VirtualCamera>();
  ASSERT_NE(follow, nullptr);
  // A portrait phone (9:16): the width seen across the followed point.
  const float visibleWidth = 2.f * follow->CameraDistance() * std::tan(glm::radians(follow->FieldOfView() * 0.5f)) * 9.f / 16.f;
  for (std::size_t d = 0; d < GetParam().buildings.size(); ++d) {
    for (std::size_t i = 0; i < GetParam().buildings[d].size(); ++i) {
      const std::string building = "District" + std::to_string(d + 1) + "/Building" + std::to_string(i);
      // Starts inside out like the box in WorldBox, so the first part sets both limits.
      Box group{glm::vec3(1e9f), glm::vec3(-1e9f)};
      // Each of these parts must carry its own box collider, because the group's extent is
      // measured from the colliders and not from the meshes.
      for (const char* part : {"/Footprint", "/Area", "/SlotMachine/Model", "/SlotMachine/Area"}) {
        const BoxCollider* box = Require(building + part).GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << building << part;
        const Box world = WorldBox(*box);
        group.min = glm::min(group.min, world.min);
        group.max = glm::max(group.max, world.max);
      }
      EXPECT_LE(group.max.x - group.min.x, visibleWidth) << building;
    }
  }
}

TEST_P(TownSceneTest, ALoadedTownGivesWayToTheNextOne) {
  // SetUp has already loaded the parameter's town, so loading the other one here is a real change
  // of scene, tested in both directions.
  const std::string next = std::string(GetParam().scene) == "Town1GameScene" ? "Town2GameScene" : "Town1GameScene";
  ASSERT_TRUE(LoadTown(next));
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().Name(), next);
  // A surface left over from the first town would make this two.
  EXPECT_EQ(GameObject::FindObjectsOfType<engine::NavMeshSurface>().size(), 1u);
  EXPECT_EQ(Logs().Count(LogLevel::Error), 0);
}

// Runs each parameterised test once per town and uses the scene's name as the suffix of the test
// name. GoogleTest requires these suffixes to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Towns, TownSceneTest, ::testing::Values(Town1, Town2),
                         [](const ::testing::TestParamInfo<TownCase>& param) { return std::string(param.param.scene); });

// Uses the plain fixture, because it loads both towns itself and needs none in advance.
TEST_F(TownSceneFixture, TheTwoTownsLookDifferent) {
  ASSERT_TRUE(LoadTown("Town1GameScene"));
  // Colour and position are copied by value, since the objects they come from are gone once the
  // second town has loaded.
  const engine::Color grass1 = Require("Environment/Ground/Grass0").GetComponent<engine::MeshRenderer>()->GetColor();
  const glm::vec3 second1 = Require("District1/Building1").GetTransform().Position();
  ASSERT_TRUE(LoadTown("Town2GameScene"));
  const engine::Color grass2 = Require("Environment/Ground/Grass0").GetComponent<engine::MeshRenderer>()->GetColor();
  const glm::vec3 second2 = Require("District1/Building1").GetTransform().Position();
  EXPECT_FALSE(grass1 == grass2);
  // The same path must lead to places more than 5 units apart, so the layouts differ and not just
  // the colours.
  EXPECT_GT(glm::distance(second1, second2), 5.f);
}

TEST_F(TownSceneFixture, TheBootSceneIsEmpty) {
  ASSERT_TRUE(LoadTown("BootScene"));
  EXPECT_EQ(GetRuntime().GetScenes().ActiveScene().RootCount(), 0);
}

}  // namespace

#include "town_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "common_prefabs.h"
#include "district_views.h"
#include "tutorial_views.h"
#include "world_components.h"
#include "ui_screens.h"
#include "ui_slot_machine_popup.h"

namespace scene_gen {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// From the road's centre line to the centre of a building's area: half the road, a margin, half the area.
// A town sets its own (TownPlan::areaLateral); this is the default.
constexpr float AreaLateral = 4.5f;
// How far the land around a town reaches beyond its ground.
constexpr float OutskirtsMargin = 60.f;

// The follow camera: close enough that the character stays the centre of a phone's portrait view, far and
// wide enough that the buildings either side of the street are in it.
constexpr float FollowCameraDistance = 13.f;  // the closest; it pulls back to 17 as the backpack fills
constexpr float FollowCameraPitch = 55.f;
constexpr float FollowCameraFieldOfView = 70.f;

struct Slot {
  float along;
  int side;  // +1: right of the road's direction of travel, -1: left
};

struct Rect {
  float x0, z0, x1, z1;
  V3 Center(float y = 0.f) const { return {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}; }
  float Width() const { return x1 - x0; }
  float Depth() const { return z1 - z0; }
};

struct Decor {
  std::string prefab;
  V3 position;
  float yaw = 0.f;
};

struct DistrictPlan {
  int index;            // 1..3
  float originX, originZ;
  float alongX, alongZ;  // the road's direction of travel, unit length
  std::vector<Slot> buildings;
  Slot upgrades;
  float nextRegionAlong;
  Rect barrier;          // blocks the next region while it is not bought (the last district: the gate)
  std::vector<V3> clouds;  // scenery over the locked next region
  Rect patch;            // the district's ground colour
  const char* patchColor;
  std::vector<Decor> decor;
};

struct TownPlan {
  std::string sceneName;
  float areaLateral = AreaLateral;
  const char* borderColor;
  const char* roadColor;
  const char* grassColor;
  const char* outskirtsColor;  // the land around the town, beyond its bounds
  const char* skyColor;
  const char* ambientColor;
  const char* fenceColor;
  std::vector<Rect> ground;
  std::vector<Rect> roads;
  std::vector<Rect> walls;  // invisible bounds
  std::vector<DistrictPlan> districts;
  V3 spawn;
  Rect nightVolume;
  V3 lightRotation;
  std::vector<Decor> decor;  // outside the districts
};

V3 Along(const DistrictPlan& d, float along, float lateral) {
  // Right of the direction of travel (x, z) is (z, -x).
  const float rightX = d.alongZ, rightZ = -d.alongX;
  return {d.originX + d.alongX * along + rightX * lateral, 0.f, d.originZ + d.alongZ * along + rightZ * lateral};
}

// Yaw turning +Z towards (x, z).
float YawTowards(float x, float z) { return std::atan2(x, z) * 180.f / Pi; }

float BuildingYaw(const DistrictPlan& d, int side) {
  const float rightX = d.alongZ, rightZ = -d.alongX;
  return YawTowards(-rightX * static_cast<float>(side), -rightZ * static_cast<float>(side));
}

std::string DistrictName(int index) { return "District" + std::to_string(index); }

Json BuildingInstance(const TownPlan& town, const DistrictPlan& d, int id, const Slot& slot, const BuildingModel& model) {
  const char* borderColor = town.borderColor;
  const V3 area = Along(d, slot.along, town.areaLateral * static_cast<float>(slot.side));
  Json building = PrefabInstance("Building", "Building" + std::to_string(id), area, {0.f, BuildingYaw(d, slot.side), 0.f});
  const float modelZ = -(BuildingPrefabLayout::AreaSize * 0.5f + BuildingPrefabLayout::ModelGap + model.footprint.z * 0.5f);
  const V3 footprint = model.footprint;
  building["overrides"] = Json::array({
      Json{{"path", "Model"}, {"position", Vec({0.f, 0.f, modelZ})},
           {"addChildren", Json::array({PrefabInstance("buildings/" + model.name, model.name)})}},
      Json{{"path", "Footprint"},
           {"position", Vec({0.f, 0.f, modelZ})},
           {"components", Json{{"BoxCollider", Json{{"size", Vec(footprint)}, {"center", Vec({0.f, footprint.y * 0.5f, 0.f})}}},
                               {"NavMeshSource", Json{{"size", Vec(footprint)}, {"center", Vec({0.f, footprint.y * 0.5f, 0.f})}}}}}},
      Json{{"path", "Confetti"}, {"position", Vec({0.f, footprint.y + 0.5f, modelZ})}},
      Json{{"path", "Area/Border"}, {"components", Json{{"MeshRenderer", Json{{"color", borderColor}}}}}},
      // The index within its district, which is also its record's.
      Json{{"path", "."}, {"components", Json{{"BuildingView", Json{{"id", id}}}}}},
  });
  return building;
}

Json DecorInstance(const Decor& decor, int number) {
  const std::size_t slash = decor.prefab.rfind('/');
  const std::string base = decor.prefab.substr(slash == std::string::npos ? 0 : slash + 1);
  return PrefabInstance(decor.prefab, base + std::to_string(number), decor.position, {0.f, decor.yaw, 0.f});
}

Json District(const TownPlan& town, const DistrictPlan& d, const std::vector<BuildingModel>& models, std::size_t firstModel) {
  Json district = Object(DistrictName(d.index));
  for (std::size_t i = 0; i < d.buildings.size(); ++i) {
    AddChild(district, BuildingInstance(town, d, static_cast<int>(i), d.buildings[i], models[firstModel + i]));
  }
  const V3 next = Along(d, d.nextRegionAlong, 0.f);
  AddChild(district, PrefabInstance("PurchaseArea", "NextRegionArea", next, {0.f, YawTowards(-d.alongX, -d.alongZ), 0.f}));
  const V3 upgrades = Along(d, d.upgrades.along, town.areaLateral * static_cast<float>(d.upgrades.side));
  AddChild(district, PrefabInstance("UpgradesArea", "UpgradesArea0", upgrades));

  // What covers the next region: a barrier with a fence along it, and clouds over the region itself.
  Json scenery = Object("NextRegionScenery");
  Json barrier = Object("Barrier", d.barrier.Center());
  const V3 barrierSize{d.barrier.Width(), 3.f, d.barrier.Depth()};
  AddComponent(barrier, SolidBox(barrierSize, {0.f, 1.5f, 0.f}));
  AddComponent(barrier, NavSource("Obstacle", barrierSize, {0.f, 1.5f, 0.f}));
  AddChild(scenery, std::move(barrier));
  if (d.index < 3) {
    const bool acrossX = d.barrier.Width() >= d.barrier.Depth();
    const float length = acrossX ? d.barrier.Width() : d.barrier.Depth();
    const int segments = static_cast<int>(length / 3.f);
    for (int i = 0; i < segments; ++i) {
      const float offset = -length * 0.5f + 1.5f + 3.f * static_cast<float>(i);
      const V3 center = d.barrier.Center();
      const V3 at = acrossX ? V3{center.x + offset, 0.f, center.z} : V3{center.x, 0.f, center.z + offset};
      Json fence = PrefabInstance("decor/Fence", "Fence" + std::to_string(i), at, {0.f, acrossX ? 0.f : 90.f, 0.f});
      AddChild(scenery, std::move(fence));
    }
    for (std::size_t i = 0; i < d.clouds.size(); ++i) {
      AddChild(scenery, PrefabInstance("decor/Cloud", "Cloud" + std::to_string(i), d.clouds[i]));
    }
  } else {
    const V3 center = d.barrier.Center();
    AddChild(scenery, PrefabInstance("decor/Gate", "Gate", {center.x, 0.f, center.z}, {0.f, YawTowards(-d.alongX, -d.alongZ), 0.f}));
  }
  AddChild(district, std::move(scenery));

  Json decor = Object("Decor");
  for (std::size_t i = 0; i < d.decor.size(); ++i) AddChild(decor, DecorInstance(d.decor[i], static_cast<int>(i)));
  AddChild(district, std::move(decor));
  return district;
}

Json Environment(const TownPlan& town) {
  Json environment = Object("Environment");
  Json ground = Object("Ground");
  for (std::size_t i = 0; i < town.ground.size(); ++i) {
    const Rect& r = town.ground[i];
    Json piece = Object("Grass" + std::to_string(i), r.Center(-0.5f));
    const V3 size{r.Width(), 1.f, r.Depth()};
    AddComponent(piece, MeshComponent("Box", size, town.grassColor, false));
    AddComponent(piece, SolidBox(size, {}));
    AddComponent(piece, NavSource("Ground", size, {}));
    AddChild(ground, std::move(piece));
  }
  // The land around the town, so the far edge of the view shows country rather than the empty sky. Just
  // below the town's ground, which draws over it; nothing stands on it (the bounds keep everyone in).
  Rect land = town.ground.front();
  for (const Rect& r : town.ground) land = {std::min(land.x0, r.x0), std::min(land.z0, r.z0), std::max(land.x1, r.x1), std::max(land.z1, r.z1)};
  land = {land.x0 - OutskirtsMargin, land.z0 - OutskirtsMargin, land.x1 + OutskirtsMargin, land.z1 + OutskirtsMargin};
  Json outskirts = Object("Outskirts", land.Center(-0.53f));
  AddComponent(outskirts, MeshComponent("Box", {land.Width(), 1.f, land.Depth()}, town.outskirtsColor, false));
  AddChild(ground, std::move(outskirts));
  for (const DistrictPlan& d : town.districts) {
    Json patch = Object("Patch" + std::to_string(d.index), d.patch.Center(0.005f));
    AddComponent(patch, MeshComponent("Quad", {d.patch.Width(), 1.f, d.patch.Depth()}, d.patchColor, false));
    AddChild(ground, std::move(patch));
  }
  AddChild(environment, std::move(ground));

  Json roads = Object("Roads");
  for (std::size_t i = 0; i < town.roads.size(); ++i) {
    const Rect& r = town.roads[i];
    Json road = Object("Road" + std::to_string(i), r.Center(0.f));
    AddComponent(road, MeshComponent("Box", {r.Width(), 0.04f, r.Depth()}, town.roadColor, false));
    AddChild(roads, std::move(road));
    // Dashes down the middle.
    const bool alongX = r.Width() > r.Depth();
    const float length = alongX ? r.Width() : r.Depth();
    for (int dash = 0; dash < static_cast<int>(length / 4.f); ++dash) {
      const float offset = -length * 0.5f + 2.f + 4.f * static_cast<float>(dash);
      const V3 c = r.Center(0.025f);
      Json line = Object("Dash" + std::to_string(i) + "_" + std::to_string(dash), alongX ? V3{c.x + offset, c.y, c.z} : V3{c.x, c.y, c.z + offset});
      AddComponent(line, MeshComponent("Quad", alongX ? V3{1.6f, 1.f, 0.18f} : V3{0.18f, 1.f, 1.6f}, "#f7f9f9", false));
      AddChild(roads, std::move(line));
    }
  }
  AddChild(environment, std::move(roads));

  Json bounds = Object("Bounds");
  for (std::size_t i = 0; i < town.walls.size(); ++i) {
    const Rect& r = town.walls[i];
    Json wall = Object("Wall" + std::to_string(i), r.Center());
    const V3 size{r.Width(), 4.f, r.Depth()};
    AddComponent(wall, SolidBox(size, {0.f, 2.f, 0.f}));
    AddComponent(wall, NavSource("Obstacle", size, {0.f, 2.f, 0.f}));
    AddChild(bounds, std::move(wall));
  }
  AddChild(environment, std::move(bounds));

  Json decor = Object("Decor");
  for (std::size_t i = 0; i < town.decor.size(); ++i) AddChild(decor, DecorInstance(town.decor[i], static_cast<int>(i)));
  AddChild(environment, std::move(decor));

  Json navMesh = Object("NavMesh");
  AddComponent(navMesh, Json{{"type", "NavMeshSurface"}, {"agentRadius", 0.4f}, {"agentHeight", 1.8f}, {"cellSize", 0.25f}});
  AddChild(environment, std::move(navMesh));
  return environment;
}

Json Lighting(const TownPlan& town) {
  Json lighting = Object("Lighting");
  Json sun = Object("MainLight", {0.f, 20.f, 0.f}, town.lightRotation);
  AddComponent(sun, Json{{"type", "Light"}, {"intensity", 0.9f}, {"color", "#fff4e0"}, {"castShadows", true}});
  AddChild(lighting, std::move(sun));
  Json environment = Object("Environment");
  AddComponent(environment, Json{{"type", "EnvironmentLighting"}, {"skyColor", town.skyColor}, {"ambientColor", town.ambientColor},
                                 {"ambientIntensity", 0.55f}});
  AddChild(lighting, std::move(environment));
  return lighting;
}

Json CameraRig(const TownPlan& town, V3 tutorialTarget, const std::string& tutorialLookAt) {
  Json rig = Object("CameraRig");
  Json main = Object("MainCamera", {town.spawn.x, 10.f, town.spawn.z - 8.f}, {50.f, 0.f, 0.f});
  AddComponent(main, Json{{"type", "Camera"}, {"fieldOfView", 60.f}, {"near", 0.3f}, {"far", 250.f}, {"backgroundColor", town.skyColor},
                          // Phones taller than 9:16 see as much of the street across as a 9:16 one.
                          {"keepWidthBelowAspect", 0.5625f}});
  AddComponent(main, Json{{"type", "CameraBrain"}, {"defaultBlendTime", 1.2f}});
  AddChild(rig, std::move(main));
  Json follow = Object("FollowCamera");
  AddComponent(follow, Json{{"type", "VirtualCamera"},
                            {"priority", 10},
                            {"fieldOfView", FollowCameraFieldOfView},
                            {"follow", Reference("Character")},
                            {"cameraDistance", FollowCameraDistance},
                            {"pitch", FollowCameraPitch},
                            {"yaw", 0.f},
                            {"trackedOffset", Vec({0.f, 0.8f, 0.f})},
                            {"damping", 0.15f}});
  AddComponent(follow, Json{{"type", "CameraDistanceController"}});
  AddChild(rig, std::move(follow));
  Json tutorial = Object("TutorialCamera", {tutorialTarget.x, 11.f, tutorialTarget.z - 9.f});
  tutorial["active"] = false;
  AddComponent(tutorial, Json{{"type", "VirtualCamera"}, {"priority", 10}, {"fieldOfView", 55.f}, {"lookAt", Reference(tutorialLookAt)}});
  AddChild(rig, std::move(tutorial));
  AddComponent(rig, Json{{"type", "GameCamera"},
                         {"cameraBrain", Reference("CameraRig/MainCamera")},
                         {"followCamera", Reference("CameraRig/FollowCamera")},
                         {"tutorialCamera", Reference("CameraRig/TutorialCamera")}});
  return rig;
}

// The screens of the town, as named places the screens work fills with its user-interface components.
Json Ui() {
  auto named = [](const std::string& name, std::initializer_list<std::string> children, bool active = true) {
    Json object = Object(name);
    if (!active) object["active"] = false;
    for (const std::string& child : children) AddChild(object, Object(child));
    return object;
  };
  // The town's main canvas. Its first child, drawn first and so hit last, is the movement panel: every
  // press that no screen element above it takes steers the character.
  Json ui = Object("UI");
  AddComponent(ui, Json{{"type", "RectTransform"}});
  // The whole 1080 x 1920 layout fits on every screen: a tall phone gets more room above and below, a
  // tablet or a landscape window more at the sides, and no popup or counter is cut.
  AddComponent(ui, Json{{"type", "Canvas"}, {"scaleMode", "Expand"}});
  Json panel = Object("PlayerMovementPanel");
  AddComponent(panel, Json{{"type", "RectTransform"}, {"anchorMin", Json::array({0.f, 0.f})}, {"anchorMax", Json::array({1.f, 1.f})}, {"sizeDelta", Json::array({0.f, 0.f})}});
  AddComponent(panel, Json{{"type", "Image"}, {"color", Json::array({1.f, 1.f, 1.f, 0.f})}, {"raycastTarget", true}});
  AddComponent(panel, Json{{"type", "PlayerMovementPanel"}});
  AddChild(ui, std::move(panel));
  AddChild(ui, MainScreenUi());
  Json popups = Stretched("Popups");
  AddChild(popups, UpgradesPopupUi());
  AddChild(popups, SlotMachinePopup());
  AddChild(popups, SettingsPopupUi());
  AddChild(ui, std::move(popups));
  // After the popups, so the counters lifted here draw above them.
  AddChild(ui, CurrencyWalletsUpperLayerRootUi());
  AddChild(ui, Stretched("FloatingDollarsRoot"));
  Json tutorialView = Object("TutorialView");
  AddChild(tutorialView, named("TutorialUIArrowTemplate", {"ArrowImage"}, false));
  AddChild(ui, std::move(tutorialView));
  Json templates = Stretched("Templates");
  templates["active"] = false;
  AddFloatingDollarPicture(AddChild(templates, Object("FloatingDollar")));
  AddChild(ui, std::move(templates));
  return ui;
}

Json SceneFromPlan(const TownPlan& town, const std::vector<BuildingModel>& models) {
  Json objects = Json::array();
  objects.push_back(Environment(town));
  objects.push_back(Lighting(town));
  std::size_t model = 0;
  for (const DistrictPlan& d : town.districts) {
    objects.push_back(District(town, d, models, model));
    model += d.buildings.size();
  }

  Json spawn = Object("FirstSpawnPoint", town.spawn);
  AddComponent(spawn, Json{{"type", "FirstSpawnPoint"}});
  objects.push_back(std::move(spawn));
  objects.push_back(PrefabInstance("Character", "Character", town.spawn));
  objects.push_back(PrefabInstance("MiniHelper", "MiniHelper", {town.spawn.x - 1.5f, 0.f, town.spawn.z - 2.f}));
  Json booster = PrefabInstance("X2TokensBooster", "X2TokensBooster", {town.spawn.x, 0.6f, town.spawn.z});
  booster["active"] = false;
  objects.push_back(std::move(booster));

  Json night = Object("NightController", town.nightVolume.Center());
  AddComponent(night, TriggerBox({town.nightVolume.Width(), 3.f, town.nightVolume.Depth()}, {0.f, 1.5f, 0.f}));
  AddComponent(night, Json{{"type", "NightController"}, {"generalLight", Reference("Lighting/MainLight")}});
  objects.push_back(std::move(night));

  const DistrictPlan& first = town.districts.front();
  const V3 secondArea = Along(first, first.buildings[1].along, town.areaLateral * static_cast<float>(first.buildings[1].side));
  objects.push_back(CameraRig(town, secondArea, "District1/Building1/Model"));

  Json pools = Object("Pools");
  AddChild(pools, Object("Tokens"));
  AddChild(pools, Object("Dollars"));
  AddChild(pools, Object("TutorialArrows"));
  objects.push_back(std::move(pools));
  Json templates = Object("Templates");
  templates["active"] = false;
  AddChild(templates, PrefabInstance("Token", "Token"));
  AddChild(templates, PrefabInstance("Dollar", "Dollar"));
  AddChild(templates, PrefabInstance("Arrow", "TutorialArrow"));
  objects.push_back(std::move(templates));
  objects.push_back(Ui());
  Json scene{{"objects", std::move(objects)}};
  AddWorldComponentsToTown(scene);
  AddDistrictViewsToTown(scene);
  AddTutorialToTown(scene);
  return scene;
}

// Trees every few metres along a line.
void Row(std::vector<Decor>& decor, const std::string& prefab, V3 from, V3 to, int count, float yaw = 0.f) {
  for (int i = 0; i < count; ++i) {
    const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
    decor.push_back({prefab, {from.x + (to.x - from.x) * t, 0.f, from.z + (to.z - from.z) * t}, yaw});
  }
}

}  // namespace

TownScene Town1Scene(const std::vector<BuildingModel>& models) {
  TownPlan town;
  town.sceneName = "Town1GameScene";
  // A for-sale area's border: dollar green, which shows on the snow (a bought one turns token gold).
  town.borderColor = "#58d68d";
  town.roadColor = "#5d6d7e";
  town.grassColor = "#7dcea0";
  town.outskirtsColor = "#6cbf8e";
  town.skyColor = "#aed6f1";
  town.ambientColor = "#d6eaf8";
  town.fenceColor = "#a0522d";
  // One long street running down the screen, from the snowy hills through China Town to the fair. A
  // narrow street with the areas at its kerb keeps both rows of buildings, their areas and machines in
  // the follow camera's portrait view from the middle of the street.
  town.areaLateral = 3.1f;
  town.ground = {{-14.f, -71.f, 14.f, 32.f}};
  town.roads = {{-1.5f, -70.f, 1.5f, 31.f}};
  town.walls = {{-15.f, -72.f, -14.f, 33.f}, {14.f, -72.f, 15.f, 33.f}, {-15.f, 32.f, 15.f, 33.f}, {-15.f, -72.f, 15.f, -71.f}};
  town.spawn = {0.f, 0.f, 20.f};
  town.nightVolume = {-14.f, -37.f, 14.f, -35.f};
  town.lightRotation = {50.f, -35.f, 0.f};

  const std::vector<Slot> three = {{6.f, 1}, {6.f, -1}, {15.f, 1}};
  const std::vector<Slot> five = {{6.f, 1}, {6.f, -1}, {15.f, 1}, {15.f, -1}, {24.f, 1}};
  DistrictPlan d1{1, 0.f, 30.f, 0.f, -1.f, three, {1.5f, 1}, 26.f, {-14.f, 0.5f, 14.f, 1.5f},
                  {{-6.f, 0.f, -8.f}, {6.f, 0.f, -14.f}, {-5.f, 0.f, -22.f}, {5.f, 0.f, -28.f}},
                  {-14.f, 1.f, 14.f, 31.f}, "#eaf2f8", {}};
  Row(d1.decor, "decor/SnowyPine", {-12.5f, 0.f, 30.f}, {-12.5f, 0.f, 3.f}, 6);
  Row(d1.decor, "decor/SnowyPine", {12.5f, 0.f, 30.f}, {12.5f, 0.f, 3.f}, 6);
  // Back from the kerb, between two buildings: beside the lamp post it made a pocket the character could
  // walk into and not out of.
  d1.decor.push_back({"decor/Snowman", {-6.5f, 0.f, 10.5f}, 20.f});
  // Lamps stand in the gaps between the buildings, clear of the areas and machines at the kerb.
  d1.decor.push_back({"decor/Lamp", {2.6f, 0.f, 19.5f}, 0.f});
  d1.decor.push_back({"decor/Lamp", {-2.6f, 0.f, 10.f}, 0.f});
  DistrictPlan d2{2, 0.f, 0.f, 0.f, -1.f, five, {1.5f, 1}, 31.f, {-14.f, -35.f, 14.f, -34.f},
                  {{-6.f, 0.f, -42.f}, {6.f, 0.f, -48.f}, {-5.f, 0.f, -56.f}, {5.f, 0.f, -63.f}},
                  {-14.f, -34.f, 14.f, 0.5f}, "#f9ebea", {}};
  Row(d2.decor, "decor/BlossomTree", {-12.5f, 0.f, -3.f}, {-12.5f, 0.f, -32.f}, 6);
  Row(d2.decor, "decor/BlossomTree", {12.5f, 0.f, -3.f}, {12.5f, 0.f, -32.f}, 6);
  Row(d2.decor, "decor/Lantern", {2.6f, 0.f, -10.5f}, {2.6f, 0.f, -28.5f}, 3);
  Row(d2.decor, "decor/Lantern", {-2.6f, 0.f, -10.5f}, {-2.6f, 0.f, -28.5f}, 3, 180.f);
  DistrictPlan d3{3, 0.f, -35.f, 0.f, -1.f, five, {1.5f, 1}, 31.f, {-14.f, -70.f, 14.f, -69.f}, {},
                  // The fair lies beyond the night volume: its ground is a dusk violet, so that the dimmer light
                  // reads as evening rather than as a cloud passing.
                  {-14.f, -71.f, 14.f, -34.f}, "#7d6aa8", {}};
  Row(d3.decor, "decor/Balloons", {-12.5f, 0.f, -39.f}, {-12.5f, 0.f, -66.f}, 5);
  Row(d3.decor, "decor/Balloons", {12.5f, 0.f, -39.f}, {12.5f, 0.f, -66.f}, 5);
  Row(d3.decor, "decor/Lamp", {2.6f, 0.f, -45.5f}, {2.6f, 0.f, -63.5f}, 3);
  town.districts = {d1, d2, d3};
  // Woods beyond the top of the street and along the first district, where the view looks past the bounds.
  Row(town.decor, "decor/SnowyPine", {-22.f, 0.f, 36.f}, {22.f, 0.f, 36.f}, 9);
  Row(town.decor, "decor/SnowyPine", {-19.5f, 0.f, 41.f}, {19.5f, 0.f, 41.f}, 8);
  Row(town.decor, "decor/SnowyPine", {-18.f, 0.f, 31.f}, {-18.f, 0.f, -1.f}, 7);
  Row(town.decor, "decor/SnowyPine", {18.f, 0.f, 31.f}, {18.f, 0.f, -1.f}, 7);
  return {town.sceneName, SceneFromPlan(town, models)};
}

TownScene Town2Scene(const std::vector<BuildingModel>& models) {
  TownPlan town;
  town.sceneName = "Town2GameScene";
  town.borderColor = "#fcf3cf";
  town.roadColor = "#8d6e63";
  town.grassColor = "#a9cc5a";
  town.outskirtsColor = "#98bf4c";
  town.skyColor = "#f9d6a5";
  town.ambientColor = "#fdebd0";
  town.fenceColor = "#6e4b2a";
  // An L: the valley and the west along a road to the right, then down into the winter village.
  town.ground = {{-4.f, -13.f, 98.f, 15.f}, {70.f, -41.f, 98.f, -13.f}};
  town.roads = {{-3.f, -2.f, 86.f, 2.f}, {82.f, -40.f, 86.f, -2.f}};
  town.walls = {{-5.f, 15.f, 99.f, 16.f},  {-5.f, -14.f, -4.f, 16.f}, {-5.f, -14.f, 70.f, -13.f},
                {98.f, -42.f, 99.f, 16.f}, {69.f, -42.f, 70.f, -13.f}, {69.f, -42.f, 99.f, -41.f},
                // Keeps the west's back yard apart from the winter village: its way in is past the barrier.
                {69.5f, -13.f, 70.5f, -5.f}};
  town.spawn = {1.5f, 0.f, 0.f};
  town.nightVolume = {70.f, -9.f, 98.f, -7.f};
  town.lightRotation = {45.f, 30.f, 0.f};

  // Along the horizontal road the buildings stand on its upper side, facing the camera.
  const std::vector<Slot> three = {{6.f, -1}, {15.f, -1}, {24.f, -1}};
  const std::vector<Slot> fiveInRow = {{6.f, -1}, {15.f, -1}, {24.f, -1}, {33.f, -1}, {42.f, -1}};
  const std::vector<Slot> five = {{6.f, 1}, {6.f, -1}, {15.f, 1}, {15.f, -1}, {24.f, 1}};
  DistrictPlan d1{1, 0.f, 0.f, 1.f, 0.f, three, {2.f, 1}, 29.f, {32.5f, -13.f, 33.5f, 15.f},
                  {{40.f, 0.f, 8.f}, {52.f, 0.f, 8.f}, {64.f, 0.f, 8.f}, {46.f, 0.f, -8.f}, {60.f, 0.f, -8.f}},
                  {-4.f, -13.f, 33.f, 15.f}, "#d5f5e3", {}};
  Row(d1.decor, "decor/Mushroom", {3.f, 0.f, -9.f}, {30.f, 0.f, -9.f}, 6);
  for (const float z : {13.f, 8.f, -7.f, -11.f}) d1.decor.push_back({"decor/RoundTree", {-2.5f, 0.f, z}, 0.f});
  d1.decor.push_back({"decor/Mushroom", {10.5f, 0.f, 12.5f}, 0.f});
  d1.decor.push_back({"decor/Mushroom", {19.5f, 0.f, 12.5f}, 0.f});
  DistrictPlan d2{2, 33.f, 0.f, 1.f, 0.f, fiveInRow, {2.f, 1}, 51.f, {70.f, -5.f, 98.f, -4.f},
                  {{78.f, 0.f, -20.f}, {90.f, 0.f, -24.f}, {78.f, 0.f, -32.f}, {90.f, 0.f, -37.f}},
                  {33.f, -13.f, 98.f, 15.f}, "#fae5d3", {}};
  Row(d2.decor, "decor/Cactus", {37.f, 0.f, -9.f}, {66.f, 0.f, -9.f}, 6);
  Row(d2.decor, "decor/Rock", {40.f, 0.f, -11.5f}, {68.f, 0.f, -11.5f}, 4);
  d2.decor.push_back({"decor/Cactus", {92.f, 0.f, 10.f}, 0.f});
  d2.decor.push_back({"decor/Rock", {94.f, 0.f, 4.f}, 30.f});
  DistrictPlan d3{3, 84.f, -5.f, 0.f, -1.f, five, {1.5f, 1}, 31.f, {70.f, -40.5f, 98.f, -39.5f}, {},
                  // Snow under the moon: the winter village is the night side, and white snow under the warm
                  // ambient light would read as a sunny beach rather than a night.
                  {70.f, -41.f, 98.f, -5.f}, "#62769f", {}};
  Row(d3.decor, "decor/SnowyPine", {71.5f, 0.f, -12.f}, {71.5f, 0.f, -38.f}, 5);
  Row(d3.decor, "decor/SnowyPine", {96.5f, 0.f, -12.f}, {96.5f, 0.f, -38.f}, 5);
  d3.decor.push_back({"decor/Snowman", {78.f, 0.f, -35.f}, -30.f});
  d3.decor.push_back({"decor/Lamp", {86.6f, 0.f, -16.f}, 0.f});
  town.districts = {d1, d2, d3};
  // Woods above the valley and west of it, where the view looks past the bounds.
  Row(town.decor, "decor/RoundTree", {-8.f, 0.f, 19.f}, {40.f, 0.f, 19.f}, 11);
  Row(town.decor, "decor/RoundTree", {-5.5f, 0.f, 24.f}, {37.5f, 0.f, 24.f}, 10);
  Row(town.decor, "decor/RoundTree", {-8.f, 0.f, 14.f}, {-8.f, 0.f, -12.f}, 6);
  return {town.sceneName, SceneFromPlan(town, models)};
}

Json BootScene() { return Json{{"objects", Json::array()}}; }

}  // namespace scene_gen

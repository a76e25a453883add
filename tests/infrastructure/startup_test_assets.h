#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "infrastructure/component_registration.h"
#include "support/temp_dir.h"

namespace startup_test {

// The smallest town the town scope can be built from: a ground, a house, the character with its capsule,
// animator and view, the first spawn point, the booster pickup (hidden), the first district (an upgrades
// area and the next region's area, no buildings), the camera rig, the movement panel covering the screen,
// the screens (without their parts), an empty slot-machine popup and the tutorial's view and arrow
// template.
// The house's wall facing the spawn point is at z = 5; the spawn point is at (2, 0, -3).
inline std::string MinimalTownScene(const std::string& groundName) {
  return R"({"objects": [
  {"name": ")" + groundName + R"(", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]},
     {"type": "NavMeshSource", "kind": "Ground", "size": [60, 1, 60]}]},
  {"name": "Environment", "children": [{"name": "NavMesh", "components": [{"type": "NavMeshSurface"}]}]},
  {"name": "House", "position": [0, 2, 6], "components": [{"type": "BoxCollider", "size": [6, 4, 2]}]},
  {"name": "FirstSpawnPoint", "position": [2, 0, -3], "components": [{"type": "FirstSpawnPoint"}]},
  {"name": "Character", "position": [0, 0.5, -10], "components": [
     {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
     {"type": "Animator", "parameters": [{"name": "MovingSpeed"}]},
     {"type": "CharacterView", "animator": {"ref": "Character"}, "tokensBackpack": {"ref": "Character/TokensBackpack"},
      "dollarsStartPosition": {"ref": "Character/DollarsStartPosition"}}],
   "children": [{"name": "TokensBackpack", "position": [0, 1.2, -0.4]},
                {"name": "DollarsStartPosition", "position": [0, 1.5, 0.3]}]},
  {"name": "MiniHelper", "position": [-1.5, 0.5, -12], "components": [
     {"type": "CharacterController", "radius": 0.3, "height": 1.2, "center": [0, 0.6, 0], "collideWithCharacters": false},
     {"type": "MiniHelperView", "dollarsStartPosition": {"ref": "MiniHelper/DollarsStartPosition"}}],
   "children": [{"name": "DollarsStartPosition", "position": [0, 0.8, 0.3]}]},
  {"name": "District1", "components": [{"type": "DistrictView", "districtType": "District1",
     "nextRegionUnlockingInteractionArea": {"ref": "District1/NextRegionArea"},
     "upgradesInteractionAreaViews": [{"ref": "District1/UpgradesArea0"}]}], "children": [
     {"name": "UpgradesArea0", "position": [-8, 0, 0], "components": [
        {"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": true},
        {"type": "DelayedInteractionAreaView"}]},
     {"name": "NextRegionArea", "position": [8, 0, -20], "components": [
        {"type": "BoxCollider", "size": [4, 2, 4], "center": [0, 1, 0], "isTrigger": true},
        {"type": "PurchasingInteractionAreaView"}]}]},
  {"name": "Pools", "children": [{"name": "Tokens"}, {"name": "Dollars"}, {"name": "TutorialArrows"}]},
  {"name": "Templates", "active": false, "children": [
     {"name": "Token", "components": [{"type": "BoxCollider", "size": [0.5, 0.14, 0.5], "enabled": false}, {"type": "TokenView"}]},
     {"name": "Dollar", "components": [{"type": "BoxCollider", "size": [0.45, 0.08, 0.25], "enabled": false}, {"type": "DollarView"}]},
     {"name": "TutorialArrow", "components": [{"type": "TutorialArrow"}]}]},
  {"name": "X2TokensBooster", "active": false, "position": [2, 0.6, -3], "components": [
     {"type": "BoxCollider", "size": [1.6, 2, 1.6], "isTrigger": true}, {"type": "X2TokensBoosterView"}]},
  {"name": "CameraRig", "components": [{"type": "GameCamera", "cameraBrain": {"ref": "CameraRig/MainCamera"},
     "followCamera": {"ref": "CameraRig/FollowCamera"}, "tutorialCamera": {"ref": "CameraRig/TutorialCamera"}}],
   "children": [
     {"name": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain", "defaultBlendTime": 1.2}]},
     {"name": "FollowCamera", "components": [
        {"type": "VirtualCamera", "follow": {"ref": "Character"}, "cameraDistance": 13, "pitch": 50, "yaw": 0},
        {"type": "CameraDistanceController"}]},
     {"name": "TutorialCamera", "active": false, "components": [{"type": "VirtualCamera", "priority": 10}]}]},
  {"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
     {"name": "PlayerMovementPanel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "PlayerMovementPanel"}]},
     {"name": "FloatingDollarsRoot"},
     {"name": "Templates", "active": false, "children": [{"name": "FloatingDollar", "components": [{"type": "FloatingDollarView"}]}]},
     {"name": "MainScreen", "components": [{"type": "RectTransform"}, {"type": "MainScreenView"}]},
     {"name": "UpgradesPopup", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
        {"type": "ScreenPresenter"}, {"type": "UpgradesPopupView"}]},
     {"name": "SettingsPopup", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
        {"type": "ScreenPresenter"}, {"type": "SettingsPopupView"}]},
     {"name": "TutorialView", "components": [{"type": "RectTransform"}, {"type": "TutorialView"}]},
     {"name": "SlotMachinePopup", "components": [
        {"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "ScreenPresenter"},
        {"type": "SlotMachinePopupView"}]}]}
]})";
}

// The smallest scenes the start-up needs, in an assets directory of the test's own, so start-up is
// tested apart from what the shipped town scenes hold.
class MinimalSceneAssets {
 public:
  MinimalSceneAssets() {
    // The towns place the game's components; a test may load them before any game has started.
    Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global());
    Write("BootScene", R"({"objects": []})");
    Write("Town1GameScene", MinimalTownScene("Town1Ground"));
    Write("Town2GameScene", MinimalTownScene("Town2Ground"));
    // The game picks its language at start, from the tables it has.
    std::filesystem::create_directories(_dir.Path() + "/localisation");
    std::ofstream(_dir.Path() + "/localisation/en.json") << R"({"^On": "On", "^Off": "Off"})";
    engine::SetAssetsDirectory(_dir.Path());
  }
  ~MinimalSceneAssets() { engine::SetAssetsDirectory(""); }
  MinimalSceneAssets(const MinimalSceneAssets&) = delete;
  MinimalSceneAssets& operator=(const MinimalSceneAssets&) = delete;

  void Write(const std::string& scene, const std::string& json) {
    std::filesystem::create_directories(_dir.Path() + "/scenes");
    std::ofstream(_dir.Path() + "/scenes/" + scene + ".json") << json;
  }

 private:
  support::TempDir _dir;
};

}  // namespace startup_test

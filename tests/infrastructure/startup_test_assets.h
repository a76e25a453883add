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
// animator and view, the first spawn point, the booster pickup (hidden), the camera rig and the movement
// panel covering the screen.
// The house's wall facing the spawn point is at z = 5; the spawn point is at (2, 0, -3).
inline std::string MinimalTownScene(const std::string& groundName) {
  return R"({"objects": [
  {"name": ")" + groundName + R"(", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"name": "House", "position": [0, 2, 6], "components": [{"type": "BoxCollider", "size": [6, 4, 2]}]},
  {"name": "FirstSpawnPoint", "position": [2, 0, -3], "components": [{"type": "FirstSpawnPoint"}]},
  {"name": "Character", "position": [0, 0.5, -10], "components": [
     {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
     {"type": "Animator", "parameters": [{"name": "MovingSpeed"}]},
     {"type": "CharacterView", "animator": {"ref": "Character"}, "tokensBackpack": {"ref": "Character/TokensBackpack"},
      "dollarsStartPosition": {"ref": "Character/DollarsStartPosition"}}],
   "children": [{"name": "TokensBackpack", "position": [0, 1.2, -0.4]},
                {"name": "DollarsStartPosition", "position": [0, 1.5, 0.3]}]},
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
        {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "PlayerMovementPanel"}]}]}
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

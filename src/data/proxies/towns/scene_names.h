#pragma once

#include <cstdint>
#include <string_view>

namespace SceneManagement {

// The game's scenes; a scene's name in the engine is exactly the value's name.
enum class SceneNames : std::int32_t {
  BootScene = 0,
  Town1GameScene = 1,
  Town2GameScene = 2,
};

constexpr std::string_view ToString(SceneNames scene) {
  switch (scene) {
    case SceneNames::BootScene:
      return "BootScene";
    case SceneNames::Town1GameScene:
      return "Town1GameScene";
    case SceneNames::Town2GameScene:
      return "Town2GameScene";
  }
  return "";
}

}  // namespace SceneManagement
